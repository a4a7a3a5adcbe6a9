// The order page's pickers against a fake server and a real offline store: the customer picker,
// the product-group picker and the barcode sheet, and what the page does with their results.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_picker_sheets.h"
#include "kmt_feat_bill/order/create_order/pickers/category_ctrl.h"
#include "kmt_feat_bill/order/create_order/pickers/create_order_with_barcode_ctrl.h"
#include "kmt_feat_bill/order/create_order/pickers/select_customer_ctrl.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/manual_link_state.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QDebug>
#include <QJsonArray>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

// Shared by the served rows, the stored offline rows and the company id that init puts in the app
// box, so that all of them belong to one company.
constexpr qint64 kPickCompany = 2001;

QJsonObject pickList(const QJsonArray& rows) {
    return test::accepted(rows);
}

// The code matters more than it seems: the picker leaves out the customer coded KH1, so tests that
// count rows must know whether they served one.
QJsonObject pickCustomer(qint64 id, const QString& code, const QString& name, const QString& phone = {}) {
    return {{"id", id},     {"comId", kPickCompany}, {"code", code},
            {"name", name}, {"phoneNumber", phone},  {"type", 1}};
}

QJsonObject pickGroup(qint64 id, const QString& name) {
    return {{"id", id},
            {"comId", kPickCompany},
            {"name", name},
            {"code", "G" + QString::number(id)},
            {"description", ""}};
}

// One number gives the unit id, the product id and the code, so unit 101 becomes product 101 with
// code P101. No stock fields are set; quantityMeetsTheStock inserts them itself.
QJsonObject pickProduct(qint64 unit, const QString& name, double price) {
    return {{"productProductUnitId", unit},
            {"productId", unit},
            {"productCode", "P" + QString::number(unit)},
            {"productName", name},
            {"salePrice", price},
            {"vatRate", 8},
            {"feature", 1}};
}

// The stored counterpart of pickProduct, with the barcode the offline search looks into. The order
// in which such products are stored matters, because that search takes the first match.
ProductOffline pickOffProduct(qint64 unit, const QString& name, const QString& barcode,
                              double price = 10000) {
    ProductOffline p;
    p.productProductUnitId = unit;
    p.productId = unit;
    p.comId = kPickCompany;
    p.productCode = QStringLiteral("P%1").arg(unit);
    p.productName = name;
    p.salePrice = price;
    p.barcode = barcode;
    p.feature = 1;
    return p;
}

// A camera that answers the codes it was given, then "cancelled".
class PickScanner : public BarcodeScanner {
public:
    // Taken from the front, one for each scan. Once the list is empty a scan answers
    // cancelledCode, so a sheet that scans again after a hit still comes to an end.
    QList<QString> answers;
    int scans = 0;
    QCoro::Task<QString> scanBarcode(QString, QString) override {
        ++scans;
        co_return answers.isEmpty() ? cancelledCode : answers.takeFirst();
    }
};

// The page's pickers answered by the test.
class ScriptedPickers : public OrderPickerSheets {
public:
    // An answer left unset means the picker was closed without a result, which is how the tests
    // play a dismissed picker. Tests keep their shared pointer and may change an answer between
    // two openings.
    std::optional<CustomerResponse> customer;
    std::optional<GroupChoice> group;
    std::optional<QList<OrderProductMB>> barcodeLines;
    std::optional<ArgumentModel> table;
    QList<OrderProductMB> handedCart;
    // Stays empty both when the group picker was never opened and when it was opened without a
    // group, so an empty value proves only that no group was handed over.
    std::optional<qint64> handedGroup;

    // These coroutines return without suspending, so the page gets its answer at once and no test
    // has to close anything.
    QCoro::Task<std::optional<CustomerResponse>> openCustomerPicker() override { co_return customer; }
    QCoro::Task<std::optional<GroupChoice>> openCategoryPicker(std::optional<qint64> groupId) override {
        handedGroup = groupId;
        co_return group;
    }
    QCoro::Task<std::optional<QList<OrderProductMB>>> openBarcode(QList<OrderProductMB> cart) override {
        handedCart = cart;
        co_return barcodeLines;
    }
    QCoro::Task<std::optional<ArgumentModel>> openTablePicker() override { co_return table; }
};

// A table bill the server holds: a kilo of Cà phê hạt rang xay (180,000 a kilo, tracked) with
// `stock` left after it.
ArgumentModel savedKiloBill(double stock) {
    // The amounts agree with one kilo at 180000, so a test can expect quantity times 180000 after
    // a change: 1.5 kilos give 270000.
    OrderProductMB beans;
    beans.productProductUnitId = 4110;
    beans.productId = 410;
    beans.productName = QStringLiteral("Cà phê hạt rang xay");
    beans.unit = QStringLiteral("Kg");
    beans.salePrice = 180000;
    beans.quantity = 1;
    beans.amount = 180000;
    beans.totalPreTax = 180000;
    beans.totalAmount = 180000;
    beans.feature = 1;
    beans.inventoryTracking = true;
    // This is what remains after the bill's own kilo has been taken. With a stock of 0.5 the line
    // may grow to 1.5, and with a stock of 0 it may still stay at 1.
    beans.inventoryCount = stock;
    OrderModelMB bill;
    bill.id = 77;
    bill.code = QStringLiteral("HD77");
    bill.status = 0;
    bill.deliveryType = 1;
    bill.areaUnitId = 5;
    bill.products = QList<OrderProductMB>{beans};
    bill.totalAmount = 180000;
    ArgumentModel argument;
    argument.item = bill;
    // The table repeats the bill's areaUnitId of 5, so the bill and the argument name the same
    // table.
    TableToOrderModel table;
    table.areaUnitId = 5;
    table.areaUnitName = QStringLiteral("Bàn 5");
    argument.table = table;
    argument.fromTablePage = true;
    return argument;
}

} // namespace

