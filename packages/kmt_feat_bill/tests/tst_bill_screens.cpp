// The bill screens' decisions and the bill detail's actions: the labels and row buttons of the
// list, the detail's display figures, its action bar and menu, and complete, pay off, cancel,
// reprint and edit against a server on loopback.

#include "bill_test_support.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/orderview/component/status_order_component.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl_imp.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl_imp.h"
#include "kmt_feat_bill/order/orderview/filter/filter_bill_ctrl.h"
#include "kmt_feat_bill/order/utils/unanswered_bill_action.h"
#include "kmt_shared_dep/config/app_config.h"
#include "losing_bill_shop.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_entry.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;

namespace {

using Tone = StatusOrderComponent::Tone;
using Shop = test_data::LosingBillShop;

// The bill id is appended as plain decimal text, so bill 302 is read at this prefix followed by
// 302. Both serve() and the tests that replace a reply build the route from here, which makes the
// later reply land on the same route as the earlier one.
const QString kDetailPath = QStringLiteral("/api/client/page/bill/by-id/");

// One product line as the bill's JSON carries it. Quantity stays 1, so unit price, amount and
// display amount can share one number. The tests pass feature 0 for an ordinary product, 3 for an
// order discount and 4 for a note; only the first kind is expected among the shown lines.
QJsonObject detailLine(const QString& name, int feature, double displayAmount, int vatRate = 0,
                       double displayTotalDiscount = 0, const QString& code = QStringLiteral("P1"),
                       bool isDefault = false) {
    return {{"productProductUnitId", 4101},
            {"productName", name},
            {"productCode", code},
            {"quantity", 1},
            {"unitPrice", displayAmount},
            {"amount", displayAmount},
            {"displayAmount", displayAmount},
            {"displayTotalDiscount", displayTotalDiscount},
            {"vatRate", vatRate},
            {"feature", feature},
            {"isDefault", isDefault}};
}

// A bill with fixed totals of 100000, whatever the products add up to, so a test that needs
// another amount must put it in the payment. The default payment is JSON null, which stands for a
// bill with no payment record. The code follows the id, 306 giving HD306, and the cancel bodies
// are compared against that.
QJsonObject billJson(qint64 id, int status, const QJsonArray& products,
                     const QJsonValue& payment = QJsonValue::Null, int statusInvoice = 0) {
    return {{"id", id},
            {"code", QStringLiteral("HD%1").arg(id)},
            {"status", status},
            {"customerId", 601},
            {"customerName", "Khách lẻ"},
            {"totalAmount", 100000},
            {"amount", 100000},
            {"statusInvoice", statusInvoice},
            {"payment", payment},
            {"products", products}};
}

// The refund is the change already handed back at payment time, so the money the shop kept is
// amount minus refund: 120000 with a refund of 20000 leaves 100000.
QJsonObject paymentJson(double amount, double debt, double refund = 0) {
    return {{"paymentMethod", "Tiền mặt"}, {"amount", amount}, {"debt", debt}, {"refund", refund}};
}

// An accepted reply around the data. An empty message leaves the message list empty rather than
// adding a blank entry, and that is how the tests get a reply where the screen has to supply its
// own success text.
test::FakeReply ok(const QJsonValue& data = QJsonValue::Null, const QString& message = {}) {
    QJsonArray messages;
    if (!message.isEmpty())
        messages.append(QJsonObject{{"code", "200"}, {"message", message}});
    return test::FakeReply::json(200, test::accepted(data, messages));
}

// The pages the detail opens, answered as the pages would.
class DetailSheets : public OrderDetailSheets {
public:
    // What the payment page answers. Left empty, it acts as a page the cashier closed without
    // paying, so a test that wants the payment to go through sets it before the action starts.
    std::optional<PaymentMB> payment;
    // What the refund page answers, with the same meaning for empty: the cancel stops there. Tests
    // that cancel a completed bill all the way set at least a payment method.
    std::optional<PaymentMB> refund;
    // An invalid variant by default, as from an edit page closed without a result. A number is
    // taken as the id of the bill the edit produced, as in the edit test, where 310 makes the
    // detail load that bill.
    QVariant editResult;
    // Filled by both openPayment() and openRefund(), so its size counts the two kinds of page
    // together. refundValues grows only for refunds and tells them apart.
    QList<PaymentArgument> payments;
    QList<double> refundValues;
    QList<QPair<OrderModelMB, int>> prints;
    QList<ArgumentModel> edits;
    // Counts leave() calls instead of closing anything, so the controller stays usable after it
    // has asked to leave and the test can still read its state.
    int left = 0;

    // The argument is recorded before the answer is given, so a dismissed page still counts as
    // asked. There is no co_await in the body, so the answer is ready at once and the timing in a
    // test comes from the server replies.
    QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument argument) override {
        payments.append(argument);
        co_return payment;
    }
    // Stores the argument next to the ordinary payments and the cash to give back on its own,
    // which lets a test check both the total taken and the part returned.
    QCoro::Task<std::optional<PaymentMB>> openRefund(PaymentArgument argument, double refundValue) override {
        payments.append(argument);
        refundValues.append(refundValue);
        co_return refund;
    }
    QCoro::Task<> openPrint(OrderModelMB order, int typePrint) override {
        prints.append({order, typePrint});
        co_return;
    }
    QCoro::Task<QVariant> openEditOrder(ArgumentModel argument) override {
        edits.append(argument);
        co_return editResult;
    }
    QCoro::Task<> openCreateOrder() override { co_return; }
    void leave() override { ++left; }
};

class NoListSheets : public OrderViewSheets {
public:
    // The bill ids whose cancel notice was asked for, in order and with repeats kept. Comparing
    // the whole list therefore catches a notice printed twice as well as one for the wrong bill.
    QList<qint64> notices;
    // The list's own payment sheet (its row's "Hoàn thành").
    std::optional<PaymentMB> payment;
    // Counted apart from the detail's payments, so a test can tell which of the two screens asked
    // for money.
    int paymentsAsked = 0;
    QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument) override {
        ++paymentsAsked;
        co_return payment;
    }
    QCoro::Task<> openCancelNotice(qint64 billId) override {
        notices.append(billId);
        co_return;
    }
    QCoro::Task<QVariant> openFilter(OrderRequest) override { co_return QVariant(); }
    QCoro::Task<> openDetail(ArgumentToOrderDetail) override { co_return; }
    QCoro::Task<> openCreateOrder() override { co_return; }
};

// The app fixture, the list controller and, after open(), a detail controller. Member order
// matters: boxes is built from addresses inside app, so app has to come first and outlive it. The
// two sheets are raw pointers only for reading, because ownership passes to a controller:
// listSheets in the constructor, sheets in open().
struct DetailWorld {
    test::AppFixture app;
    OfflineBoxStore boxes{&app.store, &app.appBox, &app.clock};
    AppConfig appConfig;
    OrderViewCtrlImp* list = nullptr;
    DetailSheets* sheets = new DetailSheets;
    NoListSheets* listSheets = new NoListSheets;
    OrderDetailCtrlImp* ctrl = nullptr;
    bool tablet = false;

