// The product lists of both layouts against a server on loopback: what each layout never lists,
// the group chips and their order, the page sizes, the group sheet, and the barcode search.

#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_product/controller/product_ctrl.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_manage_ctrl.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::product;

namespace {

// The same constants register the replies and count the requests afterwards, so a count of 1 or
// `pagesBefore + 1` refers to exactly the path the fake server was told to answer.
const QString listsProductsPath = QStringLiteral("/api/client/page/product/category-get-with-paging");
const QString listsAllGroupsPath = QStringLiteral("/api/client/page/product-group/get-all-for-offline");
const QString listsGroupPagePath = QStringLiteral("/api/client/page/product-group/get-with-paging");

// Builds the smallest product row the tests use. `code2` repeats `code` and the price is fixed, so
// a test that needs an unusual value overwrites a single key on the returned object. It has no
// "unit" or "unitId" key, which the row test below relies on.
QJsonObject listsProduct(qint64 id, const QString& code, const QString& name, bool isDefault = false) {
    return {{"id", id},     {"comId", 2001},      {"code", code},          {"code2", code},
            {"name", name}, {"salePrice", 10000}, {"isDefault", isDefault}};
}

// A count of 0 is what a group gets when the test names none, and such a group's chip shows its
// bare name: "Ăn vặt" with 0 stays "Ăn vặt", while "Cà phê" with 12 becomes "Cà phê (12)".
QJsonObject listsGroup(qint64 id, const QString& name, int count = 0) {
    return {{"id", id}, {"comId", 2001}, {"name", name}, {"description", ""}, {"productCount", count}};
}

// The camera as a test drives it: each scan answers the next scripted text, or fails.
class ScriptedScanner : public BarcodeScanner {
public:
    // Taken from the front, one per scan. Once the list is empty a scan answers `cancelledCode`,
    // so a test that scripts nothing behaves like a user who backs out of the camera.
    QList<QString> answers;
    bool fail = false;
    int scans = 0;
    // The count goes up before either outcome, so a failing scan is counted too, and `fail` is
    // looked at before `answers`, so a scripted text stays in the list when the scan fails. The
    // `co_return` makes this a coroutine: the exception is kept in the task and reaches the caller
    // when the task is awaited, not at the call itself.
    QCoro::Task<QString> scanBarcode(QString, QString) override {
        ++scans;
        if (fail)
            throw BarcodeScanError("no camera");
        co_return answers.isEmpty() ? cancelledCode : answers.takeFirst();
    }
};

// Keeps the order of the rows, so comparing the result with a list of names checks what is shown
// and in which order at once.
QStringList namesOf(const QList<ProductListModel>& rows) {
    QStringList out;
    for (const auto& row : rows)
        out.append(row.name);
    return out;
}

// Uses `label()` and not the plain name, so the comparison covers the count in brackets and the
// translated text of the entry for all groups.
QStringList labelsOf(const QList<ProductGroupModel>& rows) {
    QStringList out;
    for (const auto& row : rows)
        out.append(row.label());
    return out;
}

} // namespace

