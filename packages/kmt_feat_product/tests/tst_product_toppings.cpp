// The topping groups against a server on loopback: their records, the list (rows read with
// defaults), the form's modes and what create, update and delete send, the choice of a group's
// topping products in the sheet, and the management hosts' topping tab.

#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_manage_ctrl.h"
#include "kmt_feat_product/controller/product_topping_ctrl.h"
#include "kmt_feat_product/models/topping_group_models.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::product;

namespace {

// The same constants register the fake server's replies and pick out its recorded requests, so a
// test counts exactly the endpoint it stubbed.
const QString toppingListPath = QStringLiteral("/api/client/page/topping-group/get-with-paging");
const QString toppingCreatePath = QStringLiteral("/api/client/page/topping-group/create");
const QString toppingUpdatePath = QStringLiteral("/api/client/page/topping-group/update");
const QString toppingProductsPath = QStringLiteral("/api/client/page/product/category-get-with-paging");

QString toppingByIdPath(qint64 id) {
    return QStringLiteral("/api/client/page/topping-group/by-id/") + QString::number(id);
}

// The id is part of the path and the call is a PUT, so a request recorded at this path already
// proves which group was deleted.
QString toppingDeletePath(qint64 id) {
    return QStringLiteral("/api/client/page/topping-group/delete/") + QString::number(id);
}

// Accepted with its text as the first message, and a reason beside it that the message outranks.
QJsonObject toppingOk(const QJsonValue& data, const QString& message = QStringLiteral("Thành công")) {
    QJsonObject reply = test::accepted(data, {test::message("SUCCESS", message)});
    // Putting the same reason on every such reply lets the tests tell which text a controller
    // chose: a save must show the message, a delete must show "Lý do".
    reply.insert("reason", "Lý do");
    return reply;
}

// One row shape serves a group's products, its linked products and the sheet's rows, and it also
// fills the two group lists in the paging test, where only the number of rows matters.
QJsonObject toppingItem(qint64 id, const QString& name) {
    return {{"id", id}, {"name", name}, {"salePrice", 5000}, {"imageUrl", ""}, {"isTopping", true}};
}

// Group 12 "Thêm" with topping products 457, 458, 459 and one linked product.
QJsonObject toppingGroupReply() {
    return {{"id", 12},
            {"name", "Thêm"},
            {"requiredOptional", true},
            {"products", QJsonArray{toppingItem(457, "Trân châu trắng"), toppingItem(458, "Trân châu đen"),
                                    toppingItem(459, "Thạch đào")}},
            {"productLinks", QJsonArray{toppingItem(412, "Trà sữa")}}};
}

// Keeps the list's order, so comparing the result also checks where a product stands, such as a
// newly ticked one coming last.
QList<qint64> toppingIdsOf(const QList<ProductItemResponseList>& products) {
    QList<qint64> out;
    for (const ProductItemResponseList& product : products)
        out.append(product.id);
    return out;
}

} // namespace

