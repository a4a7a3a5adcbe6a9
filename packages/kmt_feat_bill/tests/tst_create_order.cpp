// The order page's controller against a fake server: start-up, the route argument, edit mode,
// the back controls, and the cart's arithmetic as taps and typed quantities drive it.

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_bill/order/component/order_line_view.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "support/app_fixture.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

// Products, groups, customers and vouchers are all answered through this one envelope, so a test
// supplies only the rows. An empty array gives an accepted page without rows, which is not the
// same as a refusal.
QJsonObject coList(const QJsonArray& rows) {
    return test::acceptedPage(rows);
}

// The product id is the unit id divided by ten as integers, so units 101 and 102 both belong to
// product 10, as two units of one product would. Tests therefore tell rows apart by unit id. Stock
// tracking is off, so the stock count of 0 does not stand in the way of a sale.
QJsonObject coProduct(qint64 unitId, const QString& name, double price, int vat = 8) {
    return {{"productProductUnitId", unitId},
            {"productId", unitId / 10},
            {"productCode", "P" + QString::number(unitId)},
            {"productName", name},
            {"unitId", 11},
            {"unit", "Ly"},
            {"salePrice", price},
            {"vatRate", vat},
            {"feature", 1},
            {"inventoryTracking", false},
            {"inventoryCount", 0}};
}

// The code is derived from the id, so group 3 gets "G3". The start-up test sorts by name alone,
// and its ids deliberately do not follow that order.
QJsonObject coGroup(qint64 id, const QString& name) {
    return {{"id", id},
            {"comId", 2001},
            {"name", name},
            {"code", "G" + QString::number(id)},
            {"description", ""}};
}

// The code is a parameter of its own because the controller finds the walk-in customer by the code
// "KH1", whatever the id or name.
QJsonObject coCustomer(qint64 id, const QString& code, const QString& name) {
    return {{"id", id}, {"comId", 2001}, {"code", code}, {"name", name}, {"type", 1}};
}

// Lists left unset stay empty, so a test fills in only the ones it is about, and a plain {} serves
// a shop with nothing in it.
struct ShopScript {
    QJsonArray products;
    QJsonArray groups;
    QJsonArray customers;
};

// The sample shop the page loads: products, the special lines, groups and customers.
void serveShop(test::AppFixture& app, const ShopScript& shop) {
    // The handler keeps its own copy of the shop because it runs long after serveShop has
    // returned. A test may register the same path again afterwards, and its later answer then
    // takes the place of this one.
    app.server.on("GET", "/api/client/page/product/get-with-paging", [shop](const test::RecordedRequest& r) {
        const QUrlQuery& q = r.query;
        // One path answers two different requests: with isDefault=true it gives the two special
        // lines, otherwise a page of the grid. Tests that count or fail product requests have to
        // separate the two by this value.
        if (q.queryItemValue("isDefault") == "true") {
            QJsonObject sp1 = coProduct(9001, "Khuyến mãi", 0);
            // insert overwrites the "P9001" that coProduct derived. The controller tells the
            // promotion line from the discount line by these codes.
            sp1.insert("productCode", "SP1");
            QJsonObject spck = coProduct(9002, "Chiết khấu", 0);
            spck.insert("productCode", "SPCK");
            return FakeReply::json(200, coList({sp1, spck}));
        }
        const int page = q.queryItemValue("page").toInt();
        // Only page 0 has rows. A request without a page value also reads as 0, since toInt gives
        // 0 for an empty text, and any later page is an accepted but empty one.
        return FakeReply::json(200, coList(page == 0 ? shop.products : QJsonArray{}));
    });
    app.server.on("GET", "/api/client/page/product-group/get-all-for-offline",
                  FakeReply::json(200, coList(shop.groups)));
    app.server.on("GET", "/api/client/page/customer/get-all-with-paging",
                  FakeReply::json(200, coList(shop.customers)));
}

} // namespace

// Qt Test calls init and cleanup around each data row, so no cart, server script or recorded
// message passes from one row to the next. Tests of start-up and requests use started(), while
// tests of the cart's arithmetic use bare() and fill calc's lists directly.
class TestCreateOrder : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;

    // The services are pointers into the fixture, so a controller must not outlive app. Each test
    // keeps its controller in a local variable, which is gone before cleanup resets the fixture.
    CreateOrderServices services() {
        CreateOrderServices s;
        s.features.request = &app->request;
        s.features.appInfor = &app->appInfor;
        s.features.appBox = &app->appBox;
        s.clock = &app->clock;
        return s;
    }

    // Runs the whole start-up against whatever the server has been told to answer, so the script
    // and the company settings must be in place before this call.
    std::unique_ptr<CreateOrderCtrlImp> started(std::optional<ArgumentModel> argument = std::nullopt) {
        auto ctrl = std::make_unique<CreateOrderCtrlImp>(services(), std::move(argument));
        // The feedback has to be set before onInit, otherwise messages raised during the start-up
        // would miss the recording fake.
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        // On a timeout the QTRY macro executes a bare return, which does not compile in a function
        // that returns a value. Inside the lambda it ends only the lambda: the failure is recorded
        // and the controller is still handed back.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!ctrl->isLoading(), 10000); }();
        return ctrl;
    }

    // A controller with its handling objects and no start-up: the cart's arithmetic alone.
    std::unique_ptr<CreateOrderCtrlImp> bare() {
        // Nothing is fetched here, so calc's lists start empty and the company's settings are not
        // read until a test calls getConfig, applyCompany or setCompanyFlags itself.
        auto ctrl = std::make_unique<CreateOrderCtrlImp>(services());
        ctrl->setFeedback(&app->feedback);
        ctrl->initControllers();
        // calc holds a feedback pointer of its own beside the controller's, so it is set
        // separately. Without it the messages of the arithmetic would not reach the recording
        // fake.
        ctrl->calc.feedback = &app->feedback;
        return ctrl;
    }

    // Here the product id equals the unit id, unlike in coProduct. isSelected is left at its
    // default, so a test that needs a chosen line has to set it. The name shows the unit, which
    // makes a failed comparison easier to read.
    static OrderProductMB line(qint64 unit, double price, double quantity = 1) {
        OrderProductMB l;
        l.productProductUnitId = unit;
        l.productId = unit;
        l.productName = QStringLiteral("Món ") + QString::number(unit);
        l.salePrice = price;
        l.quantity = quantity;
        l.vatRate = 8;
        return l;
    }