// Each test gets a new fixture, link, connectivity and offline store from init. The controllers
// under test are locals holding raw pointers to these, so they are gone before cleanup takes the
// members down.
class TestOrderPickers : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<test::ManualLinkState> link;
    std::unique_ptr<ConfigTY> connectivity;
    std::unique_ptr<OfflineBoxStore> boxes;

    // Hands out pointers into the app fixture, not copies. The result is therefore good only
    // within one test, and everything built from it shares the same server, registry and app box.
    FeatureServices pickServices() {
        FeatureServices f;
        f.request = &app->request;
        f.appInfor = &app->appInfor;
        f.appBox = &app->appBox;
        f.registry = &app->registry;
        return f;
    }
    // Changing the link is not enough by itself: the awaited check lets the connectivity object
    // take the new state in. The tests call this before they build a controller, so that its first
    // load already runs offline.
    void goOffline() {
        link->set(false);
        test::await(connectivity->checkConnect(false));
    }
    // Feedback is set before onInit because onInit starts the first load or scan, and a refusal of
    // that load has to reach the recorder the tests read.
    template <typename C>
    C* startPicker(C* ctrl) {
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        return ctrl;
    }
    static QStringList customerNames(const SelectCustomerCtrl& c) {
        QStringList out;
        for (const CustomerResponse& r : c.listCustomer)
            out.append(r.name);
        return out;
    }
    static QStringList groupNames(const CategoryCtrl& c) {
        QStringList out;
        for (const ProductGroups& g : c.listCategory)
            out.append(g.name);
        return out;
    }
    // Customers answered by page: "P<page>-<i>" names, `perPage` a page, `pages` pages.
    void serveCustomerPages(int pages, int perPage = 20) {
        // The handler captures its numbers by value, since the server calls it long after this
        // function has returned.
        app->server.on("GET", OrderApiUrl::getCustomers, [pages, perPage](const test::RecordedRequest& r) {
            const int page = r.query.queryItemValue("page").toInt();
            QJsonArray rows;
            // Page 1, row 3 gives id 1103 and name P1-3. Only the first row of page 0 is coded
            // KH1, so one customer is hidden however many pages are served. A page past the last
            // answers an accepted empty list. Ids stay unique up to 100 rows a page.
            if (page < pages)
                for (int i = 0; i < perPage; ++i)
                    rows.append(pickCustomer(1000 + page * 100 + i,
                                             i == 0 && page == 0 ? "KH1" : "KH" + QString::number(i + 2),
                                             QStringLiteral("P%1-%2").arg(page).arg(i)));
            return FakeReply::json(200, pickList(rows));
        });
    }

    // The barcode sheet's "Tiếp tục": the sheet closes once, with its lines, which `lines` then
    // holds; whether it did.
    static bool sheetContinuesWith(CreateOrderWithBarcodeCtrImp& sheet, QList<OrderProductMB>& lines) {
        // The spy has to listen before continues() is called, since the signal is expected to have
        // been sent by the time that call returns.
        QSignalSpy closed(&sheet, &CreateOrderWithBarcodeCtrImp::closed);
        sheet.continues();
        lines.clear();
        // Returns false with a warning because a QVERIFY cannot be used in a function that returns
        // a value. Callers wrap the call in their own QVERIFY so that the test stops.
        if (closed.size() != 1) {
            qWarning() << "the barcode sheet closed" << closed.size() << "times on \"Tiếp tục\"";
            return false;
        }
        // The first argument of the only emission is a JSON array. Rebuilding the lines from it
        // gives the page what a real sheet would, so a field that does not travel through the JSON
        // is missing here too.
        for (const QJsonValue& v : closed.first().first().toJsonArray())
            lines.append(OrderProductMB::fromJson(v.toObject()));
        return true;
    }

    // An order page over `pickers` (none: no picker opens; opened with `opened`, as from the table
    // page), its controllers made, what it and its figures say going to the fixture's feedback.
    std::unique_ptr<CreateOrderCtrlImp> pickerPage(std::shared_ptr<ScriptedPickers> pickers,
                                                   std::optional<ArgumentModel> opened = std::nullopt) {
        // The argument in `opened` is only passed to the constructor. A test that wants the order
        // in it loaded calls getDataArgument itself, as tableLine does.
        CreateOrderServices s;
        s.features = pickServices();
        s.pickers = std::move(pickers);
        auto page = std::make_unique<CreateOrderCtrlImp>(s, opened);
        page->setFeedback(&app->feedback);
        page->initControllers();
        // The figures have a feedback pointer of their own beside the page's. With both set to one
        // recorder, a test can count the messages of an action wherever they come from.
        page->calc.feedback = &app->feedback;
        return page;
    }

    // An order page over `pickers` whose grid holds a coffee (unit 101 at 20,000), tapped once
    // into the cart.
    std::unique_ptr<CreateOrderCtrlImp> pageWithCoffee(std::shared_ptr<ScriptedPickers> pickers) {
        // Answers product loads with an empty list, so the only product in the grid is the one put
        // there below.
        app->server.on("GET", OrderApiUrl::getProducts, FakeReply::json(200, pickList({})));
        std::unique_ptr<CreateOrderCtrlImp> page = pickerPage(std::move(pickers));
        OrderProductMB coffee;
        coffee.productProductUnitId = 101;
        coffee.productId = 101;
        coffee.productName = QStringLiteral("Cà phê");
        coffee.salePrice = 20000;
        page->productHandlingCtrl->updateListSelected({coffee});
        // Row 0 is the add tile when online, so the coffee is row 1. The tap leaves one piece in
        // the cart, from which the later quantities are counted.
        page->tapProduct(1, QStringLiteral("0"));
        return page;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        // Each object is given pointers to those made before it, so the order is fixed: the link
        // before the connectivity that watches it, and the app fixture before the offline store
        // that uses its database, box and clock.
        link = std::make_unique<test::ManualLinkState>();
        connectivity =
            std::make_unique<ConfigTY>(link.get(), &app->feedback, nullptr, ConnectivitySettings{});
        boxes = std::make_unique<OfflineBoxStore>(&app->store, &app->appBox, &app->clock);
        // Awaited so that the offline boxes are open before a test stores into them. The company
        // id is written next, before any controller is made.
        test::await(boxes->initOfflineBoxes());
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), kPickCompany));
    }
    void cleanup() {
        // Taken down in the reverse order of init, so that nothing is destroyed while a later
        // object still points to it.
        boxes.reset();
        connectivity.reset();
        link.reset();
        app.reset();
    }

    // ---- customer picker -----------------------------------------------------------------------

    void customerPickerHidesTheWalkInAndAsksTwenty() {
        // One page of 20 rows is served. KH1 is removed after loading, which is why the request
        // asks for 20 while the list and its model hold 19.
        serveCustomerPages(1);
        SelectCustomerCtrl ctrl(pickServices(), connectivity.get(), boxes.get());
        startPicker(&ctrl);
        QTRY_COMPARE(ctrl.listCustomer.size(), 19);
        QVERIFY(!customerNames(ctrl).contains("P0-0"));
        QCOMPARE(ctrl.listItem()->rowCount(), 19);
        const auto sent = app->server.requestsTo("GET", OrderApiUrl::getCustomers);
        // A list one short of a full page must not make the picker fetch another page by itself.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().query.queryItemValue("size"), QStringLiteral("20"));
        QCOMPARE(sent.first().query.queryItemValue("page"), QStringLiteral("0"));
        QCOMPARE(sent.first().query.queryItemValue("type"), QStringLiteral("1"));
    }

    void customerPickerAppendsPagesOneAndTwo() {
        serveCustomerPages(3);
        SelectCustomerCtrl ctrl(pickServices(), connectivity.get(), boxes.get());
        startPicker(&ctrl);
        QTRY_COMPARE(ctrl.listCustomer.size(), 19);
        ctrl.loadMore();
        // Only page 0 loses a row to the hidden customer, so the list grows by full pages: 19,
        // then 39, then 59.
        QTRY_COMPARE(ctrl.listCustomer.size(), 39);
        ctrl.loadMore();
        QTRY_COMPARE(ctrl.listCustomer.size(), 59);
        QCOMPARE(ctrl.listCustomer.last().name, QStringLiteral("P2-19"));
        // Past the last page every pull still asks the next one.
        for (int pull = 0; pull < 2; ++pull) {
            ctrl.loadMore();
            // The pulls past the end leave the size at 59, so size cannot show when a pull is
            // done. Waiting for the running actions to end keeps the second pull from starting
            // while the first is still under way.
            QTRY_COMPARE(ctrl.runningActions(), 0);
        }
        QCOMPARE(ctrl.listCustomer.size(), 59);
        QStringList pages;
        for (const auto& r : app->server.requestsTo("GET", OrderApiUrl::getCustomers))
            pages.append(r.query.queryItemValue("page") + "/" + r.query.queryItemValue("size"));
        // Each entry is page/size, in the order asked. Pages 3 and 4 are the two pulls past the
        // end: an empty page still moves the picker on to the next number.
        QCOMPARE(pages, (QStringList{"0/20", "1/20", "2/20", "3/20", "4/20"}));
    }

    // Blanks search with an empty keyword and keep the rows until the answer replaces them; a
    // keyword empties the list at once.
    void customerSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("emptiedAtOnce");
        QTest::newRow("blanks") << "   "
                                << "" << false;
        QTest::newRow("keyword") << " an "
                                 << "an" << true;
    }
    void customerSearch() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(bool, emptiedAtOnce);
        serveCustomerPages(1);
        SelectCustomerCtrl ctrl(pickServices(), connectivity.get(), boxes.get());
        startPicker(&ctrl);
        QTRY_COMPARE(ctrl.listCustomer.size(), 19);
        ctrl.search(typed);
        // Checked right after the call, before the event loop can deliver an answer, so it sees
        // what the search itself did to the list.
        QCOMPARE(ctrl.listCustomer.isEmpty(), emptiedAtOnce);
        // The opening load is the first request and the search the second, so the last one
        // recorded carries the keyword. " an " is sent trimmed, as "an".
        QTRY_COMPARE(app->server.requestsTo("GET", OrderApiUrl::getCustomers).size(), 2);
        QCOMPARE(
            app->server.requestsTo("GET", OrderApiUrl::getCustomers).last().query.queryItemValue("keyword"),
            sent);
        // The stub ignores the keyword and serves the same page again. In the keyword row this
        // waits for the emptied list to fill, while in the blanks row the count was 19 all along.
        QTRY_COMPARE(ctrl.listCustomer.size(), 19);
    }

    void customerRefusalSaysWhy_data() {
        QTest::addColumn<QJsonArray>("messages");
        QTest::addColumn<QString>("shown");
        QTest::newRow("its message") << QJsonArray{QJsonObject{{"code", "E1"},
                                                               {"message", "Không được phép"}}}
                                     << "Không được phép";
        QTest::newRow("no message") << QJsonArray{} << "generic";
    }
    void customerRefusalSaysWhy() {
        QFETCH(QJsonArray, messages);
        QFETCH(QString, shown);
        // Both generic texts are mapped to one word, so the test does not depend on which of the
        // two keys the picker uses. The translator is a local of the test, so its texts belong to
        // this test only.
        const test::MapTranslator texts(
            {{"error_serverGeneric", "generic"}, {"label_errorServer", "generic"}});
        // The refusal comes with HTTP status 200. It is the envelope that says no, so the picker
        // has to look into the body to notice it.
        app->server.on("GET", OrderApiUrl::getCustomers,
                       FakeReply::json(200, test::refused(QString(), messages)));
        SelectCustomerCtrl ctrl(pickServices(), connectivity.get(), boxes.get());
        startPicker(&ctrl);
        QTRY_VERIFY(!app->feedback.callsOf("snackBar").isEmpty());
        const auto snack = app->feedback.callsOf("snackBar").last();
        QCOMPARE(snack.isSuccess, std::optional<bool>(false));
        // "generic" marks the row without a server message. There only some non-empty text is
        // asked for, while the other row must show the server's message word for word.
        if (shown == QLatin1String("generic"))
            QVERIFY2(!snack.text.isEmpty(), "a refusal without a message still says something");
        else
            QCOMPARE(snack.text, shown);
        QVERIFY(ctrl.listCustomer.isEmpty());
    }

    // Offline the list comes from the box; a refresh and a load-more load nothing more.
    void customerPickerOffline() {
        // Each customer is one second older than the one before, so the newest first order is
        // Khách 0, Khách 1 and so on. Khách 0 is coded KH1 and hidden, which makes Khách 1 the
        // first of the 19 shown.
        QList<CustomerBo> stored;
        for (int i = 0; i < 25; ++i) {
            CustomerBo c;
            c.id = 500 + i;
            c.comId = kPickCompany;
            c.code = i == 0 ? "KH1" : "KH" + QString::number(i + 1);
            c.name = QStringLiteral("Khách %1").arg(i);
            c.updateTime = QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(-i);
            stored.append(c);
        }
        // Stored before the controller exists, because offline its list is read while onInit runs.
        // That is also why the size below is compared without waiting.
        QVERIFY(OfflineRepository(boxes.get()).putCustomers(stored).isSuccess());
        goOffline();
        SelectCustomerCtrl ctrl(pickServices(), connectivity.get(), boxes.get());
        startPicker(&ctrl);
        // The first 20 of the box, the walk-in one left out.
        QCOMPARE(ctrl.listCustomer.size(), 19);
        QCOMPARE(ctrl.listCustomer.first().name, QStringLiteral("Khách 1"));
        // This customer has the latest update time, so a refresh that read the box again would
        // show it in the first 20. Its absence afterwards proves that neither call reloaded the
        // list.
        QVERIFY(OfflineRepository(boxes.get())
                    .putCustomers({[] {
                        CustomerBo c;
                        c.id = 900;
                        c.comId = kPickCompany;
                        c.name = "Mới";
                        c.updateTime = QDateTime(QDate(2027, 1, 1), QTime(8, 0));
                        return c;
                    }()})
                    .isSuccess());
        ctrl.refresh();
        ctrl.loadMore();
        QTRY_VERIFY(!ctrl.isRefreshing() && !ctrl.isLoadingMore());
        QCOMPARE(ctrl.listCustomer.size(), 19);
        QVERIFY(!customerNames(ctrl).contains("Mới"));
        // Covers the opening, the refresh and the load-more together: offline, none of them may
        // reach the server.
        QVERIFY(app->server.requests().isEmpty());
    }

    // A tapped customer goes to the order; a picker closed without one changes nothing.
    void pageAppliesThePickedCustomer() {
        auto pickers = std::make_shared<ScriptedPickers>();
        std::unique_ptr<CreateOrderCtrlImp> owned = pickerPage(pickers);
        CreateOrderCtrlImp& page = *owned;
        page.getCustomerItem();
        // The unanswered picker should change nothing, so there is no condition to poll for. The
        // short wait gives late work a chance to run before the customer is checked.
        QTest::qWait(20);
        QCOMPARE(page.customer.id, qint64(0));
        CustomerResponse c;
        c.id = 77;
        c.name = QStringLiteral("Lan");
        pickers->customer = c;
        page.getCustomerItem();
        QTRY_COMPARE(page.customer.id, qint64(77));
        // The customer is held twice, on the page and in the order the figures work on. Both must
        // change, or the order would go on without the customer the page shows.
        QCOMPARE(page.calc.orderModel.customerId, qint64(77));
        QCOMPARE(page.calc.orderModel.customerName, QStringLiteral("Lan"));
    }

    void customerTapClosesWithTheCustomer() {
        serveCustomerPages(1);
        SelectCustomerCtrl ctrl(pickServices(), connectivity.get(), boxes.get());
        startPicker(&ctrl);
        QTRY_COMPARE(ctrl.listCustomer.size(), 19);
        QSignalSpy picked(&ctrl, &SelectCustomerCtrl::picked);
        // The index counts the rows shown, without the hidden P0-0: row 0 is P0-1, row 1 is P0-2
        // and row 2 is P0-3.
        ctrl.selectCustomer(2);
        QCOMPARE(picked.size(), 1);
        const CustomerResponse chosen = CustomerResponse::fromJson(picked.first().first().toJsonObject());
        QCOMPARE(chosen.name, QStringLiteral("P0-3"));
    }

    // ---- group picker --------------------------------------------------------------------------

    void groupPickerOnlinePagesOfTenEachDescending() {
        app->server.on("GET", OrderApiUrl::getProductGroups, [](const test::RecordedRequest& r) {
            const int page = r.query.queryItemValue("page").toInt();
            QJsonArray rows;
            // Page 0 holds a0 to a9 with ids 1 to 10 and page 1 holds b0 to b9 with ids 11 to 20,
            // served in ascending order so that the picker has to turn them round.
            if (page < 2)
                for (int i = 0; i < 10; ++i)
                    rows.append(pickGroup(page * 10 + i + 1,
                                          QStringLiteral("%1%2").arg(page == 0 ? "a" : "b").arg(i)));
            return FakeReply::json(200, pickList(rows));
        });
        CategoryCtrl ctrl(pickServices(), connectivity.get(), boxes.get(), std::nullopt);
        startPicker(&ctrl);
        QTRY_COMPARE(ctrl.listCategory.size(), 10);
        ctrl.loadMore();
        QTRY_COMPARE(ctrl.listCategory.size(), 20);
        const QStringList names = groupNames(ctrl);
        // Each page is sorted for itself and then appended, giving a9 to a0 followed by b9 to b0.
        // Sorting the whole list again would put b9 first and move tiles already on screen.
        QCOMPARE(names.first(), QStringLiteral("a9"));
        QCOMPARE(names.at(9), QStringLiteral("a0"));
        QCOMPARE(names.at(10), QStringLiteral("b9"));
        QCOMPARE(names.last(), QStringLiteral("b0"));
        QCOMPARE(
            app->server.requestsTo("GET", OrderApiUrl::getProductGroups).first().query.queryItemValue("size"),
            QStringLiteral("10"));
        QVERIFY(!ctrl.groupIdSelected);
        // Past the end every pull still asks the next page.
        for (int pull = 0; pull < 2; ++pull) {
            ctrl.loadMore();
            QTRY_COMPARE(ctrl.runningActions(), 0);
        }
        QList<int> asked;
        for (const test::RecordedRequest& r : app->server.requestsTo("GET", OrderApiUrl::getProductGroups))
            asked.append(r.query.queryItemValue("page").toInt());
        // Pages 0 and 1 brought the 20 groups. Pages 2 and 3 are the two pulls past the end, which
        // add nothing.
        QCOMPARE(asked, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(ctrl.listCategory.size(), 20);
    }

    void groupPickerOfflineTenAscending() {
        QList<ProductGroupOffline> groups;
        // Stored in reverse: i = 0 is Nhóm N and i = 13 is Nhóm A. Showing A to J therefore proves
        // that the picker sorts by name before it takes ten of the fourteen.
        for (int i = 0; i < 14; ++i) {
            ProductGroupOffline g;
            g.id = i + 1;
            g.comId = kPickCompany;
            g.name = QStringLiteral("Nhóm %1").arg(QChar(u'N' - i));
            groups.append(g);
        }
        QVERIFY(OfflineRepository(boxes.get()).putProductGroups(groups).isSuccess());
        goOffline();
        CategoryCtrl ctrl(pickServices(), connectivity.get(), boxes.get(), std::nullopt);
        startPicker(&ctrl);
        QCOMPARE(ctrl.listCategory.size(), 10);
        QCOMPARE(ctrl.listCategory.first().name, QStringLiteral("Nhóm A"));
        QCOMPARE(ctrl.listCategory.last().name, QStringLiteral("Nhóm J"));
        ctrl.loadMore();
        ctrl.refresh();
        QTRY_VERIFY(!ctrl.isLoadingMore() && !ctrl.isRefreshing());
        QCOMPARE(ctrl.listCategory.size(), 10);
        // Typed in lower case, so the match with Nhóm B must ignore case. The search is answered
        // from the box, as the check for no requests confirms.
        ctrl.search(QStringLiteral("nhóm b"));
        QTRY_COMPARE(groupNames(ctrl), QStringList{"Nhóm B"});
        QVERIFY(app->server.requests().isEmpty());
    }

    void groupPickerApply_data() {
        // An invalid QVariant stands for no group, both as the starting choice and as the expected
        // answer.
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<int>("tapped"); // -1: no tap
        QTest::addColumn<QVariant>("result");
        QTest::newRow("no tap keeps the initial group") << QVariant(qint64(2)) << -1 << QVariant(qint64(2));
        QTest::newRow("no tap from all") << QVariant() << -1 << QVariant();
        // The groups are served as a, b, c and shown in descending order, so tile 0 is c with id
        // 3.
        QTest::newRow("a tap") << QVariant(qint64(2)) << 0 << QVariant(qint64(3));
    }
    void groupPickerApply() {
        QFETCH(QVariant, initial);
        QFETCH(int, tapped);
        QFETCH(QVariant, result);
        app->server.on(
            "GET", OrderApiUrl::getProductGroups,
            FakeReply::json(200, pickList({pickGroup(1, "a"), pickGroup(2, "b"), pickGroup(3, "c")})));
        // The constructor takes an optional, so an invalid QVariant becomes nullopt.
        // groupIdSelectedValue() turns it back, which lets the check below compare directly with
        // `initial`.
        CategoryCtrl ctrl(pickServices(), connectivity.get(), boxes.get(),
                          initial.isValid() ? std::optional<qint64>(initial.toLongLong()) : std::nullopt);
        startPicker(&ctrl);
        QTRY_COMPARE(ctrl.listCategory.size(), 3);
        QCOMPARE(ctrl.groupIdSelectedValue(), initial);
        if (tapped >= 0)
            ctrl.selectGroup(tapped);
        QSignalSpy closed(&ctrl, &CategoryCtrl::closed);
        ctrl.apply();
        QCOMPARE(closed.size(), 1);
        const QJsonObject answer = closed.first().first().toJsonObject();
        // The key must be present even when its value is null. That lets applying without a group
        // be told from an answer that says nothing about a group.
        QVERIFY(answer.contains("groupId"));
        QCOMPARE(answer.value("groupId").toVariant().isNull(), !result.isValid());
        if (result.isValid())
            QCOMPARE(answer.value("groupId").toInteger(), result.toLongLong());
        // A picker closes once, however often its buttons are pressed.
        ctrl.skip();
        ctrl.apply();
        QCOMPARE(closed.size(), 1);
    }

    // The page filters its grid by the applied group when its strip holds it; a group the strip
    // does not hold changes nothing, so strip and grid never disagree.
    void pageFiltersByTheAppliedGroup_data() {
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<bool>("applied");
        QTest::newRow("a group of the strip") << qint64(44) << true;
        QTest::newRow("a group the strip does not hold") << qint64(45) << false;
    }
    void pageFiltersByTheAppliedGroup() {
        QFETCH(qint64, chosen);
        QFETCH(bool, applied);
        auto pickers = std::make_shared<ScriptedPickers>();
        app->server.on("GET", OrderApiUrl::getProducts,
                       FakeReply::json(200, pickList({pickProduct(101, "Cà phê", 1)})));
        std::unique_ptr<CreateOrderCtrlImp> owned = pickerPage(pickers);
        CreateOrderCtrlImp& page = *owned;
        ProductGroups held;
        held.id = 44;
        held.name = QStringLiteral("Đồ uống");
        // Only group 44 is put in the strip, behind an entry without an id of its own. Choosing 45
        // therefore tests a group the strip cannot show as selected.
        page.listCategory = {ProductGroups(), held};
        pickers->group = OrderPickerSheets::GroupChoice{chosen};
        page.openCategoryPicker();
        // Waits for the whole action to end, because in the row that is not applied nothing
        // changes that could be polled.
        QTRY_COMPARE(page.runningActions(), 0);
        if (!applied) {
            QCOMPARE(page.groupId, std::optional<qint64>());
            QVERIFY(app->server.requestsTo("GET", OrderApiUrl::getProducts).isEmpty());
            return;
        }
        QTRY_COMPARE(page.groupId, std::optional<qint64>(44));
        QTRY_VERIFY(!app->server.requestsTo("GET", OrderApiUrl::getProducts).isEmpty());
        QCOMPARE(
            app->server.requestsTo("GET", OrderApiUrl::getProducts).last().query.queryItemValue("groupId"),
            QStringLiteral("44"));
        // The page had no group when it opened the picker, so none may have been handed over, even
        // though one has been applied since.
        QVERIFY(!pickers->handedGroup);
    }

    // ---- barcode -------------------------------------------------------------------------------

    void threeScansMakeQuantityThree() {
        app->server.on("GET", OrderApiUrl::findByBarcode + "/893",
                       FakeReply::json(200, test::accepted(pickProduct(101, "Cà phê", 29000))));
        CreateOrderWithBarcodeCtrImp ctrl(pickServices(), connectivity.get(), boxes.get(), nullptr, {});
        startPicker(&ctrl);
        for (int i = 0; i < 3; ++i) {
            ctrl.scanText(QStringLiteral("893"));
            // Waits for both the request and the new quantity before the next scan, so each scan
            // meets the line its predecessor left. The same code must be asked of the server each
            // time.
            QTRY_COMPARE(app->server.requestsTo("GET", OrderApiUrl::findByBarcode + "/893").size(), i + 1);
            QTRY_COMPARE(ctrl.scanQuantity(), double(i + 1));
        }
        QCOMPARE(ctrl.scannedLines.size(), 1);
        QCOMPARE(ctrl.scannedLines.first().quantity, 3.0);
        // Three pieces at 29000 make 87000. The count stays 1 because it counts lines, and
        // repeated scans of one product share a line.
        QCOMPARE(ctrl.scannedLines.first().amount, 87000.0);
        QCOMPARE(ctrl.scannedTotal(), 87000.0);
        QCOMPARE(ctrl.scannedCount(), 1);
    }

    void scanOfACartProductAddsOne() {
        // The cart line leaves productId unset, while the stored product has 101. The scan still
        // has to find it, so the match rests on productProductUnitId.
        OrderProductMB cartLine;
        cartLine.productProductUnitId = 101;
        cartLine.productName = QStringLiteral("Cà phê");
        cartLine.salePrice = 29000;
        cartLine.quantity = 2;
        cartLine.isSelected = true;
        QVERIFY(OfflineRepository(boxes.get())
                    .putProducts({pickOffProduct(101, "Cà phê", "893", 29000)})
                    .isSuccess());
        goOffline();
        CreateOrderWithBarcodeCtrImp ctrl(pickServices(), connectivity.get(), boxes.get(), nullptr,
                                          {cartLine});
        startPicker(&ctrl);
        QCOMPARE(ctrl.scannedCount(), 1);
        ctrl.scanText(QStringLiteral("893"));
        // No waiting is needed: offline, the lookup has finished when scanText returns. The scan
        // adds one to the cart's 2, and 3 times 29000 gives 87000.
        QCOMPARE(ctrl.scannedLines.size(), 1);
        QCOMPARE(ctrl.scannedLines.first().quantity, 3.0);
        QCOMPARE(ctrl.scannedTotal(), 87000.0);
    }

    // Offline the code is searched in names and barcodes and the first product found is added,
    // also for an empty code (every product matches it); a special catalogue line ("SP1", stored
    // first here, its name holding "1234") is never one of them, and a code nothing else matches
    // says so.
    void offlineLookUp_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("added"); // 0: nothing
        // Product 101 has barcode 912345, which contains 1234, and is stored before 102, whose
        // barcode is exactly 1234. The first match wins over the exact one.
        QTest::newRow("the first product containing the code") << "1234" << qint64(101);
        QTest::newRow("part of a barcode") << "4567" << qint64(103);
        QTest::newRow("done on an empty field: the box's first product") << "" << qint64(101);
        QTest::newRow("unknown") << "999" << qint64(0);
        QTest::newRow("only a special line holds the code") << "Voucher" << qint64(0);
    }
    void offlineLookUp() {
        QFETCH(QString, code);
        QFETCH(qint64, added);
        // Stored ahead of the others with 1234 in its name, so without being left out it would win
        // the first row and the empty code, and it would be found for "Voucher".
        ProductOffline special = pickOffProduct(100, "Voucher 1234", "");
        special.productCode = QStringLiteral("SP1");
        special.isDefault = true;
        QVERIFY(OfflineRepository(boxes.get())
                    .putProducts({special, pickOffProduct(101, "A", "912345"),
                                  pickOffProduct(102, "B", "1234"), pickOffProduct(103, "C", "45678")})
                    .isSuccess());
        goOffline();
        // The shop's own table: its text names the code in a placeholder.
        QTranslator shopTexts;
        QVERIFY(shopTexts.load(QLocale(QLocale::Vietnamese, QLocale::Vietnam), QStringLiteral("tallyra"),
                               QStringLiteral("_"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&shopTexts);
        // Runs on each way out of the test, including a failed QVERIFY, so the texts do not stay
        // installed for later tests. Being declared after the translator, it also runs before the
        // translator is destroyed.
        const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&shopTexts); });
        CreateOrderWithBarcodeCtrImp ctrl(pickServices(), connectivity.get(), boxes.get(), nullptr, {});
        startPicker(&ctrl);
        ctrl.scanText(code);
        if (added == 0) {
            QVERIFY(ctrl.scannedLines.isEmpty());
            // The code itself stands at the end of the expected text, so a placeholder left
            // unfilled would fail here.
            QCOMPARE(app->feedback.callsOf("snackBar").last().text,
                     QStringLiteral("Không tìm thấy sản phẩm có mã vạch ") + code);
        } else {
            QCOMPARE(ctrl.scannedLines.size(), 1);
            QCOMPARE(ctrl.scannedLines.first().productProductUnitId, added);
        }
    }

    void unknownCodeOnlineShowsTheServersText() {
        // As with the customers, the refusal is an HTTP 200 answer whose body says no. The sheet
        // must show the text from that body and add no line.
        app->server.on("GET", OrderApiUrl::findByBarcode + "/000",
                       FakeReply::json(200, test::refusedSaying(QString(), "Không tìm thấy")));
        CreateOrderWithBarcodeCtrImp ctrl(pickServices(), connectivity.get(), boxes.get(), nullptr, {});
        startPicker(&ctrl);
        ctrl.scanText(QStringLiteral("000"));
        QTRY_VERIFY(!app->feedback.callsOf("snackBar").isEmpty());
        QCOMPARE(app->feedback.callsOf("snackBar").last().text, QStringLiteral("Không tìm thấy"));
        QVERIFY(ctrl.scannedLines.isEmpty());
    }

    // Off the desktop the camera opens at once; empty and cancelled scans add nothing and send
    // nothing; on a desktop (no camera) nothing opens.
    void cameraScans_data() {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("lookUps");
        // The desktop row has a code ready that nobody may take: its scanner is not handed to the
        // sheet, so the scan count must stay 0.
        QTest::newRow("desktop") << false << QStringList{"893"} << 0;
        QTest::newRow("camera at once") << true << QStringList{"893"} << 1;
        QTest::newRow("cancelled") << true << QStringList{"-1"} << 0;
        QTest::newRow("empty") << true << QStringList{"  "} << 0;
    }
    void cameraScans() {
        QFETCH(bool, camera);
        QFETCH(QStringList, answers);
        QFETCH(int, lookUps);
        app->server.on("GET", OrderApiUrl::findByBarcode + "/893",
                       FakeReply::json(200, test::accepted(pickProduct(101, "Cà phê", 29000))));
        PickScanner scanner;
        scanner.answers = answers;
        // A null scanner is how the sheet is told that there is no camera, and usesCamera()
        // reports exactly that.
        CreateOrderWithBarcodeCtrImp ctrl(pickServices(), connectivity.get(), boxes.get(),
                                          camera ? &scanner : nullptr, {});
        startPicker(&ctrl);
        QCOMPARE(ctrl.usesCamera(), camera);
        QTRY_COMPARE(scanner.scans, camera ? 1 : 0);
        // One expected number serves twice, since a lookup that succeeds adds one line: 1 for the
        // found code and 0 for the other rows.
        QTRY_COMPARE(ctrl.scannedLines.size(), lookUps);
        // For the rows that expect 0 the comparison above passes at once. The pause lets a stray
        // request turn up before the requests are counted.
        QTest::qWait(50);
        QCOMPARE(app->server.requestsTo("GET", OrderApiUrl::findByBarcode + "/893").size(), lookUps);
        QVERIFY(app->feedback.callsOf("snackBar").isEmpty());
    }

    void countBadge_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("badge");
        QTest::newRow("99") << 99 << "99";
        QTest::newRow("100") << 100 << "99+";
    }
    void countBadge() {
        QFETCH(int, lines);
        QFETCH(QString, badge);
        QList<OrderProductMB> cart;
        // Each line gets an id of its own so that no two count as the same product and the badge
        // really has 99 or 100 lines to count.
        for (int i = 0; i < lines; ++i) {
            OrderProductMB l;
            l.productProductUnitId = i + 1;
            l.quantity = 1;
            l.isSelected = true;
            cart.append(l);
        }
        CreateOrderWithBarcodeCtrImp ctrl(pickServices(), connectivity.get(), boxes.get(), nullptr, cart);
        startPicker(&ctrl);
        QCOMPARE(ctrl.scannedCount(), lines);
        QCOMPARE(ctrl.countBadge(), badge);
    }

    // A cart line set to 0 on the sheet leaves the sheet and, once back, the cart; a new scan
    // comes back as a cart line.
    void zeroRemovesTheLineAndTheCartLine() {
        app->server.on("GET", OrderApiUrl::getProducts, FakeReply::json(200, pickList({})));
        auto pickers = std::make_shared<ScriptedPickers>();
        std::unique_ptr<CreateOrderCtrlImp> owned = pickerPage(pickers);
        CreateOrderCtrlImp& page = *owned;
        OrderProductMB coffee;
        coffee.productProductUnitId = 101;
        coffee.productId = 101;
        coffee.productName = QStringLiteral("Cà phê");
        coffee.salePrice = 29000;
        // Copied from the coffee, so the tea also costs 29000. Its own ids and name are set
        // afterwards, since equal ids would make the two one product.
        OrderProductMB tea = coffee;
        tea.productProductUnitId = 102;
        tea.productId = 102;
        tea.productName = QStringLiteral("Trà");
        page.productHandlingCtrl->updateListSelected({coffee, tea});
        page.tapProduct(1, QStringLiteral("0")); // the add tile is row 0 online
        page.tapProduct(2, QStringLiteral("0"));
        QCOMPARE(page.calc.listProductOrder.size(), 2);

        CreateOrderWithBarcodeCtrImp sheet(pickServices(), connectivity.get(), boxes.get(), nullptr,
                                           page.filteredListProduct());
        startPicker(&sheet);
        QCOMPARE(sheet.scannedCount(), 2);
        sheet.setQuantityBarcode(QStringLiteral("0"), 0);
        QCOMPARE(sheet.scannedCount(), 1);
        QCOMPARE(sheet.scannedModel()->rowCount(), 1);
        // The same index now means the tea, because the coffee left the sheet's list when its
        // quantity was set to 0.
        sheet.setQuantityBarcode(QStringLiteral("4"), 0);
        QList<OrderProductMB> lines;
        QVERIFY(sheetContinuesWith(sheet, lines));
        // The answer still has two lines although the sheet shows one. The page needs to hear of
        // the removed line, or it could not tell that the coffee must leave the cart.
        QCOMPARE(lines.size(), 2);

        pickers->barcodeLines = lines;
        page.createOrderWithBarcode();
        QTRY_COMPARE(page.calc.listProductOrder.size(), 1);
        QCOMPARE(pickers->handedCart.size(), 2);
        const OrderProductMB& left = page.calc.listProductOrder.first();
        QCOMPARE(left.productProductUnitId, qint64(102));
        QCOMPARE(left.quantity, 4.0);
        // Four pieces of tea at 29000 make 116000, so the page works out the line's total anew for
        // the quantity that came back.
        QCOMPARE(left.totalAmount, 4 * 29000.0);
        QVERIFY(!page.isSelectProduct());
        // The grid's coffee is no longer chosen.
        const qsizetype row = page.gridIndexOf(101);
        QVERIFY(row >= 0);
        // The grid keeps a copy of the product beside the cart. The row stays, but its selected
        // mark has to go, or the grid would show a product the cart no longer holds.
        QVERIFY(!page.calc.listProduct.at(row).isSelected);
    }

    // A cart line that comes back from the sheet with a new quantity, typed or scanned again,
    // keeps what the sheet never carried or the found product replaced: its percent discount
    // stays a percent of the new amount, and a line the kitchen already has stays locked.
    void barcodeSheetKeepsTheCartLinesOwnFields_data() {
        QTest::addColumn<bool>("scanned");
        QTest::newRow("quantity typed") << false;
        QTest::newRow("scanned again") << true;
    }
    void barcodeSheetKeepsTheCartLinesOwnFields() {
        QFETCH(bool, scanned);
        QJsonObject found = pickProduct(101, "Cà phê", 20000);
        found.insert("barcode", "893");
        app->server.on("GET", OrderApiUrl::findByBarcode + "/893",
                       FakeReply::json(200, test::accepted(found)));
        auto pickers = std::make_shared<ScriptedPickers>();
        std::unique_ptr<CreateOrderCtrlImp> owned = pageWithCoffee(pickers);
        CreateOrderCtrlImp& page = *owned;
        QCOMPARE(page.calc.listProductOrder.size(), 1);
        // The product lives both in the cart and in the grid, so both copies get the discount and
        // the kitchen mark. Setting one alone would leave the page with two versions of the line.
        for (OrderProductMB* line :
             {&page.calc.listProductOrder.first(), &page.calc.listProduct[page.gridIndexOf(101)]}) {
            line->discountPercent = 10;
            line->isKitchenFlow = true;
        }
        // Passes a copy, so that the call does not work from a reference into the very list it
        // updates. Ten percent of 20000 gives the 2000 checked next.
        page.productHandlingCtrl->updateAmountProduct(OrderProductMB(page.calc.listProductOrder.first()));
        QCOMPARE(page.calc.listProductOrder.first().discountAmount, 2000.0);

        CreateOrderWithBarcodeCtrImp sheet(pickServices(), connectivity.get(), boxes.get(), nullptr,
                                           page.filteredListProduct());
        startPicker(&sheet);
        if (scanned) {
            sheet.scanText(QStringLiteral("893"));
            // The cart's one piece plus the scan makes two. Waiting for the sum ensures that the
            // found product has taken the line's place before the sheet is closed.
            QTRY_COMPARE(sheet.scanQuantity(), 2.0);
            // On the sheet the found product stands in the line's place.
            QVERIFY(!sheet.scannedLines.first().isKitchenFlow);
        } else {
            sheet.setQuantityBarcode(QStringLiteral("3"), 0);
        }
        const double quantity = scanned ? 2 : 3;
        QList<OrderProductMB> lines;
        QVERIFY(sheetContinuesWith(sheet, lines));
        pickers->barcodeLines = lines;
        page.createOrderWithBarcode();
        QTRY_COMPARE(page.calc.listProductOrder.first().quantity, quantity);
        QCOMPARE(page.calc.listProductOrder.size(), 1);
        const OrderProductMB& line = page.calc.listProductOrder.first();
        QCOMPARE(line.discountPercent, std::optional<int>(10));
        // The discount follows the new amount: 4000 for two pieces scanned and 6000 for three
        // typed. A value kept from the old line would still be 2000.
        QCOMPARE(line.discountAmount, quantity * 2000);
        QVERIFY(line.isKitchenFlow);
    }

    // The barcode sheet gets the cart without its gift lines: a gift would show there at its full
    // price and its stand-in id would go back into the grid. After "continue" the gift line is as
    // it was.
    void barcodeSheetLeavesTheGiftLinesOut() {
        auto pickers = std::make_shared<ScriptedPickers>();
        std::unique_ptr<CreateOrderCtrlImp> owned = pageWithCoffee(pickers);
        CreateOrderCtrlImp& page = *owned;
        OrderProductMB gift;
        gift.productProductUnitId = -5;
        gift.idOld = 103;
        gift.productId = 103;
        gift.productName = QStringLiteral("Bạc xỉu");
        gift.quantity = 1;
        gift.amount = 25000;
        gift.feature = 2;
        gift.isPromotion = true;
        // The gift of a chosen products-given programme (type 102) whose tier the order reaches.
        Conditions tier;
        tier.type = 102;
        tier.idVoucher = 40;
        tier.discountPercent = 100;
        gift.conditions = tier;
        Voucher programme;
        programme.id = 40;
        programme.type = 102;
        programme.conditions = {tier};
        // The programme has to be among the order's vouchers, with a tier equal to the gift's
        // conditions, so that the gift still has its reason when the figures are worked out again.
        page.calc.listVoucher = {programme};
        page.calc.listProductOrder.append(gift);
        // The filtered list still holds the gift, so leaving it out is the work of
        // createOrderWithBarcode. The handed cart of one line below shows that it does.
        QCOMPARE(page.filteredListProduct().size(), 2);

        // Plays a sheet that was given only the coffee and raised it to two. The gift is absent
        // from the answer, and the page must not take that as a removal.
        QList<OrderProductMB> back = page.filteredListProduct().mid(0, 1);
        back.first().quantity = 2;
        pickers->barcodeLines = back;
        page.createOrderWithBarcode();
        QTRY_COMPARE(page.calc.listProductOrder.first().quantity, 2.0);
        QCOMPARE(pickers->handedCart.size(), 1);
        QCOMPARE(pickers->handedCart.first().productProductUnitId, qint64(101));
        QCOMPARE(page.calc.listProductOrder.size(), 2);
        const OrderProductMB& kept = page.calc.listProductOrder.last();
        QCOMPARE(kept.productProductUnitId, qint64(-5));
        QVERIFY(kept.isPromotion);
        QCOMPARE(kept.quantity, 1.0);
        QCOMPARE(kept.amount, 25000.0);
        QCOMPARE(page.gridIndexOf(-5), qsizetype(-1));
    }

    // The table line: a table picked on the tables page becomes the order's; from the tables page
    // the order goes back to it whole, as the pending order of the next table tapped.
    void tableLine_data() {
        QTest::addColumn<bool>("fromTablePage");
        QTest::addColumn<bool>("picked");
        QTest::newRow("picked") << false << true;
        QTest::newRow("picker left without a table") << false << false;
        // No table is picked in this row because the picker plays no part: the page closes and
        // hands its order back.
        QTest::newRow("back to the tables page") << true << false;
    }
    void tableLine() {
        QFETCH(bool, fromTablePage);
        QFETCH(bool, picked);
        app->server.on("GET", OrderApiUrl::getProducts, FakeReply::json(200, pickList({})));
        auto pickers = std::make_shared<ScriptedPickers>();
        if (picked) {
            ArgumentModel chosen;
            TableToOrderModel table;
            table.areaUnitId = 12;
            table.areaUnitName = QStringLiteral("Bàn 2");
            table.areaName = QStringLiteral("Tầng 1");
            chosen.table = table;
            chosen.fromTablePage = false;
            pickers->table = chosen;
        }
        std::optional<ArgumentModel> opened;
        if (fromTablePage) {
            ArgumentModel a;
            TableToOrderModel table;
            table.areaUnitId = 11;
            a.table = table;
            a.fromTablePage = true;
            opened = a;
        }
        std::unique_ptr<CreateOrderCtrlImp> owned = pickerPage(pickers, opened);
        CreateOrderCtrlImp& page = *owned;
        // Loads the table into the order, which the constructor alone is not relied on to do here.
        // It comes before the product is tapped, so the tap lands in the order for that table.
        if (opened)
            page.orderHandlingCtrl->getDataArgument(*opened);
        OrderProductMB coffee;
        coffee.productProductUnitId = 101;
        coffee.productId = 101;
        coffee.productName = QStringLiteral("Cà phê");
        coffee.salePrice = 29000;
        page.productHandlingCtrl->updateListSelected({coffee});
        page.tapProduct(1, QStringLiteral("0"));
        page.selectDeliveryType(1);
        // Set to true beforehand so that the result can be read from it: a picked table turns it
        // off, while leaving the picker leaves it on.
        page.setIsSelectProduct(true);
        QVariantList closed;
        connect(&page, &CreateOrderCtrl::pageClosed, this, [&](const QVariant& r) { closed.append(r); });
        page.gotoTablePage();
        QTRY_VERIFY(page.busy().isEmpty());
        if (fromTablePage) {
            QCOMPARE(closed.size(), 1);
            // The page's answer is the whole order as JSON, read back here the way a receiver
            // would. Its single coffee gives the total of 29000.
            const OrderModelMB pending = OrderModelMB::fromJson(closed.first().toJsonObject());
            QCOMPARE(pending.lines().size(), 1);
            QCOMPARE(pending.lines().first().productProductUnitId, qint64(101));
            QCOMPARE(pending.totalAmount, 29000.0);
            QVERIFY(pending.billDate.has_value());
            return;
        }
        // Opened on its own, the page stays open with or without a table. A table that was picked
        // must reach both the page and the order in the figures.
        QVERIFY(closed.isEmpty());
        QCOMPARE(page.table.areaUnitId, picked ? std::optional<qint64>(12) : std::nullopt);
        QCOMPARE(page.calc.orderModel.areaUnitId, picked ? std::optional<qint64>(12) : std::nullopt);
        QCOMPARE(page.deliveryType(), picked ? 1 : 1);
        QCOMPARE(page.isSelectProduct(), !picked);
        QVERIFY(!page.backAfterSave);
        QCOMPARE(page.tableValue().value("areaUnitName").toString(),
                 picked ? QStringLiteral("Bàn 2") : QString());
    }

    // A shop that does not sell over its stock: five pieces of a product with three in stock
    // scanned on the barcode sheet leave three in the cart, with the over-stock message of a tap.
    void quantityMeetsTheStock() {
        // The three placeholders are filled from the product, so the message expected at the end
        // reads "Bánh", "3" and "cái" in their places.
        const test::MapTranslator texts(
            {{QStringLiteral("order_overStockMessage"),
              QStringLiteral("Sản phẩm @name xuất quá số lượng tồn (@stock @unit)")}});
        QJsonObject cake = pickProduct(105, "Bánh", 15000);
        cake.insert("unit", "cái");
        cake.insert("inventoryTracking", true);
        cake.insert("inventoryCount", 3);
        app->server.on("GET", OrderApiUrl::findByBarcode + "/555",
                       FakeReply::json(200, test::accepted(cake)));
        app->server.on("GET", OrderApiUrl::getProducts, FakeReply::json(200, pickList({})));
        auto pickers = std::make_shared<ScriptedPickers>();
        std::unique_ptr<CreateOrderCtrlImp> owned = pickerPage(pickers);
        CreateOrderCtrlImp& page = *owned;
        page.calc.company.overStock = 0;

        CreateOrderWithBarcodeCtrImp sheet(pickServices(), connectivity.get(), boxes.get(), nullptr, {});
        startPicker(&sheet);
        // Each scan waits for its own piece, so the sheet really reaches five. The stock limit is
        // applied by the page when the lines come back, not by the sheet.
        for (int i = 0; i < 5; ++i) {
            sheet.scanText(QStringLiteral("555"));
            QTRY_COMPARE(sheet.scanQuantity(), double(i + 1));
        }
        // The sheet itself counts pieces and says nothing.
        QVERIFY(app->feedback.callsOf("snackBar").isEmpty());
        QList<OrderProductMB> lines;
        QVERIFY(sheetContinuesWith(sheet, lines));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().quantity, 5.0);
        pickers->barcodeLines = lines;
        page.createOrderWithBarcode();
        QTRY_COMPARE(page.calc.listProductOrder.size(), 1);
        const OrderProductMB& line = page.calc.listProductOrder.first();
        QCOMPARE(line.productProductUnitId, qint64(105));
        QCOMPARE(line.quantity, 3.0);
        // Three pieces at 15000 make 45000, so the amount must follow the lowered quantity and not
        // the five that were scanned. The grid's copy has to show three as well.
        QCOMPARE(line.amount, 45000.0);
        QCOMPARE(page.calc.listProduct.at(page.gridIndexOf(105)).quantity, 3.0);
        const auto said = app->feedback.callsOf("snackBar");
        // One message for the line, even though two pieces were cut.
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().text, QStringLiteral("Sản phẩm Bánh xuất quá số lượng tồn (3 cái)"));
    }

    // A scanned product with no stock left does not come into the cart; a cart line scanned past
    // the stock stays at the stock.
    void scannedLinesBeyondAnEmptyStockStayOut() {
        auto pickers = std::make_shared<ScriptedPickers>();
        std::unique_ptr<CreateOrderCtrlImp> owned = pageWithCoffee(pickers);
        CreateOrderCtrlImp& page = *owned;
        page.calc.company.overStock = 0;
        QList<OrderProductMB> back = page.filteredListProduct();
        QCOMPARE(back.size(), 1);
        // The coffee comes back with four pieces against a stock of two, so it is cut to two. It
        // was in the cart already and therefore stays.
        back.first().quantity = 4;
        back.first().inventoryTracking = true;
        back.first().inventoryCount = 2;
        // Copied after the stock fields were set, so the second product is tracked too. With its
        // stock of 0 nothing of it may be added, either to the cart or to the grid.
        OrderProductMB gone = back.first();
        gone.productProductUnitId = 106;
        gone.productId = 106;
        gone.productName = QStringLiteral("Trà");
        gone.quantity = 1;
        gone.inventoryCount = 0;
        back.append(gone);
        pickers->barcodeLines = back;
        page.createOrderWithBarcode();
        QTRY_COMPARE(page.calc.listProductOrder.first().quantity, 2.0);
        QCOMPARE(page.calc.listProductOrder.size(), 1);
        QCOMPARE(page.gridIndexOf(106), qsizetype(-1));
        // One message for each of the two lines that met the stock: the one cut down and the one
        // kept out.
        QCOMPARE(app->feedback.callsOf("snackBar").size(), 2);
    }

    // A saved table bill's tracked line (1 Kg) in a shop that does not sell over its stock, the
    // server's stock (what is left after this very bill) below it: the sheet's "continue" leaves
    // the line as the bill holds it; only what the sheet added meets the stock, which the bill's
    // own kilo never counts against.
    void barcodeSheetLeavesTheBillsOwnQuantity_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("typed"); // empty: nothing typed on the sheet
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("messages");
        QTest::newRow("untouched, half a kilo left") << 0.5 << QString() << 1.0 << 0;
        QTest::newRow("untouched, none left") << 0.0 << QString() << 1.0 << 0;
        QTest::newRow("lowered") << 0.5 << QStringLiteral("0.5") << 0.5 << 0;
        // A first further piece over a stock below one piece takes that stock without a word, as a
        // tap does.
        QTest::newRow("one more, half a kilo left") << 0.5 << QStringLiteral("2") << 1.5 << 0;
        // The line may hold the bill's own kilo plus what is in stock. Typing 3 asks for 2 more
        // with 0.5 left, so it ends at 1 + 0.5 = 1.5 with a message.
        QTest::newRow("two more, half a kilo left") << 0.5 << QStringLiteral("3") << 1.5 << 1;
        QTest::newRow("one more, none left") << 0.0 << QStringLiteral("2") << 1.0 << 1;
        QTest::newRow("half a kilo more, half a kilo left") << 0.5 << QStringLiteral("1.5") << 1.5 << 0;
    }
    void barcodeSheetLeavesTheBillsOwnQuantity() {
        QFETCH(double, stock);
        QFETCH(QString, typed);
        QFETCH(double, quantity);
        QFETCH(int, messages);
        app->server.on("GET", OrderApiUrl::getProducts, FakeReply::json(200, pickList({})));
        auto pickers = std::make_shared<ScriptedPickers>();
        std::unique_ptr<CreateOrderCtrlImp> owned = pickerPage(pickers);
        CreateOrderCtrlImp& page = *owned;
        // The selling rule and the rounding are set before the bill is loaded, so the line already
        // follows them when it enters the cart.
        page.calc.company.overStock = 0;
        page.calc.company.roundScaleQuantity = 3;
        page.orderHandlingCtrl->getDataArgument(savedKiloBill(stock));
        QVERIFY(page.isUpdate());
        QCOMPARE(page.calc.listProductOrder.size(), 1);
        // Forgets whatever was said while the bill was loading, so the count at the end covers
        // only the sheet and its return.
        app->feedback.clear();

        // The last argument repeats the page's three decimals for quantities, so a typed 0.5 or
        // 1.5 keeps its fraction on the sheet as well.
        CreateOrderWithBarcodeCtrImp sheet(pickServices(), connectivity.get(), boxes.get(), nullptr,
                                           page.filteredListProduct(), 3);
        startPicker(&sheet);
        if (!typed.isEmpty())
            sheet.setQuantityBarcode(typed, 0);
        QList<OrderProductMB> lines;
        QVERIFY(sheetContinuesWith(sheet, lines));
        pickers->barcodeLines = lines;
        page.createOrderWithBarcode();
        // In several rows the quantity ends where it began, so it cannot show that the page is
        // done. The end of the running actions can.
        QTRY_COMPARE(page.runningActions(), 0);
        QCOMPARE(page.calc.listProductOrder.size(), 1);
        const OrderProductMB& line = page.calc.listProductOrder.first();
        QCOMPARE(line.productProductUnitId, qint64(4110));
        QCOMPARE(line.quantity, quantity);
        QCOMPARE(line.amount, quantity * 180000);
        QCOMPARE(int(app->feedback.callsOf("snackBar").size()), messages);
    }

    // The same saved kilo in the cart: a quantity typed or stepped into its box meets the stock
    // only for what goes beyond the bill's own kilo, and a step up never leaves less than the kilo.
    void cartQuantityLeavesTheBillsOwnQuantity_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("messages");
        QTest::newRow("lowered") << 0.5 << QStringLiteral("0.5") << 0.5 << 0;
        QTest::newRow("half a kilo more, half a kilo left") << 0.5 << QStringLiteral("1.5") << 1.5 << 0;
        // The plus: a first further piece over a stock below one piece takes that stock without a
        // word, as a tap does.
        QTest::newRow("one more, half a kilo left") << 0.5 << QStringLiteral("2") << 1.5 << 0;
        QTest::newRow("two more, half a kilo left") << 0.5 << QStringLiteral("3") << 1.5 << 1;
        QTest::newRow("one more, none left") << 0.0 << QStringLiteral("2") << 1.0 << 1;
        // A stock of -0.5 must not be taken off the bill's own kilo: the step up is refused with a
        // message and the line stays at 1, not at 0.5.
        QTest::newRow("one more, the stock below nothing") << -0.5 << QStringLiteral("2") << 1.0 << 1;
    }
    void cartQuantityLeavesTheBillsOwnQuantity() {
        QFETCH(double, stock);
        QFETCH(QString, typed);
        QFETCH(double, quantity);
        QFETCH(int, messages);
        app->server.on("GET", OrderApiUrl::getProducts, FakeReply::json(200, pickList({})));
        // No pickers are given, because the quantity is changed directly in the cart's box.
        std::unique_ptr<CreateOrderCtrlImp> owned = pickerPage(nullptr);
        CreateOrderCtrlImp& page = *owned;
        page.calc.company.overStock = 0;
        page.calc.company.roundScaleQuantity = 3;
        page.orderHandlingCtrl->getDataArgument(savedKiloBill(stock));
        QVERIFY(page.isUpdate());
        QCOMPARE(page.cartModel()->rows().size(), 1);
        app->feedback.clear();

        // Row 0 is the saved line, the only one in the cart. Typed values are handed over as text,
        // as the box would do.
        page.setCartQuantity(0, typed);
        QTRY_COMPARE(page.runningActions(), 0);
        QCOMPARE(page.calc.listProductOrder.size(), 1);
        const OrderProductMB& line = page.calc.listProductOrder.first();
        QCOMPARE(line.quantity, quantity);
        QCOMPARE(line.amount, quantity * 180000);
        // The cart shown to the user is a model of its own beside the order's lines, so it must
        // carry the limited quantity and not the typed one.
        QCOMPARE(page.cartModel()->at(0).quantity, quantity);
        QCOMPARE(int(app->feedback.callsOf("snackBar").size()), messages);
    }

    // A quantity typed on the sheet for a cart line, then the sheet put away without an answer:
    // the cart line keeps its quantity and its amounts.
    void aPutAwaySheetKeepsTheQuantitiesTypedForTheCart() {
        auto pickers = std::make_shared<ScriptedPickers>();
        std::unique_ptr<CreateOrderCtrlImp> owned = pageWithCoffee(pickers);
        CreateOrderCtrlImp& page = *owned;
        // A copy taken before the sheet is built, not a reference, so that the comparison at the
        // end would notice a change to any compared field of the cart line.
        const OrderProductMB before = page.calc.listProductOrder.first();
        CreateOrderWithBarcodeCtrImp sheet(pickServices(), connectivity.get(), boxes.get(), nullptr,
                                           page.filteredListProduct());
        startPicker(&sheet);
        sheet.setQuantityBarcode(QStringLiteral("5"), 0);
        QCOMPARE(sheet.scannedLines.first().quantity, 5.0);
        // No answer stands for the put away sheet. The 5 typed above lives only in the sheet's own
        // lines and must be lost with them.
        pickers->barcodeLines.reset();
        page.createOrderWithBarcode();
        QTRY_COMPARE(page.runningActions(), 0);
        QCOMPARE(page.calc.listProductOrder.size(), 1);
        QCOMPARE(page.calc.listProductOrder.first(), before);
        QCOMPARE(page.calc.listProductOrder.first().quantity, 1.0);
    }

    void dismissedBarcodeSheetChangesNothing() {
        auto pickers = std::make_shared<ScriptedPickers>();
        std::unique_ptr<CreateOrderCtrlImp> owned = pickerPage(pickers);
        CreateOrderCtrlImp& page = *owned;
        page.createOrderWithBarcode();
        // Nothing is expected to change, so a short wait takes the place of a condition to poll.
        QTest::qWait(20);
        QVERIFY(page.calc.listProductOrder.isEmpty());
        // A dismissed sheet leaves the page in product selection. After a sheet that answered, as
        // in zeroRemovesTheLineAndTheCartLine, this is false.
        QVERIFY(page.isSelectProduct());
    }
};

// These tests drive controllers without a window, so a core application is enough and no display
// is needed.
QTEST_GUILESS_MAIN(TestOrderPickers)
#include "tst_order_pickers.moc"