    // `kitchen`: the display configuration turns the kitchen flow on.
    explicit DetailWorld(bool tablet = false, bool kitchen = false) : tablet(tablet) {
        // Two places are filled: the company's raw configuration text, which only has to be
        // non-empty here, and the parsed list, which holds the active KITCHEN entry. The text is
        // not valid JSON, so the entry has to come from the list.
        if (kitchen) {
            DisplayConfigModel entry;
            entry.code = QStringLiteral("KITCHEN");
            entry.active = true;
            app.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
            app.appInfor.listDisplayConfig = {entry};
        }
        // The boxes are opened and waited for before any controller is built on them.
        test::await(boxes.initOfflineBoxes());
        // The stored company id (2001) and the current company's id (2002) differ on purpose of
        // the checks: cancelBody() expects 2001 in the cancel of an open bill and 2002 in that of
        // a completed one. With equal ids a mix-up would go unseen.
        test::await(app.appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        app.appInfor.lastCompany.id = 2002;
        // These replies are registered before the list's onInit() below, so whatever it asks for
        // while starting finds an answer. Tests that want the list's reload to fail or lag replace
        // the first one later.
        app.server.on("GET", "/api/client/page/bill/get-with-paging", ok(QJsonArray{}));
        app.server.on("POST", "/api/client/page/voucher/check-valid", ok(QJsonArray{}));
        app.server.on("GET", "/api/client/page/notification/count-unread", ok(0));
        // The explicit this-> is needed because the local variable has the same name as the method
        // and hides it from the point of its declaration, its own initializer included.
        FeatureServices services = this->services();
        // The list takes ownership of listSheets here. The raw pointer in the world stays valid
        // until the destructor deletes the list.
        list = new OrderViewCtrlImp(services, &boxes, &appConfig, &app.clock,
                                    std::unique_ptr<NoListSheets>(listSheets));
        list->setFeedback(&app.feedback);
        list->onInit();
        // The detail receives the same registry through services(), so the list must be registered
        // before open() builds the detail.
        app.registry.put<OrderViewCtrl>(list);
    }
    // Runs before the members are destroyed, so the controllers close while the server, store and
    // clock they point to still exist. The detail goes first and the list second, the reverse of
    // their creation. The detail is null in tests that never call open(), hence the check, and the
    // casts give both pointers one type for the loop.
    ~DetailWorld() {
        for (BaseController* c : {static_cast<BaseController*>(ctrl), static_cast<BaseController*>(list)})
            if (c) {
                c->onClose();
                delete c;
            }
    }
    // Builds a fresh set each time from pointers into the same fixture, so the list and the detail
    // share one registry, one request object and one box.
    FeatureServices services() {
        FeatureServices s;
        s.request = &app.request;
        s.appInfor = &app.appInfor;
        s.appBox = &app.appBox;
        s.registry = &app.registry;
        s.tablet = tablet;
        return s;
    }
    // Builds the detail as its page would and returns once its first load has settled. The bill
    // has to be served before this call. Call it at most once per world: sheets is handed to a
    // unique_ptr here, and a second call would give the same object two owners.
    void open(qint64 billId, bool offline = false) {
        ArgumentToOrderDetail argument{billId, offline};
        ctrl = new OrderDetailCtrlImp(services(), &boxes, &appConfig, &app.clock, argument,
                                      std::unique_ptr<OrderDetailSheets>(sheets));
        ctrl->setFeedback(&app.feedback);
        ctrl->onInit();
        idle();
    }
    // Spins the event loop until neither controller has an action running, or for ten seconds. It
    // dereferences ctrl, so it needs open() first; tests that use the list alone wait by
    // themselves. On a timeout the macro records the failure and returns from this function only,
    // so the calling test carries on to its next line.
    void idle() const {
        QTRY_VERIFY_WITH_TIMEOUT(ctrl->runningActions() == 0 && list->runningActions() == 0, 10000);
    }
    // Answers reads of this bill, the id being taken from the JSON itself. Serving the same id
    // again changes what later reads see, which is how tests show the bill as it stands after a
    // cancel.
    void serve(const QJsonObject& bill) {
        app.server.on("GET", kDetailPath + QString::number(bill.value("id").toInteger()), ok(bill));
    }
};

// A cash payment as the payment page would hand it back. The amount is what the cashier enters and
// need not match the bill, so a part payment of a debt is just a smaller number.
PaymentMB cash(double amount, double debt = 0) {
    PaymentMB p;
    p.paymentMethod = QStringLiteral("Tiền mặt");
    p.amount = amount;
    p.debt = debt;
    return p;
}

// The world's server as a shop that loses the answer to its next write, with `bill` in it.
std::shared_ptr<Shop> losingShop(DetailWorld& world, Shop::Loss loss, bool acts, const QJsonObject& bill) {
    // Shared because the server's handlers keep using the shop after this function returns, while
    // the test goes on reading its bills and switching readFails through the same object.
    auto shop = std::make_shared<Shop>();
    shop->loss = loss;
    shop->actsBeforeLoss = acts;
    shop->bills.insert(bill.value("id").toInteger(), bill);
    Shop::serve(world.app.server, shop);
    // A receive limit of 500 ms lets the time-out rows run out quickly, well inside the ten
    // seconds idle() waits. This has to be set before the action whose answer gets lost.
    world.app.request.setDefaultOptions({.connectTimeoutMs = 3000, .receiveTimeoutMs = 500});
    return shop;
}

// Rows shared by the completion and the pay-off tests. The loss column is how the answer
// disappears, and taken says whether the server had already acted by then. The screen sees the
// same silence in both cases, so only reading the bill back can separate them.
void lostActionRows() {
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<Shop::Loss>("loss");
    QTest::addColumn<bool>("taken");
    QTest::newRow("phone, connection closed, taken") << false << Shop::Loss::Dropped << true;
    QTest::newRow("phone, 502, taken") << false << Shop::Loss::BadGateway << true;
    QTest::newRow("phone, time-out, taken") << false << Shop::Loss::Late << true;
    QTest::newRow("phone, connection closed, not taken") << false << Shop::Loss::Dropped << false;
    QTest::newRow("tablet, connection closed, taken") << true << Shop::Loss::Dropped << true;
    QTest::newRow("tablet, 502, not taken") << true << Shop::Loss::BadGateway << false;
}

// Skips the first from calls, a count the test takes just before the step it checks. Messages of
// the earlier, lost attempt are thereby left out; the result is empty when nothing new was shown.
QList<test::RecordingFeedback::Call> snacksSince(const DetailWorld& world, qsizetype from) {
    return world.app.feedback.callsOf("snackBar").mid(from);
}

} // namespace

// Tests follow one order: build a world, serve the bill, open it, set what the pages will answer,
// start the action, wait, then check. Setting the page answers after open() works because they are
// read only when the page is asked for.
class TestBillScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<DetailWorld> world;

