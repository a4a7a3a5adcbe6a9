// The order page's save and payment: the checks before a save, the bill built from the order,
// create or update against a fake server, the prints after a save, the actions on a saved bill
// and the cancellation of dishes the kitchen already has.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/component/payment_controller.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_page_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_feat_bill/order/utils/unanswered_bill_action.h"
#include "losing_bill_shop.h"
#include "sample_server/sample_server.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/manual_link_state.h"
#include "support/test_env.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <limits>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

const QString osCreate = QStringLiteral("/api/client/page/bill/create");
const QString osUpdate = QStringLiteral("/api/client/page/bill/update");
const QString osCheckValid = QStringLiteral("/api/client/page/voucher/check-valid");
const QString osReservation = QStringLiteral("/api/client/page/reservation/update");
const QString osCancel = QStringLiteral("/api/client/page/bill/cancel-by-id");
const QString osDone = QStringLiteral("/api/client/page/bill/done-by-id");

QJsonObject osList(const QJsonArray& rows) {
    return test::acceptedPage(rows);
}

QJsonObject osOne(const QJsonValue& data) {
    return test::accepted(data);
}

QJsonObject osRefusal(const QString& text) {
    return test::refused("error", {test::message("E1", text)});
}

QJsonObject osProduct(qint64 unitId, double price) {
    return {{"productProductUnitId", unitId},
            {"productId", unitId / 10},
            {"productCode", "P" + QString::number(unitId)},
            {"productName", "Món " + QString::number(unitId)},
            {"unitId", 11},
            {"unit", "Ly"},
            {"salePrice", price},
            {"vatRate", 8},
            {"feature", 1},
            {"inventoryTracking", false},
            {"inventoryCount", 0}};
}

// The shop the page starts against: three products, the special lines, the walk-in customer.
// `kitchenDishes`: the products are made in the kitchen (they have a processing area).
void osServeShop(test::AppFixture& app, double price = 100000, bool kitchenDishes = false) {
    QJsonArray products{osProduct(101, price), osProduct(102, price), osProduct(103, price)};
    if (kitchenDishes)
        for (qsizetype i = 0; i < products.size(); ++i) {
            QJsonObject product = products.at(i).toObject();
            product.insert("processingArea", QJsonObject{{"id", 1}, {"name", "Bếp"}});
            products.replace(i, product);
        }
    app.server.on("GET", "/api/client/page/product/get-with-paging",
                  [products](const test::RecordedRequest& r) {
                      if (r.query.queryItemValue("isDefault") == "true") {
                          QJsonObject sp1 = osProduct(9001, 0);
                          sp1.insert("productCode", "SP1");
                          QJsonObject spck = osProduct(9002, 0);
                          spck.insert("productCode", "SPCK");
                          return FakeReply::json(200, osList({sp1, spck}));
                      }
                      return FakeReply::json(
                          200, osList(r.query.queryItemValue("page").toInt() == 0 ? products : QJsonArray{}));
                  });
    app.server.on("GET", "/api/client/page/product-group/get-all-for-offline",
                  FakeReply::json(200, osList({})));
    app.server.on(
        "GET", "/api/client/page/customer/get-all-with-paging",
        FakeReply::json(
            200, osList({QJsonObject{
                     {"id", 8}, {"comId", 2001}, {"code", "KH1"}, {"name", "Khách lẻ"}, {"type", 1}}})));
    app.server.on("POST", osCheckValid, FakeReply::json(200, osList({})));
    // The stored bill: its id and code, its lines as sent.
    auto saved = [](const test::RecordedRequest& r) {
        QJsonObject bill = r.jsonBody();
        if (bill.value("id").isNull() || !bill.contains("id"))
            bill.insert("id", 501);
        bill.insert("code", "HD501");
        return FakeReply::json(200, osOne(bill));
    };
    app.server.on("POST", osCreate, saved);
    app.server.on("POST", osUpdate, saved);
    app.server.on("PUT", osReservation, FakeReply::json(200, osOne(QJsonValue::Null)));
    // The shop's bill list, where a page looks for a bill whose answer it lost: none stored here.
    app.server.on("GET", "/api/client/page/bill/get-with-paging", FakeReply::json(200, osList({})));
}

// The sheets answered at once: the payment scripted, each print recorded and closed.
class OsSheets : public OrderPageSheets {
public:
    std::optional<PaymentMB> payment;
    std::optional<OrderProductMB> cancelResult;
    int holdPaymentMs = 0;
    QList<PaymentArgument> paymentsAsked;
    QList<QPair<qint64, int>> prints; // (order id, type)
    QList<int> pauses;
    QList<double> offered;

    QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument argument) override {
        paymentsAsked.append(argument);
        if (holdPaymentMs > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(holdPaymentMs);
            co_await qCoro(timer).waitForTimeout();
        }
        co_return payment;
    }
    // The print types whose preview closes with its ticket not printed.
    QList<int> unprinted;

    QCoro::Task<bool> openPreview(OrderModelMB order, int typePrint) override {
        prints.append({order.id.value_or(0), typePrint});
        co_return !unprinted.contains(typePrint);
    }
    QCoro::Task<std::optional<OrderProductMB>> openCancelDish(OrderProductMB, double quantity) override {
        offered.append(quantity);
        co_return cancelResult;
    }
    QCoro::Task<> pause(int ms) override {
        pauses.append(ms);
        co_return;
    }
};

PaymentMB osCash(double amount) {
    PaymentMB p;
    p.paymentMethod = QStringLiteral("Tiền mặt");
    p.amount = amount;
    p.refund = amount - 300000;
    return p;
}

OrderProductMB osKitchenLine(qint64 unit, double quantity, double notified, double delivered = 0) {
    OrderProductMB l;
    l.productProductUnitId = unit;
    l.productId = unit;
    l.productName = QStringLiteral("Món ") + QString::number(unit);
    l.salePrice = 10000;
    l.quantity = quantity;
    l.notifiedQuantity = notified;
    l.deliveredQuantity = delivered;
    l.feature = 1;
    l.vatRate = 8;
    l.amount = quantity * l.salePrice;
    l.totalPreTax = l.amount;
    l.totalAmount = l.amount;
    l.idUpdateTopping = unit; // a dish without a pending topping variant
    l.processingArea = ProcessingAreaModel{1, QStringLiteral("Bếp")};
    return l;
}

// A shop that keeps the bills the page writes and can lose the answer to a write after it made
// (or, with `actsBeforeLoss` false, before it made) the change. The bill list and a bill by id
// read back what it keeps.
struct LosingShop {
    enum class Loss { None, Dropped, BadGateway, Late, Unreadable };
    QList<QJsonObject> bills;
    int lossesLeft = 0;
    Loss loss = Loss::Dropped;
    bool actsBeforeLoss = true;
    bool listFails = false;
    // Whether the list's search finds a bill by its whole tax-authority code; a server whose
    // search covers only bill numbers and names finds nothing by it.
    bool searchCoversCode = true;
    // Bills other tills made the same day before this till's (lower ids), listed before them
    // (newer order dates); each reads back in full as another order.
    QList<QJsonObject> others;
    int listReads = 0;
    // The id the next bill made here gets: the server numbers its bills as it makes them.
    qint64 nextId = 501;
    // Called as each page of the bill list is read, before it is answered (another till at work).
    std::function<void(const test::RecordedRequest&)> onListRead;
    // How long the bill list's answer and a bill's own take.
    int listDelayMs = 0;
    int billDelayMs = 0;

    FakeReply lost() const {
        switch (loss) {
        case Loss::Dropped:
            return FakeReply::dropped();
        case Loss::BadGateway:
            return FakeReply::raw(502, "<html>Bad Gateway</html>");
        case Loss::Late:
            return FakeReply::json(200, test::accepted(), 2000);
        case Loss::Unreadable:
            return FakeReply::raw(200, "<html>", "application/json");
        case Loss::None:
            break;
        }
        return FakeReply::json(200, test::accepted());
    }

    void serve(test::AppFixture& app, const std::shared_ptr<LosingShop>& self) {
        const auto write = [self](const test::RecordedRequest& r) {
            QJsonObject bill = r.jsonBody();
            const bool losing = self->lossesLeft > 0;
            if (losing)
                --self->lossesLeft;
            if (losing && !self->actsBeforeLoss)
                return self->lost();
            qsizetype row = -1;
            for (qsizetype i = 0; i < self->bills.size(); ++i)
                if (bill.value("id").isDouble() && self->bills.at(i).value("id") == bill.value("id"))
                    row = i;
            if (row < 0) {
                const qint64 id = self->nextId + self->bills.size();
                bill.insert("id", id);
                bill.insert("code", QStringLiteral("HD%1").arg(id));
                self->bills.append(bill);
            } else {
                bill.insert("code", self->bills.at(row).value("code"));
                self->bills[row] = bill;
            }
            return losing ? self->lost() : FakeReply::json(200, osOne(bill));
        };
        app.server.on("POST", osCreate, write);
        app.server.on("POST", osUpdate, write);
        app.server.on("GET", "/api/client/page/bill/get-with-paging", [self](const test::RecordedRequest& r) {
            if (self->listFails)
                return FakeReply::raw(502, "<html>Bad Gateway</html>");
            ++self->listReads;
            if (self->onListRead)
                self->onListRead(r);
            const QString status = r.query.queryItemValue("status");
            const QString keyword = r.query.queryItemValue("keyword", QUrl::FullyDecoded);
            // The other tills' bills are newer: they come first.
            QList<QJsonObject> listed = self->others;
            listed.append(self->bills);
            QJsonArray rows;
            for (const QJsonObject& b : std::as_const(listed)) {
                if (!status.isEmpty() && QString::number(b.value("status").toInt()) != status)
                    continue;
                if (!keyword.isEmpty() &&
                    !(self->searchCoversCode && b.value("taxAuthorityCode").toString() == keyword) &&
                    !b.value("code").toString().contains(keyword))
                    continue;
                QJsonObject row{{"id", b.value("id")},
                                {"code", b.value("code")},
                                {"totalAmount", b.value("totalAmount")},
                                {"status", b.value("status")}};
                // The server's form of the order date.
                if (b.value("billDate").isString())
                    row.insert("billDate", b.value("billDate").toString().replace(u' ', u'T'));
                rows.append(row);
            }
            const int page = r.query.queryItemValue("page").toInt();
            const int size = r.query.queryItemValue("size").toInt();
            QJsonArray shown;
            for (qsizetype i = qsizetype(page) * size; i < rows.size() && i < qsizetype(page + 1) * size; ++i)
                shown.append(rows.at(i));
            FakeReply reply = FakeReply::json(200, test::acceptedPage(shown, rows.size()));
            reply.delayMs = self->listDelayMs;
            return reply;
        });
        for (int id = 100; id < 160; ++id)
            app.server.on("GET", QStringLiteral("/api/client/page/bill/by-id/%1").arg(id),
                          [self, id](const test::RecordedRequest&) {
                              for (const QJsonObject& bill : std::as_const(self->others))
                                  if (bill.value("id").toInteger() == id)
                                      return FakeReply::json(200, osOne(bill));
                              return FakeReply::json(400,
                                                     osRefusal(QStringLiteral("Không tìm thấy hoá đơn")));
                          });
        app.server.on("GET", "/api/client/page/bill/by-id/77", [self](const test::RecordedRequest&) {
            for (const QJsonObject& bill : std::as_const(self->bills))
                if (bill.value("id").toInteger() == 77)
                    return FakeReply::json(200, osOne(bill));
            return FakeReply::json(400, osRefusal(QStringLiteral("Không tìm thấy hoá đơn")));
        });
        for (qint64 id = nextId; id < nextId + 4; ++id)
            app.server.on("GET", QStringLiteral("/api/client/page/bill/by-id/%1").arg(id),
                          [self, id](const test::RecordedRequest&) {
                              for (const QJsonObject& bill : std::as_const(self->bills))
                                  if (bill.value("id").toInteger() == id)
                                      return FakeReply::json(200, osOne(bill), self->billDelayMs);
                              return FakeReply::json(400,
                                                     osRefusal(QStringLiteral("Không tìm thấy hoá đơn")));
                          });
    }
};

} // namespace

Q_DECLARE_METATYPE(LosingShop::Loss)