private Q_SLOTS:
    // Runs once, before the first init, so nothing set up here may depend on the fixture.
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        // A fixed clock makes the order's date and the date picker's upper bound predictable. The
        // rows of datePickerBounds are written around this very minute.
        app->clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(9, 30)));
    }
    // Runs after failed rows too, so the next row starts from a new fixture in any case.
    void cleanup() { app.reset(); }

    void startUpSortsTheStripDescendingAndFindsTheWalkInCustomer() {
        ShopScript shop;
        shop.products = {coProduct(101, "Cà phê", 29000)};
        // Lower-cased, the names begin with ă, t, c and b, and ă has a higher code than any plain
        // Latin letter, which gives the expected order. Without lower-casing, the capital T (code
        // 84) would fall below c (99) and b (98), and "Trà" would come last.
        shop.groups = {coGroup(1, "bánh"), coGroup(2, "Trà"), coGroup(3, "Ăn vặt"), coGroup(4, "cà phê")};
        // KH1 is placed second on purpose: taking the first customer of the page would yield KH2
        // and fail the check.
        shop.customers = {coCustomer(7, "KH2", "Bình"), coCustomer(8, "KH1", "Khách lẻ")};
        serveShop(*app, shop);
        auto ctrl = started();
        QStringList names;
        for (const ProductGroups& g : ctrl->listCategory)
            names.append(g.name);
        // "Tất cả" first, then by lower-cased name compared by character codes, descending.
        QCOMPARE(names.mid(1), (QStringList{"Ăn vặt", "Trà", "cà phê", "bánh"}));
        // The leading entry has no id because it stands for no single group of the server. It is
        // left out of the name comparison above by mid(1).
        QVERIFY(!ctrl->listCategory.first().id);
        QCOMPARE(ctrl->customerDefault.code, QStringLiteral("KH1"));
        // 2 is what an opening without a table or a bill gets; routeArgumentTable covers the cases
        // where an argument changes it.
        QCOMPARE(ctrl->deliveryType(), 2);
        QVERIFY(!ctrl->isUpdate());
        // Both special lines arrive in one answer, and each must land in its own place in calc.
        QCOMPARE(ctrl->calc.productVoucher.productCode, QStringLiteral("SP1"));
        QCOMPARE(ctrl->calc.productDiscountOrder.productCode, QStringLiteral("SPCK"));
        // Online the grid shows the add tile first.
        QCOMPARE(ctrl->gridModel()->rows().size(), 2);
        // The add tile takes row 0 of the model, so products start at row 1. The tile numbers
        // given to tapProduct follow the model, while indexes into calc.listProduct are one lower:
        // tile 1 is listProduct[0].
        QVERIFY(ctrl->gridModel()->at(0).isAddProduct);
    }

    // The grid pages through the list kit: a next page with rows grows it and the page after is
    // asked next; an empty next page ends filling the view and the grid keeps what it shows, and
    // a pull still asks the page after it.
    void gridPagesThroughTheListKit_data() {
        QTest::addColumn<int>("nextRows");
        QTest::newRow("a next page with a row") << 1;
        QTest::newRow("an empty next page") << 0;
    }
    void gridPagesThroughTheListKit() {
        QFETCH(int, nextRows);
        ShopScript shop;
        shop.products = {coProduct(101, "Cà phê", 29000), coProduct(102, "Trà", 19000)};
        serveShop(*app, shop);
        // Registered after serveShop, so this answer replaces the shop's own for the same path. It
        // refers to local variables, which is enough because the controller that sends the
        // requests ends with this function.
        app->server.on("GET", "/api/client/page/product/get-with-paging",
                       [&](const test::RecordedRequest& r) {
                           if (r.query.queryItemValue("isDefault") == "true")
                               return FakeReply::json(200, coList(QJsonArray{}));
                           const int page = r.query.queryItemValue("page").toInt();
                           QJsonArray rows = page == 0 ? shop.products : QJsonArray{};
                           // Only page 1 depends on the data row. Page 2 is empty in both cases,
                           // so the list must end there at the latest.
                           if (page == 1 && nextRows > 0)
                               rows.append(coProduct(103, "Bánh mì", 25000));
                           return FakeReply::json(200, coList(rows));
                       });
        auto ctrl = started();
        QCOMPARE(ctrl->gridModel()->rows().size(), 3); // the add tile and two products
        // Lists the grid pages in the order they were requested. The request for the special lines
        // shares the path and is left out, otherwise it would appear as an extra entry.
        const auto pagesAsked = [&] {
            QStringList pages;
            for (const auto& r : app->server.requestsTo("GET", "/api/client/page/product/get-with-paging"))
                if (r.query.queryItemValue("isDefault") != "true")
                    pages.append(r.query.queryItemValue("page"));
            return pages;
        };

        // The call only starts the request. The answer comes through the event loop, which the
        // QTRY line below keeps running until no load or action is left.
        ctrl->loadMore();
        QTRY_VERIFY(!ctrl->isLoadingMore() && ctrl->runningActions() == 0);
        QCOMPARE(ctrl->gridModel()->rows().size(), 3 + nextRows);
        // One row on the next page means there may be more, so the list is not at its end; an
        // empty page ends it.
        QCOMPARE(ctrl->isEndOfList(), nextRows == 0);

        // In the empty case the list already counts as ended, yet this explicit pull must still
        // send a request, and for page 2 rather than page 1 again.
        ctrl->loadMore();
        QTRY_VERIFY(!ctrl->isLoadingMore() && ctrl->runningActions() == 0);
        // The exact list also shows that the start-up asked for page 0 only and that no page was
        // requested twice.
        QCOMPARE(pagesAsked(), (QStringList{"0", "1", "2"}));
        QCOMPARE(ctrl->gridModel()->rows().size(), 3 + nextRows);
        QVERIFY(ctrl->isEndOfList());
    }

    // Each load of the start-up goes on past a refusal or a dropped answer of an earlier one: the
    // company's VAT mode still applies and the bill handed over is still loaded for editing.
    void startUpGoesOnPastAFailedLoad_data() {
        QTest::addColumn<QString>("path");
        // Empty for paths that have a single kind of request. For products it chooses which of the
        // two requests fails, the grid's or that of the special lines.
        QTest::addColumn<QString>("isDefault");
        QTest::addColumn<bool>("dropped");
        // The add tile is counted: 2 is the tile and product 101, while 1 is the tile alone, when
        // the grid's own page was refused.
        QTest::addColumn<int>("gridRows");
        const QString groups = QStringLiteral("/api/client/page/product-group/get-all-for-offline");
        const QString customers = QStringLiteral("/api/client/page/customer/get-all-with-paging");
        const QString vouchers = QStringLiteral("/api/client/page/voucher/get-for-bill");
        const QString products = QStringLiteral("/api/client/page/product/get-with-paging");
        QTest::newRow("groups refused") << groups << QString() << false << 2;
        QTest::newRow("walk-in customer refused") << customers << QString() << false << 2;
        QTest::newRow("walk-in customer dropped") << customers << QString() << true << 2;
        QTest::newRow("promotions refused") << vouchers << QString() << false << 2;
        QTest::newRow("grid refused") << products << QStringLiteral("false") << false << 1;
        QTest::newRow("special lines refused") << products << QStringLiteral("true") << false << 2;
        QTest::newRow("special lines dropped") << products << QStringLiteral("true") << true << 2;
    }
    void startUpGoesOnPastAFailedLoad() {
        QFETCH(QString, path);
        QFETCH(QString, isDefault);
        QFETCH(bool, dropped);
        ShopScript shop;
        shop.products = {coProduct(101, "Cà phê", 29000)};
        shop.customers = {coCustomer(8, "KH1", "Khách lẻ")};
        serveShop(*app, shop);
        // Discount type 1 turns the order discount off, while an absent type leaves it on. The
        // check of isOrderDiscount after the start-up can therefore tell that the company's
        // settings were really applied.
        app->appInfor.lastCompany.discountType = 1;
        app->appInfor.lastCompany.voucherApply = 1;
        // Registered before the failing answer, so in the promotions row the refusal below
        // replaces this accepted empty list.
        app->server.on("GET", "/api/client/page/voucher/get-for-bill", FakeReply::json(200, coList({})));
        app->server.on("GET", "/api/client/page/customer/by-id/8",
                       FakeReply::json(200, test::accepted(coCustomer(8, "KH1", "Khách lẻ"))));
        // A refusal is a well-formed answer with HTTP 200 whose envelope says no. A dropped answer
        // is a 502 with an HTML body that cannot be read as an envelope. The start-up must get
        // past both kinds.
        const QJsonObject refusal = test::refused("error", {test::message("E1", "Từ chối")});
        // This must follow the other registrations so that it overrides them. For products the
        // query is part of the path, so only the request with that isDefault value fails and the
        // other one keeps its normal answer.
        app->server.on("GET", isDefault.isEmpty() ? path : path + "?isDefault=" + isDefault,
                       dropped ? FakeReply::raw(502, "<html>Bad Gateway</html>")
                               : FakeReply::json(200, refusal));
        // The argument carries an open bill (status 0) for customer 8, with delivery type 1 and
        // invoice type 2. Loading it is the last part of the start-up, so it shows whether an
        // earlier failure cut the sequence short.
        ArgumentModel argument;
        TableToOrderModel table;
        table.areaUnitId = 55;
        argument.table = table;
        argument.item =
            OrderModelMB::fromJson(QJsonObject{{"id", 900},
                                               {"status", 0},
                                               {"deliveryType", 1},
                                               {"typeInv", 2},
                                               {"customerId", 8},
                                               {"products", QJsonArray{coProduct(102, "Trà", 20000)}}});
        auto ctrl = started(argument);
        QVERIFY(!ctrl->isOrderDiscount);
        // The 2 comes from the bill's typeInv, as the company's invoice type is not set here.
        QCOMPARE(ctrl->invoiceType(), 2);
        QVERIFY(ctrl->isUpdate());
        // The one line is the bill's own product 102, which the served grid does not contain, so
        // it cannot have come from the grid.
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        QTEST(int(ctrl->gridModel()->rows().size()), "gridRows");
        // One request is for the start-up's list and one for the bill's customer. The count must
        // hold even where the first was refused or the walk-in customer never arrived.
        QCOMPARE(app->server.requestsTo("GET", "/api/client/page/voucher/get-for-bill").size(), 2);
    }

    // With no customer coded KH1 the default customer must stay blank. Falling back to the first
    // customer of the page would put sales on "Bình".
    void walkInCustomerWithoutKH1IsEmpty_data() {
        QTest::addColumn<QJsonArray>("customers");
        QTest::addColumn<QString>("code");
        QTest::newRow("none coded KH1") << QJsonArray{coCustomer(7, "KH2", "Bình")} << QString();
        QTest::newRow("empty page keeps it") << QJsonArray{} << QString();
        QTest::newRow("KH1 among others")
            << QJsonArray{coCustomer(7, "KH2", "Bình"), coCustomer(8, "KH1", "Lẻ")} << QStringLiteral("KH1");
    }
    void walkInCustomerWithoutKH1IsEmpty() {
        QFETCH(QJsonArray, customers);
        QFETCH(QString, code);
        ShopScript shop;
        shop.customers = customers;
        serveShop(*app, shop);
        auto ctrl = started();
        QCOMPARE(ctrl->customerDefault.code, code);
        // The id is checked as well, so that a real customer's id cannot remain beside an empty
        // code.
        if (code.isEmpty())
            QCOMPARE(ctrl->customerDefault.id, 0);
    }

    void getConfigReadsTheCompany_data() {
        // Optional columns keep "not set" apart from 0, and the two differ: an absent discount
        // type allows order and line discounts, type 0 only the order's.
        QTest::addColumn<std::optional<int>>("discountType");
        QTest::addColumn<std::optional<int>>("invoiceType");
        QTest::addColumn<int>("discountVat");
        QTest::addColumn<int>("taxReductionType");
        QTest::addColumn<bool>("kitchenActive");
        QTest::addColumn<bool>("orderDiscount");
        QTest::addColumn<bool>("lineDiscount");
        QTest::addColumn<bool>("vatLine");
        QTest::addColumn<bool>("vatOrder");
        // Nothing set: both kinds of discount are allowed, and neither VAT flag is on because
        // discountVat is 0.
        QTest::newRow("all absent") << std::optional<int>() << std::optional<int>() << 0 << 0 << false << true
                                    << true << false << false;
        // Type 0 allows the order discount only. With discountVat 1, taxReductionType 1 and
        // invoice type 0, both VAT flags come on.
        QTest::newRow("type 0") << std::optional<int>(0) << std::optional<int>(0) << 1 << 1 << true << true
                                << false << true << true;
        // Type 1 is the reverse, line discounts only. Setting taxReductionType to 0 switches off
        // the VAT flag for lines but leaves the one for the order.
        QTest::newRow("type 1") << std::optional<int>(1) << std::optional<int>(0) << 1 << 0 << false << false
                                << true << false << true;
        // Type 2 allows both discounts. The VAT settings equal those of the type 0 row, yet both
        // flags are off, because the invoice type is 2.
        QTest::newRow("type 2, VAT mode 2") << std::optional<int>(2) << std::optional<int>(2) << 1 << 1
                                            << true << true << true << false << false;
        // A type outside 0 to 2 allows neither discount; it is not treated like an absent one.
        QTest::newRow("type 5") << std::optional<int>(5) << std::optional<int>(1) << 0 << 1 << false << false
                                << false << false << false;
    }
    void getConfigReadsTheCompany() {
        QFETCH(std::optional<int>, discountType);
        QFETCH(std::optional<int>, invoiceType);
        QFETCH(int, discountVat);
        QFETCH(int, taxReductionType);
        QFETCH(bool, kitchenActive);
        // A reference into the fixture, which the controller reads through its services. The
        // settings must be complete before getConfig is called.
        LastCompany& company = app->appInfor.lastCompany;
        company.discountType = discountType;
        company.invoiceType = invoiceType;
        company.discountVat = discountVat;
        company.taxReductionType = taxReductionType;
        // The text must not be empty, or the kitchen flag is not taken over at all. The flag's
        // value comes from listDisplayConfig, since the text itself holds an empty array.
        company.displayConfig = QStringLiteral("[]");
        DisplayConfigModel kitchen;
        kitchen.code = QStringLiteral("KITCHEN");
        kitchen.active = kitchenActive;
        app->appInfor.listDisplayConfig = {kitchen};
        auto ctrl = bare();
        ctrl->getConfig();
        QTEST(ctrl->isOrderDiscount, "orderDiscount");
        QTEST(ctrl->calc.isLineDiscount, "lineDiscount");
        QTEST(ctrl->isDiscountVatLine(), "vatLine");
        QTEST(ctrl->isDiscountVatOrder(), "vatOrder");
        // An absent invoice type reads as 0.
        QCOMPARE(ctrl->invoiceType(), invoiceType.value_or(0));
        QCOMPARE(ctrl->isKitchen(), kitchenActive);
    }

    // The counterpart of the table above: the list has an active KITCHEN entry, but without the
    // company's display text the flag must stay off.
    void kitchenStaysWithoutDisplayText() {
        DisplayConfigModel kitchen;
        kitchen.code = QStringLiteral("KITCHEN");
        kitchen.active = true;
        app->appInfor.listDisplayConfig = {kitchen};
        app->appInfor.lastCompany.displayConfig = QString();
        auto ctrl = bare();
        ctrl->getConfig();
        QVERIFY(!ctrl->isKitchen());
    }

    // The delivery type is 2 by default, 1 for a table that has an area unit id, and the bill's
    // own 3 once there is a bill, even beside such a table. Only status 0 opens for editing, and
    // only an argument without table and bill starts at the product step.
    void routeArgumentTable_data() {
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<bool>("withAreaUnit");
        QTest::addColumn<int>("status"); // -1: no item
        QTest::addColumn<int>("delivery");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("productStep");
        QTest::newRow("all absent") << false << false << -1 << 2 << false << true;
        QTest::newRow("table without area unit") << true << false << -1 << 2 << false << false;
        QTest::newRow("table with area unit") << true << true << -1 << 1 << false << false;
        QTest::newRow("open order edits") << true << true << 0 << 3 << true << false;
        QTest::newRow("paid order shown only") << true << true << 1 << 3 << false << false;
    }
    void routeArgumentTable() {
        QFETCH(bool, withTable);
        QFETCH(bool, withAreaUnit);
        QFETCH(int, status);
        ArgumentModel argument;
        if (withTable) {
            TableToOrderModel table;
            if (withAreaUnit)
                table.areaUnitId = 55;
            // The name is set even when the area unit id is not, which shows that a name alone
            // does not turn the order into a table order.
            table.areaUnitName = QStringLiteral("Bàn 5");
            argument.table = table;
            argument.fromTablePage = true;
        }
        // A status of -1 leaves the item out of the argument altogether.
        if (status >= 0) {
            OrderModelMB order =
                OrderModelMB::fromJson(QJsonObject{{"id", 900},
                                                   {"status", status},
                                                   {"deliveryType", 3},
                                                   {"areaUnitId", 55},
                                                   {"customerId", 0},
                                                   {"billDate", "2026-05-09 08:00:00"},
                                                   {"products", QJsonArray{coProduct(101, "A", 10000)}}});
            argument.item = order;
            // The fixed name must reach the promotion line, replacing the name the server gives to
            // SP1.
            argument.discountName = QStringLiteral("Giảm giá hè");
        }
        // The argument goes through the route's record, as the navigator hands it over.
        const auto read = CreateOrderArgs::fromArgs(CreateOrderArgs{argument}.toArgs()).argument;
        // Even the row with everything absent has to come back as an argument. Losing it on the
        // way would make the page treat the opening as one without any.
        QVERIFY(read.has_value());
        // The shop is empty, so the single cart line checked below can only come from the bill.
        serveShop(*app, {});
        // The bill's customer id is 0 and the lookup is refused. The bill has to load all the
        // same.
        app->server.on("GET", "/api/client/page/customer/by-id/0",
                       FakeReply::json(200, test::refused(QString())));
        auto ctrl = started(read);
        QTEST(ctrl->deliveryType(), "delivery");
        QTEST(ctrl->isUpdate(), "update");
        QTEST(ctrl->isSelectProduct(), "productStep");
        QVERIFY(ctrl->hasArguments());
        if (status >= 0) {
            QCOMPARE(ctrl->calc.productVoucher.productName, QStringLiteral("Giảm giá hè"));
            // The bill's own date stays, although the clock is a day further on.
            QCOMPARE(ctrl->dateOrder(), QStringLiteral("2026-05-09 08:00:00"));
            QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
            // A bill that has just been loaded must count as unchanged. If loading altered it
            // after oldOrderJson was taken, the page would report changes the user never made.
            QVERIFY(ctrl->oldOrderJson.has_value());
            QVERIFY(!ctrl->isChangeOrder());
            // Only the date changed: changed, quantities not.
            QVERIFY(ctrl->selectDateOrder(QDateTime(QDate(2026, 5, 9), QTime(10, 0))));
            QVERIFY(ctrl->isChangeOrder());
            QVERIFY(!ctrl->isChangeQuantity);
        }
    }

    // The walk-in customer's promotions are fetched once more only for an opening without an
    // argument; an argument without a bill (a free table, the bill list's add-new) keeps the
    // start-up's list, and a bill fetches its own customer's.
    void promotionsFetchedAgain_data() {
        QTest::addColumn<int>("argument"); // 0 none, 1 a table only, 2 the bill list's add-new, 3 a bill
        QTest::addColumn<int>("fetches");
        QTest::newRow("no argument") << 0 << 2;
        QTest::newRow("a free table") << 1 << 1;
        QTest::newRow("add-new of the bill list") << 2 << 1;
        QTest::newRow("a bill") << 3 << 2;
    }
    // Only the number of voucher requests matters here, so the vouchers and the grid are empty.
    // voucherApply is 1 in each row, and the argument is the only thing that varies.
    void promotionsFetchedAgain() {
        QFETCH(int, argument);
        ShopScript shop;
        shop.customers = {coCustomer(8, "KH1", "Khách lẻ")};
        serveShop(*app, shop);
        app->appInfor.lastCompany.voucherApply = 1;
        app->server.on("GET", "/api/client/page/voucher/get-for-bill", FakeReply::json(200, coList({})));
        app->server.on("GET", "/api/client/page/customer/by-id/0",
                       FakeReply::json(200, test::refused(QString())));
        std::optional<ArgumentModel> opened;
        if (argument > 0) {
            ArgumentModel a;
            // Case 2 passes an argument that has neither table nor bill. It still counts as one,
            // so it gets 1 fetch where no argument gets 2.
            if (argument != 2) {
                TableToOrderModel table;
                table.areaUnitId = 55;
                a.table = table;
            }
            // Customer 0 has its lookup refused above, and the bill must still fetch promotions
            // for its customer, which makes the second request.
            if (argument == 3)
                a.item = OrderModelMB::fromJson(QJsonObject{{"id", 900}, {"status", 0}, {"customerId", 0}});
            opened = a;
        }
        auto ctrl = started(opened);
        QTEST(int(app->server.requestsTo("GET", "/api/client/page/voucher/get-for-bill").size()), "fetches");
    }

    // An empty record gives no argument at all, unlike an argument whose fields are all empty,
    // which routeArgumentTable expects to survive the trip.
    void noArgumentIsNotAnArgument() {
        const auto read = CreateOrderArgs::fromArgs({}).argument;
        QVERIFY(!read.has_value());
    }

    // With the clock at 10 May 2026, 09:30, the range runs from 1 January 2025, 00:00:00 up to the
    // current minute, both ends included. One second before the start or one minute after the end
    // is refused.
    void datePickerBounds_data() {
        QTest::addColumn<QDateTime>("chosen");
        QTest::addColumn<bool>("taken");
        QTest::newRow("first of last year") << QDateTime(QDate(2025, 1, 1), QTime(0, 0)) << true;
        QTest::newRow("a second before") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)) << false;
        QTest::newRow("now") << QDateTime(QDate(2026, 5, 10), QTime(9, 30)) << true;
        QTest::newRow("after now") << QDateTime(QDate(2026, 5, 10), QTime(9, 31)) << false;
    }
    void datePickerBounds() {
        QFETCH(QDateTime, chosen);
        auto ctrl = bare();
        // Read first, because a refused choice must leave exactly this text in place.
        const QString before = ctrl->dateOrder();
        QTEST(ctrl->selectDateOrder(chosen), "taken");
        QFETCH(bool, taken);
        QCOMPARE(ctrl->dateOrder(), taken ? chosen.toString("yyyy-MM-dd HH:mm:ss") : before);
    }

    // With increment the text is the quantity shown on the tile and one is added: "2" gives 3,
    // although the line itself holds 1. Without it the text is the new quantity. Half-typed or
    // empty text changes nothing, so the line keeps its 1.
    void quantityTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("increment");
        QTest::addColumn<double>("quantity");
        QTest::newRow("tap on 2 makes 3") << "2" << true << 3.0;
        QTest::newRow("typed 5") << "5" << false << 5.0;
        QTest::newRow("2. is ignored") << "2." << false << 1.0;
        QTest::newRow("empty is ignored") << "" << false << 1.0;
    }
    void quantityTexts() {
        QFETCH(QString, text);
        QFETCH(bool, increment);
        auto ctrl = bare();
        // The starting quantity of 1 differs from both accepted results, so an ignored text cannot
        // be mistaken for an accepted one.
        ctrl->calc.listProduct = {line(101, 10000)};
        QuantityField field{text};
        ctrl->productHandlingCtrl->setQuantity(field, ctrl->calc.listProduct.first(), increment);
        QTEST(ctrl->calc.listProduct.first().quantity, "quantity");
    }

    // Typing 5 with 3 in stock gives 3 and a message, and 2 passes unchanged. With half a unit
    // left, typing 1 gives 0.5 without a message.
    void stockClampsWithItsMessage_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("message");
        QTest::newRow("over stock 3") << 3.0 << "5" << 3.0 << true;
        QTest::newRow("within stock") << 3.0 << "2" << 2.0 << false;
        QTest::newRow("fractional stock") << 0.5 << "1" << 0.5 << false;
    }
    void stockClampsWithItsMessage() {
        QFETCH(double, stock);
        QFETCH(QString, typed);
        // These rows expect clamping with overStock at 0. The value reaches the arithmetic through
        // applyCompany, so it has to be set before that call.
        app->appInfor.lastCompany.overStock = 0;
        auto ctrl = bare();
        ctrl->calc.applyCompany(app->appInfor.lastCompany);
        // Set on calc's own company once applyCompany has run. The row with half a unit needs a
        // quantity scale that keeps decimals.
        ctrl->calc.company.roundScaleQuantity = 2;
        OrderProductMB p = line(101, 10000);
        p.inventoryTracking = true;
        p.inventoryCount = stock;
        p.isSelected = true;
        ctrl->calc.listProduct = {p};
        QuantityField field{typed};
        // The line passed is the local copy, while the result is read from calc.listProduct. The
        // new quantity must therefore be written to the listed row of the same product, not just
        // to the object passed in.
        ctrl->productHandlingCtrl->setQuantity(field, p);
        QTEST(ctrl->calc.listProduct.first().quantity, "quantity");
        QFETCH(bool, message);
        // Either kind of message counts, since the test is about whether the user is told and not
        // about how.
        QCOMPARE(!app->feedback.callsOf("snackBar").isEmpty() || !app->feedback.callsOf("toast").isEmpty(),
                 message);
    }

    void vatTypedAtSaleAsksOnlyInModeTwo_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("asked");
        QTest::newRow("mode 0") << 0 << false;
        QTest::newRow("mode 1") << 1 << false;
        QTest::newRow("mode 2") << 2 << true;
    }
    void vatTypedAtSaleAsksOnlyInModeTwo() {
        QFETCH(int, mode);
        QFETCH(bool, asked);
        auto ctrl = bare();
        // Only the first value, the mode, varies; the other company flags stay off.
        ctrl->setCompanyFlags(mode, false, false, false);
        OrderProductMB p = line(101, 10000);
        // This rate marks a product whose VAT is entered when it is sold. The quantity of 0 set
        // next means the tap is what first puts it in the cart.
        p.vatRate = VatModel::typedByHand;
        p.quantity = 0;
        ctrl->calc.listProduct = {p};
        int askedCount = 0;
        // The signal arrives during the tap, as both objects live in the same thread, so the count
        // can be read right after it.
        connect(ctrl.get(), &CreateOrderCtrl::vatRateAsked, this, [&askedCount] { ++askedCount; });
        ctrl->tapProduct(1, QStringLiteral("0"));
        QCOMPARE(askedCount > 0, asked);
        // When the rate is asked for, the product stays out of the cart until the answer is given.
        // In modes 0 and 1 it goes in at once.
        QCOMPARE(ctrl->calc.listProductOrder.isEmpty(), asked);
        if (asked) {
            // Confirming finishes the tap that was held back: the line enters the cart, and the
            // typed 10 replaces the marker on the grid's row too.
            QVERIFY(ctrl->confirmVatRate(1, QStringLiteral("10")));
            QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
            QCOMPARE(ctrl->calc.listProduct.first().vatRate, 10);
        }
    }

    // The cart starts as 100, promotion. Adding 101 and then 102 inserts each just before the
    // promotion, giving 100, 101, 102, promotion, so the promotion moves from index 1 to index 3.
    void newLinesStandBeforePromotionLines() {
        auto ctrl = bare();
        // A negative unit id is the local kind that promotion lines get when a bill is loaded, so
        // it cannot match a real product's unit.
        OrderProductMB promo = line(-5, 0);
        promo.isPromotion = true;
        promo.isSelected = true;
        ctrl->calc.listProductOrder = {line(100, 5000), promo};
        ctrl->productHandlingCtrl->addListProductCreateOrder(line(101, 10000));
        ctrl->productHandlingCtrl->addListProductCreateOrder(line(102, 20000));
        QCOMPARE(ctrl->calc.listProductOrder.size(), 4);
        QCOMPARE(ctrl->calc.listProductOrder.at(1).productProductUnitId, 101);
        QCOMPARE(ctrl->calc.listProductOrder.at(2).productProductUnitId, 102);
        QVERIFY(ctrl->calc.listProductOrder.at(3).isPromotion);
        // A product already in the cart is replaced in place; none without a quantity is added.
        ctrl->productHandlingCtrl->addListProductCreateOrder(line(101, 10000, 4));
        QCOMPARE(ctrl->calc.listProductOrder.at(1).quantity, 4.0);
        // The quantity is 0 and product 103 is not in the cart, so the call must leave the size at
        // 4.
        ctrl->productHandlingCtrl->addListProductCreateOrder(line(103, 10000, 0));
        QCOMPARE(ctrl->calc.listProductOrder.size(), 4);
    }

    void tapsAddOneUnitAndCount() {
        auto ctrl = bare();
        ctrl->calc.listProduct = {line(101, 10000), line(102, 20000)};
        ctrl->tapProduct(1, QStringLiteral("0"));
        ctrl->tapProduct(2, QStringLiteral("0"));
        // A tap counts on from the text it is given, so the tile's present text has to be passed:
        // 1 + 1 = 2. Passing "0" again would give 1.
        ctrl->tapProduct(1, ctrl->tileQuantityText(1));
        QCOMPARE(ctrl->calc.listProductOrder.size(), 2);
        QCOMPARE(ctrl->calc.listProductOrder.at(0).quantity, 2.0);
        // The amount follows the quantity: 2 x 10000.
        QCOMPARE(ctrl->calc.listProductOrder.at(0).amount, 20000.0);
        // Lines are counted, not units: three taps on two products give 2.
        QCOMPARE(ctrl->countProductSelected(), 2);
        // The grid follows the cart, row by row.
        QCOMPARE(ctrl->gridModel()->at(1).quantity, 2.0);
        QVERIFY(ctrl->gridModel()->at(2).isSelected);
        QCOMPARE(ctrl->cartModel()->rows().size(), 2);
        // Typing 0 in the cart removes the line and frees the tile.
        ctrl->setCartQuantity(0, QStringLiteral("0"));
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        QVERIFY(!ctrl->gridModel()->at(1).isSelected);
        QCOMPARE(ctrl->countProductSelected(), 1);
    }

    // A typed quantity that is no number leaves the line as it is: neither read as 0 (which would
    // take the line off the order) nor as part of its digits. A number, the thousands separator
    // included, still becomes the line's quantity.
    void aTypedQuantityThatIsNoNumberKeepsTheLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("quantity");
        QTest::newRow("a letter before the digits") << QStringLiteral("x1") << 1.0;
        QTest::newRow("two decimal points") << QStringLiteral("1.2.3") << 1.0;
        QTest::newRow("a sign between digits") << QStringLiteral("1-2") << 1.0;
        QTest::newRow("still typing") << QStringLiteral("2.") << 1.0;
        QTest::newRow("a number") << QStringLiteral("3") << 3.0;
        QTest::newRow("thousands") << QStringLiteral("1,200") << 1200.0;
    }
    // Each text goes through both ways of typing, the cart's field and the grid's, and both must
    // read it alike. The line starts at 1, so rejected texts leave 1, while "1,200" becomes 1200.
    void aTypedQuantityThatIsNoNumberKeepsTheLine() {
        QFETCH(QString, text);
        QFETCH(double, quantity);
        auto ctrl = bare();
        ctrl->calc.listProduct = {line(101, 10000)};
        ctrl->tapProduct(1, QStringLiteral("0"));
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        ctrl->setCartQuantity(0, text);
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        QCOMPARE(ctrl->calc.listProductOrder.first().quantity, quantity);
        // Tile 1 is the product just changed in the cart. For accepted text this sets the same
        // quantity again, and for rejected text it must again change nothing.
        ctrl->setGridQuantity(1, text);
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        QCOMPARE(ctrl->calc.listProductOrder.first().quantity, quantity);
    }

    // A change reaches the views as the rows it changed: the list models keep their other rows
    // (a view keeps its place); only a change of the count hands them every row again.
    void changesReachTheViewsAsTheirRows() {
        auto ctrl = bare();
        ctrl->calc.listProduct = {line(101, 10000), line(102, 20000), line(103, 30000)};
        for (int tile = 1; tile <= 3; ++tile)
            ctrl->tapProduct(tile, QStringLiteral("0"));
        GadgetListModel<OrderProductMB>* cart = ctrl->cartModel();
        GadgetListModel<OrderProductMB>* grid = ctrl->gridModel();
        QCOMPARE(cart->rows().size(), 3);
        // The spies are attached after the three taps, so they record only what the steps below
        // cause.
        QSignalSpy cartRows(cart, &QAbstractItemModel::dataChanged);
        QSignalSpy cartReset(cart, &QAbstractItemModel::modelReset);
        QSignalSpy gridRows(grid, &QAbstractItemModel::dataChanged);
        QSignalSpy gridReset(grid, &QAbstractItemModel::modelReset);
        // The first argument of dataChanged is the top-left index, so this gives the first row of
        // each change. Comparing the whole list also catches a second, needless signal.
        const auto rowsOf = [](const QSignalSpy& spy) {
            QList<int> rows;
            for (const QList<QVariant>& signal : spy)
                rows.append(signal.at(0).toModelIndex().row());
            return rows;
        };

        // Cart row 1 is product 102. In the grid the same product is at row 2, and one edit must
        // send exactly one change to each model.
        ctrl->setCartQuantity(1, QStringLiteral("5"));
        QCOMPARE(rowsOf(cartRows), QList<int>{1});
        QCOMPARE(cart->at(1).quantity, 5.0);
        QCOMPARE(rowsOf(gridRows), QList<int>{2}); // after the add tile
        QCOMPARE(grid->at(2).quantity, 5.0);
        QCOMPARE(cartReset.count() + gridReset.count(), 0);

        // The order's discount line stays out of the cart's list and changes none of its rows.
        OrderProductMB discount = line(9002, -1000);
        // The feature is what makes this a discount line. It is appended straight to calc, so
        // publish is needed to bring the models up to date.
        discount.feature = LineFeature::discount;
        ctrl->calc.listProductOrder.append(discount);
        ctrl->publish();
        QCOMPARE(cart->rows().size(), 3);
        // The 1 is the change from the quantity edit above, so publishing the discount line added
        // neither a row change nor a reset.
        QCOMPARE(cartRows.count() + cartReset.count(), 1);

        // A line fewer: the cart's list again, without the discount line.
        ctrl->removeCartLine(0);
        QCOMPARE(cartReset.count(), 1);
        QCOMPARE(cart->rows().size(), 2);
        QCOMPARE(cart->at(0).productProductUnitId, 102);
        QCOMPARE(cart->at(1).productProductUnitId, 103);
        QCOMPARE(gridReset.count(), 0);
        QVERIFY(!grid->at(1).isSelected);
    }

    // A whole list into an empty grid (the offline catalogue, a first page) becomes the grid in its
    // order, each row found by its product unit. A unit listed twice keeps one row: the first, or
    // the later one where the list is of chosen rows. A tap then reaches the right tile.
    void aWholeListFillsAnEmptyGrid_data() {
        QTest::addColumn<QList<qint64>>("units");
        QTest::addColumn<bool>("isSelected");
        QTest::addColumn<QList<qint64>>("gridUnits");
        QTest::addColumn<QList<double>>("gridPrices");
        // A line's price is its unit's hundred plus its place in the list.
        QTest::newRow("distinct units")
            << QList<qint64>{3, 1, 2} << false << QList<qint64>{3, 1, 2} << QList<double>{300, 101, 202};
        QTest::newRow("a unit twice: the first stays")
            << QList<qint64>{1, 2, 1} << false << QList<qint64>{1, 2} << QList<double>{100, 201};
        QTest::newRow("a unit twice, chosen rows: the later replaces it in place")
            << QList<qint64>{1, 2, 1} << true << QList<qint64>{1, 2} << QList<double>{102, 201};
    }
    void aWholeListFillsAnEmptyGrid() {
        QFETCH(QList<qint64>, units);
        QFETCH(bool, isSelected);
        QFETCH(QList<qint64>, gridUnits);
        QFETCH(QList<double>, gridPrices);
        auto ctrl = bare();
        QList<OrderProductMB> lines;
        for (qsizetype i = 0; i < units.size(); ++i)
            lines.append(line(units[i], double(units[i] * 100 + i)));
        // The flag says whether the list is of chosen rows, which decides between keeping the
        // first and keeping the later of two entries for one unit.
        ctrl->productHandlingCtrl->updateListSelected(lines, isSelected);
        ctrl->publish();

        QList<qint64> shownUnits;
        QList<double> shownPrices;
        for (const OrderProductMB& row : ctrl->calc.listProduct) {
            shownUnits.append(row.productProductUnitId);
            shownPrices.append(row.salePrice);
        }
        QCOMPARE(shownUnits, gridUnits);
        QCOMPARE(shownPrices, gridPrices);
        // gridIndexOf counts within calc.listProduct, without the add tile, and must agree with
        // the shown order after duplicates were dropped. An index built from the incoming
        // positions would be off from there on.
        for (qsizetype row = 0; row < gridUnits.size(); ++row)
            QCOMPARE(ctrl->gridIndexOf(gridUnits[row]), row);
        // A unit that is not in the grid gives -1.
        QCOMPARE(ctrl->gridIndexOf(99), qsizetype(-1));
        // The model holds the add tile, then the rows.
        QCOMPARE(ctrl->gridModel()->rows().size(), gridUnits.size() + 1);
        // The add tile shifts rows by one, so the last product sits at the index equal to the
        // number of units.
        QCOMPARE(ctrl->gridModel()->at(gridUnits.size()).productProductUnitId, gridUnits.last());

        // The last tile's tap counts on its own product's row.
        ctrl->tapProduct(int(gridUnits.size()), QStringLiteral("0"));
        QCOMPARE(ctrl->calc.listProduct.last().quantity, 1.0);
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        QCOMPARE(ctrl->calc.listProductOrder.first().productProductUnitId, gridUnits.last());
    }

    // Both lines share product unit 201, so the unit cannot identify them. Each gets a negative
    // local id in idUpdateTopping, and removal must go by that id.
    void twoToppingVariantsStandApart() {
        auto ctrl = bare();
        OrderProductMB tea = line(201, 30000);
        tea.haveTopping = true;
        ctrl->calc.listProduct = {tea};
        OrderProductMB withPearl = tea;
        withPearl.toppings = {ProductToppingMB()};
        withPearl.toppings[0].productName = QStringLiteral("Trân châu");
        withPearl.toppings[0].quantity = 1;
        withPearl.toppings[0].unitPrice = 5000;
        ctrl->productHandlingCtrl->createTopping(tea, withPearl, false);
        // A copy in which only the topping's name differs; price and quantity are the same. That
        // difference alone must be enough to make a second line instead of merging with the first.
        OrderProductMB withJelly = withPearl;
        withJelly.toppings[0].productName = QStringLiteral("Thạch");
        ctrl->productHandlingCtrl->createTopping(tea, withJelly, false);
        QCOMPARE(ctrl->calc.listProductOrder.size(), 2);
        const qint64 a = ctrl->calc.listProductOrder.at(0).idUpdateTopping;
        const qint64 b = ctrl->calc.listProductOrder.at(1).idUpdateTopping;
        QVERIFY(a < 0 && b < 0 && a != b);
        // Removing one leaves the other, and the grid entry still follows it.
        ctrl->productHandlingCtrl->removeProd(ctrl->calc.listProductOrder.at(0));
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        QCOMPARE(ctrl->calc.listProductOrder.first().idUpdateTopping, b);
        // The grid has a single entry for the tea, which stays marked as long as at least one
        // variant is in the cart and is freed only with the last.
        QVERIFY(ctrl->calc.listProduct.first().isSelected);
        ctrl->productHandlingCtrl->removeProd(ctrl->calc.listProductOrder.at(0));
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
        QVERIFY(!ctrl->calc.listProduct.first().isSelected);
    }

    // Each line is cut to whole money before adding: 1500 + 1500 = 3000. Adding first would give
    // 3001.2, so the total would not match the lines.
    void cartMoneyDropsEachLinesFraction() {
        auto ctrl = bare();
        OrderProductMB a = line(101, 1500.6);
        a.isSelected = true;
        a.totalAmountMax = 1500.6;
        OrderProductMB b = line(102, 1500.6);
        b.isSelected = true;
        b.totalAmountMax = 1500.6;
        ctrl->calc.listProductOrder = {a, b};
        // The lines were put into the list by hand, so the totals have to be worked out by this
        // call before they are read. That is also why isSelected and totalAmountMax are filled in
        // above.
        ctrl->productHandlingCtrl->addCart();
        QCOMPARE(ctrl->amountProductSelected(), 3000.0);
        QCOMPARE(ctrl->countProductSelected(), 2);
    }

    // One running number goes through everything that belongs to a line: the line is 1, its two
    // gifts 2 and 3, its topping 4. A separate count per list would repeat positions within the
    // request.
    void requestLinesArePositionedLineGiftsTopping() {
        auto ctrl = bare();
        OrderProductMB l = line(101, 10000);
        l.isSelected = true;
        OrderProductMB gift1 = line(301, 5000);
        gift1.feature = LineFeature::gift;
        OrderProductMB gift2 = line(302, 5000);
        gift2.feature = LineFeature::gift;
        l.voucherProducts = {gift1, gift2};
        ProductToppingMB topping;
        topping.productProductUnitId = 401;
        topping.quantity = 1;
        l.toppings = {topping};
        ctrl->calc.listProductOrder = {l};
        ctrl->productHandlingCtrl->convertListProductRequest();
        QCOMPARE(ctrl->productHandlingCtrl->requestLines.size(), 1);
        const ProductBE& request = ctrl->productHandlingCtrl->requestLines.first();
        QCOMPARE(request.position, 1);
        // The gift list is optional in the request, so its presence is checked before it is read.
        QVERIFY(request.voucherProducts.has_value());
        QCOMPARE(request.voucherProducts->size(), 2);
        QCOMPARE(request.voucherProducts->at(0).position, 2);
        QCOMPARE(request.voucherProducts->at(1).position, 3);
        QCOMPARE(request.toppings.size(), 1);
        QCOMPARE(request.toppings.first().position, 4);
    }

    // Two lines of the same unit 101, one sold and one given as a gift, must not be confused after
    // loading. The promotion line therefore gets a new negative unit id, and the real one is kept
    // in idOld.
    void loadedLinesGetLocalIdsAndPromotionsKeepTheirUnit() {
        auto ctrl = bare();
        OrderProductMB a = line(101, 10000);
        OrderProductMB b = line(101, 10000);
        b.feature = LineFeature::gift;
        // Both lines first get their local id for toppings; the gift then goes through the
        // promotion step as well, which replaces its unit id.
        ctrl->productHandlingCtrl->updateProductArg(a);
        ctrl->productHandlingCtrl->updateProductArg(b);
        ctrl->productHandlingCtrl->updateProductVoucherArg(b, 0, 10000);
        QVERIFY(b.isPromotion);
        QVERIFY(b.productProductUnitId < 0);
        QCOMPARE(b.idAddPromotion, std::optional<qint64>(b.productProductUnitId));
        QCOMPARE(b.idOld, 101);
        QCOMPARE(b.amount, 10000.0);
        // The three local ids, two for toppings and one for the promotion, must all differ, since
        // equal ones would make a lookup by id find the wrong line.
        QVERIFY(a.idUpdateTopping < 0);
        QVERIFY(a.idUpdateTopping != b.idUpdateTopping && a.idUpdateTopping != b.productProductUnitId);
        QVERIFY(b.idUpdateTopping != b.productProductUnitId);
    }

    // Leaving is questioned only for a new order at the product step with something chosen. From
    // the order step of a new order, back returns to the products, and in edit mode back from the
    // products goes to the order without asking.
    void backControls_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("productStep");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("productStepAfter");
        QTest::newRow("edit, product step: to the order") << true << true << true << false << false;
        QTest::newRow("new, product step, chosen: asks") << false << true << true << true << true;
        QTest::newRow("new, order step, chosen: to products") << false << false << true << false << true;
        // Nothing is chosen, so no question is asked, and the step itself does not change because
        // the page is left.
        QTest::newRow("new, nothing chosen: leaves") << false << true << false << false << true;
    }
    void backControls() {
        QFETCH(bool, update);
        QFETCH(bool, productStep);
        QFETCH(bool, chosen);
        auto ctrl = bare();
        ctrl->setUpdateMode(update);
        ctrl->setIsSelectProduct(productStep);
        OrderProductMB p = line(101, 10000);
        p.isSelected = chosen;
        // The choice is set on the grid's list only; the cart stays empty, so the question must
        // depend on the chosen products in the grid.
        ctrl->calc.listProduct = {p};
        ctrl->checkBackButton();
        QTEST(!app->feedback.callsOf("confirm").isEmpty(), "asks");
        QTEST(ctrl->isSelectProduct(), "productStepAfter");
    }

    // The expected texts of listed rates are taken from the same VAT table, so rewording an entry
    // does not break the test. The entries are read directly, so 5 and -1 have to stay listed.
    void lineViewVatTexts_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("listed 5") << 5 << AppCollection::findVATRate(5)->detail;
        QTest::newRow("listed -1") << -1 << AppCollection::findVATRate(-1)->detail;
        // A rate outside the table gets a text composed around the number instead of an empty one.
        // The expected value shows the text keys themselves.
        QTest::newRow("unlisted 7") << 7 << "order_vatTitle 7order_percentSpace";
    }
    void lineViewVatTexts() {
        QFETCH(int, rate);
        QTEST(OrderLineView::vatText(rate), "text");
    }

    // Anything delivered wins over processed: 2 processed and 1 delivered reads as served.
    // Processed shows only when delivered is exactly 0, so a negative delivered quantity gives no
    // status at all.
    void kitchenStatus_data() {
        QTest::addColumn<double>("processed");
        QTest::addColumn<double>("delivered");
        QTest::addColumn<QString>("status");
        QTest::newRow("processed") << 2.0 << 0.0 << "order_processed";
        QTest::newRow("served") << 2.0 << 1.0 << "order_served";
        QTest::newRow("nothing") << 0.0 << 0.0 << "";
        QTest::newRow("negative delivered") << 2.0 << -1.0 << "";
    }
    void kitchenStatus() {
        QFETCH(double, processed);
        QFETCH(double, delivered);
        QTEST(OrderLineView::processStatus(processed, delivered), "status");
    }
};

// The guiless main creates a core application: no display is needed, yet there is an event loop
// for the QTRY waits. The moc include after it is required because a class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCreateOrder)
#include "tst_create_order.moc"