private Q_SLOTS:
    // The translations are installed once for the whole run, since several tests compare the
    // Vietnamese text on screen and not the key.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Qt Test calls this after each test function and each data row, also after a failed one, so
    // controllers and server never carry over into the next row.
    void cleanup() { world.reset(); }

    // ---- labels ----------------------------------------------------------------------------

    void paymentLabel_data() {
        // The rows pin down an order of decisions. Status 0 is unpaid whatever the debt. A
        // cancelled bill is settled by whether money was taken, but in the list only when nothing
        // is owed. What is left goes by debt against total: 0 is paid, 50 of 100 is part-paid, 100
        // of 100 is on credit.
        QTest::addColumn<double>("debt");
        QTest::addColumn<bool>("isAmountZero");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("isDetail");
        QTest::addColumn<QString>("key");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("processing with debt is unpaid")
            << 50.0 << false << 0 << 100.0 << false << "bills_unPaid" << Tone::Orange;
        QTest::newRow("processing without debt is unpaid")
            << 0.0 << false << 0 << 100.0 << false << "bills_unPaid" << Tone::Orange;
        QTest::newRow("no debt is paid")
            << 0.0 << false << 1 << 100.0 << false << "bills_paidBill" << Tone::Green;
        QTest::newRow("50 of 100 is part-paid")
            << 50.0 << false << 1 << 100.0 << false << "bills_notPaidFullBill" << Tone::Partial;
        QTest::newRow("100 of 100 is on credit")
            << 100.0 << false << 1 << 100.0 << false << "bills_debited" << Tone::Red;
        // A negative debt is neither zero nor a part of the total, so it has to end in the credit
        // label and must not slip into the part-paid one.
        QTest::newRow("negative debt is on credit")
            << -10.0 << false << 1 << 100.0 << false << "bills_debited" << Tone::Red;
        QTest::newRow("cancelled in the list, paid, goes by debt")
            << 0.0 << false << 2 << 100.0 << false << "bills_paidBill" << Tone::Green;
        // The list shows "no refund" only when the amount is zero and the debt is zero too. The
        // next row keeps the zero amount but owes 50 of 100, and there the debt decides.
        QTest::newRow("cancelled in the list, never paid: no refund")
            << 0.0 << true << 2 << 100.0 << false << "order_notRefund" << Tone::Orange;
        QTest::newRow("cancelled in the list, owing, goes by debt")
            << 50.0 << true << 2 << 100.0 << false << "bills_notPaidFullBill" << Tone::Partial;
        QTest::newRow("completed in the list without an amount goes by debt")
            << 0.0 << true << 1 << 100.0 << false << "bills_paidBill" << Tone::Green;
        // In the detail a cancelled bill is judged by the amount alone: nothing taken means no
        // refund, anything taken means refunded. Compare the list row with the same debt of 0 and
        // a non-zero amount, which reads as paid.
        QTest::newRow("cancelled detail, nothing paid: no refund")
            << 0.0 << true << 2 << 100.0 << true << "order_notRefund" << Tone::Orange;
        QTest::newRow("cancelled detail, paid: refunded")
            << 0.0 << false << 2 << 100.0 << true << "order_refunded" << Tone::Green;
    }
    void paymentLabel() {
        QFETCH(double, debt);
        QFETCH(bool, isAmountZero);
        QFETCH(int, status);
        QFETCH(double, total);
        QFETCH(bool, isDetail);
        QFETCH(QString, key);
        QFETCH(Tone, tone);
        const auto label = StatusOrderComponent::paymentLabel(debt, isAmountZero, status, total, isDetail);
        QCOMPARE(label.key, key);
        QCOMPARE(label.tone, tone);
    }

    // The part-paid label is yellow, apart from the orange, green and red of the other payment
    // labels and from the blue of a waiting order's sync pill beside it.
    void partPaidLabelIsYellow() {
        StatusOrderComponent component;
        const QColor shown =
            component.buildTitleStatusPayment(50.0, false, 1, 100.0).value("color").value<QColor>();
        // The window is given in degrees of HSV hue, so small changes of shade pass while orange
        // below 40 or green well above 60 do not. A grey fails as well, as Qt reports its hue as
        // -1. The failure message prints the colour that was found.
        QVERIFY2(shown.hsvHue() >= 40 && shown.hsvHue() <= 60, qPrintable(shown.name()));
        QCOMPARE(component.buildTitleStatusPayment(50.0, false, 1, 100.0).value("text").toString(),
                 QStringLiteral("Thanh toán một phần"));
    }

    void syncLabel_data() {
        // The sync state runs 0 synced, 1 waiting, 2 failed, 3 not confirmed. A bill from the
        // server carries -1 and gets no text, and neither does a number outside the known ones, so
        // 7 must not fall through to one of the labels.
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("text");
        QTest::newRow("waiting") << 1 << "Chưa đồng bộ";
        QTest::newRow("synced") << 0 << "Đã đồng bộ";
        QTest::newRow("failed") << 2 << "Đồng bộ lỗi";
        QTest::newRow("not confirmed") << 3 << "Chưa xác nhận";
        QTest::newRow("server bill") << -1 << "";
        QTest::newRow("unknown") << 7 << "";
    }
    void syncLabel() {
        QFETCH(int, active);
        QFETCH(QString, text);
        StatusOrderComponent component;
        QCOMPARE(component.buildActive(active).value("text").toString(), text);
    }

    void rowButtons_data() {
        // An active value of -1 marks a server bill: only status 0 offers buttons, and completing
        // also needs a connection. Any other value marks an offline order, which can be deleted in
        // each state listed, while syncing is offered only for a waiting one (1) with a
        // connection.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QStringList>("buttons");
        const QStringList cancelComplete{"bills_cancel", "bills_complete"};
        QTest::newRow("server processing online") << 0 << -1 << true << cancelComplete;
        QTest::newRow("server processing offline") << 0 << -1 << false << QStringList{"bills_cancel"};
        QTest::newRow("server completed") << 1 << -1 << true << QStringList{};
        QTest::newRow("server cancelled") << 2 << -1 << true << QStringList{};
        QTest::newRow("offline waiting online")
            << 0 << 1 << true << QStringList{"bills_delete", "bills_sync"};
        QTest::newRow("offline waiting offline") << 0 << 1 << false << QStringList{"bills_delete"};
        QTest::newRow("offline synced") << 1 << 0 << true << QStringList{"bills_delete"};
        // Failed and not confirmed orders keep only the delete button even when online, so neither
        // can be sent again from the row.
        QTest::newRow("offline failed") << 0 << 2 << true << QStringList{"bills_delete"};
        QTest::newRow("offline not confirmed") << 0 << 3 << true << QStringList{"bills_delete"};
    }
    void rowButtons() {
        QFETCH(int, status);
        QFETCH(int, active);
        QFETCH(bool, online);
        QFETCH(QStringList, buttons);
        // List comparison takes order into account, so this also fixes the order in which the
        // buttons stand in the row.
        QCOMPARE(StatusOrderComponent::rowButtons(status, active, online), buttons);
    }

    void statusName_data() {
        // States 3 and 4 share one name. Numbers outside 0 to 4 give an empty text, checked on
        // both sides with 7 and -1.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Đang xử lý";
        QTest::newRow("1") << 1 << "Hoàn thành";
        QTest::newRow("2") << 2 << "Hủy";
        QTest::newRow("3") << 3 << "Trả hàng";
        QTest::newRow("4") << 4 << "Trả hàng";
        QTest::newRow("7 has no name") << 7 << "";
        QTest::newRow("-1 has no name") << -1 << "";
    }
    void statusName() {
        QFETCH(int, status);
        QFETCH(QString, name);
        StatusOrderComponent component;
        QCOMPARE(component.statusName(status), name);
    }

    // ---- action bar and menu ---------------------------------------------------------------

    void actionBar_data() {
        // The payment column affects only the menu; the bar itself follows from the status and the
        // offline flag. The two completed rows differ just in the debt, and with it in whether the
        // menu offers to pay.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QJsonValue>("payment");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("more");
        QTest::addColumn<QStringList>("menu");
        const QStringList processing{"bills_editBill", "bills_addNewBill", "bills_pay", "bills_rePrint",
                                     "bills_cancelBill"};
        QTest::newRow("processing without payment") << 0 << false << QJsonValue() << "bills_complete"
                                                    << "" << true << processing;
        QTest::newRow("completed without debt")
            << 1 << false << QJsonValue(paymentJson(100000, 0)) << "bills_addNewBill"
            << "" << true << QStringList{"bills_rePrint", "bills_cancelBill"};
        QTest::newRow("completed with debt")
            << 1 << false << QJsonValue(paymentJson(50000, 50000)) << "bills_addNewBill"
            << "" << true << QStringList{"bills_pay", "bills_rePrint", "bills_cancelBill"};
        QTest::newRow("cancelled") << 2 << false << QJsonValue(paymentJson(100000, 0)) << "bills_addNewBill"
                                   << "" << false << QStringList{};
        // Offline wins over the status: this order is at 0, like the first row, yet its main
        // button adds a new bill and reprinting moves from the menu to a button of its own.
        QTest::newRow("offline order")
            << 0 << true << QJsonValue(paymentJson(100000, 0)) << "bills_addNewBill"
            << "bills_rePrint" << false << QStringList{};
    }
    void actionBar() {
        QFETCH(int, status);
        QFETCH(bool, offline);
        QFETCH(QJsonValue, payment);
        QFETCH(QString, main);
        QFETCH(QString, second);
        QFETCH(bool, more);
        QFETCH(QStringList, menu);
        const QVariantMap bar = OrderDetailCtrl::actionBarOf(status, offline);
        QCOMPARE(bar.value("main").toString(), main);
        QCOMPARE(bar.value("second").toString(), second);
        QCOMPARE(bar.value("more").toBool(), more);
        const OrderModelBE bill = OrderModelBE::fromJson(billJson(1, status, {}, payment));
        // The menu rows are asked for only when the bill is a server bill. An offline order has no
        // "more" button to open them from, so an empty list takes their place.
        QCOMPARE(offline ? QStringList() : OrderDetailCtrl::menuRowsOf(bill), menu);
    }

    // ---- loading and display figures -------------------------------------------------------

    void theLinesShowDisplayFiguresAndSpecialLinesStayInTheBill() {
        world = std::make_unique<DetailWorld>();
        // One ordinary line, one order discount and one note. The discount and the note are
        // expected to stay in the loaded bill but out of the shown lines, so later steps can still
        // use them.
        world->serve(billJson(301, 0,
                              {detailLine("Cà phê", 0, 33333.33, 8, 1000.5),
                               detailLine("Giảm giá đơn", 3, 0, 0, 0, QStringLiteral("SP1")),
                               detailLine("Ghi chú", 4, 0)}));
        world->open(301);
        const QList<ProductBE>& shown = world->ctrl->listProduct();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(world->ctrl->orderDetail().products.size(), 3);
        // 33333.33 + 8 % - 1000.5, not rounded to the đồng.
        QCOMPARE(shown.first().totalAmount, 33333.33 + 33333.33 * 8 / 100 - 1000.5);
        // Tax on the line is 33333.33 * 8 / 100 = 2666.6664, so the total above is 34999.4964. The
        // comparison of doubles has only a tiny relative tolerance, and a total rounded to 34999
        // would fail it.
        QCOMPARE(shown.first().totalDiscount, 1000.5);
        // The name comes from the line with feature 3, which is why that line has to survive in
        // the bill although it is not shown.
        QCOMPARE(world->ctrl->productDiscountName(), QStringLiteral("Giảm giá đơn"));
        QCOMPARE(world->ctrl->lines()->rowCount(), 1);
        QCOMPARE(world->ctrl->billView().value("lineCount").toInt(), 1);
        QVERIFY(world->ctrl->billView().value("hasLines").toBool());
    }

    // The header shows the bill's date one way, "yyyy-MM-dd HH:mm:ss", whichever form the bill
    // carries it in (the server's ISO text, the form the bills made here keep); a text that holds
    // no date is shown as it came.
    void theHeaderShowsTheBillDateOneWay_data() {
        // The milliseconds row ends in .123 and must still show :00 for the seconds, with the
        // fraction dropped. An undefined value marks the row in which the bill has no date at all.
        QTest::addColumn<QJsonValue>("billDate");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ISO date") << QJsonValue("2026-12-15T11:50:00")
                                  << QStringLiteral("2026-12-15 11:50:00");
        QTest::newRow("ISO date with milliseconds")
            << QJsonValue("2026-12-15T11:50:00.123") << QStringLiteral("2026-12-15 11:50:00");
        QTest::newRow("plain date") << QJsonValue("2025-05-02 10:15:00")
                                    << QStringLiteral("2025-05-02 10:15:00");
        QTest::newRow("no date in it") << QJsonValue("hôm qua") << QStringLiteral("hôm qua");
        QTest::newRow("none") << QJsonValue(QJsonValue::Undefined) << QString();
    }
    void theHeaderShowsTheBillDateOneWay() {
        QFETCH(QJsonValue, billDate);
        QFETCH(QString, shown);
        world = std::make_unique<DetailWorld>();
        QJsonObject bill = billJson(305, 1, {detailLine("Cà phê", 0, 100000)}, paymentJson(100000, 0));
        // For the undefined row the key is left out of the JSON entirely, which differs from
        // sending null or an empty text. The header is then expected to be empty.
        if (!billDate.isUndefined())
            bill.insert("billDate", billDate);
        world->serve(bill);
        world->open(305);
        QCOMPARE(world->ctrl->billView().value("code").toString(), QStringLiteral("HD305"));
        QCOMPARE(world->ctrl->billView().value("billDate").toString(), shown);
    }

    void aFailedLoadShowsItsError() {
        world = std::make_unique<DetailWorld>();
        // The refusal travels inside a reply with HTTP status 200, so the controller has to read
        // the envelope to notice it. The server's own message must reach both the page's error
        // text and a snack bar.
        world->app.server.on("GET", kDetailPath + "302",
                             test::FakeReply::json(200, test::refusedSaying("404", "Không tìm thấy")));
        world->open(302);
        QCOMPARE(world->ctrl->loadError(), QStringLiteral("Không tìm thấy"));
        QVERIFY(!world->app.feedback.callsOf("snackBar").isEmpty());
    }

    // ---- complete, pay off -----------------------------------------------------------------

    // A bill without a payment record has paid nothing: the sheet asks its whole total, as the
    // bill list's own "Hoàn thành" does, and the payment then completes the bill with it.
    void aBillWithoutPaymentIsPaidWithItsTotalAndCompleted() {
        world = std::make_unique<DetailWorld>();
        world->serve(billJson(303, 0, {detailLine("Cà phê", 0, 100000)}));
        world->app.server.on("PUT", "/api/client/page/bill/done-by-id",
                             ok(QJsonValue::Null, "Hoàn thành đơn"));
        world->open(303);
        // Set after the load, because loading does not open the payment page; handlingOrder()
        // does, and reads this answer at that point.
        world->sheets->payment = cash(100000);
        world->ctrl->handlingOrder();
        world->idle();
        QCOMPARE(world->sheets->payments.size(), 1);
        // The sheet gets the bill's total, since there is no payment record to take a debt from.
        // The pay-off flag stays false, and that is what sends the answer to the completing
        // request and not to the debt one.
        QCOMPARE(world->sheets->payments.first().totalAmount, 100000.0);
        QVERIFY(!world->sheets->payments.first().isPayOff);
        const auto done = world->app.server.requestsTo("PUT", "/api/client/page/bill/done-by-id");
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().jsonBody().value("billId").toInteger(), 303);
        QCOMPARE(done.first().jsonBody().value("amount").toDouble(), 100000.0);
        // A completion that went through makes the page leave exactly once.
        QCOMPARE(world->sheets->left, 1);
    }

    void aDebtIsPaidOffWithThePayDebtBody() {
        world = std::make_unique<DetailWorld>();
        // 60000 is paid and 40000 is owed on a completed bill, so the sheet must ask for 40000 and
        // not for the total of 100000.
        world->serve(billJson(304, 1, {detailLine("Cà phê", 0, 100000)}, paymentJson(60000, 40000)));
        world->app.server.on("POST", "/api/client/page/bill/pay-off-debt", ok());
        world->open(304);
        world->sheets->payment = cash(40000);
        world->ctrl->handlingOrder();
        world->idle();
        QCOMPARE(world->sheets->payments.first().totalAmount, 40000.0);
        QVERIFY(world->sheets->payments.first().isPayOff);
        const auto sent = world->app.server.requestsTo("POST", "/api/client/page/bill/pay-off-debt");
        QCOMPARE(sent.size(), 1);
        // The body is parsed and written out again before comparing. QJsonObject keeps its keys
        // sorted, so the text does not depend on the order in which they were sent, only on the
        // exact set of keys and values.
        QCOMPARE(QJsonDocument(sent.first().jsonBody()).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"amount":40000,"cardAmount":0,"id":304,"paymentMethod":"Tiền mặt"})"));
        // A reply without a message still says it went through.
        QCOMPARE(world->app.feedback.callsOf("snackBar").last().isSuccess, std::optional<bool>(true));
    }

    void aSecondPaymentWaitsForTheFirst() {
        world = std::make_unique<DetailWorld>();
        world->serve(billJson(305, 0, {detailLine("Cà phê", 0, 100000)}));
        // The answer is held back for 300 ms so that the first payment is still under way when the
        // next taps arrive.
        world->app.server.on("PUT", "/api/client/page/bill/done-by-id",
                             test::FakeReply::json(200, test::accepted(), 300));
        world->open(305);
        world->sheets->payment = cash(100000);
        world->ctrl->handlingOrder();
        // Waiting for the busy flag makes sure the first action has really started. The payment
        // and the cancel tapped after it share the same key, so both must be turned away.
        QTRY_VERIFY(world->ctrl->busy().value(OrderDetailCtrl::billActionKey).toBool());
        world->ctrl->handlingOrder();
        world->ctrl->cancelOrder();
        world->idle();
        QCOMPARE(world->sheets->payments.size(), 1);
        QCOMPARE(world->app.server.requestsTo("PUT", "/api/client/page/bill/done-by-id").size(), 1);
        // Cancelling an open bill would normally ask for a confirmation, so the absence of one
        // shows that the tap was dropped and not merely delayed until the payment ended.
        QVERIFY(world->app.feedback.callsOf("confirm").isEmpty());
    }

    // ---- an action whose answer was lost -----------------------------------------------------

    // "Hoàn thành" in the detail, its answer lost, then again: a bill the server completed with
    // the payment is not paid a second time (the sheet is not asked again, nothing is sent, the
    // cashier reads that it was completed, the page leaves); a bill still open is completed.
    void aCompletionWhoseAnswerWasLostIsNotPaidTwice_data() { lostActionRows(); }
    void aCompletionWhoseAnswerWasLostIsNotPaidTwice() {
        QFETCH(bool, tablet);
        QFETCH(Shop::Loss, loss);
        QFETCH(bool, taken);
        world = std::make_unique<DetailWorld>(tablet);
        // The bill starts open and without a payment. When the row says taken, the shop completes
        // it and then loses the answer; otherwise it stays open and the same silence follows.
        auto shop = losingShop(*world, loss, taken, billJson(320, 0, {detailLine("Cà phê", 0, 100000)}));
        world->open(320);
        world->sheets->payment = cash(100000);
        world->ctrl->handlingOrder();
        world->idle();
        QCOMPARE(shop->bills.value(320).value("status").toInt(), taken ? 1 : 0);
        // With the outcome unknown the page must stay, so the cashier can tap again. It leaves
        // only after the second tap has settled the matter.
        QCOMPARE(world->sheets->left, 0);
        // Taken between the two taps, so the checks on messages below cover the second tap only;
        // the first one is free to report a problem.
        const qsizetype from = world->app.feedback.callsOf("snackBar").size();

        world->ctrl->handlingOrder();
        world->idle();
        // Taken means a single request in all, because the second tap reads the bill and finds it
        // completed. Not taken means a second request, this time answered, and the payment page is
        // asked again for it.
        QCOMPARE(world->app.server.requestsTo("PUT", Shop::donePath).size(), taken ? 1 : 2);
        QCOMPARE(world->sheets->payments.size(), taken ? 1 : 2);
        QCOMPARE(shop->bills.value(320).value("status").toInt(), 1);
        QCOMPARE(shop->bills.value(320).value("payment").toObject().value("amount").toDouble(), 100000.0);
        const auto shown = snacksSince(*world, from);
        QVERIFY(!shown.isEmpty());
        for (const auto& call : shown)
            QVERIFY2(call.isSuccess.value_or(false), qPrintable(call.text));
        if (taken)
            QCOMPARE(shown.last().text, kmt::tr(QStringLiteral("bills_doneFoundOnServer")));
        QCOMPARE(world->sheets->left, 1);
        // The detail has to show the completed state by itself, also when it learned of the
        // completion by reading and not from an answer.
        QCOMPARE(world->ctrl->status(), 1);
    }

    // A pay-off whose answer was lost, paid again while the debt still allows it: the server
    // already holds it, so it is not added a second time.
    void aPayOffWhoseAnswerWasLostIsRecordedOnce_data() { lostActionRows(); }
    void aPayOffWhoseAnswerWasLostIsRecordedOnce() {
        QFETCH(bool, tablet);
        QFETCH(Shop::Loss, loss);
        QFETCH(bool, taken);
        world = std::make_unique<DetailWorld>(tablet);
        auto shop =
            losingShop(*world, loss, taken,
                       billJson(321, 1, {detailLine("Cà phê", 0, 100000)}, paymentJson(40000, 60000)));
        world->open(321);
        world->sheets->payment = cash(20000);
        world->ctrl->handlingOrder();
        world->idle();
        const qsizetype from = world->app.feedback.callsOf("snackBar").size();

        world->ctrl->handlingOrder();
        world->idle();
        QCOMPARE(world->app.server.requestsTo("POST", Shop::payOffPath).size(), taken ? 1 : 2);
        QCOMPARE(world->sheets->payments.size(), taken ? 1 : 2);
        const QJsonObject payment = shop->bills.value(321).value("payment").toObject();
        // One recorded pay-off of 20000 turns 60000 owed into 40000, and 40000 paid into 60000.
        // Recorded twice it would read 20000 owed and 80000 paid. The sums are the same in both
        // kinds of row, since a pay-off the server missed is sent again.
        QCOMPARE(payment.value("debt").toDouble(), 40000.0);
        QCOMPARE(payment.value("amount").toDouble(), 60000.0);
        const auto shown = snacksSince(*world, from);
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown.last().isSuccess.value_or(false));
        if (taken)
            QCOMPARE(shown.last().text, kmt::tr(QStringLiteral("bills_payOffFoundOnServer")));
        // The pane must hold the new debt as well. A missing payment falls back to a default
        // PaymentBE, so the check reports a difference instead of reading an empty optional.
        QCOMPARE(world->ctrl->orderDetail().payment.value_or(PaymentBE()).debt, 40000.0);
    }

    // When the bill cannot be read back either, nothing is sent and the cashier is told it is not
    // known yet; once it reads, the completion is found.
    void anActionWhoseStateCannotBeLearntSendsNothing() {
        world = std::make_unique<DetailWorld>();
        auto shop = losingShop(*world, Shop::Loss::Dropped, true,
                               billJson(322, 0, {detailLine("Cà phê", 0, 100000)}));
        world->open(322);
        world->sheets->payment = cash(100000);
        world->ctrl->handlingOrder();
        world->idle();
        // From here the shop also refuses to show the bill, so the second tap cannot find out what
        // became of the first. Sending again would risk a double payment, which is why the request
        // count must stay at 1.
        shop->readFails = true;
        const qsizetype from = world->app.feedback.callsOf("snackBar").size();
        world->ctrl->handlingOrder();
        world->idle();
        QCOMPARE(world->app.server.requestsTo("PUT", Shop::donePath).size(), 1);
        QCOMPARE(world->sheets->payments.size(), 1);
        QCOMPARE(snacksSince(*world, from).size(), 1);
        QCOMPARE(snacksSince(*world, from).first().text,
                 UnansweredBillActions::unknownText(UnansweredBillActions::Kind::Done));
        // Staying on the page keeps the unanswered action within reach: the third tap, with reads
        // working again, finds the completion, sends nothing and only then leaves.
        QCOMPARE(world->sheets->left, 0);

        shop->readFails = false;
        world->ctrl->handlingOrder();
        world->idle();
        QCOMPARE(world->app.server.requestsTo("PUT", Shop::donePath).size(), 1);
        QCOMPARE(world->sheets->payments.size(), 1);
        QCOMPARE(world->sheets->left, 1);
    }

    // A cancel whose answer was lost, tapped again: the server cancelled it, so the kitchen still
    // gets its cancel notice and the cashier reads the cancel went through, where the second
    // cancel would be refused and the notice never printed. A completed bill's refund is not asked
    // again.
    void aCancelWhoseAnswerWasLostStillNotifiesTheKitchen_data() {
        // Status 0 is cancelled directly and status 1 goes through the refund page first, each
        // over its own request path.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("status");
        QTest::newRow("phone, open bill") << false << 0;
        QTest::newRow("phone, completed bill") << false << 1;
        QTest::newRow("tablet, open bill") << true << 0;
    }
    void aCancelWhoseAnswerWasLostStillNotifiesTheKitchen() {
        QFETCH(bool, tablet);
        QFETCH(int, status);
        // The kitchen flow is switched on because the notice under test belongs to it.
        world = std::make_unique<DetailWorld>(tablet, true);
        auto shop =
            losingShop(*world, Shop::Loss::Dropped, true,
                       billJson(323, status, {detailLine("Cà phê", 0, 100000)}, paymentJson(100000, 0)));
        const QString path = status == 1 ? Shop::cancelDonePath : Shop::cancelPath;
        world->open(323);
        PaymentMB method;
        method.paymentMethod = QStringLiteral("Tiền mặt");
        world->sheets->refund = method;
        world->ctrl->cancelOrder();
        world->idle();
        // The recorder only stores the confirmation and does not press it, so the test runs its
        // action by hand. Until then nothing has been sent.
        world->app.feedback.callsOf("confirm").last().action();
        world->idle();
        QCOMPARE(shop->bills.value(323).value("status").toInt(), 2);
        // The server has cancelled the bill, but the screen does not know it, so no notice may go
        // out yet. It is due after the second tap.
        QVERIFY(world->listSheets->notices.isEmpty());
        const qsizetype from = world->app.feedback.callsOf("snackBar").size();
        const qsizetype confirms = world->app.feedback.callsOf("confirm").size();

        world->ctrl->cancelOrder();
        world->idle();
        // The second tap finds the bill cancelled and goes straight to the end: no new
        // confirmation, no second request and, for a completed bill, no second refund page.
        QCOMPARE(world->app.feedback.callsOf("confirm").size(), confirms);
        QCOMPARE(world->app.server.requestsTo("PUT", path).size(), 1);
        QCOMPARE(world->sheets->refundValues.size(), status == 1 ? 1 : 0);
        QCOMPARE(world->listSheets->notices, QList<qint64>{323});
        const auto shown = snacksSince(*world, from);
        QVERIFY(!shown.isEmpty());
        for (const auto& call : shown)
            QVERIFY2(call.isSuccess.value_or(false), qPrintable(call.text));
        QCOMPARE(world->ctrl->status(), 2);
    }

    // The bill list's "Hoàn thành" on a row whose completion got no answer, in the detail or on
    // the list itself: the bill is read first, so the server's check (which refuses a completed
    // bill) and the payment sheet are not asked again and nothing is sent twice.
    void theListsCompletionWhoseAnswerWasLostIsNotPaidTwice_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("lostInTheDetail");
        QTest::addColumn<bool>("taken");
        QTest::newRow("phone, lost on the list, taken") << false << false << true;
        QTest::newRow("phone, lost on the list, not taken") << false << false << false;
        QTest::newRow("phone, lost in the detail, taken") << false << true << true;
        QTest::newRow("tablet, lost on the list, taken") << true << false << true;
    }
    void theListsCompletionWhoseAnswerWasLostIsNotPaidTwice() {
        QFETCH(bool, tablet);
        QFETCH(bool, lostInTheDetail);
        QFETCH(bool, taken);
        world = std::make_unique<DetailWorld>(tablet);
        auto shop = losingShop(*world, Shop::Loss::Dropped, taken,
                               billJson(324, 0, {detailLine("Cà phê", 0, 100000)}));
        // Only the fields set here are filled in the row; it still describes the bill as the list
        // last showed it, without the completion.
        OrderResponse row;
        row.id = 324;
        row.code = QStringLiteral("HD324");
        row.totalAmount = 100000;
        // Both screens get a payment, since the row decides which of them takes the first one. The
        // second tap is made on the list in each case.
        world->listSheets->payment = cash(100000);
        world->sheets->payment = cash(100000);
        if (lostInTheDetail) {
            world->open(324);
            world->ctrl->handlingOrder();
        } else {
            world->list->handlingOrder(QVariant::fromValue(row));
        }
        // The detail exists only in the rows that opened it, so this waits with a null check in
        // place of idle(), which would dereference the missing controller.
        QTRY_VERIFY_WITH_TIMEOUT(world->list->runningActions() == 0 &&
                                     (!world->ctrl || world->ctrl->runningActions() == 0),
                                 10000);
        QCOMPARE(shop->bills.value(324).value("status").toInt(), taken ? 1 : 0);
        const qsizetype from = world->app.feedback.callsOf("snackBar").size();
        // This is 1 when the list lost the answer and 0 when the detail did. Comparing with the
        // value before the second tap makes one check serve both.
        const int asked = world->listSheets->paymentsAsked;

        world->list->handlingOrder(QVariant::fromValue(row));
        QTRY_VERIFY_WITH_TIMEOUT(world->list->runningActions() == 0, 10000);
        QCOMPARE(world->app.server.requestsTo("PUT", Shop::donePath).size(), taken ? 1 : 2);
        QCOMPARE(world->listSheets->paymentsAsked, taken ? asked : asked + 1);
        QCOMPARE(shop->bills.value(324).value("status").toInt(), 1);
        const auto shown = snacksSince(*world, from);
        QVERIFY(!shown.isEmpty());
        for (const auto& call : shown)
            QVERIFY2(call.isSuccess.value_or(false), qPrintable(call.text));
        if (taken)
            QCOMPARE(shown.last().text, kmt::tr(QStringLiteral("bills_doneFoundOnServer")));
        // On a tablet the list also moves its pane to the bill that was just dealt with.
        if (tablet)
            QCOMPARE(world->list->detailBillId(), qint64(324));
    }

    // The list's cancel of a row whose answer was lost, confirmed again: the kitchen's notice
    // prints, where the refused second cancel left the kitchen cooking.
    void theListsCancelWhoseAnswerWasLostStillNotifiesTheKitchen_data() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("phone") << false;
        QTest::newRow("tablet") << true;
    }
    void theListsCancelWhoseAnswerWasLostStillNotifiesTheKitchen() {
        QFETCH(bool, tablet);
        world = std::make_unique<DetailWorld>(tablet, true);
        auto shop = losingShop(*world, Shop::Loss::BadGateway, true,
                               billJson(325, 0, {detailLine("Cà phê", 0, 100000)}));
        OrderResponse row;
        row.id = 325;
        row.code = QStringLiteral("HD325");
        // The first round loses its answer after the server has cancelled the bill, and the second
        // finds that out. The list asks for confirmation before it looks, so each round presses
        // its own one. One request and one notice must remain after both.
        for (int tap = 0; tap < 2; ++tap) {
            world->list->cancelOrder(QVariant::fromValue(row));
            world->app.feedback.callsOf("confirm").last().action();
            QTRY_VERIFY_WITH_TIMEOUT(world->list->runningActions() == 0, 10000);
        }
        QCOMPARE(world->app.server.requestsTo("PUT", Shop::cancelPath).size(), 1);
        QCOMPARE(shop->bills.value(325).value("status").toInt(), 2);
        QCOMPARE(world->listSheets->notices, QList<qint64>{325});
        QVERIFY(world->app.feedback.callsOf("snackBar").last().isSuccess.value_or(false));
    }

    // ---- cancel ----------------------------------------------------------------------------

    // A completed bill of 45,000 paid 5,000 in cash, 20,000 from the card and 20,000 owing: its
    // refund sheet is opened with what the shop took (25,000), the card's part (20,000) and the
    // cash to give back (5,000), not with the cash alone.
    void aCompletedBillsRefundCarriesTheCardsPart() {
        world = std::make_unique<DetailWorld>();
        QJsonObject payment = paymentJson(5000, 20000);
        // The 5000 is cash only, so the card's 20000 has to be added to reach the 25000 taken. The
        // remaining 20000 is debt and was never received, so it must not enter the refund.
        payment.insert("cardAmount", 20000);
        world->serve(billJson(307, 1, {detailLine("Cà phê", 0, 45000)}, payment));
        world->open(307);
        world->ctrl->cancelOrder();
        world->idle();
        // No refund answer is set, so the page counts as dismissed and the cancel ends here. That
        // is enough, because only the figures given to the page are checked.
        QCOMPARE(world->sheets->refundValues, QList<double>{5000.0});
        QCOMPARE(world->sheets->payments.size(), 1);
        QCOMPARE(world->sheets->payments.first().totalAmount, 25000.0);
        QCOMPARE(world->sheets->payments.first().cardMoney.value_or(0), 20000.0);
    }

    void cancelBody_data() {
        // The bodies differ by path: an open bill sends its code and the stored company 2001, a
        // completed one sends the current company 2002 and the refund method, without the code.
        // The invoice row changes only the warning in the confirmation and not the request.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("statusInvoice");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refundFirst");
        QTest::newRow("processing") << 0 << 0 << "/api/client/page/bill/cancel-by-id"
                                    << QByteArray(R"({"billId":306,"comId":2001,"billCode":"HD306"})")
                                    << false;
        QTest::newRow("completed: refund first, current company and method")
            << 1 << 0 << "/api/client/page/bill/complete/cancel-by-id"
            << QByteArray(R"({"billId":306,"comId":2002,"paymentMethod":"Chuyển khoản"})") << true;
        QTest::newRow("invoice issued")
            << 0 << 1 << "/api/client/page/bill/cancel-by-id"
            << QByteArray(R"({"billId":306,"comId":2001,"billCode":"HD306"})") << false;
    }
    void cancelBody() {
        QFETCH(int, status);
        QFETCH(int, statusInvoice);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, refundFirst);
        world = std::make_unique<DetailWorld>();
        // The customer gave 120000 and got 20000 back as change, so the refund page must open with
        // 100000.
        world->serve(billJson(306, status, {detailLine("Cà phê", 0, 100000)}, paymentJson(120000, 0, 20000),
                              statusInvoice));
        world->app.server.on("PUT", path, ok());
        world->open(306);
        PaymentMB method;
        method.paymentMethod = QStringLiteral("Chuyển khoản");
        world->sheets->refund = method;
        world->ctrl->cancelOrder();
        world->idle();
        QCOMPARE(world->sheets->refundValues.size(), refundFirst ? 1 : 0);
        if (refundFirst)
            QCOMPARE(world->sheets->refundValues.first(), 100000.0);
        const auto confirms = world->app.feedback.callsOf("confirm");
        QCOMPARE(confirms.size(), 1);
        // The invoice warning is added after a blank line, and the comparison works both ways:
        // present with an issued invoice, absent without one.
        QCOMPARE(confirms.first().text.contains("\n\n" + kmt::tr("order_warningCancelInvoice")),
                 statusInvoice == 1);
        QVERIFY(world->app.server.requestsTo("PUT", path).isEmpty()); // nothing before the confirmation
        confirms.first().action();
        world->idle();
        const auto sent = world->app.server.requestsTo("PUT", path);
        QCOMPARE(sent.size(), 1);
        // The raw bytes are compared, unlike in the pay-off test, so here the order of the keys in
        // the sent body counts too.
        QCOMPARE(sent.first().body, body);
    }

    // A cancel the server took stays a success when the list's reload after it fails: the
    // kitchen still gets its cancel notice, the cashier sees the success, no error.
    void aFailedListReloadAfterACancelStillSendsTheNotice_data() { test_data::failedReloadRows(); }
    void aFailedListReloadAfterACancelStillSendsTheNotice() {
        QFETCH(bool, tablet);
        QFETCH(bool, dropped);
        world = std::make_unique<DetailWorld>(tablet, true);
        world->serve(billJson(309, 0, {detailLine("Cà phê", 0, 100000)}));
        world->app.server.on("PUT", "/api/client/page/bill/cancel-by-id", ok());
        world->open(309);
        // Replaced only after open(), so the list and the detail load normally first and just the
        // reload after the cancel meets the failure: either a 502 page that is no JSON or a proper
        // refusal.
        world->app.server.on("GET", "/api/client/page/bill/get-with-paging",
                             dropped ? test::FakeReply::raw(502, "<html>Bad Gateway</html>")
                                     : test::FakeReply::json(200, test::refused("Từ chối")));
        // The bill as the server holds it after the cancel.
        world->serve(billJson(309, 2, {detailLine("Cà phê", 0, 100000)}));
        world->ctrl->cancelOrder();
        world->idle();
        world->app.feedback.callsOf("confirm").last().action();
        world->idle();
        QCOMPARE(world->app.server.requestsTo("PUT", "/api/client/page/bill/cancel-by-id").size(), 1);
        QCOMPARE(world->listSheets->notices, QList<qint64>{309});
        const auto shown = world->app.feedback.callsOf("snackBar");
        QVERIFY(!shown.isEmpty());
        for (const auto& call : shown)
            QVERIFY2(call.isSuccess.value_or(false), qPrintable(call.text));
        // The cancel was answered without a message, so the app's own success text has to appear,
        // and as the first thing shown.
        QCOMPARE(shown.first().text, kmt::tr("order_cancelSuccess"));
        QVERIFY(world->app.feedback.callsOf("errorMessage").isEmpty());
        QCOMPARE(world->ctrl->status(), 2);
    }

    // The server took the action; the reload of the bill after it is refused or its reply lost.
    // The cashier sees the action's own text and no error, the bill stays as shown, the phone
    // leaves a completed bill's page and the kitchen still hears of a cancel.
    void anActionTheServerTookSucceedsWhenTheBillsReloadFails_data() {
        // Three actions on two devices with two kinds of failed reload give twelve rows, named by
        // the printf-style pattern, for example "pay off, tablet, reload lost".
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("dropped");
        for (const char* action : {"complete", "pay off", "cancel"})
            for (const bool tablet : {false, true})
                for (const bool dropped : {false, true})
                    QTest::addRow("%s, %s, reload %s", action, tablet ? "tablet" : "phone",
                                  dropped ? "lost" : "refused")
                        << QString::fromLatin1(action) << tablet << dropped;
    }
    void anActionTheServerTookSucceedsWhenTheBillsReloadFails() {
        QFETCH(QString, action);
        QFETCH(bool, tablet);
        QFETCH(bool, dropped);
        world = std::make_unique<DetailWorld>(tablet, true);
        const bool payOff = action == QLatin1String("pay off");
        const int status = payOff ? 1 : 0;
        // Both branches are wrapped in QJsonValue because the conditional operator needs one
        // common type. Paying off needs a completed bill with 40000 owed; the other two actions
        // start from an open bill without a payment.
        world->serve(billJson(312, status, {detailLine("Cà phê", 0, 100000)},
                              payOff ? QJsonValue(paymentJson(60000, 40000)) : QJsonValue(QJsonValue::Null)));
        QByteArray method = "PUT";
        QString path = QStringLiteral("/api/client/page/bill/done-by-id");
        QString text = QStringLiteral("Hoàn thành đơn hàng thành công");
        if (payOff) {
            method = "POST";
            path = QStringLiteral("/api/client/page/bill/pay-off-debt");
            text = QStringLiteral("Trả nợ thành công");
        } else if (action == QLatin1String("cancel")) {
            path = QStringLiteral("/api/client/page/bill/cancel-by-id");
            text = QStringLiteral("Huỷ đơn hàng thành công");
        }
        world->app.server.on(method, path, ok(QJsonValue::Null, text));
        world->open(312);
        QCOMPARE(world->ctrl->status(), status);
        // Takes the place of the good reply once the bill is on screen, so the action itself works
        // and only the read that follows it fails.
        world->app.server.on("GET", kDetailPath + "312",
                             dropped
                                 ? test::FakeReply::raw(502, "<html>Bad Gateway</html>")
                                 : test::FakeReply::json(200, test::refusedSaying("404", "Không tìm thấy")));
        const qsizetype shownBefore = world->app.feedback.callsOf("snackBar").size();
        world->sheets->payment = cash(payOff ? 40000 : 100000);
        if (action == QLatin1String("cancel")) {
            world->ctrl->cancelOrder();
            world->idle();
            world->app.feedback.callsOf("confirm").last().action();
        } else {
            world->ctrl->handlingOrder();
        }
        world->idle();

        QCOMPARE(world->app.server.requestsTo(method, path).size(), 1);
        // One read from open() and at least one after the action. Without this the test would also
        // pass if the reload were never tried.
        QVERIFY(world->app.server.requestsTo("GET", kDetailPath + "312").size() >= 2);
        QVERIFY(world->app.feedback.callsOf("errorMessage").isEmpty());
        const auto shown = world->app.feedback.callsOf("snackBar").mid(shownBefore);
        QVERIFY(!shown.isEmpty());
        for (const auto& call : shown)
            QVERIFY2(call.isSuccess.value_or(false), qPrintable(call.text));
        // Here the server sends its own message, so that text is the one expected at the end, and
        // no load error may follow it.
        QCOMPARE(shown.last().text, text);
        QCOMPARE(world->ctrl->loadError(), QString());
        // The reload brought nothing, so the old status stays on screen although the server has
        // moved on.
        QCOMPARE(world->ctrl->status(), status);
        // Only a completion asks to leave, and in these rows it does so on the tablet as on the
        // phone. Paying off and cancelling stay on the bill.
        QCOMPARE(world->sheets->left, action == QLatin1String("complete") ? 1 : 0);
        QCOMPARE(world->listSheets->notices,
                 action == QLatin1String("cancel") ? QList<qint64>{312} : QList<qint64>{});
    }

    // On a tablet a cancel, then a tap on another bill while the cancel's reloads run: the
    // kitchen's notice is decided on the cancelled bill, and the pane shows the bill tapped last.
    void aCancelThenATapOnAnotherBillNotifiesTheKitchenOfTheCancelledBill_data() {
        QTest::addColumn<bool>("slowBill");
        QTest::newRow("tapped while the cancelled bill is read again") << true;
        QTest::newRow("tapped while the list is read again") << false;
    }
    void aCancelThenATapOnAnotherBillNotifiesTheKitchenOfTheCancelledBill() {
        QFETCH(bool, slowBill);
        world = std::make_unique<DetailWorld>(true, true);
        // On a tablet the list has a detail controller of its own, and this test uses that pane
        // and not open(). The world's ctrl therefore stays null and idle() cannot be used.
        auto* pane = qobject_cast<OrderDetailCtrlImp*>(world->list->detailCtrl());
        QVERIFY(pane);
        // Returns the result of the wait so that QVERIFY at the call site ends the test on a
        // time-out. The limit goes through widenedMs() and is not a fixed ten seconds.
        const auto settled = [&] {
            return QTest::qWaitFor(
                [&] { return pane->runningActions() == 0 && world->list->runningActions() == 0; },
                kmt::test::widenedMs(10000));
        };
        world->serve(billJson(313, 0, {detailLine("Cà phê", 0, 100000)}));
        world->serve(billJson(314, 0, {detailLine("Trà đào", 0, 35000)}));
        world->app.server.on("PUT", "/api/client/page/bill/cancel-by-id", ok());
        world->list->goToOrderDetail(313, true, QVariant());
        QVERIFY(settled());
        QCOMPARE(pane->orderDetail().id, std::optional<qint64>(313));

        // After the cancel the server holds bill 313 cancelled; one of the reloads is slow.
        const QJsonObject cancelled = billJson(313, 2, {detailLine("Cà phê", 0, 100000)});
        // Picks which of the two reloads after the cancel is the slow one. Its answer takes 500
        // ms, and that is the gap in which the other bill gets tapped.
        const QString slowPath =
            slowBill ? kDetailPath + "313" : QStringLiteral("/api/client/page/bill/get-with-paging");
        if (slowBill)
            world->app.server.on("GET", slowPath, test::FakeReply::json(200, test::accepted(cancelled), 500));
        else {
            world->serve(cancelled);
            world->app.server.on("GET", slowPath,
                                 test::FakeReply::json(200, test::accepted(QJsonArray{}), 500));
        }
        // Both paths have already been read while the screens were loading, so the count before
        // the cancel is needed to recognise the new read.
        const qsizetype readsBefore = world->app.server.requestsTo("GET", slowPath).size();
        pane->cancelOrder();
        QTRY_VERIFY(!world->app.feedback.callsOf("confirm").isEmpty());
        world->app.feedback.callsOf("confirm").last().action();
        // Once the slow read has reached the server, its answer is still on the way. Tapping
        // earlier would miss the moment in question, as the cancel might not have got as far as
        // its reloads.
        QTRY_VERIFY(world->app.server.requestsTo("GET", slowPath).size() > readsBefore);
        world->list->goToOrderDetail(314, true, QVariant());
        QVERIFY(settled());

        QCOMPARE(world->app.server.requestsTo("PUT", "/api/client/page/bill/cancel-by-id").size(), 1);
        // The pane already holds bill 314 when the reload ends. A notice decided on the pane's
        // current bill would name 314 or be missing altogether.
        QCOMPARE(world->listSheets->notices, QList<qint64>{313});
        QCOMPARE(pane->orderDetail().id, std::optional<qint64>(314));
        // Status 0 is that of bill 314. The late answer for 313 carries status 2 and must not
        // overwrite the pane.
        QCOMPARE(pane->status(), 0);
    }

    void aDismissedRefundCancelsNothing() {
        world = std::make_unique<DetailWorld>();
        world->serve(billJson(307, 1, {detailLine("Cà phê", 0, 100000)}, paymentJson(100000, 0)));
        world->open(307);
        world->ctrl->cancelOrder();
        world->idle();
        // The refund page was asked and gave nothing back, so the cancel stops before the
        // confirmation and nothing can be sent.
        QCOMPARE(world->sheets->refundValues.size(), 1);
        QVERIFY(world->app.feedback.callsOf("confirm").isEmpty());
    }

    // ---- reprint and edit ------------------------------------------------------------------

    void reprint_data() {
        // The second value is the print type handed to the print page: 1 for a completed bill, 0
        // for one in progress.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("type");
        QTest::newRow("completed prints the receipt") << 1 << 1;
        QTest::newRow("processing prints the provisional bill") << 0 << 0;
    }
    void reprint() {
        QFETCH(int, status);
        QFETCH(int, type);
        world = std::make_unique<DetailWorld>();
        // The service charge is marked isDefault and is otherwise an ordinary product with feature
        // 0, so its absence from the print can only come from that mark.
        world->serve(billJson(308, status,
                              {detailLine("Cà phê", 0, 100000),
                               detailLine("Phí phục vụ", 0, 5000, 0, 0, QStringLiteral("SV"), true)},
                              paymentJson(100000, 0)));
        world->open(308);
        world->ctrl->rePrint();
        world->idle();
        QCOMPARE(world->sheets->prints.size(), 1);
        QCOMPARE(world->sheets->prints.first().second, type);
        QCOMPARE(world->sheets->prints.first().first.lines().size(), 1);
        // The reprint also changes the bill held by the detail: the default line is gone there too
        // and the reprint flag is set, not just on the copy given to the printer.
        QCOMPARE(world->ctrl->orderDetail().products.size(), 1);
        QVERIFY(world->ctrl->orderDetail().isReprint);
    }

    void anEditHandsTheDiscountNameAndANewIdReloadsThatBill() {
        world = std::make_unique<DetailWorld>();
        world->serve(billJson(
            309, 0,
            {detailLine("Cà phê", 0, 100000), detailLine("Giảm 10%", 3, 0, 0, 0, QStringLiteral("SP1"))}));
        world->serve(billJson(310, 0, {detailLine("Trà đào", 0, 45000)}));
        // The edit asks the server first whether the bill may be changed, so this needs an
        // accepting reply for the edit page to open at all.
        world->app.server.on("GET", "/api/client/page/bill/check-bill-update", ok());
        world->open(309);
        // The edit page answers with another id than the one being edited. The detail must follow
        // it to 310, which is why both bills are served beforehand.
        world->sheets->editResult = 310;
        world->ctrl->editOrder();
        world->idle();
        QCOMPARE(world->sheets->edits.size(), 1);
        const ArgumentModel& argument = world->sheets->edits.first();
        QCOMPARE(argument.discountName, std::optional<QString>(QStringLiteral("Giảm 10%")));
        QVERIFY(argument.table.has_value());
        // The discount line travels as a name in the argument and is left out of the lines, so the
        // edit page receives only the product. A table is passed along although this bill's JSON
        // has none.
        QCOMPARE(argument.item->lines().size(), 1);
        QCOMPARE(world->ctrl->orderDetail().id, std::optional<qint64>(310));
        QCOMPARE(world->ctrl->listProduct().first().productName, QStringLiteral("Trà đào"));
    }

    // ---- the filter ------------------------------------------------------------------------

    void filterPreset_data() {
        // The day is passed in, so the ranges do not depend on when the test runs. Periods and
        // quarters are found by their translation key, months by their shown text.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // 9 March 2025 is a Sunday and must close the week that began on Monday the 3rd. The next
        // row is one day later and starts a new week, which fixes Monday as the first day.
        QTest::newRow("this week on a Sunday") << QDate(2025, 3, 9) << "bills_thisWeek"
                                               << "03/03/2025"
                                               << "09/03/2025";
        QTest::newRow("this week on a Monday") << QDate(2025, 3, 10) << "bills_thisWeek"
                                               << "10/03/2025"
                                               << "16/03/2025";
        QTest::newRow("today") << QDate(2025, 3, 10) << "bills_today"
                               << "10/03/2025"
                               << "10/03/2025";
        // Months and quarters are taken in the year of the given day, so February ends on the 29th
        // for a day in 2024 and on the 28th for one in 2025.
        QTest::newRow("February of a leap year") << QDate(2024, 6, 1) << "Tháng 2"
                                                 << "01/02/2024"
                                                 << "29/02/2024";
        QTest::newRow("February of a common year") << QDate(2025, 6, 1) << "Tháng 2"
                                                   << "01/02/2025"
                                                   << "28/02/2025";
        QTest::newRow("this month in December") << QDate(2025, 12, 15) << "bills_thisMonth"
                                                << "01/12/2025"
                                                << "31/12/2025";
        QTest::newRow("this year") << QDate(2025, 12, 15) << "bills_thisYear"
                                   << "01/01/2025"
                                   << "31/12/2025";
        QTest::newRow("quarter 1") << QDate(2025, 5, 5) << "bills_quarterOne"
                                   << "01/01/2025"
                                   << "31/03/2025";
        QTest::newRow("quarter 2") << QDate(2025, 5, 5) << "bills_quarterTwo"
                                   << "01/04/2025"
                                   << "30/06/2025";
        QTest::newRow("quarter 3") << QDate(2025, 5, 5) << "bills_quarterThree"
                                   << "01/07/2025"
                                   << "30/09/2025";
        QTest::newRow("quarter 4") << QDate(2025, 5, 5) << "bills_quarterFour"
                                   << "01/10/2025"
                                   << "31/12/2025";
    }
    void filterPreset() {
        QFETCH(QDate, today);
        QFETCH(QString, label);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const QList<FilterPreset> presets = FilterBillCtrlImp::presetsOn(today);
        // Four named periods (day, week, month, year), twelve months and four quarters.
        QCOMPARE(presets.size(), 4 + 12 + 4);
        const auto it = std::find_if(presets.cbegin(), presets.cend(),
                                     [&label](const FilterPreset& p) { return p.label == label; });
        // Ends the test when the label is missing, before the iterator is read below.
        QVERIFY(it != presets.cend());
        QCOMPARE(it->from, from);
        QCOMPARE(it->to, to);
    }

    void theFilterStartsFromTheListAndPicksWithinBounds() {
        // A clock that stands still keeps the picker limits below fixed, with 10 March 2025 as
        // today.
        ManualClock clock(QDateTime(QDate(2025, 3, 10), QTime(15, 0)));
        OrderRequest current;
        FilterBillCtrlImp empty(nullptr, &clock, current);
        empty.onInit();
        QCOMPARE(empty.fromDateText(), QString());
        QCOMPARE(empty.toDateText(), QString());
        // Nothing set: both pickers open on today; the from date stops at today, the to date has
        // no end; ten years back is the start of both.
        QCOMPARE(empty.fromPicker().value("initial").toDate(), QDate(2025, 3, 10));
        QCOMPARE(empty.fromPicker().value("maximum").toDate(), QDate(2025, 3, 10));
        QCOMPARE(empty.fromPicker().value("minimum").toDate(), QDate(2015, 1, 1));
        // An invalid date is how the picker is told that there is no upper limit.
        QVERIFY(!empty.toPicker().value("maximum").toDate().isValid());
        empty.onClose();

        current.fromDate = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
        current.toDate = QDateTime(QDate(2025, 3, 5), QTime(23, 59, 59));
        FilterBillCtrlImp ctrl(nullptr, &clock, current);
        ctrl.onInit();
        QCOMPARE(ctrl.fromDateText(), QStringLiteral("01/03/2025"));
        QCOMPARE(ctrl.toDateText(), QStringLiteral("05/03/2025"));
        // Each chosen date limits the other picker: the from date can go up to 5 March, not to
        // today, and the to date starts at 1 March. The range can thus not be turned around by
        // picking.
        QCOMPARE(ctrl.fromPicker().value("maximum").toDate(), QDate(2025, 3, 5));
        QCOMPARE(ctrl.toPicker().value("minimum").toDate(), QDate(2025, 3, 1));
        // An invalid date is what a picker closed without a choice would give. It must leave the
        // earlier date in place; emptying the fields is left to clearDates().
        ctrl.pickFromDate(QDate());
        QCOMPARE(ctrl.fromDateText(), QStringLiteral("01/03/2025"));
        ctrl.clearDates();
        QCOMPARE(ctrl.fromDateText(), QString());
        QCOMPARE(ctrl.removeResult(), OrderViewSheets::filterRemoved);
        ctrl.onClose();
    }

    // Both bounds are the midnight that starts their day.
    void applyWithOneDateLeavesTheOtherOpenAndBothBoundsStartTheirDay() {
        // An empty text leaves its bound unset and does not turn into some default date. The
        // request also starts again at page 0 with ten rows and carries no status.
        const OrderRequest onlyTo = FilterBillCtrlImp::requestOf(QString(), QStringLiteral("05/03/2025"));
        QVERIFY(!onlyTo.fromDate);
        QCOMPARE(*onlyTo.toDate, QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
        QCOMPARE(onlyTo.page, 0);
        QCOMPARE(onlyTo.size, 10);
        QVERIFY(!onlyTo.status);
        const OrderRequest onlyFrom = FilterBillCtrlImp::requestOf(QStringLiteral("01/03/2025"), QString());
        QCOMPARE(*onlyFrom.fromDate, QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
        QVERIFY(!onlyFrom.toDate);
        // The bound goes out as local date and time text with a space between the two, and the
        // midnight of the chosen day is written in full.
        QCOMPARE(onlyTo.toRequestMap().toObject().value(QStringLiteral("toDate")).toString(),
                 QStringLiteral("2025-03-05 00:00:00"));
    }
};

// The guiless main creates only a QCoreApplication, so the tests run without a display. The
// generated moc file has to be included here because the test class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestBillScreens)
#include "tst_bill_screens.moc"