class TestOrderSave : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::shared_ptr<OsSheets> sheets;
    // The program's kept saves, when a test gives the pages some.
    UnansweredBillSaves* keptSaves = nullptr;

    CreateOrderServices services() {
        CreateOrderServices s;
        s.keptSaves = keptSaves;
        s.features.request = &app->request;
        s.features.appInfor = &app->appInfor;
        s.features.appBox = &app->appBox;
        s.clock = &app->clock;
        s.sheets = sheets;
        return s;
    }

    std::unique_ptr<CreateOrderCtrlImp> started(std::optional<ArgumentModel> argument = std::nullopt) {
        auto ctrl = std::make_unique<CreateOrderCtrlImp>(services(), std::move(argument));
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!ctrl->isLoading(), 10000); }();
        return ctrl;
    }

    // A page with three products in the cart (grid rows 1 to 3).
    std::unique_ptr<CreateOrderCtrlImp> withThreeProducts(bool kitchen = false) {
        auto ctrl = started();
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, kitchen);
        for (int row = 1; row <= 3; ++row)
            ctrl->tapProduct(row, QStringLiteral("0"));
        return ctrl;
    }

    static void waitIdle(CreateOrderCtrlImp& ctrl) {
        QTRY_VERIFY_WITH_TIMEOUT(ctrl.busy().isEmpty() && ctrl.runningActions() == 0, 10000);
    }

    QList<test::RecordingFeedback::Call> snacks(std::optional<bool> success) const {
        QList<test::RecordingFeedback::Call> out;
        for (const auto& c : app->feedback.callsOf(QStringLiteral("snackBar")))
            if (c.isSuccess == success)
                out.append(c);
        return out;
    }

    // An order of the bill list opened for editing: id 77, status 0, its kitchen lines.
    static ArgumentModel editArgument(const QList<OrderProductMB>& lines,
                                      std::optional<qint64> reservation = {}) {
        OrderModelMB order;
        order.id = 77;
        order.code = QStringLiteral("HD77");
        order.status = 0;
        order.deliveryType = 1;
        order.areaUnitId = 5;
        order.products = lines;
        for (const OrderProductMB& l : lines)
            order.totalAmount += l.quantity * l.salePrice;
        ArgumentModel argument;
        argument.item = order;
        TableToOrderModel table;
        table.areaUnitId = 5;
        table.areaUnitName = QStringLiteral("Bàn 5");
        table.areaName = QStringLiteral("Tầng 1");
        table.reservationId = reservation;
        argument.table = table;
        argument.fromTablePage = true;
        return argument;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        app->clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(9, 30)));
        sheets = std::make_shared<OsSheets>();
        osServeShop(*app);
    }
    void cleanup() {
        app.reset();
        sheets.reset();
        keptSaves = nullptr;
    }

    void checkOrderRefuses_data() {
        QTest::addColumn<int>("delivery");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<bool>("nanTotal");
        QTest::addColumn<QString>("message");
        QTest::newRow("table delivery without a table")
            << 1 << true << false << QStringLiteral("order_tableEmpty");
        QTest::newRow("no line") << 2 << false << false << QStringLiteral("order_noteListProd");
        QTest::newRow("a total that is no number")
            << 2 << true << true << QStringLiteral("order_totalNotANumber");
    }
    void checkOrderRefuses() {
        QFETCH(int, delivery);
        QFETCH(bool, withLines);
        QFETCH(bool, nanTotal);
        QFETCH(QString, message);
        auto ctrl = withLines ? withThreeProducts() : started();
        ctrl->selectDeliveryType(delivery);
        if (nanTotal)
            ctrl->calc.orderModel.totalAmount = std::numeric_limits<double>::quiet_NaN();
        for (bool save : {true, false}) {
            app->feedback.clear();
            ctrl->checkOrder(save);
            waitIdle(*ctrl);
            const auto refused = snacks(false);
            QCOMPARE(refused.size(), 1);
            QCOMPARE(refused.first().text, kmt::tr(message));
        }
        QVERIFY(sheets->paymentsAsked.isEmpty());
        QVERIFY(app->server.requestsTo("POST", osCreate).isEmpty());
        QVERIFY(app->server.requestsTo("POST", osCheckValid).isEmpty());
    }

    void takeAwayWithoutTableIsAccepted() {
        auto ctrl = withThreeProducts();
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
    }

    void zeroTotalAsksWithTheRightWord_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("word");
        QTest::newRow("save") << true << false << kmt::tr(QStringLiteral("order_saveOrder")).toLower();
        QTest::newRow("pay a new order") << false << false << kmt::tr(QStringLiteral("order_createOrder"));
        QTest::newRow("pay an edited order")
            << false << true << kmt::tr(QStringLiteral("order_update")).toLower();
    }
    void zeroTotalAsksWithTheRightWord() {
        QFETCH(bool, save);
        QFETCH(bool, edit);
        QFETCH(QString, word);
        osServeShop(*app, 0); // every product free
        auto ctrl = withThreeProducts();
        QCOMPARE(ctrl->calc.orderModel.totalAmount, 0.0);
        if (edit)
            ctrl->setUpdateMode(true);
        sheets->payment = osCash(0);
        ctrl->checkOrder(save);
        const auto asked = app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text,
                 kmt::tr(QStringLiteral("order_messageOrderNoValue"), {{QStringLiteral("save"), word}}));
        // Cancelling saves nothing.
        if (asked.first().cancel)
            asked.first().cancel();
        waitIdle(*ctrl);
        QVERIFY(app->server.requestsTo("POST", osCreate).isEmpty());
        QVERIFY(sheets->paymentsAsked.isEmpty());
        // Confirming goes on as a non-zero total would.
        asked.first().action();
        waitIdle(*ctrl);
        QCOMPARE(sheets->paymentsAsked.size(), save ? 0 : 1);
        QCOMPARE(app->server.requestsTo("POST", edit ? osUpdate : osCreate).size(), 1);
    }

    void initDataBuildsTheBill_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<qint64>("customerId");
        QTest::addColumn<int>("vatMode");
        QTest::addColumn<int>("delivery");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("sentCustomer");
        QTest::addColumn<int>("vatRate");
        QTest::addColumn<bool>("tableIds");
        QTest::newRow("save, walk-in, no VAT")
            << true << qint64(0) << 0 << 2 << 0 << qint64(8) << -1 << false;
        QTest::newRow("pay, named, one rate")
            << false << qint64(12) << 1 << 2 << 1 << qint64(12) << 10 << false;
        QTest::newRow("rate per line at a table")
            << true << qint64(12) << 2 << 1 << 0 << qint64(12) << 0 << true;
        QTest::newRow("take-away with a table")
            << false << qint64(0) << 1 << 2 << 1 << qint64(8) << 10 << false;
    }
    void initDataBuildsTheBill() {
        QFETCH(bool, save);
        QFETCH(qint64, customerId);
        QFETCH(int, vatMode);
        QFETCH(int, delivery);
        auto ctrl = started();
        ctrl->setCompanyFlags(vatMode, false, false, false);
        ctrl->selectDeliveryType(delivery);
        TableToOrderModel table;
        table.areaUnitId = 5;
        table.areaUnitName = QStringLiteral("Bàn 5");
        table.areaName = QStringLiteral("Tầng 1");
        table.reservationId = 9;
        ctrl->table = table;
        OrderModelMB& order = ctrl->calc.orderModel;
        order.customerId = customerId;
        order.customerName = customerId ? QStringLiteral("Bình") : QString();
        order.vatRate = 10;
        order.discountAmount = 1000;
        order.discountAmountOrder = 500;
        order.discountVatAmount = -300;
        order.totalAmount = 298200;
        order.quantity = 3;
        ctrl->selectDateOrder(QDateTime(QDate(2026, 5, 10), QTime(8, 0)));
        ctrl->orderHandlingCtrl->initData(save, osCash(300000));
        const OrderModelBE& bill = ctrl->orderHandlingCtrl->orderModelRequest;
        QTEST(bill.status, "status");
        QTEST(bill.customerId, "sentCustomer");
        QCOMPARE(bill.customerName, customerId ? QStringLiteral("Bình") : QStringLiteral("Khách lẻ"));
        QTEST(bill.vatRate, "vatRate");
        QCOMPARE(bill.typeInv, vatMode);
        QCOMPARE(bill.deliveryType, delivery);
        QFETCH(bool, tableIds);
        QCOMPARE(bill.areaUnitId, tableIds ? std::optional<qint64>(5) : std::nullopt);
        QCOMPARE(bill.reservationId, tableIds ? std::optional<qint64>(9) : std::nullopt);
        QCOMPARE(bill.areaName, QStringLiteral("Tầng 1"));
        QCOMPARE(bill.areaUnitName, QStringLiteral("Bàn 5"));
        QCOMPARE(bill.discountAmount, 1500.0);
        QCOMPARE(bill.discountVatAmount, std::optional<double>(300));
        QCOMPARE(bill.totalAmount, 298200.0);
        QCOMPARE(bill.billDate, std::optional<QString>(QStringLiteral("2026-05-10 08:00:00")));
        QVERIFY(!bill.taxAuthorityCode.isEmpty());
        QVERIFY(bill.payment.has_value());
        if (save) {
            QCOMPARE(*bill.payment, PaymentBE());
        } else {
            QCOMPARE(bill.payment->amount, 300000.0);
            QCOMPARE(bill.payment->paymentMethod, std::optional<QString>(QStringLiteral("Tiền mặt")));
        }
    }

    void newOrderSavesPrintsAndResets_data() {
        QTest::addColumn<bool>("kitchen");
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("save") << false << true << 0 << QStringLiteral("order_saveOrderSuccess");
        QTest::newRow("save to the kitchen") << true << true << 2 << QStringLiteral("order_saveOrderSuccess");
        QTest::newRow("pay") << false << false << 1 << QStringLiteral("order_createOrderSuccess");
        // A paid order in the kitchen flow ends like the others: the page is ready for the next.
        QTest::newRow("pay in the kitchen flow")
            << true << false << 1 << QStringLiteral("order_createOrderSuccess");
    }
    void newOrderSavesPrintsAndResets() {
        QFETCH(bool, kitchen);
        QFETCH(bool, save);
        QFETCH(int, type);
        QFETCH(QString, message);
        auto ctrl = withThreeProducts(kitchen);
        QCOMPARE(ctrl->calc.orderModel.totalAmount, 300000.0);
        sheets->payment = osCash(500000);
        ctrl->checkOrder(save);
        waitIdle(*ctrl);
        if (!save) {
            QCOMPARE(sheets->paymentsAsked.size(), 1);
            QCOMPARE(sheets->paymentsAsked.first().totalAmount, 300000.0);
            QVERIFY(!sheets->paymentsAsked.first().haveCard);
        }
        const auto created = app->server.requestsTo("POST", osCreate);
        QCOMPARE(created.size(), 1);
        const QJsonObject body = created.first().jsonBody();
        QCOMPARE(body.value("status").toInt(), save ? 0 : 1);
        QCOMPARE(body.value("products").toArray().size(), 3);
        QCOMPARE(body.value("customerId").toInteger(), 8);
        if (!save)
            QCOMPARE(body.value("payment").toObject().value("amount").toDouble(), 500000.0);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, type}}));
        QCOMPARE(sheets->pauses, QList<int>{500});
        QVERIFY(ctrl->typePrints.isEmpty());
        // The page is a new order: no line, no table, the date now; the walk-in customer stays.
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
        QVERIFY(!ctrl->calc.orderModel.id);
        QVERIFY(ctrl->isSelectProduct());
        QCOMPARE(ctrl->customerDefault.code, QStringLiteral("KH1"));
        QCOMPARE(ctrl->dateOrder(), QStringLiteral("2026-05-10 09:30:00"));
        const auto ok = snacks(true);
        QCOMPARE(ok.size(), 1);
        QCOMPARE(ok.first().text, kmt::tr(message));
    }

    // In the kitchen flow the server counts the dishes of every save as told to the kitchen, a
    // new order paid at once too: its kitchen ticket goes out before its receipt, then the page is
    // ready for the next order. Without a dish the kitchen makes, the receipt alone.
    void aPaidOrderInTheKitchenFlowSendsItsKitchenTicket_data() {
        QTest::addColumn<bool>("kitchenDishes");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("dishes of the kitchen") << true << QList<int>{2, 1};
        QTest::newRow("nothing the kitchen makes") << false << QList<int>{1};
    }
    void aPaidOrderInTheKitchenFlowSendsItsKitchenTicket() {
        QFETCH(bool, kitchenDishes);
        QFETCH(QList<int>, types);
        osServeShop(*app, 100000, kitchenDishes);
        auto ctrl = withThreeProducts(true);
        QCOMPARE(ctrl->calc.listProductOrder.first().processingArea.has_value(), kitchenDishes);
        sheets->payment = osCash(500000);
        ctrl->checkOrder(false);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QList<QPair<qint64, int>> expected;
        for (int type : types)
            expected.append({501, type});
        QCOMPARE(sheets->prints, expected);
        QCOMPARE(sheets->pauses.size(), types.size());
        QVERIFY(ctrl->typePrints.isEmpty());
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
        const auto ok = snacks(true);
        QCOMPARE(ok.size(), 1);
        QCOMPARE(ok.first().text, kmt::tr(QStringLiteral("order_createOrderSuccess")));
    }

    // A kitchen ticket whose preview closes without printing: the order is saved as it was, and
    // the cashier reads that it is saved and its ticket was not printed, never that the kitchen
    // was told.
    void aKitchenTicketClosedUnprintedIsSaid_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("save");
        QTest::newRow("an edited bill's \"Thông báo\"") << true << true;
        QTest::newRow("a new order's \"Thông báo\"") << false << true;
        QTest::newRow("a new order paid at once") << false << false;
    }
    void aKitchenTicketClosedUnprintedIsSaid() {
        QFETCH(bool, edit);
        QFETCH(bool, save);
        osServeShop(*app, 100000, true);
        std::unique_ptr<CreateOrderCtrlImp> ctrl;
        if (edit) {
            ctrl = started(editArgument({osKitchenLine(101, 2, 2)}));
            ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, true);
            ctrl->setCartQuantity(0, QStringLiteral("3"));
            ctrl->checkUpdate();
        } else {
            ctrl = withThreeProducts(true);
        }
        QVariantList closed;
        connect(ctrl.get(), &CreateOrderCtrl::pageClosed, this, [&](const QVariant& r) { closed.append(r); });
        sheets->unprinted = {2};
        sheets->payment = osCash(500000);
        ctrl->checkOrder(save);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", edit ? osUpdate : osCreate).size(), 1);
        QVERIFY(!sheets->prints.isEmpty());
        QCOMPARE(sheets->prints.first().second, 2);
        QVERIFY(snacks(true).isEmpty());
        const auto warned = snacks(false);
        QCOMPARE(warned.size(), 1);
        QCOMPARE(warned.first().text, kmt::tr(QStringLiteral("order_kitchenTicketNotPrinted")));
        // The save stands: an edited bill's page closes with its id, a new order's page is ready
        // for the next.
        if (edit)
            QCOMPARE(closed, QVariantList{QVariant(qint64(77))});
        else
            QVERIFY(ctrl->calc.listProductOrder.isEmpty());
    }

    // A bill whose loaded lines the kitchen does not count (no processing area, as bills made
    // elsewhere have) takes a dish of the kitchen: "Thông báo" sends it, its kitchen ticket is
    // printed and the page closes with "bills_notifyKitchenSuccess"; a bill left as it was saves
    // nothing for the kitchen.
    void aDishAddedToABillTheKitchenDoesNotCountIsSent() {
        OrderProductMB soup = osKitchenLine(201, 2, 0);
        soup.processingArea.reset();
        auto ctrl = started(editArgument({soup}));
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, true);
        QVERIFY(ctrl->oldQuantityMap.isEmpty());
        ctrl->checkUpdate();
        QVERIFY(!ctrl->isChangeQuantity);
        ctrl->calc.listProductOrder.append(osKitchenLine(103, 1, 0));
        ctrl->checkUpdate();
        QVERIFY(ctrl->isChangeQuantity);
        QVariantList closed;
        connect(ctrl.get(), &CreateOrderCtrl::pageClosed, this, [&](const QVariant& r) { closed.append(r); });
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osUpdate).size(), 1);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{77, 2}}));
        QCOMPARE(closed, QVariantList{QVariant(qint64(77))});
        QCOMPARE(snacks(true).size(), 1);
        QCOMPARE(snacks(true).first().text, kmt::tr(QStringLiteral("bills_notifyKitchenSuccess")));
    }

    // A one-rate shop (VAT mode 1) starts every new order on rate 0, the second after a save too,
    // and whether or not the walk-in customer's promotions came back: each bill goes out with
    // vatRate 0, never the "not set" -4.
    void everyNewOrderOfAOneRateShopSendsRate0_data() {
        QTest::addColumn<bool>("promotionsDropped");
        QTest::newRow("promotions answered") << false;
        QTest::newRow("promotions dropped") << true;
    }
    void everyNewOrderOfAOneRateShopSendsRate0() {
        QFETCH(bool, promotionsDropped);
        app->appInfor.lastCompany.invoiceType = 1;
        app->appInfor.lastCompany.voucherApply = 1;
        app->server.on("GET", "/api/client/page/voucher/get-for-bill",
                       promotionsDropped ? FakeReply::raw(502, "<html>Bad Gateway</html>")
                                         : FakeReply::json(200, osList({})));
        auto ctrl = started();
        QCOMPARE(ctrl->invoiceType(), 1);
        for (int order = 1; order <= 2; ++order) {
            QCOMPARE(ctrl->calc.orderModel.vatRate, 0);
            ctrl->tapProduct(1, QStringLiteral("0"));
            ctrl->checkOrder(true);
            waitIdle(*ctrl);
            const auto created = app->server.requestsTo("POST", osCreate);
            QCOMPARE(created.size(), order);
            QCOMPARE(created.last().jsonBody().value("vatRate").toInt(), 0);
        }
        QCOMPARE(ctrl->calc.orderModel.vatRate, 0);
    }

    // A customer's automatic promotion ends with her order: the next orders, the walk-in
    // customer's, are charged in full and carry none of her vouchers, and the walk-in customer's
    // own programme is offered again, switched on.
    void aCustomersPromotionEndsWithHerOrder_data() {
        QTest::addColumn<bool>("kitchen");
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << false << true;
        QTest::newRow("save to the kitchen") << true << true;
        QTest::newRow("pay") << false << false;
    }
    void aCustomersPromotionEndsWithHerOrder() {
        QFETCH(bool, kitchen);
        QFETCH(bool, save);
        app->appInfor.lastCompany.voucherApply = 1;
        const auto programme = [](qint64 id, const char* code, double percent, double minValue) {
            return QJsonObject{{"id", id},
                               {"comId", 2001},
                               {"status", 1},
                               {"type", 100},
                               {"code", code},
                               {"name", code},
                               {"conditions", QJsonArray{QJsonObject{{"type", 100},
                                                                     {"desc", code},
                                                                     {"discountPercent", percent},
                                                                     {"discountValue", 0},
                                                                     {"minValue", minValue},
                                                                     {"maxValue", 0}}}},
                               {"differentExtConditions",
                                QJsonObject{{"autoApplyVoucher", true}, {"isFixedQuantity", false}}}};
        };
        // Her 10 % on every bill; the walk-in customer's tier starts above these bills.
        const QJsonObject regular = programme(1106, "KHACHQUEN", 10, 0);
        const QJsonObject walkInTier = programme(1101, "KMHOADON", 5, 1000000);
        app->server.on("GET", "/api/client/page/voucher/get-for-bill",
                       [regular, walkInTier](const test::RecordedRequest& r) {
                           const QString customer = r.query.queryItemValue("customerId");
                           if (customer == QLatin1String("602"))
                               return FakeReply::json(200, osList({regular}));
                           if (customer == QLatin1String("8"))
                               return FakeReply::json(200, osList({walkInTier}));
                           return FakeReply::json(200, osList({}));
                       });
        app->server.on("POST", "/api/client/page/product-unit/get-by-ids", FakeReply::json(200, osList({})));
        app->server.on("POST", "/api/client/page/product-group/get-by-ids", FakeReply::json(200, osList({})));
        const auto offered = [](const QList<Voucher>& vouchers) {
            QList<qint64> ids;
            for (const Voucher& v : vouchers)
                if (v.isSelected)
                    ids.append(v.id);
            return ids;
        };
        auto ctrl = started();
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, kitchen);
        QCOMPARE(offered(ctrl->calc.listVoucherPromotion), QList<qint64>{1101});
        CustomerResponse binh;
        binh.id = 602;
        binh.comId = 2001;
        binh.code = QStringLiteral("KH2");
        binh.name = QStringLiteral("Trần Thị Bình");
        binh.type = 1;
        ctrl->getCustomer(binh);
        waitIdle(*ctrl);
        QCOMPARE(offered(ctrl->calc.listVoucherPromotion), QList<qint64>{1106});
        sheets->payment = osCash(500000);
        for (int order = 1; order <= 3; ++order) {
            ctrl->tapProduct(1, QStringLiteral("0"));
            const double expected = order == 1 ? 90000 : 100000;
            QCOMPARE(ctrl->calc.orderModel.totalAmount, expected);
            ctrl->checkOrder(save);
            waitIdle(*ctrl);
            const auto created = app->server.requestsTo("POST", osCreate);
            QCOMPARE(created.size(), order);
            const QJsonObject bill = created.last().jsonBody();
            QCOMPARE(bill.value("customerId").toInteger(), order == 1 ? 602 : 8);
            QCOMPARE(bill.value("totalAmount").toDouble(), expected);
            QList<qint64> vouchers;
            for (const QJsonValue& v : bill.value("vouchers").toArray())
                vouchers.append(v.toObject().value("id").toInteger());
            QCOMPARE(vouchers, order == 1 ? QList<qint64>{1106} : QList<qint64>{});
            // The page is ready for a walk-in order: nothing of hers is offered or applied.
            QVERIFY(ctrl->calc.listVoucher.isEmpty());
            QCOMPARE(offered(ctrl->calc.listVoucherPromotion), QList<qint64>{1101});
            QCOMPARE(ctrl->customer.id, qint64(0));
        }
        QCOMPARE(sheets->prints.size(), 3);
    }

    // The page's close keeps its requests: a reservation update sent just before the page went
    // still reaches the server, and the page's reservation is forgotten.
    void closingThePageKeepsItsRequests() {
        test::await(app->appBox.put(QStringLiteral("key_reservation_id"), 55));
        auto ctrl = started();
        ctrl->table.reservationId = 55;
        ctrl->launch(ctrl->orderHandlingCtrl->updateRevervation());
        ctrl->onClose();
        QTRY_COMPARE(app->server.requestsTo("PUT", osReservation).size(), 1);
        QCOMPARE(app->server.requestsTo("PUT", osReservation).first().jsonBody().value("id").toInteger(), 55);
        QTRY_VERIFY(!app->appBox.get(QStringLiteral("key_reservation_id")).isValid());
        QTRY_COMPARE(ctrl->runningActions(), 0);
    }

    // On an order from the tables page, a tap on the table line while the paid order's create is
    // still out does nothing: the page is not handed back as the table's pending order (which
    // would store the order a second time), and the shop gets one bill.
    void theTableLineWaitsForTheSave() {
        app->server.on("POST", osCreate, [](const test::RecordedRequest& r) {
            QJsonObject bill = r.jsonBody();
            bill.insert("id", 501);
            bill.insert("code", "HD501");
            return FakeReply::json(200, osOne(bill), 800);
        });
        auto ctrl = withThreeProducts();
        ctrl->backAfterSave = true;
        QSignalSpy closed(ctrl.get(), &CreateOrderCtrl::pageClosed);
        sheets->payment = osCash(500000);
        ctrl->checkOrder(false);
        QTRY_COMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        ctrl->gotoTablePage();
        QCOMPARE(closed.size(), 0);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        // The one close is the save's own, after its receipt: no pending order handed back.
        QCOMPARE(closed.size(), 1);
        QVERIFY(!closed.first().first().isValid());
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, 1}}));
    }

    // The reset after a save reloads the special lines; when that answer is refused or lost the
    // reset still ends, so a second tap of "pay" cannot send the same order again.
    void resetAfterSaveSurvivesAFailedSpecialLinesLoad_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("refused") << false;
        QTest::newRow("dropped") << true;
    }
    void resetAfterSaveSurvivesAFailedSpecialLinesLoad() {
        QFETCH(bool, dropped);
        auto ctrl = withThreeProducts();
        app->server.on("GET", "/api/client/page/product/get-with-paging?isDefault=true",
                       dropped ? FakeReply::raw(502, "<html>Bad Gateway</html>")
                               : FakeReply::json(200, osRefusal(QStringLiteral("Từ chối"))));
        sheets->payment = osCash(500000);
        ctrl->checkOrder(false);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
        QVERIFY(!ctrl->calc.orderModel.id);
        // The special lines of the start-up are still there for the next order.
        QCOMPARE(ctrl->calc.productVoucher.productCode, QStringLiteral("SP1"));
        QCOMPARE(snacks(true).size(), 1);
        ctrl->checkOrder(false);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
    }

    // A table's open bill of the sample shop was made with a VAT rate per line (8 % on its lines)
    // while the shop now takes one rate per order: opened on the order page it keeps its VAT and
    // total, and saved unchanged it goes back with the same figures.
    void tableBillKeepsItsVatOnTheSampleShop() {
        sample::SampleServer shop;
        app->env.setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(shop.start()));
        app->setToken(shop.issueToken(shop.sampleUserName()));
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        app->appInfor.lastCompany.invoiceType = 1;
        SendArgs floorQuery;
        floorQuery.jsonMap = RequestMap{{"areaSize", 20}, {"areaUnitSize", 20}};
        const QJsonObject floor =
            test::await(app->request.sendRequest(QStringLiteral("/api/client/page/area/get-all-with-paging"),
                                                 RequestMethod::GET, nullptr, floorQuery));
        qint64 billId = 0;
        for (const QJsonValue& area : floor.value("data").toArray())
            for (const QJsonValue& table : area.toObject().value("units").toArray())
                if (table.toObject().value("id").toInteger() == 101)
                    billId = table.toObject()
                                 .value("usingBills")
                                 .toArray()
                                 .first()
                                 .toObject()
                                 .value("id")
                                 .toInteger();
        QVERIFY(billId > 0);
        const QJsonObject read = test::await(app->request.sendRequest(
            QStringLiteral("/api/client/page/bill/by-id/%1").arg(billId), RequestMethod::GET, nullptr));
        const OrderModelBE stored = OrderModelBE::fromJson(read.value("data").toObject());
        QCOMPARE(stored.typeInv, 2);
        QCOMPARE(stored.vatAmount, 4960.0);

        ArgumentModel argument;
        argument.item = stored.mapToOrderModelMB();
        TableToOrderModel table;
        table.areaUnitId = 101;
        table.areaUnitName = QStringLiteral("Bàn 1");
        table.areaName = QStringLiteral("Tầng 1");
        argument.table = table;
        argument.fromTablePage = true;
        auto ctrl = started(argument);
        QVERIFY(ctrl->isUpdate());
        QCOMPARE(ctrl->orderInfo().value("vatAmount").toDouble(), 4960.0);
        QCOMPARE(ctrl->orderInfo().value("totalAmount").toDouble(), 66960.0);
        QCOMPARE(ctrl->orderInfo().value("totalPreTax").toDouble(), 62000.0);

        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        const QJsonObject after = test::await(app->request.sendRequest(
            QStringLiteral("/api/client/page/bill/by-id/%1").arg(billId), RequestMethod::GET, nullptr));
        const QJsonObject bill = after.value("data").toObject();
        QCOMPARE(bill.value("typeInv").toInt(), 2);
        QCOMPARE(bill.value("vatAmount").toDouble(), 4960.0);
        QCOMPARE(bill.value("totalAmount").toDouble(), 66960.0);
        QCOMPARE(bill.value("totalPreTax").toDouble(), 62000.0);
    }

    void paymentSheetClosedWithoutPaymentSavesNothing() {
        auto ctrl = withThreeProducts();
        sheets->payment.reset();
        ctrl->checkOrder(false);
        waitIdle(*ctrl);
        QCOMPARE(sheets->paymentsAsked.size(), 1);
        QVERIFY(app->server.requestsTo("POST", osCreate).isEmpty());
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
    }

    void oneSaveAtATime() {
        auto ctrl = withThreeProducts();
        sheets->payment = osCash(500000);
        sheets->holdPaymentMs = 100;
        ctrl->checkOrder(false);
        QVERIFY(ctrl->busy().contains(QStringLiteral("save")));
        ctrl->checkOrder(false);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(sheets->paymentsAsked.size(), 1);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
    }

    void refusedSaveKeepsTheOrder() {
        // Every message of the refusal is shown, joined by "," without a blank.
        QJsonObject refusal = osRefusal(QStringLiteral("Hết hàng"));
        refusal.insert("message", QJsonArray{QJsonObject{{"code", "E1"}, {"message", "Hết hàng"}},
                                             QJsonObject{{"code", "E2"}, {"message", "Sai giá"}}});
        app->server.on("POST", osCreate, FakeReply::json(200, refusal));
        auto ctrl = withThreeProducts();
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        const auto refused = snacks(false);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().text, QStringLiteral("Hết hàng,Sai giá"));
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
        QVERIFY(sheets->prints.isEmpty());
        QVERIFY(snacks(true).isEmpty());
    }

    void droppedConnectionKeepsTheOrderForTheNextTry() {
        app->server.queue("POST", osCreate, {FakeReply::raw(502, "<html>Bad Gateway</html>")});
        auto ctrl = withThreeProducts();
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
        QVERIFY(sheets->prints.isEmpty());
        // The same order goes through once the server answers again.
        app->server.on("POST", osCreate, [](const test::RecordedRequest& r) {
            QJsonObject bill = r.jsonBody();
            bill.insert("id", 502);
            return FakeReply::json(200, osOne(bill));
        });
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{502, 0}}));
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
    }

    void refusedVoucherSendsNothing() {
        app->server.on(
            "POST", osCheckValid,
            FakeReply::json(
                200, osList({QJsonObject{{"id", 3}, {"name", "V3"}, {"errorMessage", "Voucher V3 lỗi"}}})));
        auto ctrl = withThreeProducts();
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QVERIFY(app->server.requestsTo("POST", osCreate).isEmpty());
        QCOMPARE(snacks(false).size(), 1);
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
    }

    // Only the vouchers the check lists stop the save, whatever the check's status: a refused check
    // that lists none lets the order go, one that lists some stops it with their texts.
    void aRefusedVoucherCheckStopsTheSaveOnlyWhenItListsErrors_data() {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("sent");
        QJsonObject listing = test::refused("error", {test::message("E1", "Không kiểm tra được")});
        listing.insert(
            "data", QJsonArray{QJsonObject{{"id", 3}, {"name", "V3"}, {"errorMessage", "Voucher V3 lỗi"}}});
        QTest::newRow("refused, no voucher named")
            << test::refused("error", {test::message("E1", "Không kiểm tra được")}) << true;
        QTest::newRow("refused, a voucher named") << listing << false;
    }
    void aRefusedVoucherCheckStopsTheSaveOnlyWhenItListsErrors() {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, sent);
        app->server.on("POST", osCheckValid, FakeReply::json(200, answer));
        auto ctrl = withThreeProducts();
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCheckValid).size(), 1);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), sent ? 1 : 0);
        const auto refusedSnacks = snacks(false);
        if (sent) {
            QVERIFY(refusedSnacks.isEmpty());
            QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, 0}}));
        } else {
            QCOMPARE(refusedSnacks.size(), 1);
            QVERIFY2(refusedSnacks.first().text.contains(QStringLiteral("Voucher V3 lỗi")),
                     qPrintable(refusedSnacks.first().text));
            QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
        }
    }

    // A bill the server holds is updated whatever the page's mode: an open order (status 0) is
    // edited, an order of another status that the tables page hands in is only shown, and saving
    // either sends the update, never a second bill.
    void aBillTheServerHoldsIsUpdated_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("open order") << 0;
        QTest::newRow("paid order from the tables page") << 1;
    }
    void aBillTheServerHoldsIsUpdated() {
        QFETCH(int, status);
        ArgumentModel argument = editArgument({osKitchenLine(101, 2, 2)});
        argument.item->status = status;
        auto ctrl = started(argument);
        QCOMPARE(ctrl->isUpdate(), status == 0);
        ctrl->calc.orderModel.description = QStringLiteral("ít đá");
        ctrl->checkUpdate();
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QVERIFY(app->server.requestsTo("POST", osCreate).isEmpty());
        const auto sent = app->server.requestsTo("POST", osUpdate);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().jsonBody().value("id").toInteger(), 77);
    }

    // A customer chosen, or the walk-in customer put back, while the promotions request gets a
    // server error or no reply: the order drops the earlier customer's 10 % and shows its figures
    // as they now stand, the failure is shown, and a save sends the order without the discount.
    void aCustomerWhosePromotionsFailLosesTheEarlierDiscount_data() {
        QTest::addColumn<bool>("walkIn");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("a chosen customer, server error") << false << false;
        QTest::newRow("a chosen customer, reply lost") << false << true;
        QTest::newRow("the walk-in customer, server error") << true << false;
        QTest::newRow("the walk-in customer, reply lost") << true << true;
    }
    void aCustomerWhosePromotionsFailLosesTheEarlierDiscount() {
        QFETCH(bool, walkIn);
        QFETCH(bool, dropped);
        app->appInfor.lastCompany.voucherApply = 1;
        Conditions tier;
        tier.type = 100;
        tier.discountPercent = 10;
        Voucher tenPercent;
        tenPercent.id = 1;
        tenPercent.type = 100;
        tenPercent.code = QStringLiteral("KM10");
        tenPercent.name = QStringLiteral("Giảm 10%");
        tenPercent.conditions = {tier};
        DifferentExtConditions ext;
        ext.autoApplyVoucher = true;
        tenPercent.differentExtConditions = ext;
        auto failing = std::make_shared<bool>(false);
        app->server.on("GET", "/api/client/page/voucher/get-for-bill",
                       [failing, dropped, tenPercent](const test::RecordedRequest&) {
                           if (!*failing)
                               return FakeReply::json(200, test::accepted(QJsonArray{tenPercent.toJson()}));
                           return dropped ? FakeReply::dropped()
                                          : FakeReply::raw(500, "Internal Server Error");
                       });
        auto ctrl = withThreeProducts();
        CustomerResponse regular;
        regular.id = 77;
        regular.name = QStringLiteral("Trần Thị Bình");
        if (walkIn) {
            ctrl->getCustomer(regular);
            waitIdle(*ctrl);
        }
        QCOMPARE(ctrl->orderInfo().value(QStringLiteral("totalAmount")).toDouble(), 270000.0);

        *failing = true;
        if (walkIn)
            ctrl->getCustomerDefault();
        else
            ctrl->getCustomer(regular);
        waitIdle(*ctrl);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        QCOMPARE(ctrl->orderInfo().value(QStringLiteral("totalAmount")).toDouble(), 300000.0);
        QCOMPARE(ctrl->orderInfo().value(QStringLiteral("customerId")).toLongLong(), walkIn ? 8 : 77);

        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        const auto sent = app->server.requestsTo("POST", osCreate);
        QCOMPARE(sent.size(), 1);
        const QJsonObject bill = sent.first().jsonBody();
        QCOMPARE(bill.value("customerId").toInteger(), walkIn ? 8 : 77);
        QCOMPARE(bill.value("totalAmount").toDouble(), 300000.0);
        QVERIFY(bill.value("vouchers").toArray().isEmpty());
    }

    void offlineSaveKeepsTheOrder() {
        auto ctrl = withThreeProducts();
        test::ManualLinkState link(false);
        ConfigTY connectivity(&link, &app->feedback, nullptr, ConnectivitySettings{});
        test::await(connectivity.checkConnect(false));
        QVERIFY(connectivity.isOffline());
        ctrl->services.connectivity = &connectivity;
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("noInternet")).size(), 1);
        QVERIFY(app->server.requestsTo("POST", osCreate).isEmpty());
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
    }

    // The lost answers of a create: the connection closed before a byte of it, a gateway's error
    // page, no answer in time, a body that does not read.
    static void lostAnswers() {
        QTest::addColumn<LosingShop::Loss>("loss");
        QTest::newRow("connection closed") << LosingShop::Loss::Dropped;
        QTest::newRow("502") << LosingShop::Loss::BadGateway;
        QTest::newRow("time-out") << LosingShop::Loss::Late;
        QTest::newRow("unreadable answer") << LosingShop::Loss::Unreadable;
    }

    std::shared_ptr<LosingShop> losingShop(LosingShop::Loss loss, qint64 nextId = 501) {
        auto shop = std::make_shared<LosingShop>();
        shop->nextId = nextId;
        shop->loss = loss;
        shop->lossesLeft = 1;
        shop->serve(*app, shop);
        app->request.setDefaultOptions({.connectTimeoutMs = 3000, .receiveTimeoutMs = 500});
        return shop;
    }

    // "Thông báo" on a table's order, its answer lost after the server made the bill, then again:
    // the server is asked first, finds the bill, and the save goes on with it: one bill, one
    // create, one kitchen ticket, and the cashier told the bill was already saved.
    void aTableOrderWhoseAnswerWasLostIsNotSentAgain_data() { lostAnswers(); }
    void aTableOrderWhoseAnswerWasLostIsNotSentAgain() {
        QFETCH(LosingShop::Loss, loss);
        auto shop = losingShop(loss);
        auto ctrl = withThreeProducts(true);
        TableToOrderModel table;
        table.areaUnitId = 5;
        table.areaUnitName = QStringLiteral("Bàn 4");
        ctrl->table = table;
        ctrl->selectDeliveryType(1);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(shop->bills.size(), 1);
        QVERIFY(sheets->prints.isEmpty());
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
        QVERIFY(!app->feedback.calls().isEmpty());
        app->feedback.clear();

        for (int tap = 0; tap < 2; ++tap) {
            ctrl->checkOrder(true);
            waitIdle(*ctrl);
        }
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QCOMPARE(shop->bills.size(), 1);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, 2}}));
        QCOMPARE(snacks(true).first().text, kmt::tr(QStringLiteral("order_saveFoundOnServer")));
        // The page went on to the next order; the second tap had nothing to send.
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
    }

    // The page closed while it asks the server what became of a save whose answer was lost, the
    // bill list's answer or the bill's own still out: the answer reaches a closed page, which
    // sends nothing and is freed once its action has ended.
    void aPageClosedWhileItAsksAfterALostSaveSendsNothing_data() {
        QTest::addColumn<bool>("atTheBill");
        QTest::newRow("the list out") << false;
        QTest::newRow("the bill out") << true;
    }
    void aPageClosedWhileItAsksAfterALostSaveSendsNothing() {
        QFETCH(bool, atTheBill);
        auto shop = losingShop(LosingShop::Loss::Dropped);
        auto ctrl = withThreeProducts(true);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(shop->bills.size(), 1);
        (atTheBill ? shop->billDelayMs : shop->listDelayMs) = 400;
        ctrl->checkOrder(true);
        if (atTheBill)
            QTRY_COMPARE(app->server.requestsTo("GET", "/api/client/page/bill/by-id/501").size(), 1);
        else
            QTRY_COMPARE(app->server.requestsTo("GET", "/api/client/page/bill/get-with-paging").size(), 1);
        QPointer<CreateOrderCtrlImp> alive(ctrl.get());
        ctrl->onClose();
        ctrl.release()->deleteWhenIdle();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QCOMPARE(shop->bills.size(), 1);
    }

    // The answer lost before the server acted: nothing found, the order is sent again, once.
    void anOrderTheServerDidNotTakeIsSentAgain() {
        auto shop = losingShop(LosingShop::Loss::Dropped);
        shop->actsBeforeLoss = false;
        auto ctrl = withThreeProducts(true);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QVERIFY(shop->bills.isEmpty());
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 2);
        QCOMPARE(shop->bills.size(), 1);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, 2}}));
        QVERIFY(snacks(true).constFirst().text != kmt::tr(QStringLiteral("order_saveFoundOnServer")));
    }

    // When the server cannot be asked either, nothing is sent and the cashier is told it is not
    // known yet; once it answers, the bill is found.
    void aSaveWhoseStateCannotBeLearntSendsNothing() {
        auto shop = losingShop(LosingShop::Loss::Dropped);
        auto ctrl = withThreeProducts(true);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        shop->listFails = true;
        app->feedback.clear();
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QVERIFY(sheets->prints.isEmpty());
        QCOMPARE(snacks(false).size(), 1);
        QCOMPARE(snacks(false).first().text, kmt::tr(QStringLiteral("order_saveStateUnknown")));
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);

        shop->listFails = false;
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QCOMPARE(shop->bills.size(), 1);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, 2}}));
    }

    // A create whose answer was lost is looked for in the whole of the day's list, wherever the
    // day's other bills put it: a server whose search does not cover the tax-authority code, or
    // the default code every bill of the company shares with newer bills of other tills, still
    // finds it, and nothing is sent again; so does a busy day of more than a thousand bills. A day
    // longer than the lookup reads neither finds nor rules out the bill: nothing is sent and the
    // cashier is told it is not known.
    void aLostCreateIsLookedForInTheWholeDay_data() {
        QTest::addColumn<bool>("ownCode");
        QTest::addColumn<bool>("searchCoversCode");
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("known");
        QTest::newRow("its own code, the search finds it") << true << true << 30 << true;
        QTest::newRow("its own code, a search that does not cover it") << true << false << 30 << true;
        QTest::newRow("the default code, 25 newer bills") << false << true << 25 << true;
        QTest::newRow("the default code, a day of 1,200 bills") << false << true << 1200 << true;
        const int longest = UnansweredSave::maxDayPages * UnansweredSave::dayPageSize;
        QTest::newRow("the default code, a day longer than is read") << false << true << longest << false;
    }
    void aLostCreateIsLookedForInTheWholeDay() {
        QFETCH(bool, ownCode);
        QFETCH(bool, searchCoversCode);
        QFETCH(int, others);
        QFETCH(bool, known);
        if (ownCode) {
            app->appInfor.lastCompany.taxAuthCodePrefix = QStringLiteral("M1-25-PCAN1");
            app->appInfor.lastCompany.deviceCode = QStringLiteral("00000001");
            app->appInfor.lastCompany.invoicePattern = QStringLiteral("1C25TAA");
            test::await(app->appInfor.saveLastCompany());
        }
        // The other tills' bills were made before this one: their ids are lower.
        const bool busy = others > 100;
        const qint64 firstOther = busy ? 1 : 100;
        const qint64 made = busy ? firstOther + others + 1000 : 501;
        auto shop = losingShop(LosingShop::Loss::Dropped, made);
        shop->searchCoversCode = searchCoversCode;
        // The other tills' walk-in take-aways of the same total; only a long day's differ in total,
        // so that the lookup reads their list and no detail.
        for (int i = 0; i < others; ++i)
            shop->others.append(QJsonObject{
                {"id", firstOther + i},
                {"code", QStringLiteral("HD%1").arg(firstOther + i)},
                {"status", 0},
                {"customerId", 8},
                {"deliveryType", 2},
                {"totalAmount", busy ? 123000 : 300000},
                {"taxAuthorityCode", QString::fromLatin1(kDefaultTaxAuthorityCode)},
                {"billDate", QStringLiteral("2026-12-25 23:%1:00").arg(i % 60, 2, 10, QChar(u'0'))},
                {"products", QJsonArray{}}});
        auto ctrl = withThreeProducts(true);
        QCOMPARE(ctrl->orderInfo().value(QStringLiteral("totalAmount")).toDouble(), 300000.0);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(shop->bills.size(), 1);
        QCOMPARE(shop->bills.first().value("taxAuthorityCode").toString() !=
                     QLatin1String(kDefaultTaxAuthorityCode),
                 ownCode);
        app->feedback.clear();
        const auto dayReads = [this] {
            int n = 0;
            for (const test::RecordedRequest& r :
                 app->server.requestsTo("GET", "/api/client/page/bill/get-with-paging"))
                n += r.query.queryItemValue("size") == QString::number(UnansweredSave::dayPageSize);
            return n;
        };

        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QCOMPARE(shop->bills.size(), 1);
        if (known) {
            QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{made, 2}}));
            QCOMPARE(snacks(true).first().text, kmt::tr(QStringLiteral("order_saveFoundOnServer")));
        } else {
            QVERIFY(sheets->prints.isEmpty());
            QCOMPARE(snacks(false).size(), 1);
            QCOMPARE(snacks(false).first().text, kmt::tr(QStringLiteral("order_saveStateUnknown")));
            QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
            QCOMPARE(dayReads(), UnansweredSave::maxDayPages);
        }
    }

    // Two identical take-aways with the same order date, to the second (the clock stands still:
    // the page's reset gives the second the first one's date), the second's create closed before
    // it reached the server: the next tap does not take the earlier bill, which the server held
    // before the send, for it. The sale is sent again: two bills, each printed with its own id.
    // The same holds for an identical bill another till made before the send.
    void aBillTheServerHeldBeforeTheSendIsNotTakenForIt_data() {
        QTest::addColumn<bool>("otherTill");
        QTest::newRow("this till's earlier sale") << false;
        QTest::newRow("another till's sale") << true;
    }
    void aBillTheServerHeldBeforeTheSendIsNotTakenForIt() {
        QFETCH(bool, otherTill);
        auto shop = losingShop(LosingShop::Loss::Dropped);
        shop->lossesLeft = 0;
        auto ctrl = withThreeProducts(true);
        if (otherTill) {
            // The same walk-in take-away, made by another till a moment before, the same second.
            ctrl->productHandlingCtrl->convertListProductRequest();
            ctrl->orderHandlingCtrl->initData(true, std::nullopt);
            QJsonObject other = ctrl->orderHandlingCtrl->orderModelRequest.toJson();
            other.insert("id", 100);
            other.insert("code", "HD100");
            shop->others.append(other);
        } else {
            ctrl->checkOrder(true);
            waitIdle(*ctrl);
            QCOMPARE(shop->bills.size(), 1);
            QVERIFY(ctrl->calc.listProductOrder.isEmpty());
            for (int row = 1; row <= 3; ++row)
                ctrl->tapProduct(row, QStringLiteral("0"));
        }
        shop->lossesLeft = 1;
        shop->actsBeforeLoss = false;
        app->feedback.clear();
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(shop->bills.size(), otherTill ? 0 : 1);
        // The cashier is told the order may be on the server, not that there is no connection.
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).first().text,
                 kmt::tr(QStringLiteral("order_saveAnswerLost")));

        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(shop->bills.size(), otherTill ? 1 : 2);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), otherTill ? 2 : 3);
        for (const test::RecordingFeedback::Call& snack : snacks(true))
            QVERIFY(snack.text != kmt::tr(QStringLiteral("order_saveFoundOnServer")));
        // Each sale's kitchen ticket is its own bill's.
        QCOMPARE(sheets->prints, otherTill ? (QList<QPair<qint64, int>>{{501, 2}})
                                           : (QList<QPair<qint64, int>>{{501, 2}, {502, 2}}));
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
        const QJsonObject earlier = otherTill ? shop->others.first() : shop->bills.first();
        QCOMPARE(shop->bills.last().value("billDate"), earlier.value("billDate"));
        QCOMPARE(shop->bills.last().value("totalAmount"), earlier.value("totalAmount"));
    }

    // A table's "Thông báo" whose answer was lost.
    std::unique_ptr<CreateOrderCtrlImp> lostTableOrder() {
        auto ctrl = withThreeProducts(true);
        TableToOrderModel table;
        table.areaUnitId = 5;
        table.areaUnitName = QStringLiteral("Bàn 4");
        ctrl->table = table;
        ctrl->selectDeliveryType(1);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        [&] { QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1); }();
        return ctrl;
    }

    // The order as another till saves it: a line taken off, so its total, and its own code.
    static QJsonObject changedElsewhere(QJsonObject bill) {
        QJsonArray lines = bill.value("products").toArray();
        const double off = lines.last().toObject().value("totalAmount").toDouble();
        lines.removeLast();
        bill.insert("products", lines);
        bill.insert("totalAmount", bill.value("totalAmount").toDouble() - off);
        bill.insert("taxAuthorityCode", QStringLiteral("KM-OTHER-TILL"));
        return bill;
    }

    // A create whose answer was lost, the bill then changed at another till before the next tap
    // (its lines, total and code are that till's): nothing the server keeps tells it from another
    // till's sale of the same second, so the page sends nothing and asks, naming the bill. Sent
    // again, the order goes once and is a bill of its own; cancelled, nothing goes and the next tap
    // asks again.
    void aLostBillChangedAtAnotherTillIsAskedAbout_data() {
        QTest::addColumn<bool>("sendAgain");
        QTest::newRow("sent again") << true;
        QTest::newRow("cancelled") << false;
    }
    void aLostBillChangedAtAnotherTillIsAskedAbout() {
        QFETCH(bool, sendAgain);
        auto shop = losingShop(LosingShop::Loss::Dropped);
        auto ctrl = lostTableOrder();
        QCOMPARE(shop->bills.size(), 1);
        shop->bills.first() = changedElsewhere(shop->bills.first());
        app->feedback.clear();

        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        const QList<test::RecordingFeedback::Call> asked = app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, kmt::tr(QStringLiteral("order_saveMayBeEditedElsewhere"),
                                             {{QStringLiteral("code"), QStringLiteral("HD501")}}));
        QVERIFY(sheets->prints.isEmpty());
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);

        if (sendAgain) {
            asked.first().action();
            waitIdle(*ctrl);
            QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 2);
            QCOMPARE(shop->bills.size(), 2);
            QCOMPARE(shop->bills.last().value("products").toArray().size(), 3);
            QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{502, 2}}));
            QVERIFY(ctrl->calc.listProductOrder.isEmpty());
            return;
        }
        if (asked.first().cancel)
            asked.first().cancel();
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QCOMPARE(ctrl->calc.listProductOrder.size(), 3);
        app->feedback.clear();
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QCOMPARE(shop->bills.size(), 1);
    }

    // The lost create never reached the server; another till's sale made after it, changed from
    // the order, differs in what it cannot change: it is not asked about, and the order goes.
    void anotherTillsSaleUnlikeTheOrderIsNotAskedAbout_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("another second") << QStringLiteral("billDate") << QJsonValue();
        QTest::newRow("another customer") << QStringLiteral("customerId") << QJsonValue(987654);
        QTest::newRow("another table") << QStringLiteral("areaUnitId") << QJsonValue(6);
        QTest::newRow("take-away") << QStringLiteral("deliveryType") << QJsonValue(2);
    }
    void anotherTillsSaleUnlikeTheOrderIsNotAskedAbout() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        auto shop = losingShop(LosingShop::Loss::Dropped);
        shop->actsBeforeLoss = false;
        auto ctrl = lostTableOrder();
        QVERIFY(shop->bills.isEmpty());
        QJsonObject other = changedElsewhere(ctrl->orderHandlingCtrl->orderModelRequest.toJson());
        other.insert("id", 100);
        other.insert("code", "HD100");
        if (key == QLatin1String("billDate")) {
            const QDateTime sent = QDateTime::fromString(other.value("billDate").toString(),
                                                         QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            QVERIFY(sent.isValid());
            value = sent.addSecs(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        other.insert(key, value);
        shop->others.append(other);
        app->feedback.clear();

        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QVERIFY(app->feedback.callsOf(QStringLiteral("confirm")).isEmpty());
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 2);
        QCOMPARE(shop->bills.size(), 1);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, 2}}));
    }

    // A create whose answer was lost, the bill then paid or cancelled at another till before the
    // next tap: it is found whatever its status now, nothing is sent again, and the page goes on
    // with it: the kitchen ticket of a saved order prints (the kitchen was told of it), a payment
    // is not asked a second time and its receipt prints.
    void aLostBillMovedOnAtAnotherTillIsFound_data() {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<int>("nowStatus");
        QTest::addColumn<int>("printType");
        QTest::newRow("saved, then paid") << false << 1 << 2;
        QTest::newRow("saved, then cancelled") << false << 2 << 2;
        QTest::newRow("paid, then cancelled") << true << 2 << 1;
    }
    void aLostBillMovedOnAtAnotherTillIsFound() {
        QFETCH(bool, paid);
        QFETCH(int, nowStatus);
        QFETCH(int, printType);
        auto shop = losingShop(LosingShop::Loss::Dropped);
        auto ctrl = withThreeProducts(!paid);
        sheets->payment = osCash(300000);
        ctrl->checkOrder(!paid);
        waitIdle(*ctrl);
        QCOMPARE(shop->bills.size(), 1);
        QJsonObject& held = shop->bills.first();
        held.insert("status", nowStatus);
        if (nowStatus == 1)
            held.insert("payment",
                        QJsonObject{{"paymentMethod", "Tiền mặt"}, {"amount", 300000}, {"debt", 0}});
        app->feedback.clear();

        ctrl->checkOrder(!paid);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QCOMPARE(shop->bills.size(), 1);
        QCOMPARE(sheets->paymentsAsked.size(), paid ? 1 : 0);
        QCOMPARE(snacks(true).first().text, kmt::tr(QStringLiteral("order_saveFoundOnServer")));
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, printType}}));
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
    }

    // While the lookup reads the day's list, other tills pay two hundred of the day's newer bills:
    // the list the lookup reads does not shift under it, and the lost bill, behind them, is found.
    void aLostBillIsFoundWhileOtherTillsPayTheDaysBills() {
        auto shop = losingShop(LosingShop::Loss::Dropped);
        for (int i = 0; i < 250; ++i)
            shop->others.append(QJsonObject{
                {"id", 100 + i},
                {"code", QStringLiteral("HD%1").arg(100 + i)},
                {"status", 0},
                {"customerId", 8},
                {"deliveryType", 2},
                {"totalAmount", 45000},
                {"billDate", QStringLiteral("2026-12-25 23:%1:00").arg(i % 60, 2, 10, QChar(u'0'))}});
        auto ctrl = withThreeProducts(true);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(shop->bills.size(), 1);
        // The third page of the day the lookup asks for (pages of fifty rows or more), before it
        // is answered.
        int dayPages = 0;
        shop->onListRead = [&dayPages, shop](const test::RecordedRequest& r) {
            if (r.query.queryItemValue("size").toInt() < 50 || ++dayPages != 3)
                return;
            for (int i = 0; i < 200; ++i)
                shop->others[i].insert("status", 1);
        };

        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QCOMPARE(shop->bills.size(), 1);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, 2}}));
    }

    // An edit whose answer was lost before the server took it, the bill still as it was in every
    // field an older check looked at (its code and order date, its lines and total), only the
    // buyer's name changed: the bill read back does not hold the change, so the update is sent
    // again and the server ends with the new name.
    void anUpdateIsFoundOnlyWhenTheBillHoldsAllItSent() {
        auto shop = losingShop(LosingShop::Loss::Dropped);
        shop->actsBeforeLoss = false;
        ArgumentModel argument = editArgument({osKitchenLine(101, 2, 2)});
        argument.fromTablePage = false;
        auto ctrl = started(argument);
        QVERIFY(ctrl->isUpdate());
        // The bill as the server holds it: what this page would send, but for the buyer.
        ctrl->productHandlingCtrl->convertListProductRequest();
        ctrl->orderHandlingCtrl->initData(true, std::nullopt);
        shop->bills.append(ctrl->orderHandlingCtrl->orderModelRequest.toJson());
        ctrl->calc.orderModel.buyerName = QStringLiteral("Chị Lan");
        ctrl->checkUpdate();
        QVariantList closed;
        connect(ctrl.get(), &CreateOrderCtrl::pageClosed, this, [&](const QVariant& r) { closed.append(r); });
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QVERIFY(closed.isEmpty());
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osUpdate).size(), 2);
        QCOMPARE(shop->bills.size(), 1);
        QCOMPARE(shop->bills.first().value("buyerName").toString(), QStringLiteral("Chị Lan"));
        QCOMPARE(closed, QVariantList{QVariant(qint64(77))});
    }

    // The phone's back control after a save that got no answer: the server is asked first. Held,
    // the save goes on (the kitchen ticket the server counts as told prints) and the page is not
    // left with "the order will not be saved"; not known, the cashier is told the order may be on
    // the server before she leaves; not held, the page's own question stands.
    void leavingAfterALostSaveAsksTheServerFirst_data() {
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("asked");
        QTest::newRow("held") << true << true << QString();
        QTest::newRow("not known") << true << false << QStringLiteral("order_leaveSaveStateUnknown");
        QTest::newRow("not held") << false << true << QStringLiteral("order_messageCreateOrder");
    }
    void leavingAfterALostSaveAsksTheServerFirst() {
        QFETCH(bool, taken);
        QFETCH(bool, answers);
        QFETCH(QString, asked);
        auto shop = losingShop(LosingShop::Loss::Dropped);
        shop->actsBeforeLoss = taken;
        auto ctrl = withThreeProducts(true);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(shop->bills.size(), taken ? 1 : 0);
        shop->listFails = !answers;
        app->feedback.clear();
        QVariantList closed;
        connect(ctrl.get(), &CreateOrderCtrl::pageClosed, this, [&](const QVariant& r) { closed.append(r); });
        // The phone shows the products again with the order still chosen.
        ctrl->setIsSelectProduct(true);
        ctrl->checkBackButton();
        waitIdle(*ctrl);
        QVERIFY(app->server.requestsTo("GET", "/api/client/page/bill/get-with-paging").size() > 1);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        const QList<test::RecordingFeedback::Call> confirms =
            app->feedback.callsOf(QStringLiteral("confirm"));
        if (asked.isEmpty()) {
            QVERIFY(confirms.isEmpty());
            QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, 2}}));
            QCOMPARE(snacks(true).first().text, kmt::tr(QStringLiteral("order_saveFoundOnServer")));
        } else {
            QCOMPARE(confirms.size(), 1);
            QCOMPARE(confirms.first().text, asked);
            QVERIFY(sheets->prints.isEmpty());
        }
        QVERIFY(closed.isEmpty());
    }

    // A page closed after a save whose fate it could not learn hands the save to the program's
    // kept saves. The next page, opened while the server still cannot say, keeps it and prints
    // nothing; the one after, once the server answers, finds the bill, prints the kitchen ticket
    // the kitchen never got and forgets the save. Nothing is sent again.
    void aSaveLeftUnknownStaysUntilAPageLearnsIt() {
        UnansweredBillSaves saves;
        keptSaves = &saves;
        // Dishes the kitchen makes, so that the save owes the kitchen its ticket.
        osServeShop(*app, 100000, true);
        auto shop = losingShop(LosingShop::Loss::Dropped);
        const auto closePage = [](std::unique_ptr<CreateOrderCtrlImp>& page) {
            QPointer<CreateOrderCtrlImp> alive(page.get());
            page->onClose();
            page.release()->deleteWhenIdle();
            QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        };
        auto ctrl = withThreeProducts(true);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(shop->bills.size(), 1);
        QVERIFY(ctrl->orderHandlingCtrl->hasUnansweredSave());
        shop->listFails = true;
        closePage(ctrl);
        QCOMPARE(saves.size(), 1);

        auto next = started();
        waitIdle(*next);
        QCOMPARE(saves.size(), 1);
        QVERIFY(sheets->prints.isEmpty());
        closePage(next);

        shop->listFails = false;
        app->feedback.clear();
        auto after = started();
        waitIdle(*after);
        QCOMPARE(saves.size(), 0);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, 2}}));
        QCOMPARE(snacks(true).first().text, kmt::tr(QStringLiteral("order_earlierSaveFoundOnServer")));
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QCOMPARE(shop->bills.size(), 1);
        // The new page's own order is untouched.
        QVERIFY(after->calc.listProductOrder.isEmpty());
    }

    // A take-away payment whose answer was lost, paid again: the server holds the paid bill, so
    // the payment is not asked a second time, nothing is sent again and one receipt prints.
    void aPaymentWhoseAnswerWasLostIsTakenOnce_data() { lostAnswers(); }
    void aPaymentWhoseAnswerWasLostIsTakenOnce() {
        QFETCH(LosingShop::Loss, loss);
        auto shop = losingShop(loss);
        auto ctrl = withThreeProducts();
        sheets->payment = osCash(300000);
        ctrl->checkOrder(false);
        waitIdle(*ctrl);
        QCOMPARE(sheets->paymentsAsked.size(), 1);
        ctrl->checkOrder(false);
        waitIdle(*ctrl);
        QCOMPARE(sheets->paymentsAsked.size(), 1);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        QCOMPARE(shop->bills.size(), 1);
        QCOMPARE(shop->bills.first().value("status").toInt(), 1);
        QCOMPARE(shop->bills.first().value("payment").toObject().value("amount").toDouble(), 300000.0);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{501, 1}}));
        QCOMPARE(snacks(true).first().text, kmt::tr(QStringLiteral("order_saveFoundOnServer")));
    }

    // An edit of a saved bill whose answer was lost, saved or paid again: the bill read back holds
    // the change (and the payment), so the update is not sent a second time; the page closes with
    // the bill's id, as after the answer. An update the server did not take is sent again.
    void anUpdateWhoseAnswerWasLostIsNotSentAgain_data() {
        QTest::addColumn<bool>("pay");
        QTest::addColumn<bool>("taken");
        QTest::newRow("saved, taken") << false << true;
        QTest::newRow("paid, taken") << true << true;
        QTest::newRow("saved, not taken") << false << false;
        QTest::newRow("paid, not taken") << true << false;
    }
    void anUpdateWhoseAnswerWasLostIsNotSentAgain() {
        QFETCH(bool, pay);
        QFETCH(bool, taken);
        auto shop = losingShop(LosingShop::Loss::Dropped);
        shop->actsBeforeLoss = taken;
        ArgumentModel argument = editArgument({osKitchenLine(101, 2, 2)});
        argument.fromTablePage = false;
        QJsonObject held = argument.item->toJson();
        held.insert("products", QJsonArray{});
        shop->bills.append(held);
        auto ctrl = started(argument);
        QVERIFY(ctrl->isUpdate());
        ctrl->calc.orderModel.description = QStringLiteral("ít đá");
        ctrl->checkUpdate();
        QVariantList closed;
        connect(ctrl.get(), &CreateOrderCtrl::pageClosed, this, [&](const QVariant& r) { closed.append(r); });
        sheets->payment = osCash(20000);
        ctrl->checkOrder(!pay);
        waitIdle(*ctrl);
        QVERIFY(closed.isEmpty());
        ctrl->checkOrder(!pay);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osUpdate).size(), taken ? 1 : 2);
        QVERIFY(app->server.requestsTo("POST", osCreate).isEmpty());
        QCOMPARE(sheets->paymentsAsked.size(), pay ? (taken ? 1 : 2) : 0);
        QCOMPARE(shop->bills.size(), 1);
        QCOMPARE(shop->bills.first().value("description").toString(), QStringLiteral("ít đá"));
        QCOMPARE(shop->bills.first().value("status").toInt(), pay ? 1 : 0);
        QCOMPARE(closed, QVariantList{QVariant(qint64(77))});
    }

    void editWithoutKitchenChangeClosesWithTheId_data() {
        QTest::addColumn<bool>("kitchen");
        QTest::newRow("kitchen flow off") << false;
        QTest::newRow("kitchen flow on, only the note") << true;
    }
    void editWithoutKitchenChangeClosesWithTheId() {
        QFETCH(bool, kitchen);
        auto ctrl = started(editArgument({osKitchenLine(101, 2, 2)}));
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, kitchen);
        QVERIFY(ctrl->isUpdate());
        QVERIFY(!ctrl->canSave());
        ctrl->calc.orderModel.description = QStringLiteral("ít đá");
        ctrl->checkUpdate();
        QVERIFY(ctrl->canSave());
        QVariantList closed;
        connect(ctrl.get(), &CreateOrderCtrl::pageClosed, this, [&](const QVariant& r) { closed.append(r); });
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osUpdate).size(), 1);
        QCOMPARE(closed, QVariantList{QVariant(qint64(77))});
        QVERIFY(sheets->prints.isEmpty());
        QCOMPARE(snacks(true).size(), 1);
        QCOMPARE(snacks(true).first().text, kmt::tr(QStringLiteral("bills_updateOrderSuccess")));
    }

    void editWithKitchenChangePrintsAndCloses() {
        auto ctrl = started(editArgument({osKitchenLine(101, 2, 2), osKitchenLine(102, 3, 3)}));
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, true);
        // One more of the first dish.
        ctrl->setCartQuantity(0, QStringLiteral("3"));
        ctrl->checkUpdate();
        QVERIFY(ctrl->isChangeQuantity);
        QVariantList closed;
        connect(ctrl.get(), &CreateOrderCtrl::pageClosed, this, [&](const QVariant& r) { closed.append(r); });
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{77, 2}}));
        QCOMPARE(closed, QVariantList{QVariant(qint64(77))});
        QCOMPARE(snacks(true).first().text, kmt::tr(QStringLiteral("bills_notifyKitchenSuccess")));
    }

    void reservationUpdatedOnlyWithItsId_data() {
        QTest::addColumn<std::optional<qint64>>("reservation");
        QTest::newRow("with a reservation") << std::optional<qint64>(9);
        QTest::newRow("without") << std::optional<qint64>();
        // The tables page hands 0 when no reservation was handed on to it.
        QTest::newRow("a table of no reservation") << std::optional<qint64>(0);
    }
    void reservationUpdatedOnlyWithItsId() {
        QFETCH(std::optional<qint64>, reservation);
        auto ctrl = withThreeProducts();
        TableToOrderModel table;
        table.areaUnitId = 5;
        table.reservationId = reservation;
        ctrl->table = table;
        ctrl->selectDeliveryType(1);
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        const auto puts = app->server.requestsTo("PUT", osReservation);
        QCOMPARE(puts.size(), reservation.value_or(0) > 0 ? 1 : 0);
        if (reservation.value_or(0) > 0) {
            const QJsonObject body = puts.first().jsonBody();
            QCOMPARE(body.value("id").toInteger(), 9);
            QCOMPARE(body.value("status").toInt(), 2);
        }
    }

    // The bill is saved and the booking's change to "served" loses its answer: that is no
    // failure of the save. The change goes once more (a booking that took it stays as it is) and
    // the page says the order was saved; only an answer lost twice is shown.
    void aReservationUpdateWhoseAnswerWasLostIsNoFailedSave_data() {
        QTest::addColumn<int>("answersLost");
        QTest::addColumn<int>("errorsShown");
        QTest::newRow("lost once") << 1 << 0;
        QTest::newRow("lost twice") << 2 << 1;
    }
    void aReservationUpdateWhoseAnswerWasLostIsNoFailedSave() {
        QFETCH(int, answersLost);
        QFETCH(int, errorsShown);
        auto ctrl = withThreeProducts();
        auto calls = std::make_shared<int>(0);
        app->server.on("PUT", osReservation, [calls, answersLost](const test::RecordedRequest&) {
            return ++*calls <= answersLost ? FakeReply::dropped()
                                           : FakeReply::json(200, osOne(QJsonValue::Null));
        });
        TableToOrderModel table;
        table.areaUnitId = 5;
        table.reservationId = 9;
        ctrl->table = table;
        ctrl->selectDeliveryType(1);
        app->feedback.clear();
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osCreate).size(), 1);
        const auto puts = app->server.requestsTo("PUT", osReservation);
        QCOMPARE(puts.size(), 2);
        for (const auto& put : puts) {
            QCOMPARE(put.jsonBody().value("id").toInteger(), 9);
            QCOMPARE(put.jsonBody().value("status").toInt(), 2);
        }
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), errorsShown);
        bool saidSaved = false;
        for (const auto& c : app->feedback.callsOf(QStringLiteral("snackBar")))
            saidSaved = saidSaved || c.text == QStringLiteral("order_saveOrderSuccess");
        QVERIFY(saidSaved);
    }

    void findTypePrints_data() {
        QTest::addColumn<QList<OrderProductMB>>("saved");
        QTest::addColumn<QList<int>>("types");
        const QList<OrderProductMB> before{osKitchenLine(101, 2, 2), osKitchenLine(102, 3, 3)};
        QTest::newRow("added") << QList<OrderProductMB>{before.at(0), before.at(1), osKitchenLine(103, 1, 0)}
                               << QList<int>{2};
        QTest::newRow("increased") << QList<OrderProductMB>{osKitchenLine(101, 4, 2), before.at(1)}
                                   << QList<int>{2};
        QTest::newRow("decreased") << QList<OrderProductMB>{osKitchenLine(101, 1, 2), before.at(1)}
                                   << QList<int>{3};
        QTest::newRow("removed") << QList<OrderProductMB>{before.at(0)} << QList<int>{3};
        QTest::newRow("both") << QList<OrderProductMB>{osKitchenLine(101, 1, 2), osKitchenLine(102, 5, 3)}
                              << QList<int>{2, 3};
        QTest::newRow("unchanged") << before << QList<int>{};
    }
    void findTypePrints() {
        QFETCH(QList<OrderProductMB>, saved);
        auto ctrl = started(editArgument({osKitchenLine(101, 2, 2), osKitchenLine(102, 3, 3)}));
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, true);
        OrderModelMB order;
        order.products = saved;
        ctrl->findTypePrints(order);
        ctrl->sortListTypePrints();
        QTEST(ctrl->typePrints, "types");
    }

    void actionButtons_data() {
        QTest::addColumn<bool>("kitchen");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("fromTables");
        QTest::addColumn<QString>("secondary");
        QTest::addColumn<QString>("main");
        QTest::addColumn<bool>("mainSave");
        QTest::addColumn<bool>("more");
        QTest::addColumn<QStringList>("menu");
        const QStringList pay{"order_payOrder"};
        const QStringList billMenu{"order_cancelOrder", "order_doneOrder"};
        QTest::newRow("kitchen, new") << true << false << false << "order_back"
                                      << "label_notification" << true << true << pay;
        QTest::newRow("kitchen, edit") << true << true << false << "order_back"
                                       << "label_notification" << true << false << pay;
        QTest::newRow("kitchen, edit from tables") << true << true << true << "order_back"
                                                   << "label_notification" << true << true << billMenu;
        QTest::newRow("other, new") << false << false << false << "order_saveOrder"
                                    << "order_payOrder" << false << false << pay;
        QTest::newRow("other, new from tables") << false << false << true << "order_saveOrder"
                                                << "order_payOrder" << false << false << pay;
        QTest::newRow("other, edit") << false << true << false << "order_back"
                                     << "order_update" << true << false << pay;
        QTest::newRow("other, edit from tables") << false << true << true << "order_back"
                                                 << "order_update" << true << true << billMenu;
    }
    void actionButtons() {
        QFETCH(bool, kitchen);
        QFETCH(bool, edit);
        QFETCH(bool, fromTables);
        auto ctrl = started();
        ctrl->setCompanyFlags(0, false, false, kitchen);
        ctrl->setUpdateMode(edit);
        ctrl->backAfterSave = fromTables;
        const QVariantMap buttons = ctrl->actionButtons();
        QTEST(buttons.value("secondaryLabel").toString(), "secondary");
        QTEST(buttons.value("mainLabel").toString(), "main");
        QTEST(buttons.value("mainSave").toBool(), "mainSave");
        QTEST(buttons.value("showMore").toBool(), "more");
        QTEST(buttons.value("menu").toStringList(), "menu");
        // An edit that changed nothing has nothing to save.
        QCOMPARE(buttons.value("mainEnabled").toBool(), !edit);
    }

    // ---- the payment sheet ----

    std::unique_ptr<PaymentController> paymentSheet(double total, bool payOff = false, bool card = false,
                                                    std::optional<double> cardMoney = std::nullopt) {
        PaymentArgument a;
        a.totalAmount = total;
        a.isPayOff = payOff;
        a.haveCard = card;
        a.cardMoney = cardMoney;
        FeatureServices f;
        f.request = &app->request;
        auto sheet = std::make_unique<PaymentController>(f, a);
        sheet->setFeedback(&app->feedback);
        sheet->onInit();
        return sheet;
    }

    void paymentAsOpened() {
        auto sheet = paymentSheet(300000);
        QCOMPARE(sheet->moneyText(), QStringLiteral("300,000"));
        QCOMPARE(sheet->remainAmount(), 0.0);
        QVERIFY(sheet->balanceText().isEmpty());
        const auto p = sheet->payment();
        QVERIFY(p);
        QCOMPARE(p->amount, 300000.0);
        QCOMPARE(p->cardAmount, 0.0);
        QCOMPARE(p->refund, 0.0);
        QCOMPARE(p->debt, 0.0);
        QCOMPARE(p->paymentMethod, std::optional<QString>(kmt::tr(QStringLiteral("order_methodCash"))));
    }

    void paymentChangeAndDebt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("refund");
        QTest::addColumn<double>("debt");
        QTest::addColumn<bool>("isDebt");
        QTest::newRow("more than the total: change") << "500,000" << 200000.0 << 0.0 << false;
        QTest::newRow("less than the total: debt") << "100000" << 0.0 << 200000.0 << true;
        QTest::newRow("unreadable counts 0") << "abc" << 0.0 << 300000.0 << true;
        QTest::newRow("exact") << "300000" << 0.0 << 0.0 << false;
    }
    void paymentChangeAndDebt() {
        QFETCH(QString, typed);
        QFETCH(double, refund);
        QFETCH(double, debt);
        auto sheet = paymentSheet(300000);
        sheet->setDebit(typed);
        QTEST(sheet->isDebt(), "isDebt");
        const auto p = sheet->payment();
        QVERIFY(p);
        QCOMPARE(p->refund, refund);
        QCOMPARE(p->debt, debt);
        if (refund > 0)
            QVERIFY(sheet->balanceText().startsWith(kmt::tr(QStringLiteral("order_exchangeMoney"))));
        if (debt > 0)
            QVERIFY(sheet->balanceText().startsWith(kmt::tr(QStringLiteral("order_orderDebt"))));
    }

    void paymentOfADebtIsCappedAtTheTotal() {
        auto sheet = paymentSheet(300000, true);
        sheet->setDebit(QStringLiteral("900000"));
        QCOMPARE(sheet->moneyText(), QStringLiteral("300,000"));
        QCOMPARE(sheet->payment()->refund, 0.0);
    }

    void paymentByCard_data() {
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("card");
        QTest::addColumn<double>("money");
        QTest::newRow("balance below the total") << 100000.0 << 100000.0 << 200000.0;
        QTest::newRow("balance above the total") << 900000.0 << 300000.0 << 0.0;
    }
    void paymentByCard() {
        QFETCH(double, balance);
        auto sheet = paymentSheet(300000, false, true, balance);
        sheet->switchPaymentByCart(true);
        QVERIFY(sheet->isPaymentByCard());
        QCOMPARE(sheet->remainAmount(), 0.0);
        auto p = sheet->payment();
        QTEST(p->cardAmount, "card");
        QTEST(p->amount, "money");
        // Typing more than the card can give keeps the card part at its cap.
        sheet->setPaymentByCard(QStringLiteral("5000000"));
        QTEST(sheet->payment()->cardAmount, "card");
        sheet->switchPaymentByCart(false);
        QCOMPARE(sheet->payment()->cardAmount, 0.0);
        QCOMPARE(sheet->payment()->amount, 300000.0);
    }

    void paymentDebtSwitch() {
        auto sheet = paymentSheet(300000, false, true, 100000);
        sheet->switchPaymentByCart(true);
        sheet->switchDebit(true);
        QCOMPARE(sheet->moneyText(), QStringLiteral("0"));
        QCOMPARE(sheet->cardMoneyText(), QStringLiteral("0"));
        QVERIFY(!sheet->isPaymentByCard());
        QVERIFY(sheet->isDebt());
        QCOMPARE(sheet->payment()->debt, 300000.0);
        sheet->switchDebit(false);
        QCOMPARE(sheet->payment()->debt, 0.0);
        QCOMPARE(sheet->payment()->amount, 300000.0);
    }

    void paymentOtherMethodNeedsAName() {
        auto sheet = paymentSheet(300000);
        QVariantList results;
        connect(sheet.get(), &PaymentController::finished, this,
                [&](const QVariant& r) { results.append(r); });
        sheet->selectMethod(PaymentController::otherMethod);
        sheet->setOtherMethodText(QStringLiteral("   "));
        sheet->resultData();
        QVERIFY(results.isEmpty());
        QCOMPARE(snacks(false).size(), 1);
        QCOMPARE(snacks(false).first().text, kmt::tr(QStringLiteral("order_paymentMethodValidate")));
        sheet->setOtherMethodText(QStringLiteral(" Ví MoMo"));
        sheet->resultData();
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().value<PaymentMB>().paymentMethod,
                 std::optional<QString>(QStringLiteral(" Ví MoMo")));
        // Another method box clears the name.
        sheet->selectMethod(1);
        QVERIFY(sheet->otherMethodText().isEmpty());
        QCOMPARE(sheet->payment()->paymentMethod,
                 std::optional<QString>(kmt::tr(QStringLiteral("order_methodBanking"))));
    }

    void offeredQuantity_data() {
        QTest::addColumn<double>("notified");
        QTest::addColumn<double>("wanted");
        QTest::addColumn<double>("offered");
        QTest::newRow("the whole line") << 5.0 << 5.0 << 5.0;
        QTest::newRow("down to 3") << 5.0 << 3.0 << 2.0;
        QTest::newRow("above what was notified") << 5.0 << 7.0 << 5.0;
        QTest::newRow("removed") << 5.0 << 0.0 << 5.0;
    }
    void offeredQuantity() {
        QFETCH(double, notified);
        QFETCH(double, wanted);
        QTEST(CancelDishHanlingCtrl::offeredQuantity(notified, wanted), "offered");
    }

    void dishCancelSavesPrintsAndReloads() {
        auto ctrl = started(editArgument({osKitchenLine(101, 5, 5), osKitchenLine(102, 3, 3)}, 9));
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, true);
        OrderProductMB cancelled = ctrl->calc.listProductOrder.at(0);
        cancelled.quantity = 3;
        cancelled.canceledQuantity = 2;
        sheets->cancelResult = cancelled;
        ctrl->setCartQuantity(0, QStringLiteral("3"));
        waitIdle(*ctrl);
        QCOMPARE(sheets->offered, QList<double>{2});
        const auto updated = app->server.requestsTo("POST", osUpdate);
        QCOMPARE(updated.size(), 1);
        const QJsonArray lines = updated.first().jsonBody().value("products").toArray();
        QCOMPARE(lines.first().toObject().value("quantity").toDouble(), 3.0);
        // The other dish waits for nothing new, but carries no topping variant: the kitchen hears
        // of the cancellation alone.
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{77, 3}}));
        QVERIFY(ctrl->typePrints.isEmpty());
        const auto ok = snacks(true);
        QCOMPARE(ok.size(), 1);
        QCOMPARE(ok.first().text, kmt::tr(QStringLiteral("configPrint_cancelSuccessMessage"),
                                          {{QStringLiteral("quantity"), QStringLiteral("2")},
                                           {QStringLiteral("productName"), QStringLiteral("Món 101")}}));
        // The saved order is loaded again, still going back to the tables page, still reserved.
        QVERIFY(ctrl->isUpdate());
        QCOMPARE(ctrl->calc.orderModel.id, std::optional<qint64>(77));
        QVERIFY(ctrl->backAfterSave);
        QCOMPARE(ctrl->table.reservationId, std::optional<qint64>(9));
        // So the table's bill keeps its own actions, and its next save keeps the reservation it
        // serves on the bill.
        QCOMPARE(ctrl->actionButtons().value(QStringLiteral("menu")).toStringList(),
                 (QStringList{QStringLiteral("order_cancelOrder"), QStringLiteral("order_doneOrder")}));
        ctrl->checkOrder(true);
        waitIdle(*ctrl);
        const auto saves = app->server.requestsTo("POST", osUpdate);
        QCOMPARE(saves.size(), 2);
        QCOMPARE(saves.last().jsonBody().value("reservationId").toInteger(), 9);
    }

    void dishCancelOfDeliveredPortionsOnlyRecomputes() {
        auto ctrl = started(editArgument({osKitchenLine(101, 5, 5, 2), osKitchenLine(102, 3, 3)}));
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, true);
        sheets->cancelResult.reset(); // the dialog refused: delivered portions cannot be cancelled
        ctrl->setCartQuantity(0, QStringLiteral("1"));
        waitIdle(*ctrl);
        QCOMPARE(sheets->offered, QList<double>{4});
        QVERIFY(app->server.requestsTo("POST", osUpdate).isEmpty());
        QCOMPARE(ctrl->calc.listProductOrder.at(0).quantity, 5.0);
    }

    void cancellingTheLastDishCancelsTheBill() {
        app->server.on("PUT", osCancel, FakeReply::json(200, osOne(QJsonValue::Null)));
        auto ctrl = started(editArgument({osKitchenLine(101, 2, 2)}));
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, true);
        OrderProductMB cancelled = ctrl->calc.listProductOrder.at(0);
        cancelled.quantity = 0;
        cancelled.canceledQuantity = 2;
        sheets->cancelResult = cancelled;
        ctrl->removeCartLine(0);
        waitIdle(*ctrl);
        QVERIFY(app->server.requestsTo("POST", osUpdate).isEmpty());
        QVERIFY(ctrl->typePrints.isEmpty());
        const auto asked = app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("order_showPopupCancelBill"));
        asked.first().action();
        waitIdle(*ctrl);
        const auto cancels = app->server.requestsTo("PUT", osCancel);
        QCOMPARE(cancels.size(), 1);
        QCOMPARE(cancels.first().jsonBody().value("billId").toInteger(), 77);
        // The kitchen flow prints the bill's cancel notice and stays.
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{77, 3}}));
        QCOMPARE(snacks(true).last().text, kmt::tr(QStringLiteral("order_cancelSuccess")));
    }

    void failedCancellationSaveDropsItsPrintTypes() {
        app->server.on("POST", osUpdate, FakeReply::json(200, osRefusal(QStringLiteral("Đơn đã đóng"))));
        auto ctrl = started(editArgument({osKitchenLine(101, 5, 5), osKitchenLine(102, 3, 1)}));
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, true);
        OrderProductMB cancelled = ctrl->calc.listProductOrder.at(0);
        cancelled.quantity = 4;
        cancelled.canceledQuantity = 1;
        sheets->cancelResult = cancelled;
        ctrl->setCartQuantity(0, QStringLiteral("4"));
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("POST", osUpdate).size(), 1);
        QVERIFY(sheets->prints.isEmpty());
        QVERIFY(ctrl->typePrints.isEmpty());
    }

    // A saved bill's "Hoàn thành" whose answer was lost, then again: a bill the server completed
    // with the payment is not paid a second time (no second payment sheet, nothing sent, the page
    // closes saying so); a bill still open is completed. A bill that cannot be read back sends
    // nothing.
    void aCompletionWhoseAnswerWasLostIsNotPaidTwice_data() {
        QTest::addColumn<test_data::LosingBillShop::Loss>("loss");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("readFails");
        using Loss = test_data::LosingBillShop::Loss;
        QTest::newRow("connection closed, taken") << Loss::Dropped << true << false;
        QTest::newRow("502, taken") << Loss::BadGateway << true << false;
        QTest::newRow("time-out, taken") << Loss::Late << true << false;
        QTest::newRow("connection closed, not taken") << Loss::Dropped << false << false;
        QTest::newRow("connection closed, the bill cannot be read") << Loss::Dropped << true << true;
    }
    void aCompletionWhoseAnswerWasLostIsNotPaidTwice() {
        QFETCH(test_data::LosingBillShop::Loss, loss);
        QFETCH(bool, taken);
        QFETCH(bool, readFails);
        using Shop = test_data::LosingBillShop;
        const ArgumentModel argument = editArgument({osKitchenLine(101, 2, 2)});
        auto shop = std::make_shared<Shop>();
        shop->loss = loss;
        shop->actsBeforeLoss = taken;
        QJsonObject held = argument.item->toJson();
        held.insert("products", QJsonArray{});
        shop->bills.insert(77, held);
        Shop::serve(app->server, shop);
        app->request.setDefaultOptions({.connectTimeoutMs = 3000, .receiveTimeoutMs = 500});
        auto ctrl = started(argument);
        QVariantList closed;
        connect(ctrl.get(), &CreateOrderCtrl::pageClosed, this, [&](const QVariant& r) { closed.append(r); });
        sheets->payment = osCash(20000);
        ctrl->handlingOrder();
        waitIdle(*ctrl);
        QVERIFY(closed.isEmpty());
        QCOMPARE(shop->bills.value(77).value("status").toInt(), taken ? 1 : 0);
        shop->readFails = readFails;
        app->feedback.clear();

        ctrl->handlingOrder();
        waitIdle(*ctrl);
        if (readFails) {
            QCOMPARE(app->server.requestsTo("PUT", osDone).size(), 1);
            QCOMPARE(sheets->paymentsAsked.size(), 1);
            QVERIFY(closed.isEmpty());
            QCOMPARE(snacks(false).size(), 1);
            QCOMPARE(snacks(false).first().text,
                     UnansweredBillActions::unknownText(UnansweredBillActions::Kind::Done));
            return;
        }
        QCOMPARE(app->server.requestsTo("PUT", osDone).size(), taken ? 1 : 2);
        QCOMPARE(sheets->paymentsAsked.size(), taken ? 1 : 2);
        QCOMPARE(shop->bills.value(77).value("status").toInt(), 1);
        QCOMPARE(closed.size(), 1);
        QVERIFY(snacks(false).isEmpty());
        QCOMPARE(snacks(true).size(), 1);
        QCOMPARE(snacks(true).first().text,
                 taken ? UnansweredBillActions::takenText(UnansweredBillActions::Kind::Done)
                       : kmt::tr(QStringLiteral("order_updateStatusSuccess")));
    }

    // In the kitchen flow a cancel whose answer was lost, confirmed again: the server cancelled
    // the bill, so the kitchen's cancel notice prints and the cashier reads the cancel went
    // through, where the refused second cancel left the kitchen cooking.
    void aCancelWhoseAnswerWasLostStillNotifiesTheKitchen() {
        using Shop = test_data::LosingBillShop;
        const ArgumentModel argument = editArgument({osKitchenLine(101, 2, 2)});
        auto shop = std::make_shared<Shop>();
        QJsonObject held = argument.item->toJson();
        held.insert("products", QJsonArray{});
        shop->bills.insert(77, held);
        Shop::serve(app->server, shop);
        auto ctrl = started(argument);
        ctrl->setCompanyFlags(ctrl->invoiceType(), false, false, true);
        for (int tap = 0; tap < 2; ++tap) {
            ctrl->cancelOrder();
            app->feedback.callsOf(QStringLiteral("confirm")).last().action();
            waitIdle(*ctrl);
        }
        QCOMPARE(app->server.requestsTo("PUT", osCancel).size(), 1);
        QCOMPARE(shop->bills.value(77).value("status").toInt(), 2);
        QCOMPARE(sheets->prints, (QList<QPair<qint64, int>>{{77, 3}}));
        QCOMPARE(snacks(true).size(), 1);
        QCOMPARE(snacks(true).first().text, kmt::tr(QStringLiteral("order_cancelSuccess")));
    }

    void completeAndCancelASavedBill_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void completeAndCancelASavedBill() {
        QFETCH(bool, ok);
        const QJsonObject answer = ok ? osOne(QJsonValue::Null) : osRefusal(QStringLiteral("x"));
        app->server.on("PUT", osDone, FakeReply::json(200, answer));
        app->server.on("PUT", osCancel, FakeReply::json(200, answer));
        auto ctrl = started(editArgument({osKitchenLine(101, 2, 2)}));
        QVariantList closed;
        connect(ctrl.get(), &CreateOrderCtrl::pageClosed, this, [&](const QVariant& r) { closed.append(r); });
        sheets->payment = osCash(20000);
        ctrl->handlingOrder();
        waitIdle(*ctrl);
        QCOMPARE(sheets->paymentsAsked.size(), 1);
        QVERIFY(!sheets->paymentsAsked.first().haveCard);
        const auto done = app->server.requestsTo("PUT", osDone);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().jsonBody().value("billId").toInteger(), 77);
        QCOMPARE(done.first().jsonBody().value("billCode").toString(), QStringLiteral("HD77"));
        QCOMPARE(done.first().jsonBody().value("paymentTime").toString(),
                 QStringLiteral("2026-05-10 09:30:00"));
        QCOMPARE(closed.size(), ok ? 1 : 0);
        QCOMPARE(snacks(ok).size(), 1);
        // Without the kitchen flow a cancelled bill closes the page.
        ctrl->cancelOrder();
        app->feedback.callsOf(QStringLiteral("confirm")).last().action();
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("PUT", osCancel).size(), 1);
        QCOMPARE(closed.size(), ok ? 2 : 0);
        QVERIFY(sheets->prints.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOrderSave)
#include "tst_order_save.moc"
