// The promotion list and the promotion editor against a server on loopback: paging and hidden
// rows, the pane and its marks, the editor's load, validation, time conditions, saves and what
// follows them.

#include "foot_bar_check.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_voucher/promotion/util/date_time_range.h"
#include "kmt_feat_voucher/promotion/voucher_detail/voucher_detail_ctrl.h"
#include "kmt_feat_voucher/promotion/voucher_list/voucher_list_ctrl.h"
#include "kmt_feat_voucher/routes/route_page_voucher.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt;
namespace promo = kmt::voucher::promotion;
using kmt::test::FakeReply;
using promo::PromotionCondition;
using promo::PromotionExtTimeCondition;
using promo::ReadContext;
using promo::VoucherDetailControllerImp;
using promo::VoucherListController;
using promo::VoucherListControllerImp;
using promo::VoucherResponse;

namespace {

// The verb matters as much as the path when a handler is set: the list is read by GET, create goes
// by POST and update by PUT. The two look-ups of goods are POSTs that carry their ids in the body.
const QString kPromoListPath = QStringLiteral("/api/client/page/voucher/get-with-paging");
const QString kPromoCreatePath = QStringLiteral("/api/client/page/voucher/create");
const QString kPromoUpdatePath = QStringLiteral("/api/client/page/voucher/update");
const QString kUnitsPath = QStringLiteral("/api/client/page/product-unit/get-by-ids");
const QString kGroupsPath = QStringLiteral("/api/client/page/product-group/get-by-ids");

// A list row whose code and name come from its id, such as "KM9" for 9. Its span, 1 March to 30
// April 2025, holds the day the fixture's clock is set to. Status -1 makes the list hide the row.
// It has no conditions, so a test that needs tiers adds them.
QJsonObject programme(qint64 id, int status, int type = 100) {
    return {{"id", id},
            {"code", QStringLiteral("KM%1").arg(id)},
            {"name", QStringLiteral("Chương trình %1").arg(id)},
            {"status", status},
            {"type", type},
            {"startTime", "2025-03-01T00:00:00"},
            {"endTime", "2025-04-30T00:00:00"},
            {"comId", 2001}};
}

QJsonObject unitRow(qint64 unitId) {
    return {{"productProductUnitId", unitId},
            {"productCode", QStringLiteral("SP%1").arg(unitId)},
            {"productName", QStringLiteral("Món %1").arg(unitId)}};
}

// `value` goes to the field its kind uses: the amount for `money`, the percentage otherwise. So
// tier100(0, std::nullopt, 0, 10) is ten percent from 0 upwards, and a missing `max` leaves the
// tier open at the top.
PromotionCondition tier100(std::optional<qint64> min, std::optional<qint64> max, int kind,
                           std::optional<qint64> value) {
    PromotionCondition c = PromotionCondition::fromType(PromotionTypeEnum::t100);
    c.minValue = min;
    c.maxValue = max;
    c.discountType = kind;
    if (kind == PromotionCondition::money)
        c.discountValue = value;
    else
        c.discountPercent = value;
    return c;
}

// Empty when nothing was said, so that a comparison fails with a readable message instead of
// reading the last entry of an empty list.
QString lastText(const test::RecordingFeedback& feedback) {
    return feedback.calls().isEmpty() ? QString() : feedback.calls().last().text;
}

} // namespace