// Qt Test runs init and cleanup around each test and each data row, so replaced stubs, recorded
// requests and snack bars never carry over. Tests therefore count requests and messages from zero.
class TestProductToppings : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Spins the event loop until the controller has no action running. It passes at once when
    // nothing runs, so the call that starts the work has to come before it.
    void settle(BaseController* ctrl) { QTRY_COMPARE(ctrl->runningActions(), 0); }

    // Builds the form for a phone unless told otherwise; an empty routeId means a new group. It
    // returns only after the start-up load has settled, so callers can read or change fields
    // without a late reply overwriting them.
    ProductToppingDetailCtrlImp* form(std::optional<qint64> routeId, bool tablet = false) {
        auto* ctrl = page->start(new ProductToppingDetailCtrlImp(page->services(tablet), routeId));
        settle(ctrl);
        return ctrl;
    }

    // Turns a product id into the row index that selectProduct takes. A search changes the rows,
    // so the index is looked up at the moment of the tick; an id that is not listed gives -1.
    static int toppingRowOf(const QList<PickRow>& rows, qint64 id) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).id == id)
                return i;
        return -1;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        page = std::make_unique<test::PageFixture>();
        // The comId=2001 expected in the list query and in the save body comes from this user, so
        // it is set before a controller starts.
        page->appInfor.lastUser.comId = 2001;
        // These are defaults. A test that registers the same method and path again gets its own
        // reply instead, and has to do so before the controller sends the request.
        page->server.on("GET", toppingByIdPath(12),
                        test::FakeReply::json(200, toppingOk(toppingGroupReply())));
        // Path 9 answers with the record of group 12, id included. The phone update that expects
        // id 9 in its body thus shows that the id comes from the route and not from the loaded
        // record.
        page->server.on("GET", toppingByIdPath(9),
                        test::FakeReply::json(200, toppingOk(toppingGroupReply())));
        page->server.on("POST", toppingCreatePath,
                        test::FakeReply::json(200, toppingOk(QJsonValue::Null, "Đã thêm")));
        page->server.on("PUT", toppingUpdatePath,
                        test::FakeReply::json(200, toppingOk(QJsonValue::Null, "Đã sửa")));
        page->server.on("PUT", toppingDeletePath(12),
                        test::FakeReply::json(200, toppingOk(QJsonValue::Null)));
        page->server.on("PUT", toppingDeletePath(9), test::FakeReply::json(200, toppingOk(QJsonValue::Null)));
        page->server.on(
            "GET", toppingListPath,
            test::FakeReply::json(200, toppingOk(QJsonArray{QJsonObject{{"id", 12},
                                                                        {"name", "Thêm"},
                                                                        {"requiredOptional", true},
                                                                        {"numberOption", 3},
                                                                        {"numberProductLink", 1}}})));
        // The first three products belong to group 12 and 460 does not, which gives the sheet
        // three ticked rows and one to tick.
        page->server.on("GET", toppingProductsPath,
                        test::FakeReply::json(200, toppingOk(QJsonArray{toppingItem(457, "Trân châu trắng"),
                                                                        toppingItem(458, "Trân châu đen"),
                                                                        toppingItem(459, "Thạch đào"),
                                                                        toppingItem(460, "Kem cheese")})));
        // The keyword is "đen" percent-encoded as UTF-8, where đ becomes %C4%91. The search test
        // expects this single row and not the four above, so the stub with a query has to win over
        // the bare path.
        page->server.on("GET", toppingProductsPath + "?keyword=%C4%91en",
                        test::FakeReply::json(200, toppingOk(QJsonArray{toppingItem(458, "Trân châu đen")})));
        // Pages count from 0, so this is the second page. Being empty, it keeps a further load
        // from repeating the four products.
        page->server.on("GET", toppingProductsPath + "?page=1",
                        test::FakeReply::json(200, toppingOk(QJsonArray{})));
        // The tests compare only the name of the current route, so an empty base view is enough
        // for the navigator to open.
        const QUrl blank(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));
        page->navigator.addRoutes({{RoutePageProduct::productToppingDetail, blank}});
    }
    void cleanup() { page.reset(); }

    // The group list, the topping list and the topping sheet's products: every pull at the end
    // asks the next page, also past an empty one.
    void everyPullAsksTheNextPage_data() {
        // "list" selects which controller the test builds, and "path" is the endpoint whose
        // requests are counted for it.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("path");
        QTest::newRow("product groups")
            << QStringLiteral("groups") << QStringLiteral("/api/client/page/product-group/get-with-paging");
        QTest::newRow("topping groups") << QStringLiteral("toppings") << toppingListPath;
        QTest::newRow("topping sheet") << QStringLiteral("sheet") << toppingProductsPath;
    }
    void everyPullAsksTheNextPage() {
        QFETCH(QString, list);
        QFETCH(QString, path);
        // The reply depends on the page asked for, which a fixed stub cannot do. It also gives the
        // product group path its only reply, since init registers none there.
        page->server.on("GET", path, [](const test::RecordedRequest& request) {
            // One row on the first page, none after it.
            const QJsonArray rows = request.query.queryItemValue(QStringLiteral("page")) == QLatin1String("0")
                                        ? QJsonArray{toppingItem(457, "Trân châu trắng")}
                                        : QJsonArray{};
            return test::FakeReply::json(200, test::acceptedPage(rows));
        });
        // The three controllers are driven through their shared base, as refresh, loadMore and
        // listItem are all the test needs.
        BaseRefreshController* ctrl = nullptr;
        if (list == QLatin1String("groups"))
            ctrl = page->start(new ProductGroupCtrlImp(page->services(false)));
        else if (list == QLatin1String("toppings"))
            ctrl = page->start(new ProductToppingCtrlImp(page->services(false)));
        else
            ctrl = page->start(new ProductToppingDetailCtrlImp(page->services(false), std::nullopt));
        // Called for all three so that each has its first page, whether or not it loaded rows when
        // it started. Page 0 may therefore be asked more than once.
        ctrl->refresh();
        settle(ctrl);
        QCOMPARE(ctrl->listItem()->rowCount(), 1);
        // Each pull settles before the next, so the pages go out one after another as 1, 2 and 3.
        // Page 1 is already empty, which makes the second and third pulls go past an empty page.
        for (int pull = 0; pull < 3; ++pull) {
            ctrl->loadMore();
            settle(ctrl);
        }
        QStringList asked;
        for (const test::RecordedRequest& request : page->server.requestsTo("GET", path))
            asked.append(request.query.queryItemValue(QStringLiteral("page")));
        QCOMPARE(asked.last(), QStringLiteral("3"));
        // All requests but the three pulls must be for page 0. If the start and the refresh both
        // asked, the pages are 0, 0, 1, 2, 3: five requests, of which 5 - 3 = 2 are for page 0.
        QCOMPARE(asked.count(QStringLiteral("0")), asked.size() - 3);
        // The empty pages neither add rows nor clear the one already shown.
        QCOMPARE(ctrl->listItem()->rowCount(), 1);
    }

    // ---- records ------------------------------------------------------------------------------

    void theBodiesKeepTheirKeysAndOrder() {
        ToppingGroupModelRequest body;
        body.comId = 2001;
        body.name = QStringLiteral("Thêm");
        body.requiredOptional = false;
        body.products = QList<ToppingGroupProduct>{{457, QStringLiteral("Trân châu")}};
        // Compared as raw bytes because parsing into a QJsonObject would sort the keys and lose
        // the order this test is about.
        QCOMPARE(
            body.toJsonCreate(),
            QByteArray(
                R"({"comId":2001,"name":"Thêm","requiredOptional":false,"products":[{"id":457,"name":"Trân châu"}]})"));
        body.id = 12;
        // The edit body adds the id as its last key, after the products.
        QVERIFY(body.toJsonEdit().endsWith(R"("products":[{"id":457,"name":"Trân châu"}],"id":12})"));
        // The id is set on the record by now, and the create body must still leave it out.
        QVERIFY(!body.toJsonCreate().contains("\"id\":12"));
    }

    void aGroupReadsEachListFromItsOwnKey_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("products");
        QTest::addColumn<int>("links");
        QTest::newRow("products only")
            << QByteArray(R"({"id":1,"products":[{"id":457,"name":"A"}]})") << 1 << 0;
        QTest::newRow("links only") << QByteArray(R"({"id":1,"productLinks":[{"id":412,"name":"B"}]})") << 0
                                    << 1;
        // A null list reads as an empty one, just like a missing key in the rows above.
        QTest::newRow("both null") << QByteArray(R"({"id":1,"products":null,"productLinks":null})") << 0 << 0;
    }
    void aGroupReadsEachListFromItsOwnKey() {
        QFETCH(QByteArray, json);
        QFETCH(int, products);
        QFETCH(int, links);
        const auto group = ToppingGroupModelResponse::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(group.products.size(), products);
        QCOMPARE(group.productLinks.size(), links);
        // The lists are read but not written back. QJsonObject returns its keys sorted, so the
        // expected names are in alphabetical order; name and requiredOptional appear although
        // these inputs lack them.
        QCOMPARE(group.toJson().keys(), (QStringList{"id", "name", "requiredOptional"}));
    }

    // The first row lacks three keys. It must still be listed, with numberOption read as 0, and
    // must not stop the complete row after it from being read.
    void aListRowLackingAKeyIsStillListed() {
        page->server.on(
            "GET", toppingListPath,
            test::FakeReply::json(200, toppingOk(QJsonArray{QJsonObject{{"id", 12}, {"name", "Thêm"}},
                                                            QJsonObject{{"id", 13},
                                                                        {"name", "Thạch"},
                                                                        {"requiredOptional", false},
                                                                        {"numberOption", 2},
                                                                        {"numberProductLink", 4}}})));
        auto* list = page->start(new ProductToppingCtrlImp(page->services(false)));
        settle(list);
        QCOMPARE(list->rows().size(), 2);
        QCOMPARE(list->rows().first().numberOption, 0);
        QCOMPARE(list->rows().last().numberProductLink, 4);
        const auto sent = page->server.requestsTo("GET", toppingListPath);
        // The whole query is compared as text, so the order of its parameters counts, and an empty
        // keyword is still sent.
        QCOMPARE(sent.first().rawQuery, QStringLiteral("comId=2001&page=0&size=10&keyword="));
    }

    // ---- modes and saving ---------------------------------------------------------------------

    // "route": the phone route's argument; "pane": the group the tablet list showed.
    void theModeDecidesCreateOrUpdate_data() {
        // An invalid QVariant means "not given". A valid pane makes the row a tablet run, and pane
        // 0 is a tablet that shows no group.
        QTest::addColumn<QVariant>("route");
        QTest::addColumn<QVariant>("pane");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QVariant>("id");
        QTest::newRow("phone, new group") << QVariant() << QVariant() << false << QVariant();
        QTest::newRow("phone, the route's group") << QVariant(qint64(9)) << QVariant() << true << QVariant(9);
        QTest::newRow("tablet, new group") << QVariant() << QVariant(qint64(0)) << false << QVariant();
        QTest::newRow("tablet, the shown group")
            << QVariant() << QVariant(qint64(12)) << true << QVariant(12);
    }
    void theModeDecidesCreateOrUpdate() {
        QFETCH(QVariant, route);
        QFETCH(QVariant, pane);
        QFETCH(bool, update);
        QFETCH(QVariant, id);
        // A QVariant holding 0 is still valid, so the tablet row for a new group is not mistaken
        // for a phone.
        const bool tablet = pane.isValid();
        // Tablet rows carry no route id, so their form starts empty and receives its group through
        // showGroup below.
        auto* ctrl = form(route.isValid() ? std::optional<qint64>(route.toLongLong()) : std::nullopt, tablet);
        if (tablet) {
            ctrl->showGroup(pane.toLongLong() > 0 ? std::optional<qint64>(pane.toLongLong()) : std::nullopt);
            settle(ctrl);
        }
        QCOMPARE(ctrl->editMode(), update);
        QCOMPARE(ctrl->canDelete(), update);
        // Set after the group has loaded, as the load fills in the name "Thêm". The blanks around
        // the text check that saving trims it to "Trân châu".
        ctrl->setNameText(QStringLiteral("  Trân châu  "));
        ctrl->importToppingGroup(false);
        settle(ctrl);
        const auto sent =
            page->server.requestsTo(update ? "PUT" : "POST", update ? toppingUpdatePath : toppingCreatePath);
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().jsonBody();
        QCOMPARE(body.value("name").toString(), QStringLiteral("Trân châu"));
        QCOMPARE(body.value("comId").toInteger(), 2001);
        // On create the key must be absent altogether, not sent as null or 0.
        QCOMPARE(body.contains("id"), update);
        if (update)
            QCOMPARE(body.value("id").toInteger(), id.toLongLong());
        // Saved: a green snack bar with the server's message, and the form empty again.
        const auto snacks = page->feedback.callsOf("snackBar");
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().text, update ? QStringLiteral("Đã sửa") : QStringLiteral("Đã thêm"));
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(true));
        // The tablet's pane stays in place after a save, so its form has to drop the group: were
        // it still in edit mode, the next save would update that group again.
        if (tablet) {
            QVERIFY(!ctrl->editMode());
            QCOMPARE(ctrl->nameText(), QString());
        }
    }

    void anEmptyNameGoesAsEmptyTextAndARefusalKeepsTheForm() {
        // The refusal arrives with HTTP status 200, so the form has to judge success by the body
        // and not by the status.
        page->server.on(
            "POST", toppingCreatePath,
            test::FakeReply::json(
                200, test::refused("Lỗi", {test::message("E1", "Tên nhóm không được để trống")})));
        auto* ctrl = form(std::nullopt);
        ctrl->setRequiredOptional(true);
        ctrl->importToppingGroup(false);
        settle(ctrl);
        const auto sent = page->server.requestsTo("POST", toppingCreatePath);
        QCOMPARE(sent.size(), 1);
        // The default "absent" tells an empty name from a missing key. Without it both would read
        // as an empty string and the test could not fail on a dropped name.
        QCOMPARE(sent.first().jsonBody().value("name").toString(QStringLiteral("absent")), QString());
        const auto snacks = page->feedback.callsOf("snackBar");
        QCOMPARE(snacks.size(), 1);
        // The refusal's own message is shown, not the general "Lỗi" beside it.
        QCOMPARE(snacks.first().text, QStringLiteral("Tên nhóm không được để trống"));
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(false));
        // The option was switched on before the save and is still on, so a refusal does not reset
        // the form.
        QVERIFY(ctrl->requiredOptional());
    }

    void aLoadedGroupFillsTheForm() {
        auto* ctrl = form(12);
        QCOMPARE(ctrl->nameText(), QStringLiteral("Thêm"));
        QVERIFY(ctrl->requiredOptional());
        // The products keep the order of the reply, and the linked product 412 stays out of them;
        // it is counted in productLinkRows.
        QCOMPARE(toppingIdsOf(ctrl->listToppingProduct), (QList<qint64>{457, 458, 459}));
        QCOMPARE(ctrl->productLinkRows().size(), 1);
        QCOMPARE(ctrl->toppingProductRows().first().toMap().value("name").toString(),
                 QStringLiteral("Trân châu trắng"));
    }

    void aByIdReplyWithoutDataShowsItsReason() {
        // The reply counts as accepted but carries no group. The form must stay empty and show the
        // reason, where an ordinary load shows no message.
        page->server.on("GET", toppingByIdPath(12),
                        test::FakeReply::json(200, test::acceptedWithReason("Nhóm đã bị xoá")));
        auto* ctrl = form(12);
        QCOMPARE(ctrl->nameText(), QString());
        const auto snacks = page->feedback.callsOf("snackBar");
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().text, QStringLiteral("Nhóm đã bị xoá"));
    }

    void anOlderGroupNeverOverwritesANewerOne() {
        // Group 9 gets a name of its own here, as the default stub would answer "Thêm" for both
        // groups and hide an overwrite.
        page->server.on("GET", toppingByIdPath(9),
                        test::FakeReply::json(200, toppingOk(QJsonObject{{"id", 9}, {"name", "Cũ"}}), 300));
        auto* ctrl = form(std::nullopt, true);
        ctrl->showGroup(9);
        // Asked without settling group 9 first, so that both loads are under way together. The
        // last group shown must win, whichever reply comes in last.
        ctrl->showGroup(12);
        settle(ctrl);
        QCOMPARE(ctrl->nameText(), QStringLiteral("Thêm"));
    }

    void deleteIsOfferedOnceTheIdIsKnownAndSendsIt_data() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("phone") << false;
        QTest::newRow("tablet") << true;
    }
    void deleteIsOfferedOnceTheIdIsKnownAndSendsIt() {
        QFETCH(bool, tablet);
        // The phone knows its group from the route at once, while the tablet form starts without
        // one and so covers the state before an id is known.
        auto* ctrl = form(tablet ? std::nullopt : std::optional<qint64>(12), tablet);
        if (tablet) {
            QVERIFY(!ctrl->canDelete());
            // With no group shown, the call must end before it even asks for confirmation.
            ctrl->deleteToppingGroup();
            QCOMPARE(page->feedback.callsOf("confirm").size(), 0);
            ctrl->showGroup(12);
            settle(ctrl);
        }
        QVERIFY(ctrl->canDelete());
        ctrl->deleteToppingGroup();
        const auto asked = page->feedback.callsOf("confirm");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("productTopping_confirmDelete"));
        // The fixture records the confirm dialog and does not answer it. Running the recorded
        // action stands for the user agreeing, and it is what sends the delete.
        asked.first().action();
        settle(ctrl);
        QCOMPARE(page->server.requestsTo("PUT", toppingDeletePath(12)).size(), 1);
        // A deleted group leaves the tablet's pane, so it cannot be deleted a second time from
        // there.
        if (tablet)
            QVERIFY(!ctrl->canDelete());
    }

    // A delete's green bar says the server's reason, or the form's own text when it gives none.
    void aDeleteSaysTheReasonElseItsOwnText_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("shown");
        // This reply also holds the message "Thành công". A delete passes over it for the reason,
        // the reverse of what a save does.
        QTest::newRow("with a reason") << toppingOk(QJsonValue::Null) << QStringLiteral("Lý do");
        QTest::newRow("without a reason")
            << test::accepted() << QStringLiteral("productDetail_deleteSuccess");
    }
    void aDeleteSaysTheReasonElseItsOwnText() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, shown);
        page->server.on("PUT", toppingDeletePath(12), test::FakeReply::json(200, reply));
        auto* ctrl = form(12);
        ctrl->deleteToppingGroup();
        const auto asked = page->feedback.callsOf("confirm");
        QCOMPARE(asked.size(), 1);
        asked.first().action();
        settle(ctrl);
        QCOMPARE(page->server.requestsTo("PUT", toppingDeletePath(12)).size(), 1);
        const auto snacks = page->feedback.callsOf("snackBar");
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().text, shown);
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(true));
    }

    // ---- the product sheet --------------------------------------------------------------------

    // Steps: "tick:<id>", "search:<text>", "unselect", "done", "dismiss", "chip:<id>".
    void theProductSheetAppliesOnlyOnDone_data() {
        // "open" taps the product field and loads the sheet. "chip" works on the form directly, so
        // its row has neither "open" nor "done".
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<qint64>>("products");
        QTest::newRow("untick then done")
            << QStringList{"open", "tick:458", "done"} << QList<qint64>{457, 459};
        QTest::newRow("untick then dismiss")
            << QStringList{"open", "tick:458", "dismiss"} << QList<qint64>{457, 458, 459};
        // A newly ticked product is added after those the group already had.
        QTest::newRow("tick then done")
            << QStringList{"open", "tick:460", "done"} << QList<qint64>{457, 458, 459, 460};
        QTest::newRow("chip tap") << QStringList{"chip:458"} << QList<qint64>{457, 459};
        // The search leaves only 458 in view, and unselect-all clears just the rows in view.
        // Products 457 and 459 are hidden but stay chosen, so "done" keeps them.
        QTest::newRow("unselect-all during a search keeps the hidden products")
            << QStringList{"open", "search:đen", "unselect", "done"} << QList<qint64>{457, 459};
    }
    void theProductSheetAppliesOnlyOnDone() {
        QFETCH(QStringList, steps);
        QFETCH(QList<qint64>, products);
        auto* ctrl = form(12);
        // The spy has to be connected before the steps run, or it would miss the signal sent by
        // "open".
        QSignalSpy opened(ctrl, &ProductToppingDetailCtrl::sheetRequested);
        for (const QString& step : steps) {
            // Takes what follows the first colon: "tick:458" gives "458", and a step without a
            // colon gives an empty text.
            const QString arg = step.section(u':', 1);
            if (step == u"open") {
                ctrl->onTapProduct();
                settle(ctrl);
                QCOMPARE(opened.size(), 1);
                QCOMPARE(ctrl->rows().size(), 4);
                // Row 0 is product 457, which the group holds, and row 3 is 460, which it does
                // not: the sheet opens with the form's products ticked.
                QCOMPARE(ctrl->rows().at(0).isSelected, true);
                QCOMPARE(ctrl->rows().at(3).isSelected, false);
            } else if (step.startsWith(u"tick:")) {
                // Selecting a row toggles it, so 458 loses its tick while 460 gains one.
                ctrl->selectProduct(toppingRowOf(ctrl->rows(), arg.toLongLong()));
            } else if (step.startsWith(u"search:")) {
                ctrl->search(arg);
                settle(ctrl);
                QCOMPARE(ctrl->rows().size(), 1);
            } else if (step == u"unselect") {
                ctrl->funcUnselectAll();
            } else if (step == u"done") {
                // This is the step that copies the sheet's choice into the form. "dismiss" matches
                // no branch, so nothing is called for it and the form keeps its products.
                ctrl->mapFromBottomSheet();
            } else if (step.startsWith(u"chip:")) {
                // Takes the position in the form's own list, not an id: with 457, 458, 459 loaded,
                // "chip:458" removes index 1.
                ctrl->removeToppingProduct(
                    int(toppingIdsOf(ctrl->listToppingProduct).indexOf(arg.toLongLong())));
            }
        }
        QCOMPARE(toppingIdsOf(ctrl->listToppingProduct), products);
        // The sheet lists topping products only.
        if (steps.contains(u"open"))
            QCOMPARE(
                page->server.requestsTo("GET", toppingProductsPath).first().query.queryItemValue("isTopping"),
                QStringLiteral("true"));
    }

    // ---- the management hosts -----------------------------------------------------------------

    void theTabletHostOpensARowInItsPane() {
        auto* host = page->start(new ProductWindowManageCtrlImp(page->services(true)));
        settle(host->productToppingCtrl());
        host->productToppingCtrl()->openDetail(12);
        // The list's openDetail hands the group to the pane beside it, so the load to wait for
        // runs on the detail controller and not on the list.
        settle(host->productToppingDetailCtrl());
        QCOMPARE(host->productToppingDetailCtrl()->nameText(), QStringLiteral("Thêm"));
        QVERIFY(host->productToppingDetailCtrl()->editMode());
        // A successful update empties the pane and reloads the list.
        const qsizetype listed = page->server.requestsTo("GET", toppingListPath).size();
        host->productToppingDetailCtrl()->importToppingGroup(false);
        // The form settles first because its finished update is what starts the list's reload.
        // Waiting for the list first could pass before that reload had begun.
        settle(host->productToppingDetailCtrl());
        settle(host->productToppingCtrl());
        QVERIFY(!host->productToppingDetailCtrl()->editMode());
        QCOMPARE(page->server.requestsTo("GET", toppingListPath).size(), listed + 1);
    }

    void thePhoneListOpensTheRouteAndReloadsWhenItCloses() {
        auto* list = page->start(new ProductToppingCtrlImp(page->services(false)));
        settle(list);
        list->openDetail(12);
        // The route opens asynchronously, so the test waits for it; going back too early would
        // leave nothing to close.
        QTRY_COMPARE(page->navigator.currentRoute(), RoutePageProduct::productToppingDetail);
        page->navigator.back();
        settle(list);
        // One request from the start and one after the route closed, although nothing was saved on
        // it.
        QCOMPARE(page->server.requestsTo("GET", toppingListPath).size(), 2);
    }

    // Phones: a group saved on a form no list opened (the product editor's quick add) refreshes
    // the topping tab registered by the management page, so the tab lists the new group.
    void aGroupSavedFromTheEditorsQuickAddReachesTheToppingTab() {
        auto* list = page->start(new ProductToppingCtrlImp(page->services(false)));
        settle(list);
        // Registered under the interface type, because that is how a form that no list opened can
        // find the tab. It has to be in place before the save.
        page->registry.put<ProductToppingCtrl>(list);
        QCOMPARE(page->server.requestsTo("GET", toppingListPath).size(), 1);
        auto* ctrl = form(std::nullopt);
        ctrl->setNameText(QStringLiteral("Sốt"));
        ctrl->importToppingGroup(false);
        settle(ctrl);
        QCOMPARE(page->server.requestsTo("POST", toppingCreatePath).size(), 1);
        // The save sets off the tab's refresh, so the list is waited for only after the form has
        // settled.
        settle(list);
        // The groups of the name, looked up before the create, then the tab's refresh.
        QCOMPARE(page->server.requestsTo("GET", toppingListPath).size(), 3);
        page->registry.remove<ProductToppingCtrl>();
    }
};

// The test class is declared in this source file, so the moc output has to be included below for
// its slots to be found and linked.
QTEST_MAIN(TestProductToppings)
#include "tst_product_toppings.moc"