// Each test runs a real controller against the fake server and follows one pattern: replace a
// default reply if the case needs it, start the controller, wait until `runningActions()` is 0,
// then read the rows, the recorded requests and the recorded feedback. Replies that concern the
// first loads have to be set before the controller starts, since `onInit` sends those requests.
class TestProductLists : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // The controllers get plain pointers to this object and to the gate, so both must outlive
    // them. They do, because each test keeps its controller in a local variable, which is gone
    // before `cleanup` runs, also when a failed check leaves the test early.
    std::unique_ptr<Permission> permission;
    std::unique_ptr<BasicFunction> gate;
    std::unique_ptr<ScriptedScanner> scanner;

    // Collects pointers into the fixture without passing on ownership, so the result is good for
    // one test and must be made after `init`. `tablet` is the single value that differs between
    // the layouts; all else is shared.
    ProductServices services(bool tablet) {
        ProductServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = tablet;
        return s;
    }

    // The feedback is set before `onInit`, so messages from the very first loads are recorded as
    // well. The loads are still running when this returns, so a caller has to wait for
    // `runningActions()` to reach 0 before it reads rows or requests.
    std::unique_ptr<ProductCtrl> started(bool tablet) {
        auto ctrl = std::make_unique<ProductCtrlImp>(services(tablet));
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        return ctrl;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Qt Test calls this before each test function and again before each data row, so replies,
    // recorded requests, feedback and scan counts start from nothing every time. The order
    // matters: the gate is given the fixture's feedback and the scanner goes into its registry, so
    // the fixture is made first.
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        // With every known code granted, a request that is not sent in a test is due to the rule
        // under test and not to a missing permission.
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        scanner = std::make_unique<ScriptedScanner>();
        // The template argument is spelled out so that the fake is registered under the interface
        // the product code asks for; deduced, it would be filed under `ScriptedScanner`. The
        // registry gets a plain pointer and the member keeps the ownership.
        app->registry.put<BarcodeScanner>(scanner.get());
        // One row for each case: id 1 is hidden on phones, id 3 on tablets, id 2 is shown on both.
        // Each layout thus lists two of the three rows, which is why later tests expect a size of
        // 2.
        app->server.on("GET", listsProductsPath,
                       test::FakeReply::json(200, test::acceptedPage(QJsonArray{
                                                      listsProduct(1, "KH1", "Khách lẻ"),
                                                      listsProduct(2, "CF01", "Cà phê"),
                                                      listsProduct(3, "PV", "Phí phục vụ", true),
                                                  })));
        // The groups are sent out of order and mix accents, a lower case name and counts that are
        // set, 0 or left out. Tests address chips by position: on phones index 1 is 303, index 3
        // is 301 and index 6 is 302; on tablets index 4 is 301.
        app->server.on("GET", listsAllGroupsPath,
                       test::FakeReply::json(200, test::acceptedPage(QJsonArray{
                                                      listsGroup(302, "Trà sữa", 3),
                                                      listsGroup(304, "Đồ uống"),
                                                      listsGroup(303, "Ăn vặt", 0),
                                                      listsGroup(301, "Cà phê", 12),
                                                      listsGroup(307, "dưa"),
                                                      listsGroup(305, "Bánh"),
                                                  })));
        // The sheet's page shares 302 with the chips, but 399 is absent from the entries above.
        // That makes 399 a group which can be ticked in the sheet although no chip stands for it.
        app->server.on(
            "GET", listsGroupPagePath,
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{listsGroup(302, "Trà sữa", 3),
                                                                     listsGroup(399, "Mới tạo")})));
    }
    // Takes things down in the reverse order of `init`. The gate was given a pointer to the
    // fixture's feedback, so the fixture goes last.
    void cleanup() {
        scanner.reset();
        gate.reset();
        permission.reset();
        app.reset();
    }

    void eachLayoutHidesItsOwnLines_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("size");
        // Phones never list the walk-in line, tablets never the default lines.
        QTest::newRow("phone") << false << QStringList{"Cà phê", "Phí phục vụ"} << 10;
        QTest::newRow("tablet") << true << QStringList{"Khách lẻ", "Cà phê"} << 20;
    }
    void eachLayoutHidesItsOwnLines() {
        QFETCH(bool, tablet);
        QFETCH(QStringList, shown);
        QFETCH(int, size);
        auto ctrl = started(tablet);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(namesOf(ctrl->rows()), shown);
        const auto first = app->server.requestsTo("GET", listsProductsPath);
        QCOMPARE(first.size(), 1);
        // The raw text is compared because it tells a key without an equals sign, as in `groupId`
        // and `isTopping`, from a key with an empty value, as in `sort=`. Read through
        // `queryItemValue` both would come out empty.
        QCOMPARE(first.first().rawQuery,
                 QStringLiteral("page=0&size=%1&groupId&sort=&keyword=&isTopping").arg(size));

        // The next page has the same size; a page with nothing new ends the list.
        ctrl->loadMore();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The fake server answers page 1 with the same three rows as page 0, so this is the page
        // that brings nothing new. The request itself must still have gone out with the next page
        // number.
        const auto more = app->server.requestsTo("GET", listsProductsPath);
        QCOMPARE(more.size(), 2);
        QCOMPARE(more.last().query.queryItemValue("page"), QStringLiteral("1"));
        QCOMPARE(more.last().query.queryItemValue("size"), QString::number(size));
    }

    // The list's rows are read straight from the answer: each is the record the product's own
    // reading makes of it, whatever the answer holds beyond the list's keys.
    void eachRowIsTheRecordOfItsProduct_data() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("phone") << false;
        QTest::newRow("tablet") << true;
    }
    void eachRowIsTheRecordOfItsProduct() {
        QFETCH(bool, tablet);
        // Holds the irregular shapes next to the plain ones: a conversion rate sent as text, a
        // second group without an id, a processing area without a name, and a key the record does
        // not know.
        const QJsonObject full{
            {"id", 7},
            {"comId", 2001},
            {"code", "SP7"},
            {"code2", "SP7-2"},
            {"name", "Trà đào"},
            {"barcode", "8930001"},
            {"unitId", 11},
            {"unit", "Ly"},
            {"purchasePrice", 11600.5},
            {"salePrice", 29000},
            {"vatRate", 8},
            {"discountVatRate", 5},
            {"inventoryTracking", true},
            {"inventoryCount", 12.5},
            {"groups", QJsonArray{QJsonObject{{"id", 301},
                                              {"name", "Trà"},
                                              {"description", "d"},
                                              {"productCount", 4},
                                              {"comId", 2001}},
                                  QJsonObject{{"name", "Không mã"}}}},
            {"description", "Mô tả"},
            {"createTime", "2024-01-05T08:00:00.000000"},
            {"updateTime", "2024-02-05T09:30:00.000000"},
            {"conversionUnits",
             QJsonArray{
                 QJsonObject{{"id", 70}, {"unitName", "Hộp"}, {"convertRate", "4"}, {"salePrice", 100000}}}},
            {"imageUrl", "/img/7.png"},
            {"isTopping", false},
            {"toppings", QJsonArray{QJsonObject{
                             {"id", 9}, {"name", "Trân châu"}, {"salePrice", 5000}, {"isTopping", true}}}},
            {"processingArea", QJsonObject{{"id", 1}}},
            {"isDefault", false},
            {"extra", "kept out"},
        };
        // Neither unit key: the record holds 0 and "".
        QJsonObject bare = listsProduct(8, "SP8", "Bánh mì");
        // `unitId` is present but null while `unit` is missing altogether, so both ways of lacking
        // a value are covered by one row.
        bare.insert("unitId", QJsonValue::Null);
        app->server.on("GET", listsProductsPath,
                       test::FakeReply::json(200, test::acceptedPage(QJsonArray{full, bare}, 2)));
        auto ctrl = started(tablet);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The expected rows come from the full reading of the same JSON objects, so a field added
        // to the record is compared too, without a change here, as long as its `==` covers it.
        const QList<ProductListModel> expected{
            ProductItemResponseList::fromJson(full).mapToProductListModel(),
            ProductItemResponseList::fromJson(bare).mapToProductListModel()};
        QCOMPARE(ctrl->rows().size(), 2);
        QVERIFY(ctrl->rows().at(0) == expected.at(0));
        QVERIFY(ctrl->rows().at(1) == expected.at(1));
        // These three pin plain values. The comparison above would also pass if both ways of
        // reading shared a mistake, for example if both left the missing group id unset where 0 is
        // expected, or the missing area name unset where an empty text is expected.
        QCOMPARE(ctrl->rows().at(0).groups.at(1).id, std::optional<qint64>(0));
        QCOMPARE(ctrl->rows().at(0).processingArea->name, std::optional<QString>(QString()));
        QCOMPARE(ctrl->rows().at(1).unit, QString());
    }

    // One row that does not read fails the whole page, a row the layout never lists included:
    // nothing of the page is shown and the failure is said.
    void aRowThatDoesNotReadFailsThePage_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QJsonObject>("badRow");
        // Each bad row is a well-formed product with one key given the wrong JSON type, so the
        // failure can be put down to that key alone.
        QJsonObject badFlag = listsProduct(1, "KH1", "Khách lẻ");
        badFlag.insert("isDefault", "yes");
        QJsonObject badName = listsProduct(4, "SP4", "x");
        badName.insert("name", 42);
        // This is a default line, which tablets leave out anyway. Its unreadable price must still
        // fail the page, so rows have to be read before they are filtered, or at least checked by
        // then.
        QJsonObject hiddenBadPrice = listsProduct(5, "PV", "Phí", true);
        hiddenBadPrice.insert("salePrice", "nhiều");
        QTest::newRow("phone, the walk-in line's flag") << false << badFlag;
        QTest::newRow("tablet, the walk-in line's flag") << true << badFlag;
        QTest::newRow("phone, a listed row's name") << false << badName;
        QTest::newRow("tablet, a default line's price") << true << hiddenBadPrice;
    }
    void aRowThatDoesNotReadFailsThePage() {
        QFETCH(bool, tablet);
        QFETCH(QJsonObject, badRow);
        // The readable row comes first. An empty list afterwards therefore shows that rows ahead
        // of the bad one are not kept either.
        app->server.on("GET", listsProductsPath,
                       test::FakeReply::json(200, test::acceptedPage(QJsonArray{
                                                      listsProduct(2, "CF01", "Cà phê"),
                                                      badRow,
                                                  })));
        auto ctrl = started(tablet);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Exactly one request: an answer that arrived but cannot be read is not asked for again.
        QCOMPARE(app->server.requestsTo("GET", listsProductsPath).size(), 1);
        QVERIFY(ctrl->rows().isEmpty());
        QVERIFY(!app->feedback.calls().isEmpty());
    }

    // A refused or failed first group page is shown and the products still load, on every layout.
    void aFailedGroupPageStillLoadsTheProducts_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("refused");
        QTest::newRow("phone, refused") << false << true;
        QTest::newRow("tablet, refused") << true << true;
        QTest::newRow("phone, no answer") << false << false;
        QTest::newRow("tablet, no answer") << true << false;
    }
    void aFailedGroupPageStillLoadsTheProducts() {
        QFETCH(bool, tablet);
        QFETCH(bool, refused);
        // Two kinds of failure for the same request: a proper answer with status 200 whose body
        // refuses, and a 500 page that is not JSON at all.
        if (refused)
            app->server.on("GET", listsGroupPagePath,
                           test::FakeReply::json(200, test::refusedSaying("E1", "Hết phiên")));
        else
            app->server.on("GET", listsGroupPagePath, test::FakeReply::raw(500, "<html>down</html>"));
        auto ctrl = started(tablet);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("GET", listsProductsPath).size(), 1);
        QVERIFY(!ctrl->rows().isEmpty());
        const auto said = app->feedback.calls();
        // The failure is said once, and the products loading after it add no message of their own.
        // Kind and text are checked for the refusal alone, since that is the answer that carries a
        // reason to compare with.
        QCOMPARE(said.size(), 1);
        if (refused) {
            QCOMPARE(said.first().kind, QStringLiteral("snackBar"));
            QCOMPARE(said.first().text, QStringLiteral("Hết phiên"));
            QCOMPARE(said.first().isSuccess, std::optional<bool>(false));
        }
    }

    // The group entries loaded first getting no answer (the connection dropped, the server silent
    // past the time-out, a 5xx page, a row that does not read) still lets every other load run:
    // the first product page shows, and the entries' error is shown once.
    void unansweredGroupEntriesStillLoadTheProducts_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("failure");
        // Two layouts times four failures give eight data rows, with names such as "phone, timed
        // out", so a failing run tells which pair broke.
        for (const bool tablet : {false, true})
            for (const char* failure : {"dropped", "timed out", "5xx", "malformed"})
                QTest::addRow("%s, %s", tablet ? "tablet" : "phone", failure)
                    << tablet << QString::fromLatin1(failure);
    }
    void unansweredGroupEntriesStillLoadTheProducts() {
        QFETCH(bool, tablet);
        QFETCH(QString, failure);
        if (failure == u"dropped") {
            app->server.on("GET", listsAllGroupsPath, test::FakeReply::dropped());
        } else if (failure == u"timed out") {
            // The client waits 300 ms while the reply is held back for 3000 ms, so the time-out
            // comes first. The options are changed before the controller is started because its
            // first requests go out in `onInit`.
            RequestOptions options = BaseRequest::buildDefaultOptions();
            options.receiveTimeoutMs = 300;
            app->request.setDefaultOptions(options);
            app->server.on(
                "GET", listsAllGroupsPath,
                test::FakeReply::json(200, test::acceptedPage(QJsonArray{listsGroup(302, "Trà sữa")}), 3000));
        } else if (failure == u"5xx") {
            app->server.on("GET", listsAllGroupsPath, test::FakeReply::raw(503, "<html>busy</html>"));
        } else {
            // A readable group stands before the unreadable one, and the test later expects no
            // group rows at all, so one bad entry rejects the whole answer here as it does for
            // products.
            QJsonObject badName = listsGroup(304, "Đồ uống");
            badName.insert("name", 42);
            app->server.on("GET", listsAllGroupsPath,
                           test::FakeReply::json(
                               200, test::acceptedPage(QJsonArray{listsGroup(302, "Trà sữa"), badName})));
        }
        auto ctrl = started(tablet);
        // Waits up to ten seconds, longer than the macro's usual five, to leave room for the rows
        // in which a request has to run into its time-out.
        QTRY_COMPARE_WITH_TIMEOUT(ctrl->runningActions(), 0, 10000);
        // Asks for at least one request and no exact number, so the test does not depend on
        // whether an unanswered request is tried again. The product page and the sheet page below
        // must each be asked exactly once.
        QVERIFY(!app->server.requestsTo("GET", listsAllGroupsPath).isEmpty());
        QCOMPARE(app->server.requestsTo("GET", listsProductsPath).size(), 1);
        QCOMPARE(app->server.requestsTo("GET", listsGroupPagePath).size(), 1);
        QCOMPARE(namesOf(ctrl->rows()),
                 tablet ? QStringList({"Khách lẻ", "Cà phê"}) : QStringList({"Cà phê", "Phí phục vụ"}));
        // Without entries there is not even a chip for all groups, so code that reads the first
        // chip must allow for an empty list.
        QVERIFY(ctrl->groupRows().isEmpty());
        QCOMPARE(app->feedback.calls().size(), 1);
        QCOMPARE(app->feedback.calls().first().kind, QStringLiteral("errorMessage"));
        QVERIFY(!ctrl->isLoadingOverlay());
    }

    // Phones sort the chips with accents and case ignored: "Đồ uống" comes before "dưa" because it
    // compares like "do uong" against "dua". Tablets keep the order in which the server sent them.
    // On both, the entry for all groups stands first and is not part of the sorting.
    void chipsStartWithAllThenFoldedOrder_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("phone") << false << QStringList{"Tất cả",  "Ăn vặt", "Bánh",       "Cà phê (12)",
                                                       "Đồ uống", "dưa",    "Trà sữa (3)"};
        QTest::newRow("tablet") << true << QStringList{"Tất cả",      "Trà sữa (3)", "Đồ uống", "Ăn vặt",
                                                       "Cà phê (12)", "dưa",         "Bánh"};
    }
    void chipsStartWithAllThenFoldedOrder() {
        QFETCH(bool, tablet);
        QFETCH(QStringList, labels);
        // Created before the controller, so the text is there whether it is looked up during
        // loading or when the label is read.
        const test::MapTranslator texts({{"product_all", QStringLiteral("Tất cả")}});
        auto ctrl = started(tablet);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(labelsOf(ctrl->groupRows()), labels);
        QVERIFY(ctrl->groupRows().first().isSelected);
        // The first entry has no id, and the selection it stands for is an invalid value, not 0.
        // Code that turns the selected id into a number has to check this first.
        QVERIFY(!ctrl->groupRows().first().id);
        QVERIFY(!ctrl->selectedGroupId().isValid());
    }

    void choosingAChipKeepsTheKeywordAndScrollsToTheChipBefore() {
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The blanks around the word are dropped before it is sent: " cà " arrives as "cà". The
        // keyword also survives the chip chosen next, which the last request shows by carrying
        // both values.
        ctrl->search(QStringLiteral(" cà "));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        ctrl->filterProductGroup(3); // "Cà phê"
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The strip scrolls to one chip before the chosen one, here 3 - 1 = 2, so the neighbour
        // stays in view. For index 0 the result stays at 0 and does not become -1.
        QCOMPARE(ctrl->chipScrollIndex(), 2);
        QCOMPARE(ctrl->selectedGroupId().toLongLong(), 301);
        QVERIFY(ctrl->groupRows().at(3).isSelected);
        QVERIFY(!ctrl->groupRows().at(0).isSelected);
        const auto last = app->server.requestsTo("GET", listsProductsPath).last();
        QCOMPARE(last.query.queryItemValue("groupId"), QStringLiteral("301"));
        QCOMPARE(last.query.queryItemValue("keyword", QUrl::FullyDecoded), QStringLiteral("cà"));

        ctrl->filterProductGroup(0);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->chipScrollIndex(), 0);
        QVERIFY(!ctrl->selectedGroupId().isValid());
        // With all groups chosen the key stays in the query but has neither an equals sign nor a
        // value.
        QVERIFY(app->server.requestsTo("GET", listsProductsPath).last().rawQuery.contains("&groupId&"));
        // An index outside the entries changes nothing.
        const auto before = app->server.requests().size();
        ctrl->filterProductGroup(-1);
        ctrl->filterProductGroup(99);
        QCOMPARE(app->server.requests().size(), before);
    }

    void theGroupSheetAppliesByIdAndSkipKeepsTheChip() {
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // On phones index 6 is the last of the seven entries, the group with id 302.
        ctrl->filterProductGroup(6); // "Trà sữa"
        QTRY_COMPARE(ctrl->runningActions(), 0);

        // Skip: the list stays as it was, filtered by "Trà sữa", while the chip strip marks the
        // group last tapped in the sheet.
        ctrl->openGroupSheet();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->sheetGroupId().toLongLong(), 302);
        const auto pagesBefore = app->server.requestsTo("GET", listsProductsPath).size();
        // A tick alone moves the selected id and the marked chip from 302 to 303, but sends no
        // product request. The count and the `groupId` of the last request are checked together to
        // show that the rows still belong to 302.
        ctrl->tickSheetGroup(303);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->selectedGroupId().toLongLong(), 303);
        QVERIFY(ctrl->groupRows().at(1).isSelected);
        QVERIFY(!ctrl->groupRows().at(6).isSelected);
        QCOMPARE(app->server.requestsTo("GET", listsProductsPath).size(), pagesBefore);
        QCOMPARE(app->server.requestsTo("GET", listsProductsPath).last().query.queryItemValue("groupId"),
                 QStringLiteral("302"));

        // Apply with a group that has a chip: found by id, marked, filtered.
        ctrl->openGroupSheet();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // 303 is still selected from the step before, so 302 is ticked first and the tap on 303 is
        // a change again. The last tick is the one that is applied: 303 has its chip at index 1.
        ctrl->tickSheetGroup(302);
        ctrl->tickSheetGroup(303);
        ctrl->applyGroupSheet();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->selectedIndex(), 1);
        QVERIFY(ctrl->groupRows().at(1).isSelected);

        // A group made after the chips were loaded: filtered all the same, no chip marked, never
        // the entry at index -1.
        ctrl->openGroupSheet();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        ctrl->tickSheetGroup(399);
        ctrl->applyGroupSheet();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // An index of -1 means no chip has this id. The selected id still holds 399, so the filter
        // depends on the id and not on the index, and anything that uses the index to reach an
        // entry has to test it.
        QCOMPARE(ctrl->selectedIndex(), -1);
        QCOMPARE(ctrl->selectedGroupId().toLongLong(), 399);
        for (const auto& row : ctrl->groupRows())
            QVERIFY(!row.isSelected);
        QCOMPARE(app->server.requestsTo("GET", listsProductsPath).last().query.queryItemValue("groupId"),
                 QStringLiteral("399"));
    }

    // Tablets: a group saved in the group tab reloads the dropdown's entries, which show "Tất cả"
    // again, and the product list follows them: every group, from the first page.
    void dropdownAndListShowAllAgainWhenTheEntriesReload() {
        const test::MapTranslator texts({{"product_all", QStringLiteral("Tất cả")}});
        app->server.on("POST", QStringLiteral("/api/client/page/product-group/create"),
                       test::FakeReply::json(200, test::accepted(listsGroup(310, "Kem"))));
        ProductWindowManageCtrlImp host(services(true));
        host.setFeedback(&app->feedback);
        host.onInit();
        ProductCtrl* list = host.productCtrl();
        // Six groups and the entry for all of them make seven, so this waits until the entries
        // have really arrived.
        QTRY_COMPARE(list->groupRows().size(), 7);
        QTRY_COMPARE(list->runningActions(), 0);
        list->filterProductGroup(4); // "Cà phê"
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(list->selectedIndex(), 4);
        // A function and not a stored number, because the waiting macro evaluates its expression
        // again on each try and needs the current count.
        const auto listAsks = [&] { return app->server.requestsTo("GET", listsProductsPath).size(); };
        const qsizetype asked = listAsks();
        QCOMPARE(app->server.requestsTo("GET", listsProductsPath).last().query.queryItemValue("groupId"),
                 QStringLiteral("301"));
        const qsizetype entriesAsked = app->server.requestsTo("GET", listsAllGroupsPath).size();
        host.productGroupDetailCtrl()->setName(QStringLiteral("Kem"));
        host.productGroupDetailCtrl()->save(false);
        // The save leads first to one new request for the entries and then to one for the
        // products. Both counts are exact, so a second, needless reload would be noticed once the
        // list has settled.
        QTRY_COMPARE(app->server.requestsTo("GET", listsAllGroupsPath).size(), entriesAsked + 1);
        QTRY_COMPARE(listAsks(), asked + 1);
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(list->selectedIndex(), 0);
        QVERIFY(!list->selectedGroupId().isValid());
        QVERIFY(list->groupRows().first().isSelected);
        // The reloaded entries are the same seven as before, as the fake server does not add the
        // new group. Index 4 is therefore still "Cà phê", and its mark must be gone.
        QVERIFY(!list->groupRows().at(4).isSelected);
        const auto last = app->server.requestsTo("GET", listsProductsPath).last();
        // Accepts a missing key as well as a key without a value, since both ask for every group.
        QVERIFY(!last.query.hasQueryItem(QStringLiteral("groupId")) ||
                last.query.queryItemValue(QStringLiteral("groupId")).isEmpty());
        QCOMPARE(last.query.queryItemValue(QStringLiteral("page")), QStringLiteral("0"));
        // Tablets leave the default line out.
        QCOMPARE(list->rows().size(), 2);
        host.onClose();
    }

    // Tablets: a product saved in the pane brings the list back from its first page with every
    // group, also when the group entries never loaded.
    void aSavedProductReloadsTheListWithoutGroupEntries_data() {
        QTest::addColumn<bool>("entriesLoad");
        QTest::newRow("entries loaded, a group chosen") << true;
        QTest::newRow("entries refused") << false;
    }
    void aSavedProductReloadsTheListWithoutGroupEntries() {
        QFETCH(bool, entriesLoad);
        if (!entriesLoad)
            app->server.on("GET", listsAllGroupsPath, test::FakeReply::json(500, test::refused("Lỗi")));
        // The editor's unit and topping lists and the create request have no default reply from
        // `init`, so they are set here before the page starts. Empty lists are enough to save a
        // product.
        app->server.on("GET", QStringLiteral("/api/client/page/product/get-all-product-unit"),
                       test::FakeReply::json(200, test::accepted(QJsonArray{})));
        app->server.on("GET", QStringLiteral("/api/client/page/product/get-all-product-topping"),
                       test::FakeReply::json(200, test::accepted(QJsonArray{})));
        app->server.on("POST", QStringLiteral("/api/client/page/product/create1"),
                       test::FakeReply::json(200, test::accepted()));
        // The management page with product groups on: a new product's save keeps the pane for the
        // next one (without them it closes the page).
        DisplayConfigModel groups;
        groups.code = QStringLiteral("PRODUCT_GROUP");
        groups.active = true;
        app->appInfor.listDisplayConfig = {groups};
        // Has to follow the assignment of the list, and both have to be done before the page is
        // made, so that it starts with product groups on.
        app->appInfor.convertListDisplayConfigToMap();
        ProductWindowManageCtrlImp host(services(true));
        host.setFeedback(&app->feedback);
        host.onInit();
        ProductCtrl* list = host.productCtrl();
        // The page hands out the detail controller through its interface, while this test works
        // with the concrete class. The check after it ends the test if the cast gives null.
        auto* editor = qobject_cast<ProductDetailCtrlImp*>(host.productDetailCtrl());
        QVERIFY(editor);
        editor->setFeedback(&app->feedback);
        // The list and the editor count their own actions, so the sum is waited for: it is 0 when
        // neither is busy.
        QTRY_COMPARE(list->runningActions() + editor->runningActions(), 0);
        QCOMPARE(list->groupRows().isEmpty(), !entriesLoad);
        if (entriesLoad) {
            list->filterProductGroup(4); // "Cà phê"
            QTRY_COMPARE(list->runningActions(), 0);
        }
        const qsizetype asked = app->server.requestsTo("GET", listsProductsPath).size();
        editor->setNameText(QStringLiteral("Trà đá"));
        // The price is set as text with a thousands separator, the form in which it stands in the
        // input field.
        editor->setOutPriceText(QStringLiteral("5,000"));
        editor->save();
        QTRY_COMPARE(
            app->server.requestsTo("POST", QStringLiteral("/api/client/page/product/create1")).size(), 1);
        // The create request must be sent exactly once, but for the list any growth will do: what
        // counts is that the last request asks for page 0 without a group.
        QTRY_VERIFY(app->server.requestsTo("GET", listsProductsPath).size() > asked);
        QTRY_COMPARE(list->runningActions() + editor->runningActions(), 0);
        const auto last = app->server.requestsTo("GET", listsProductsPath).last();
        QVERIFY(last.query.queryItemValue(QStringLiteral("groupId")).isEmpty());
        QCOMPARE(last.query.queryItemValue(QStringLiteral("page")), QStringLiteral("0"));
        // Tablets leave the default line out.
        QCOMPARE(list->rows().size(), 2);
        QVERIFY(!list->selectedGroupId().isValid());
        host.onClose();
    }

    void theSheetPagesMoveOnlyWhenAPageArrived() {
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->sheetRows().size(), 2);
        // Replaces the default reply after the first page has arrived, so the failure hits page 1
        // while two rows, 302 and 399, are already shown.
        app->server.on("GET", listsGroupPagePath, test::FakeReply::json(500, test::refused("Lỗi")));
        ctrl->loadMoreSheetGroups();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        app->server.on("GET", listsGroupPagePath,
                       test::FakeReply::json(200, test::acceptedPage({listsGroup(400, "Sau")})));
        ctrl->loadMoreSheetGroups();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The failed page 1 is asked again, not skipped.
        const auto pages = app->server.requestsTo("GET", listsGroupPagePath);
        QCOMPARE(pages.at(pages.size() - 2).query.queryItemValue("page"), QStringLiteral("1"));
        QCOMPARE(pages.last().query.queryItemValue("page"), QStringLiteral("1"));
        // The two rows of page 0 plus the one from the repeated page 1. The failed attempt neither
        // cleared the list nor added to it.
        QCOMPARE(ctrl->sheetRows().size(), 3);
    }

    void anOlderSheetSearchNeverOverwritesANewerOne() {
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The replies are bound to the keyword in the query, so each search gets its own. The
        // older one is held back for 400 ms while the newer is answered at once, which reverses
        // the order of arrival.
        app->server.on("GET", listsGroupPagePath + "?keyword=tra",
                       test::FakeReply::json(200, test::acceptedPage({listsGroup(302, "Trà sữa")}), 400));
        app->server.on("GET", listsGroupPagePath + "?keyword=banh",
                       test::FakeReply::json(200, test::acceptedPage({listsGroup(305, "Bánh")})));
        ctrl->searchSheetGroups(QStringLiteral("tra"));
        ctrl->searchSheetGroups(QStringLiteral("banh"));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Read after `runningActions()` is back at 0, when no search is left open that could still
        // replace the rows. A result of "Trà sữa" would mean that the last arrival wins and not
        // the last search.
        QCOMPARE(labelsOf(ctrl->sheetRows()), QStringList{"Bánh"});
    }

    // The product the answer holds is shown, also in an answer that says it failed.
    void aBarcodeHitIsShownWhateverItsCode_data() {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QJsonObject>("answer");
        QTest::newRow("accepted") << 200 << test::accepted(listsProduct(1, "KH1", "Khách lẻ"));
        QJsonObject refusedWithProduct = test::refused(QStringLiteral("Cảnh báo"));
        // The refusal is built first and the product put into its `data`, so the answer carries a
        // reason and a hit at the same time. The hit takes precedence, and the reason is not
        // shown.
        refusedWithProduct.insert("data", listsProduct(1, "KH1", "Khách lẻ"));
        QTest::newRow("refused, holding the product") << 200 << refusedWithProduct;
    }
    void aBarcodeHitIsShownWhateverItsCode() {
        QFETCH(int, httpStatus);
        QFETCH(QJsonObject, answer);
        app->server.on("GET", "/api/client/page/product/find-by-barcode/A/B 1",
                       test::FakeReply::json(httpStatus, answer));
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        scanner->answers = {QStringLiteral("A/B 1")};
        ctrl->searchByBarcode();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto asked = app->server.requestsTo("GET", "/api/client/page/product/find-by-barcode/A/B 1");
        QCOMPARE(asked.size(), 1);
        // The code is escaped as one path segment: the slash becomes %2F and the blank %20.
        // Unescaped, "A/B 1" would be read as two segments. The raw path is checked because the
        // decoded one looks the same either way.
        QCOMPARE(asked.first().rawPath, QStringLiteral("/api/client/page/product/find-by-barcode/A%2FB%201"));
        // This is the walk-in line, which a phone leaves out of its list. A barcode hit is shown
        // without that filter.
        QCOMPARE(namesOf(ctrl->rows()), QStringList{"Khách lẻ"});
        QVERIFY(app->feedback.callsOf("snackBar").isEmpty());
    }

    // Without a product the list comes back and the reason is shown, in the colour of the answer;
    // an answer that gives no reason and no product says the code holds none, never that the
    // system failed. A cancelled scan does not end the search: the scanner's answer "-1" is looked
    // up like a code.
    void aBarcodeMissReloadsAndSaysWhy_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QJsonObject>("answer");
        // Becomes the success flag of the message: false when the answer refuses, true when it is
        // accepted, even though neither found a product.
        QTest::addColumn<bool>("green");
        QTest::addColumn<QString>("shown");
        const QString reason = QStringLiteral("Không tìm thấy sản phẩm");
        QTest::newRow("refused") << "999" << 400 << test::refused(reason) << false << reason;
        QTest::newRow("accepted without a product")
            << "999" << 200 << test::acceptedWithReason(reason) << true << reason;
        QTest::newRow("accepted without a product or a reason")
            << "998" << 200 << test::accepted() << true << "Không có sản phẩm nào";
        QTest::newRow("cancelled scan") << "-1" << 400 << test::refused(reason) << false << reason;
    }
    void aBarcodeMissReloadsAndSaysWhy() {
        QFETCH(QString, code);
        QFETCH(int, httpStatus);
        QFETCH(QJsonObject, answer);
        QFETCH(bool, green);
        QFETCH(QString, shown);
        // Both texts are provided so that a wrong choice shows: an accepted answer without a
        // reason must give the first, and the second would stand out as a different message.
        const test::MapTranslator texts({{"product_notFoundProduct", QStringLiteral("Không có sản phẩm nào")},
                                         {"error_errorInternalServer", QStringLiteral("Lỗi hệ thống")}});
        const QString path = QStringLiteral("/api/client/page/product/find-by-barcode/") + code;
        app->server.on("GET", path, test::FakeReply::json(httpStatus, answer));
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto pagesBefore = app->server.requestsTo("GET", listsProductsPath).size();
        scanner->answers = {code};
        ctrl->searchByBarcode();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("GET", path).size(), 1);
        // The miss costs one lookup and one reload of the product page, after which the phone's
        // usual two rows are back.
        QCOMPARE(app->server.requestsTo("GET", listsProductsPath).size(), pagesBefore + 1);
        QCOMPARE(namesOf(ctrl->rows()), (QStringList{"Cà phê", "Phí phục vụ"}));
        const auto snacks = app->feedback.callsOf("snackBar");
        QVERIFY(!snacks.isEmpty());
        // The last message is taken, so an earlier one would not disturb the check. Text and
        // colour are compared separately because the same reason appears once as a failure and
        // once as a success.
        QCOMPARE(snacks.last().text, shown);
        QCOMPARE(snacks.last().isSuccess, std::optional<bool>(green));
    }

    void anEmptyOrFailedScanSendsNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("fail");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "  " << false;
        // The scripted "123" would be a valid code, so nothing being sent in this row is due to
        // the failing scanner and not to the text.
        QTest::newRow("scanner failed") << "123" << true;
    }
    void anEmptyOrFailedScanSendsNothing() {
        QFETCH(QString, answer);
        QFETCH(bool, fail);
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto before = app->server.requests().size();
        const auto snacksBefore = app->feedback.calls().size();
        scanner->answers = {answer};
        scanner->fail = fail;
        ctrl->searchByBarcode();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Shows that the camera was really opened. Without this the unchanged counts below would
        // also hold if the search had never begun.
        QCOMPARE(scanner->scans, 1);
        QCOMPARE(app->server.requests().size(), before);
        // Neither an empty text nor a scanner error is reported to the user, and the rows on
        // screen stay as they are.
        QCOMPARE(app->feedback.calls().size(), snacksBefore);
        QCOMPARE(ctrl->rows().size(), 2);
        // A typed code follows the same rule.
        ctrl->searchByBarcodeText(answer);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Typing does not use the camera, so `fail` has no effect here. "123" is looked up once,
        // while the empty and the blank text are dropped as they were after a scan.
        if (fail)
            QCOMPARE(app->server.requestsTo("GET", "/api/client/page/product/find-by-barcode/123").size(), 1);
        else
            QCOMPARE(app->server.requests().size(), before);
    }
};

// Runs the tests with a core application and no GUI, which is enough because the controllers are
// driven without any view. The generated file included after it is needed because the class with
// `Q_OBJECT` is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProductLists)
#include "tst_product_lists.moc"