// The controllers run against a loopback server, a clock that moves only when a test moves it, and
// feedback that is recorded. Most tests set the server's answers, start a list or an editor, act,
// wait until runningActions() is 0 and then compare. Three of them drive the real pages through
// the navigator. Answers must be in place before a controller that loads is started.
class TestPromotionCtrl : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> app;

    // Without a voucher the editor opens for a new promotion and asks the server for nothing. With
    // one it opens for editing and looks up the goods its tiers name, so such tests set answers
    // for the unit and group paths.
    VoucherDetailControllerImp* editor(bool tablet, std::optional<VoucherResponse> voucher = std::nullopt) {
        return app->start(
            new VoucherDetailControllerImp(app->services(tablet), &app->clock, std::move(voucher)));
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        app = std::make_unique<test::PageFixture>();
        // Every right is granted here, so that a refused action in a test has another cause.
        // addIsRefusedWithoutTheRight narrows the rights itself.
        app->permission.grantFromLogin(Permission::knownCodes());
        // The date tests count from this day: 15 March 2025 is "today" for the status and for a
        // new promotion's start. Changing it breaks their expected dates.
        app->clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        // A plain page to put on the navigator's stack, for tests that need a page to return to or
        // a form page to be closed.
        app->navigator.addRoutes(
            {{QStringLiteral("/promo_form"), QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"))}});
    }
    void cleanup() { app.reset(); }

    // ---- list ----------------------------------------------------------------------------------

    void listSkipsHiddenRowsAndPagesOn() {
        // The handler names just one query item, while the request begins with "type=2&page=0", so
        // the part after "?" picks the answer by item and not by the start of the query.
        app->server.on(
            "GET", kPromoListPath + "?page=0",
            FakeReply::json(200, test::acceptedPage({programme(1, 1), programme(2, -1), programme(3, 0)})));
        app->server.on("GET", kPromoListPath + "?page=1",
                       FakeReply::json(200, test::acceptedPage({programme(4, -1), programme(5, -1)})));
        app->server.on("GET", kPromoListPath + "?page=2",
                       FakeReply::json(200, test::acceptedPage({programme(6, 2)})));
        auto* list = app->start(new VoucherListControllerImp(app->services(false), &app->clock));
        // Three rows came and one has status -1, so ids 1 and 3 remain and index 1 is id 3. Row
        // numbers in the model are not positions in the server's page.
        QTRY_COMPARE(list->rows()->rowCount(), 2);
        QCOMPARE(list->rows()->at(1).id, std::optional<qint64>(3));
        const test::RecordedRequest first = app->server.requestsTo("GET", kPromoListPath).first();
        QCOMPARE(first.rawQuery, QStringLiteral("type=2&page=0&size=20&comId=2001&keyword="));
        // A page of hidden rows adds nothing; the next load-more asks the page after it.
        list->loadMore();
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(list->rows()->rowCount(), 2);
        // The page number moves on although no row was added. If it stayed at 0, each load-more
        // would ask for page 1 again and the rows of page 2 would never be reached.
        QCOMPARE(list->pageIndex(), 1);
        list->loadMore();
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(list->rows()->rowCount(), 3);
        QCOMPARE(app->server.requestsTo("GET", kPromoListPath).last().query.queryItemValue("page"),
                 QStringLiteral("2"));
    }

    void blankSearchListsEverything() {
        app->server.on("GET", kPromoListPath, FakeReply::json(200, test::acceptedPage({programme(1, 1)})));
        auto* list = app->start(new VoucherListControllerImp(app->services(false), &app->clock));
        QTRY_COMPARE(list->rows()->rowCount(), 1);
        list->search(QStringLiteral("   "));
        // The row count is 1 before and after this search, so the second request is the sign that
        // it went out.
        QTRY_COMPARE(app->server.requestsTo("GET", kPromoListPath).size(), 2);
        QTRY_COMPARE(list->runningActions(), 0);
        // The three spaces are trimmed away, but the keyword stays in the query as an empty item,
        // in last place.
        QVERIFY(app->server.requestsTo("GET", kPromoListPath).last().rawQuery.endsWith("&keyword="));
        list->search(QStringLiteral(" km "));
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("GET", kPromoListPath).last().query.queryItemValue("keyword"),
                 QStringLiteral("km"));
    }

    void refusedPageKeepsTheRowsAndSaysWhy() {
        app->server.on("GET", kPromoListPath, FakeReply::json(200, test::acceptedPage({programme(1, 1)})));
        auto* list = app->start(new VoucherListControllerImp(app->services(false), &app->clock));
        QTRY_COMPARE(list->rows()->rowCount(), 1);
        // Setting the same method and path again replaces the earlier answer, so the list loads
        // normally once and is refused from here on.
        app->server.on("GET", kPromoListPath,
                       FakeReply::json(200, test::refusedSaying("400", QStringLiteral("Máy chủ bận"))));
        list->refresh();
        QTRY_COMPARE(list->runningActions(), 0);
        // A refusal must leave the old row standing, so a refresh may not empty the model before
        // the new page has been accepted.
        QCOMPARE(list->rows()->rowCount(), 1);
        QCOMPARE(lastText(app->feedback), QStringLiteral("Máy chủ bận"));
    }

    void tabletTapShowsTheDetailAndMarksIt() {
        app->server.on("GET", kPromoListPath,
                       FakeReply::json(200, test::acceptedPage({programme(1, 1), programme(2, 0)})));
        auto* list = app->start(new VoucherListControllerImp(app->services(true), &app->clock));
        QTRY_COMPARE(list->rows()->rowCount(), 2);
        // A tablet starts with the prompt in its right half, and -1 stands for no marked row.
        QCOMPARE(list->paneMode(), int(VoucherListController::Prompt));
        QCOMPARE(list->markedId(), qint64(-1));
        // The argument is a row index, not an id: row 1 holds programme 2, which is the id marked
        // afterwards.
        list->openPromotion(1);
        QCOMPARE(list->paneMode(), int(VoucherListController::Detail));
        QCOMPARE(list->markedId(), qint64(2));
        // "+" passes the gate with "0901" and shows the empty form, without a mark.
        list->addPromotion();
        // If the permission gate refuses, the pane does not change; the last feedback text is
        // printed so the failure says why.
        QVERIFY2(list->paneMode() == int(VoucherListController::Create), qPrintable(lastText(app->feedback)));
        QCOMPARE(list->markedId(), qint64(-1));
        // On a tablet the detail and the form are shown in the pane, so no page may have been
        // pushed.
        QCOMPARE(app->navigator.depth(), 0);
    }

    void addIsRefusedWithoutTheRight() {
        // This takes the place of the full set granted in init(). "0903" does not open the add
        // action, which needs "0901".
        app->permission.grantFromLogin({QStringLiteral("0903")});
        app->server.on("GET", kPromoListPath, FakeReply::json(200, test::acceptedPage({})));
        auto* list = app->start(new VoucherListControllerImp(app->services(true), &app->clock));
        QTRY_COMPARE(list->runningActions(), 0);
        list->addPromotion();
        // The refusal has two sides: the pane stays at the prompt, and the user is told something.
        // The wording is left open here.
        QCOMPARE(list->paneMode(), int(VoucherListController::Prompt));
        QVERIFY(!app->feedback.calls().isEmpty());
    }

    // ---- editor: load --------------------------------------------------------------------------

    void loadNamesEveryIdInTierOrder() {
        // The answer's order, 12, 11, 13, differs from the order of the ids in the tiers, so the
        // checks can tell which of the two the editor follows.
        app->server.on("POST", kUnitsPath,
                       FakeReply::json(200, test::acceptedPage({unitRow(12), unitRow(11), unitRow(13)})));
        app->server.on("POST", kGroupsPath,
                       FakeReply::json(200, test::acceptedPage({QJsonObject{{"id", 7}, {"name", "Trà"}}})));
        VoucherResponse v = VoucherResponse::fromJson(programme(9, 1, 200), {2001, app->clock.now()});
        PromotionCondition a = PromotionCondition::fromType(PromotionTypeEnum::t200);
        a.getProductProductUnitId = {11, 12};
        a.buyProductGroupId = {7};
        PromotionCondition b = PromotionCondition::fromType(PromotionTypeEnum::t200);
        b.buyProductProductUnitId = {12, 13};
        v.conditions = {a, b};
        auto* ctrl = editor(true, v);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const QJsonObject sent =
            QJsonDocument::fromJson(app->server.requestsTo("POST", kUnitsPath).first().body).object();
        // The ids are gathered tier by tier: 11 and 12 from the first tier's promotional goods,
        // then 12 and 13 from the goods to buy in the second. Unit 12 is sent twice, as duplicates
        // are not removed.
        QCOMPARE(sent.value(u"ids").toArray(), (QJsonArray{11, 12, 12, 13}));
        QCOMPARE(ctrl->getProductsByTier.size(), 2);
        // In the answer's order, per tier.
        QCOMPARE(ctrl->getProductsByTier.at(0).size(), 2);
        // The tier lists 11 before 12, but the answer brought 12 first, so 12 leads. Code that
        // pairs these entries with the tier's ids has to match them by id, not by position.
        QCOMPARE(ctrl->getProductsByTier.at(0).at(0).productProductUnitId, qint64(12));
        QCOMPARE(ctrl->buyProductsByTier.at(1).size(), 2);
        QCOMPARE(ctrl->buyGroupsByTier.at(0).size(), 1);
        // The second tier names no such group and still has an entry, an empty list. That keeps
        // the index in these lists equal to the index in `conditions`.
        QCOMPARE(ctrl->getGroupsByTier.at(1).size(), 0);
    }

    void manyIdsAreAllAskedFor() {
        app->server.on("POST", kUnitsPath, FakeReply::json(200, test::acceptedPage({})));
        app->server.on("POST", kGroupsPath, FakeReply::json(200, test::acceptedPage({})));
        VoucherResponse v = VoucherResponse::fromJson(programme(9, 1, 102), {2001, app->clock.now()});
        PromotionCondition a = PromotionCondition::fromType(PromotionTypeEnum::t102);
        // Twenty-five ids are more than the 20 rows the list asks for per page, so a fixed page
        // size of 20 would leave five goods without a name.
        for (qint64 id = 1; id <= 25; ++id)
            a.getProductProductUnitId.append(id);
        v.conditions = {a};
        auto* ctrl = editor(true, v);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const QJsonObject sent =
            QJsonDocument::fromJson(app->server.requestsTo("POST", kUnitsPath).first().body).object();
        // The page size sent equals the number of ids, so one request can bring them all.
        QCOMPARE(sent.value(u"size").toInt(), 25);
        QCOMPARE(sent.value(u"comId").toInt(), 2001);
    }

    void refusedLoadStillGivesOneEntryPerTier() {
        app->server.on("POST", kUnitsPath,
                       FakeReply::json(200, test::refusedSaying("400", QStringLiteral("Lỗi"))));
        app->server.on("POST", kGroupsPath,
                       FakeReply::json(200, test::refusedSaying("400", QStringLiteral("Lỗi"))));
        VoucherResponse v = VoucherResponse::fromJson(programme(9, 1, 100), {2001, app->clock.now()});
        // Neither tier names any goods, yet both paths are asked once the promotion has tiers, and
        // both requests are refused here.
        v.conditions = {tier100(0, 100, 0, 5), tier100(101, std::nullopt, 0, 10)};
        auto* ctrl = editor(true, v);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", kGroupsPath).size(), 1);
        // The lists are as long as `conditions` even when the look-up fails. Without that, reading
        // the entry of tier 1 would run past the end.
        QCOMPARE(ctrl->getProductsByTier.size(), 2);
        QCOMPARE(ctrl->buyGroupsByTier.size(), 2);
        // Nothing is said: the tiers keep their ids whatever the lists hold.
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), 0);
        // A tier added next has its own entries, not tier 0's.
        ctrl->addTier();
        // addTier() has to lengthen the lists of goods together with `conditions`; three entries
        // on both sides show that they stay in step.
        QCOMPARE(ctrl->getProductsByTier.size(), 3);
        QCOMPARE(ctrl->conditions.size(), 3);
    }

    void newPromotionStartsEmpty() {
        auto* ctrl = editor(true);
        QCOMPARE(ctrl->status(), 1);
        // The start is the clock's full date and time, 10:30 included, not midnight of that day.
        QCOMPARE(ctrl->startTime, app->clock.now());
        QVERIFY(!ctrl->endTime);
        QVERIFY(ctrl->birthday() && ctrl->autoApply() && ctrl->fixedQuantity());
        // A slot is written as "start-end", so "-" is a row with both halves empty. The form keeps
        // at least one such row to type into.
        QCOMPARE(ctrl->timeSlots(), QStringList{"-"});
        QVERIFY(ctrl->conditions.isEmpty());
        QCOMPARE(app->server.requests().size(), 0);
    }

    // ---- editor: validation --------------------------------------------------------------------

    void validation_data() {
        // Type 0 stands for no type chosen, since validation() turns it into an empty optional. An
        // empty message means that the form must pass.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<PromotionCondition>>("tiers");
        QTest::addColumn<QString>("message");
        using L = QList<PromotionCondition>;
        const QString ok;
        // Both the type and the code are missing, and the type's message is expected, so the type
        // is checked before the code.
        QTest::newRow("no type, empty code")
            << 0 << QString() << L{} << QStringLiteral("Hình thức khuyến mại không được để trống");
        // The code is not trimmed before the check: two spaces count as a code, while the empty
        // string in the next row does not.
        QTest::newRow("blank code passes")
            << 100 << QStringLiteral("  ") << L{tier100(0, std::nullopt, 0, 10)} << ok;
        QTest::newRow("empty code") << 100 << QString() << L{}
                                    << QStringLiteral("Mã chương trình không được để trống");
        // Only the last tier may be open at the top. The first has no maximum and a second one
        // follows, so the maximum is asked for.
        QTest::newRow("first of two open")
            << 100 << "A" << L{tier100(0, std::nullopt, 0, 10), tier100(100, 200, 0, 10)}
            << QStringLiteral("Giá trị tối đa không được để trống");
        // A tier must start above the maximum of the one before it. After 0 to 100, a minimum of
        // 100 would put that value in both tiers and is refused, while 101 in the next row passes.
        QTest::newRow("second min = first max")
            << 100 << "A" << L{tier100(0, 100, 0, 10), tier100(100, std::nullopt, 0, 10)}
            << QStringLiteral("Giá trị tối thiểu không hợp lệ");
        QTest::newRow("one more passes")
            << 100 << "A" << L{tier100(0, 100, 0, 10), tier100(101, std::nullopt, 0, 10)} << ok;
        // The limit itself is allowed: 100 passes, and the next two rows show 101 and -1 refused.
        QTest::newRow("100 percent passes") << 100 << "A" << L{tier100(0, std::nullopt, 0, 100)} << ok;
        QTest::newRow("101 percent") << 100 << "A" << L{tier100(0, std::nullopt, 0, 101)}
                                     << QStringLiteral("Giá trị giảm giá theo phần trăm không hợp lệ");
        QTest::newRow("-1 percent") << 100 << "A" << L{tier100(0, std::nullopt, 0, -1)}
                                    << QStringLiteral("Giá trị giảm giá theo phần trăm không hợp lệ");
        // An amount of 2000 can't be taken off in a tier that ends at 1000. The row after it has
        // no maximum, so there is nothing to compare 2000000 with and it passes.
        QTest::newRow("amount above its max")
            << 100 << "A" << L{tier100(0, 1000, 1, 2000)}
            << QStringLiteral("Giá trị giảm giá theo giá trị không để trống");
        QTest::newRow("amount, open max") << 100 << "A" << L{tier100(0, std::nullopt, 1, 2000000)} << ok;
        // Equal bounds, 10 and 10, are refused too: the maximum must be strictly greater.
        QTest::newRow("min not below max") << 100 << "A" << L{tier100(10, 10, 0, 5)}
                                           << QStringLiteral("Giá trị tối đa phải lớn hơn giá trị tối thiểu");
        // The minimum and the quantity are filled in so that the missing goods are the one thing
        // left to report.
        PromotionCondition gifts = PromotionCondition::fromType(PromotionTypeEnum::t102);
        gifts.minValue = 0;
        gifts.getQuantity = 1;
        QTest::newRow("102 without goods")
            << 102 << "A" << L{gifts} << QStringLiteral("Sản phẩm/nhóm sản phẩm khuyến mại không được trống");
        // Type 200 has a buying and a receiving side. Here the first has just a group and the
        // second just a unit, so one kind of goods per side is enough. The zeros in the percentage
        // and the received quantity pass because they are values, not gaps.
        PromotionCondition buy = PromotionCondition::fromType(PromotionTypeEnum::t200);
        buy.discountPercent = 0;
        buy.buyQuantity = 2;
        buy.getQuantity = 0;
        buy.buyProductGroupId = {3};
        buy.getProductProductUnitId = {5};
        QTest::newRow("200 buying a group only") << 200 << "A" << L{buy} << ok;
        // A copy of the passing tier with one field emptied, so the message can have no other
        // cause.
        PromotionCondition noBuy = buy;
        noBuy.buyQuantity.reset();
        QTest::newRow("200 no buy quantity")
            << 200 << "A" << L{noBuy} << QStringLiteral("Số lượng hàng khuyến mại không được trống");
    }
    void validation() {
        QFETCH(int, type);
        QFETCH(QString, code);
        QFETCH(QList<PromotionCondition>, tiers);
        QFETCH(QString, message);
        auto* ctrl = editor(true);
        // The type and the tiers are set directly, without choosePromotionType(), so that a type
        // can stand without tiers and the tiers are exactly those of the data row. The name is
        // filled in to keep its own check out of the result.
        ctrl->promotionType = promo::promotionTypeOf(type ? std::optional<qint64>(type) : std::nullopt);
        ctrl->setCode(code);
        ctrl->setName(QStringLiteral("Tên"));
        ctrl->conditions = tiers;
        const qsizetype before = app->feedback.calls().size();
        // validate() also speaks: on failure it shows an error and returns false, on success it
        // must add no feedback at all.
        QCOMPARE(ctrl->validate(), message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(app->feedback.calls().size(), before);
        } else {
            QCOMPARE(lastText(app->feedback), message);
            QCOMPARE(app->feedback.calls().last().isSuccess, std::optional<bool>(false));
        }
    }

    // ---- editor: time conditions ---------------------------------------------------------------

    void conditionsReadAndWrittenBack() {
        QJsonObject json = programme(9, 1);
        // Six entries come in: "months" is split over two of them, one weekday code is unknown,
        // and the last has a type the form does not know.
        json.insert(
            u"extTimeConditions",
            QJsonArray{QJsonObject{{"type", "days_of_the_week"}, {"values", QJsonArray{"SAT", "XYZ"}}},
                       QJsonObject{{"type", "months"}, {"values", QJsonArray{"3"}}},
                       QJsonObject{{"type", "months"}, {"values", QJsonArray{"4"}}},
                       QJsonObject{{"type", "days"}, {"values", QJsonArray{"5"}}, {"birthday", false}},
                       QJsonObject{{"type", "time_slots"}, {"values", QJsonArray{"08:00-12:00"}}},
                       QJsonObject{{"type", "other"}, {"values", QJsonArray{"1"}}}});
        auto* ctrl = editor(true, VoucherResponse::fromJson(json, {2001, app->clock.now()}));
        QCOMPARE(ctrl->months(), (QStringList{"3", "4"}));
        QVERIFY(!ctrl->birthday());
        QCOMPARE(ctrl->timeSlots(), QStringList{"08:00-12:00"});
        const QList<PromotionExtTimeCondition> written = ctrl->writeConditions();
        // The two month entries are merged into one and the entry of type "other" is dropped,
        // which turns six into four: weekdays, months, days and time slots.
        QCOMPARE(written.size(), 4);
        // An unknown weekday code goes back as it came.
        QCOMPARE(written.at(0).values, (QList<QString>{"SAT", "XYZ"}));
        QCOMPARE(written.at(2).type, std::optional<QString>("days"));
        QCOMPARE(written.at(2).birthday, std::optional<bool>(false));
        // The birthday flag belongs to the "days" entry. On the months it has to stay unset, which
        // is not the same as false.
        QVERIFY(!written.at(1).birthday);
    }

    // `conditions` counts the "days" entry, plus one for "time_slots" if a complete slot remains.
    // The test adds one more for the excluded day, so the first row expects three and the others
    // two.
    void recordDropsIncompleteSlots_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("conditions");
        QTest::newRow("complete, half, placeholder")
            << QStringList{"08:00-12:00", "13:00-", "-"} << QStringList{"08:00-12:00"} << 2;
        // With no complete row the form keeps the empty one, where a slot can be added again.
        QTest::newRow("only the placeholder") << QStringList{"-"} << QStringList{"-"} << 1;
        QTest::newRow("end only") << QStringList{"-17:00"} << QStringList{"-"} << 1;
        QTest::newRow("start only, twice") << QStringList{"08:00-", "-"} << QStringList{"-"} << 1;
    }
    void recordDropsIncompleteSlots() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, kept);
        QFETCH(int, conditions);
        auto* ctrl = editor(true);
        ctrl->setTimeSlots(given);
        ctrl->setIgnoreDays({QString(), QStringLiteral("2025-03-20")});
        // getVoucher() does more than read: it also tidies the form. The slots and excluded days
        // checked next are the form's own lists, from which half-filled slots and the empty date
        // are gone.
        const VoucherResponse record = ctrl->getVoucher();
        QCOMPARE(ctrl->timeSlots(), kept);
        QCOMPARE(ctrl->ignoreDays(), QStringList{"2025-03-20"});
        // Nothing chosen but the excluded day: "days" (empty, the birthday flag) and "ignore_days".
        QCOMPARE(record.extTimeConditions.size(), conditions + 1);
        QCOMPARE(record.extTimeConditions.first().type, std::optional<QString>("days"));
        QCOMPARE(record.extTimeConditions.first().birthday, std::optional<bool>(true));
        QVERIFY(!record.id);
        // A new record has no id, and the company reaches the JSON through the argument of
        // toJson().
        QCOMPARE(record.toJson(2001).value(u"comId").toInteger(), 2001);
    }

    void datesOnTheClock() {
        auto* ctrl = editor(true);
        ctrl->setDays({"1", "14", "20"});
        ctrl->setMonths({"3", "5"});
        // All seven weekdays are set, so a span of seven days may not drop any of them, whereas a
        // shorter one could.
        ctrl->setWeekdays(promo::date_time_range::weekdayLabels());
        ctrl->setIgnoreDays({"2025-03-10", "2025-03-18", "2025-04-02"});
        // Today leaves the status alone.
        ctrl->pickStart(QDate(2025, 3, 15));
        QCOMPARE(ctrl->status(), 1);
        // Narrowing prunes; no end keeps excluded dates on or after the start.
        QCOMPARE(ctrl->ignoreDays(), (QStringList{"2025-03-18", "2025-04-02"}));
        // The span is now 15 to 21 March. Day 20 falls in it, days 1 and 14 do not; May is out;
        // seven days in a row cover every weekday. Of the excluded dates 18 March stays and 2
        // April goes, as 10 March went when the start was picked.
        ctrl->pickEnd(QDate(2025, 3, 21));
        QCOMPARE(ctrl->status(), 1);
        QCOMPARE(ctrl->days(), (QStringList{"20"}));
        QCOMPARE(ctrl->months(), (QStringList{"3"}));
        QCOMPARE(ctrl->weekdays().size(), 7);
        QCOMPARE(ctrl->ignoreDays(), (QStringList{"2025-03-18"}));
        // A start after the end clears it; tomorrow sets "not active".
        ctrl->pickStart(QDate(2025, 3, 25));
        QVERIFY(!ctrl->endTime);
        QCOMPARE(ctrl->status(), 0);
        // Set back to active, so that the 0 after the next step is seen to come from pickEnd().
        // The end picked is 14 March, the day before the clock's today.
        ctrl->setStatus(1);
        ctrl->pickEnd(QDate(2025, 3, 14));
        QCOMPARE(ctrl->status(), 0);
    }

    void sheetsKeepTheirOrder() {
        auto* ctrl = editor(true);
        const QStringList labels = promo::date_time_range::weekdayLabels();
        // The labels are given in reverse with an unknown one between them. The known ones come
        // out in the order of the week, and the unknown one is kept and put last.
        ctrl->chooseWeekdays({labels.at(6), QStringLiteral("XYZ"), labels.at(0)});
        QCOMPARE(ctrl->weekdays(), (QStringList{labels.at(0), labels.at(6), QStringLiteral("XYZ")}));
        // Sorted as numbers. As text, "12" and "25" would come before "3".
        ctrl->chooseDays({"12", "3", "25"});
        QCOMPARE(ctrl->days(), (QStringList{"3", "12", "25"}));
        ctrl->chooseMonths({"11", "2"});
        QCOMPARE(ctrl->months(), (QStringList{"2", "11"}));
        // The date sheet's choice replaces the excluded dates: ascending, once, dates only.
        ctrl->setIgnoreDays({"2025-03-18"});
        // Of the five entries two remain: one date comes twice, one is empty, and "20/03/2025" is
        // not in the year-first form these lists use. The earlier 18 March goes too, because the
        // choice replaces the list and does not add to it.
        ctrl->chooseIgnoreDays({"2025-04-02", "2025-03-20", "2025-04-02", "", "20/03/2025"});
        QCOMPARE(ctrl->ignoreDays(), (QStringList{"2025-03-20", "2025-04-02"}));
        // The index refers to the sorted list, so 0 is 20 March, although it was given second.
        ctrl->removeIgnoreDay(0);
        QCOMPARE(ctrl->ignoreDays(), QStringList{"2025-04-02"});
        // The end may lie ten years after the start; the excluded dates within the span.
        QCOMPARE(ctrl->endMaximum(), ctrl->startDate().addYears(10));
        ctrl->pickEnd(QDate(2025, 5, 1));
        // Once there is an end, it is also the last date that can be excluded.
        QCOMPARE(ctrl->ignoreMaximum(), QDate(2025, 5, 1));
    }

    // What each date sheet offers: its bounds, the dates chosen when it opens and the month it
    // shows, for a promotion from 1 March with or without an end on 30 April.
    void dateSheets_data() {
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<bool>("withEnd");
        QTest::addColumn<bool>("multiple");
        // An empty string for the smallest or largest day means that the sheet sets no such bound.
        QTest::addColumn<QString>("minDay");
        QTest::addColumn<QString>("maxDay");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("shownDay");
        QTest::newRow("start: no bounds of its own") << "start" << true << false << ""
                                                     << "" << QStringList{"2025-03-01"} << "2025-03-01";
        // Ten years from the start of 1 March 2025 give 1 March 2035 as the last day; the end
        // already chosen, 30 April, is the day shown.
        QTest::newRow("end: from the start to ten years on")
            << "end" << true << false << "2025-03-01"
            << "2035-03-01" << QStringList{"2025-04-30"} << "2025-04-30";
        // With no date chosen there is no month to open at, so the sheet falls back on the start.
        QTest::newRow("no end: nothing chosen, the start's month")
            << "end" << false << false << "2025-03-01"
            << "2035-03-01" << QStringList{} << "2025-03-01";
        // Several dates are chosen here, and the first of them decides the month shown.
        QTest::newRow("excluded dates within the span")
            << "ignore" << true << true << "2025-03-01"
            << "2025-04-30" << QStringList{"2025-03-20", "2025-04-02"} << "2025-03-20";
        QTest::newRow("excluded dates without an end: ten years")
            << "ignore" << false << true << "2025-03-01"
            << "2035-03-01" << QStringList{"2025-03-20", "2025-04-02"} << "2025-03-20";
    }
    void dateSheets() {
        QFETCH(QString, purpose);
        QFETCH(bool, withEnd);
        auto* ctrl = editor(false);
        // The order matters: picking a start or an end prunes the excluded dates, so they are set
        // after both.
        ctrl->pickStart(QDate(2025, 3, 1));
        if (withEnd)
            ctrl->pickEnd(QDate(2025, 4, 30));
        else
            ctrl->clearEnd();
        ctrl->setIgnoreDays({"2025-03-20", "2025-04-02"});
        const QVariantMap sheet = ctrl->dateSheetFor(purpose);
        QCOMPARE(sheet.value("purpose").toString(), purpose);
        // QTEST compares with the data column of that name, which is why these five columns are
        // not fetched above.
        QTEST(sheet.value("multiple").toBool(), "multiple");
        QTEST(sheet.value("minDay").toString(), "minDay");
        QTEST(sheet.value("maxDay").toString(), "maxDay");
        QTEST(sheet.value("chosen").toStringList(), "chosen");
        QTEST(sheet.value("shownDay").toString(), "shownDay");
    }

    // The sheet's confirmed dates reach the date they were asked for.
    void confirmedDates() {
        auto* ctrl = editor(false);
        ctrl->setIgnoreDays({"2025-03-20"});
        // The sheet hands over dates as "2025-03-18", while the form shows them as "18/03/2025".
        // The end is confirmed after the start, since a start later than the end would clear the
        // end.
        ctrl->confirmDates(QStringLiteral("start"), {"2025-03-18"});
        QCOMPARE(ctrl->startText(), QStringLiteral("18/03/2025"));
        ctrl->confirmDates(QStringLiteral("end"), {"2025-03-31"});
        QCOMPARE(ctrl->endText(), QStringLiteral("31/03/2025"));
        // The two dates replace 20 March and come out in ascending order.
        ctrl->confirmDates(QStringLiteral("ignore"), {"2025-03-25", "2025-03-19"});
        QCOMPARE(ctrl->ignoreDays(), (QStringList{"2025-03-19", "2025-03-25"}));
        // An empty answer for one date changes nothing.
        ctrl->confirmDates(QStringLiteral("start"), {});
        QCOMPARE(ctrl->startText(), QStringLiteral("18/03/2025"));
    }

    void timeSlots() {
        auto* ctrl = editor(true);
        ctrl->setSlotStart(0, QStringLiteral("13:00"));
        ctrl->setSlotEnd(0, QStringLiteral("17:00"));
        // A complete row lets addSlot() put a new empty one after it.
        ctrl->addSlot();
        QCOMPARE(ctrl->timeSlots(), (QStringList{"13:00-17:00", "-"}));
        ctrl->setSlotStart(1, QStringLiteral("08:00"));
        ctrl->setSlotEnd(1, QStringLiteral("07:00"));
        // The slot from 08:00 to 07:00 ends before it starts, so addSlot() shows the error and
        // leaves the list as it was, neither longer nor sorted.
        ctrl->addSlot();
        QCOMPARE(lastText(app->feedback), QStringLiteral("Thời gian không hợp lệ"));
        QCOMPARE(ctrl->timeSlots(), (QStringList{"13:00-17:00", "08:00-07:00"}));
        ctrl->setSlotEnd(1, QStringLiteral("12:00"));
        ctrl->addSlot();
        // Sorted by start, a new empty row last.
        QCOMPARE(ctrl->timeSlots(), (QStringList{"08:00-12:00", "13:00-17:00", "-"}));
        // Removed from the back, so that the remaining indexes stay valid. Taking away the last
        // row leaves an empty one in its place.
        ctrl->removeSlot(2);
        ctrl->removeSlot(1);
        ctrl->removeSlot(0);
        QCOMPARE(ctrl->timeSlots(), QStringList{"-"});
    }

    // ---- editor: saves -------------------------------------------------------------------------

    void createThenListFromPageZero_data() { test::layouts(); }
    void createThenListFromPageZero() {
        QFETCH(bool, tablet);
        app->server.on("GET", kPromoListPath, FakeReply::json(200, test::acceptedPage({programme(1, 1)})));
        app->server.on("POST", kPromoCreatePath, FakeReply::json(200, test::accepted()));
        auto* list = app->start(new VoucherListControllerImp(app->services(tablet), &app->clock));
        // The editor finds the list through the registry. This entry is what makes it reload after
        // the save; unregisteredListIsLeftAlone shows the save without it.
        app->registry.put<VoucherListController>(list);
        QTRY_COMPARE(list->rows()->rowCount(), 1);
        if (tablet)
            list->addPromotion();
        else
            app->navigator.open(QStringLiteral("/promo_form"));
        // Measured with the form open, so that on a phone one less means that the form page was
        // closed. On a tablet no page was pushed and the depth must not change.
        const int depth = app->navigator.depth();
        auto* ctrl = editor(tablet);
        // Choosing the type also creates the first tier, so it has to come before
        // conditions.first() is used.
        ctrl->choosePromotionType(PromotionTypeEnum::t100);
        ctrl->conditions.first().minValue = 0;
        ctrl->conditions.first().discountPercent = 10;
        ctrl->setCode(QStringLiteral("KM10"));
        ctrl->setName(QStringLiteral("Giảm 10%"));
        ctrl->submitCreate();
        // The save must be marked as running before submitCreate() returns. A flag set only when
        // the request leaves would let a quick second press through.
        QVERIFY(ctrl->busy().value(QStringLiteral("save")).toBool());
        // A second press while the first runs sends nothing.
        ctrl->submitCreate();
        // The first load and the reload after the save. The reload starts again at page 0, so a
        // new programme is not looked for on the page reached by scrolling.
        QTRY_COMPARE(app->server.requestsTo("GET", kPromoListPath).size(), 2);
        QTRY_COMPARE(ctrl->code(), QString());
        QCOMPARE(app->server.requestsTo("POST", kPromoCreatePath).size(), 1);
        QCOMPARE(app->server.requestsTo("GET", kPromoListPath).last().query.queryItemValue("page"),
                 QStringLiteral("0"));
        QCOMPARE(list->paneMode(), int(VoucherListController::Prompt));
        bool told = false;
        // The whole record is searched, as the success message need not be the last thing said.
        for (const auto& call : app->feedback.calls())
            told = told || call.text == QStringLiteral("Đã thêm chương trình khuyến mại");
        QVERIFY(told);
        const QJsonObject body =
            QJsonDocument::fromJson(app->server.requestsTo("POST", kPromoCreatePath).first().body).object();
        QCOMPARE(body.value(u"type").toInt(), 100);
        QCOMPARE(body.value(u"comId").toInt(), 2001);
        QVERIFY(body.value(u"id").isNull());
        if (tablet) {
            QTRY_COMPARE(ctrl->runningActions(), 0);
            QCOMPARE(app->navigator.depth(), depth);
            return;
        }
        // A phone closes the form one second later on the clock.
        QTest::qWait(200);
        QCOMPARE(app->navigator.depth(), depth);
        app->clock.advance(1000);
        QTRY_COMPARE(app->navigator.depth(), depth - 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
    }

    // A create whose answer was lost, then "Lưu" again: the programme is looked up by its code
    // first. Found (or the copy refused "Mã voucher đã tồn tại" and then found) it is the
    // programme made; not there, the form is sent; the server not answering, nothing is sent.
    void aCreateWhoseAnswerWasLostIsLookedUpFirst_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QList<int>>("lookups"); // per look-up: 1 the programme, 0 none, -1 no answer
        QTest::addColumn<QList<int>>("creates"); // after the lost one: 1 made, 0 refused as a copy
        QTest::addColumn<int>("posts");
        QTest::addColumn<QString>("said");
        // `posts` counts the lost create as well: 1 means that the second press sent no form, 2
        // that it sent it once more. `said` is a translation id, turned into text when it is
        // compared.
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, made, found", layout)
                << tablet << QList<int>{1} << QList<int>{} << 1 << "promotion_saveFoundOnServer";
            // The longest path: the first look-up finds nothing, the form is sent and refused as a
            // copy, and a second look-up then finds the programme. The user hears the same as if
            // it had been found at once.
            QTest::addRow("%s, made, missed, the copy refused", layout)
                << tablet << QList<int>{0, 1} << QList<int>{0} << 2 << "promotion_saveFoundOnServer";
            QTest::addRow("%s, not made", layout)
                << tablet << QList<int>{0} << QList<int>{1} << 2 << "promotion_createSuccess";
            // Without an answer the editor can't know whether the programme exists. Sending again
            // could make it twice, so no second POST may follow and the form stays filled.
            QTest::addRow("%s, the look-up unanswered", layout)
                << tablet << QList<int>{-1} << QList<int>{} << 1 << "promotion_saveStateUnknown";
        }
    }
    void aCreateWhoseAnswerWasLostIsLookedUpFirst() {
        QFETCH(bool, tablet);
        QFETCH(QList<int>, lookups);
        QFETCH(QList<int>, creates);
        QFETCH(int, posts);
        QFETCH(QString, said);
        QJsonObject made = programme(7, 1);
        made.insert("code", "KM10");
        made.insert("name", "Giảm 10%");
        // The lambda captures by copy, so the counter is held through a shared pointer; that lets
        // a handler which is not mutable advance it from one look-up to the next.
        auto asked = std::make_shared<int>(0);
        app->server.on("GET", kPromoListPath, [=](const test::RecordedRequest& r) {
            // A look-up and a list load use the same path. The keyword tells them apart, and a
            // plain load must not use up a planned answer.
            if (r.query.queryItemValue("keyword") != QLatin1String("KM10"))
                return FakeReply::json(200, test::acceptedPage({programme(1, 1)}));
            // A look-up beyond the planned ones gets "none", the default of value(), instead of
            // reading past the end.
            const int kind = lookups.value((*asked)++, 0);
            if (kind < 0)
                return FakeReply::dropped();
            return FakeReply::json(200, test::acceptedPage(kind ? QJsonArray{made} : QJsonArray{}));
        });
        // Answers are used in order: the first create loses its reply, and those planned in
        // `creates` serve the later ones.
        QList<FakeReply> answers{FakeReply::dropped()};
        for (int kind : creates)
            answers.append(
                kind ? FakeReply::json(200, test::accepted())
                     : FakeReply::json(200, test::refused(QStringLiteral("Mã voucher đã tồn tại"))));
        app->server.queue("POST", kPromoCreatePath, answers);
        auto* list = app->start(new VoucherListControllerImp(app->services(tablet), &app->clock));
        app->registry.put<VoucherListController>(list);
        QTRY_COMPARE(list->rows()->rowCount(), 1);
        auto* ctrl = editor(tablet);
        ctrl->choosePromotionType(PromotionTypeEnum::t100);
        ctrl->conditions.first().minValue = 0;
        ctrl->conditions.first().discountPercent = 10;
        ctrl->setCode(QStringLiteral("KM10"));
        ctrl->setName(QStringLiteral("Giảm 10%"));
        ctrl->submitCreate();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", kPromoCreatePath).size(), 1);
        // After a lost answer the form must stay as it was, because the second press needs the
        // code for its look-up.
        QCOMPARE(ctrl->code(), QStringLiteral("KM10"));
        // Cleared so that the snack bars read below belong to the second press and not to the lost
        // save.
        app->feedback.clear();

        ctrl->submitCreate();
        QTRY_VERIFY_WITH_TIMEOUT(!app->feedback.callsOf(QStringLiteral("snackBar")).isEmpty(), 5000);
        QCOMPARE(app->server.requestsTo("POST", kPromoCreatePath).size(), posts);
        const auto snacks = app->feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(snacks.first().text, qtTrId(said.toUtf8().constData()));
        const bool settled = said != QLatin1String("promotion_saveStateUnknown");
        // "Found on the server" counts as a success just like "created"; an unknown state is shown
        // as an error.
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(settled));
        if (settled && tablet)
            QTRY_COMPARE(ctrl->code(), QString());
        if (!settled)
            QCOMPARE(ctrl->code(), QStringLiteral("KM10"));
    }

    // A phone edits from the detail page: after the update both the form and the detail it came
    // from close, and the list stands again with page 0 reloaded.
    void phoneUpdateReturnsToTheReloadedList() {
        QJsonObject row = programme(7, 1);
        row.insert(
            u"conditions",
            QJsonArray{QJsonObject{
                {"type", 100}, {"minValue", 100000}, {"discountType", true}, {"discountPercent", 10}}});
        app->server.on("GET", kPromoListPath, FakeReply::json(200, test::acceptedPage({row})));
        app->server.on("PUT", kPromoUpdatePath, FakeReply::json(200, test::accepted()));
        // From here the real QML pages are shown in the phone layout and driven by clicks, so each
        // step waits for its route or item before the next one acts on it.
        QVERIFY(app->showNavigator(false, voucher::RoutePageVoucher::route()));
        app->navigator.open(voucher::RoutePageVoucher::voucherManagement);
        KMT_CLICK(*app, "voucherTab1");
        KMT_WAIT_FOR_ITEM(*app, "promotionCard0");
        KMT_CLICK(*app, "promotionCard0");
        QTRY_COMPARE(app->navigator.currentRoute(), voucher::RoutePageVoucher::promotionDetail);
        KMT_WAIT_FOR_ITEM(*app, "promotionEditButton");
        QVERIFY(test::atRest(app->find("promotionEditButton")));
        test::checkVoucherFootBar({app->find("promotionEditButton")});
        // A failed check inside a helper function returns from the helper only. Without this the
        // test would carry on after a bad foot bar.
        if (QTest::currentTestFailed())
            return;
        KMT_CLICK(*app, "promotionEditButton");
        QTRY_COMPARE(app->navigator.currentRoute(), voucher::RoutePageVoucher::promotionEdit);
        KMT_WAIT_FOR_ITEM(*app, "promotionNameInput");
        QVERIFY(test::atRest(app->find("promotionSaveButton")));
        // The typed text is added to the name already there, which gives "Chương trình 7 mới" in
        // the body.
        KMT_TYPE_TEXT(*app, "promotionNameInput", QStringLiteral(" mới"));
        // The number of list requests so far is not fixed in advance, so the reload is counted
        // from here.
        const qsizetype listed = app->server.requestsTo("GET", kPromoListPath).size();
        KMT_CLICK(*app, "promotionSaveButton");
        QTRY_COMPARE(app->server.requestsTo("PUT", kPromoUpdatePath).size(), 1);
        const QJsonObject body =
            QJsonDocument::fromJson(app->server.requestsTo("PUT", kPromoUpdatePath).first().body).object();
        QCOMPARE(body.value(u"id").toInt(), 7);
        QCOMPARE(body.value(u"name").toString(), QStringLiteral("Chương trình 7 mới"));
        QTRY_COMPARE(app->server.requestsTo("GET", kPromoListPath).size(), listed + 1);
        QCOMPARE(app->server.requestsTo("GET", kPromoListPath).last().query.queryItemValue("page"),
                 QStringLiteral("0"));
        // The pages close one second later on the clock.
        app->clock.advance(1000);
        QTRY_COMPARE(app->navigator.currentRoute(), voucher::RoutePageVoucher::voucherManagement);
        // Two pages are to close, and no more. The short wait gives a surplus close the chance to
        // show before the route is checked again.
        QTest::qWait(100);
        QCOMPARE(app->navigator.currentRoute(), voucher::RoutePageVoucher::voucherManagement);
        KMT_WAIT_FOR_ITEM(*app, "promotionCard0");
        KMT_VERIFY_QML_CLEAN(*app);
    }

    // On a tablet the promotion form is the right half of the management page: leaving that page
    // leaves the form, so a form whose type was chosen asks first, as its own page does on a phone.
    void tabletLeavingATouchedFormAsks_data() {
        QTest::addColumn<bool>("touched");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("untouched: closes at once") << false << false;
        QTest::newRow("touched, kept") << true << false;
        QTest::newRow("touched, discarded") << true << true;
    }
    void tabletLeavingATouchedFormAsks() {
        QFETCH(bool, touched);
        QFETCH(bool, confirmed);
        app->server.on("GET", kPromoListPath, FakeReply::json(200, test::acceptedPage({programme(7, 1)})));
        // One page each: the lists' next page ends them, as a server's would.
        app->server.on("GET", kPromoListPath + "?page=1", FakeReply::json(200, test::acceptedPage({})));
        QVERIFY(app->showNavigator(true, voucher::RoutePageVoucher::route()));
        // The page the management page was opened from (the home page).
        app->navigator.open(QStringLiteral("/promo_form"));
        app->navigator.open(voucher::RoutePageVoucher::voucherManagement);
        QTRY_COMPARE(app->navigator.depth(), 2);
        KMT_WAIT_FOR_ITEM(*app, "voucherTile1");
        QVERIFY(test::atRest(app->find("voucherTile1")));
        KMT_CLICK(*app, "voucherTile1");
        KMT_WAIT_FOR_ITEM(*app, "promotionCard0");
        KMT_CLICK(*app, "promotionAdd");
        KMT_WAIT_FOR_ITEM(*app, "promotionTypeInput");
        // Choosing a type is what makes the form count as touched, and the appearing tier shows
        // that the choice has arrived.
        if (touched) {
            KMT_CLICK(*app, "promotionTypeInput");
            KMT_WAIT_FOR_ITEM(*app, "promotionTypeRow100");
            KMT_CLICK(*app, "promotionTypeRow100");
            KMT_CLICK(*app, "promotionTypeConfirm");
            KMT_WAIT_FOR_ITEM_GONE(*app, "promotionTypeConfirm");
            KMT_WAIT_FOR_ITEM(*app, "promotionTier0");
        }
        const qsizetype listed = app->server.requestsTo("GET", kPromoListPath).size();
        KMT_CLICK(*app, "appBarBack");
        // An untouched form has nothing to lose: one page closes, from depth 2 to 1, and no
        // question is asked.
        if (!touched) {
            QTRY_COMPARE(app->navigator.depth(), 1);
            QVERIFY(app->feedback.callsOf(QStringLiteral("confirm")).isEmpty());
            return;
        }
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        const auto asked = app->feedback.callsOf(QStringLiteral("confirm")).first();
        // The text recorded here is the message's id itself, not a translated sentence.
        QCOMPARE(asked.text, QStringLiteral("promotion_discardChanges"));
        // The depth is 2 before the answer in either case, so the wait makes sure that the page
        // does not close behind the open question.
        QTest::qWait(100);
        QCOMPARE(app->navigator.depth(), 2);
        if (!confirmed) {
            if (asked.cancel)
                asked.cancel();
            QTest::qWait(100);
            QCOMPARE(app->navigator.depth(), 2);
            // After a cancel the form must still hold its tier; a form that was rebuilt empty
            // would have lost it.
            QVERIFY(app->find("promotionTier0"));
            KMT_VERIFY_QML_CLEAN(*app);
            return;
        }
        asked.action();
        QTRY_COMPARE(app->navigator.depth(), 1);
        // The promotion list is asked for page 0 again as the form goes (its next page may follow).
        const auto pageZeroAgain = [this, listed] {
            const auto asked = app->server.requestsTo("GET", kPromoListPath);
            for (qsizetype i = listed; i < asked.size(); ++i)
                if (asked.at(i).query.queryItemValue("type") == QLatin1String("2") &&
                    asked.at(i).query.queryItemValue("page") == QLatin1String("0"))
                    return true;
            return false;
        };
        QTRY_VERIFY(pageZeroAgain());
    }

    void refusalKeepsTheInput() {
        app->server.on("PUT", kPromoUpdatePath,
                       FakeReply::json(200, test::refused(QStringLiteral("Mã đã tồn tại"))));
        app->server.on("POST", kUnitsPath, FakeReply::json(200, test::acceptedPage({})));
        app->server.on("POST", kGroupsPath, FakeReply::json(200, test::acceptedPage({})));
        VoucherResponse v = VoucherResponse::fromJson(programme(9, 1), {2001, app->clock.now()});
        // programme() brings no tiers, so one is added: ten percent with no upper bound, a shape
        // that validation() expects to pass. The update can then get as far as the server.
        v.conditions = {tier100(0, std::nullopt, 0, 10)};
        auto* ctrl = editor(true, v);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        ctrl->setName(QStringLiteral("Tên mới"));
        ctrl->submitUpdate();
        QTRY_COMPARE(app->server.requestsTo("PUT", kPromoUpdatePath).size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(lastText(app->feedback), QStringLiteral("Mã đã tồn tại"));
        // Both the changed name and the untouched code must survive the refusal, so that the user
        // can correct the form and save again.
        QCOMPARE(ctrl->name(), QStringLiteral("Tên mới"));
        QCOMPARE(ctrl->code(), QStringLiteral("KM9"));
        const QJsonObject body =
            QJsonDocument::fromJson(app->server.requestsTo("PUT", kPromoUpdatePath).first().body).object();
        QCOMPARE(body.value(u"id").toInt(), 9);
    }

    // A refused create, update or delete says why with the reply's "reason", whatever messages
    // come beside it; a refusal without a reason shows the generic text. The form stays filled.
    void refusalsShowTheReason_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        const QString why = QStringLiteral("Chương trình đang được áp dụng cho hóa đơn");
        QTest::newRow("create") << "create" << why << why;
        QTest::newRow("update") << "update" << why << why;
        QTest::newRow("delete") << "delete" << why << why;
        // The _data functions run after initTestCase(), so the translations are already installed
        // when qtTrId() looks this text up.
        QTest::newRow("update without a reason")
            << "update" << QString() << qtTrId("error_errorInternalServer");
    }
    void refusalsShowTheReason() {
        QFETCH(QString, action);
        QFETCH(QString, reason);
        // Two messages with other texts stand beside the reason. Showing either of them, or both,
        // would fail the comparison with `shown`.
        const QJsonObject refusal =
            test::refused(reason, {test::message("E01", QStringLiteral("Dữ liệu không hợp lệ")),
                                   test::message("E02", QStringLiteral("Mã đã tồn tại"))});
        // A delete is a PUT as well, with the promotion's id, 9, at the end of the path instead of
        // in a body.
        const QString deletePath = QStringLiteral("/api/client/page/voucher/delete/9");
        app->server.on("POST", kPromoCreatePath, FakeReply::json(200, refusal));
        app->server.on("PUT", kPromoUpdatePath, FakeReply::json(200, refusal));
        app->server.on("PUT", deletePath, FakeReply::json(200, refusal));
        app->server.on("POST", kUnitsPath, FakeReply::json(200, test::acceptedPage({})));
        app->server.on("POST", kGroupsPath, FakeReply::json(200, test::acceptedPage({})));
        // Left empty for a create, which makes editor() open a new promotion; update and delete
        // need the promotion they act on.
        std::optional<VoucherResponse> held;
        if (action != u"create") {
            held = VoucherResponse::fromJson(programme(9, 1), {2001, app->clock.now()});
            held->conditions = {tier100(0, std::nullopt, 0, 10)};
        }
        auto* ctrl = editor(true, held);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // These defaults fit the update. Create changes both, while delete changes the path alone.
        QByteArray method = "PUT";
        QString path = kPromoUpdatePath;
        if (action == u"create") {
            ctrl->choosePromotionType(PromotionTypeEnum::t100);
            ctrl->conditions.first().minValue = 0;
            ctrl->conditions.first().discountPercent = 10;
            ctrl->setCode(QStringLiteral("KM10"));
            ctrl->setName(QStringLiteral("Giảm 10%"));
            ctrl->submitCreate();
            method = "POST";
            path = kPromoCreatePath;
        } else if (action == u"update") {
            ctrl->setName(QStringLiteral("Tên mới"));
            ctrl->submitUpdate();
        } else {
            ctrl->submitDelete();
            path = deletePath;
        }
        QTRY_COMPARE(app->server.requestsTo(method, path).size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto bars = app->feedback.callsOf(QStringLiteral("snackBar"));
        // Exactly one bar: the reason must not be followed by a second, generic message.
        QCOMPARE(bars.size(), 1);
        QTEST(bars.first().text, "shown");
        QCOMPARE(bars.first().isSuccess, std::optional<bool>(false));
        // Holds for all three actions: the refused delete, too, has to leave the form open with
        // its code.
        QVERIFY(!ctrl->code().isEmpty());
    }

    void unregisteredListIsLeftAlone() {
        app->server.on("POST", kPromoCreatePath, FakeReply::json(200, test::accepted()));
        auto* ctrl = editor(true);
        ctrl->choosePromotionType(PromotionTypeEnum::t100);
        ctrl->conditions.first().minValue = 0;
        ctrl->conditions.first().discountPercent = 10;
        ctrl->setCode(QStringLiteral("KM10"));
        ctrl->setName(QStringLiteral("Giảm"));
        ctrl->submitCreate();
        QTRY_COMPARE(app->server.requestsTo("POST", kPromoCreatePath).size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The save runs to its end and clears the form although no list was put in the registry,
        // and no list is loaded on its behalf.
        QCOMPARE(ctrl->code(), QString());
        QCOMPARE(app->server.requestsTo("GET", kPromoListPath).size(), 0);
    }
};

QTEST_MAIN(TestPromotionCtrl)
#include "tst_promotion_ctrl.moc"
