/*
 * Tests how orders taken offline reach the server. Orders are saved into local boxes, a sync posts
 * the waiting ones as one JSON array, and the test then reads back the state stored for each
 * order, the messages shown to the user and the bills the server holds. Small cases use a fake
 * server with canned replies, and the longer ones a sample server that keeps bills, reached
 * directly or through a proxy that loses the reply. The last case starts this same program as a
 * child process and kills it during syncs, so the store folder, the service name and the server
 * are shared between processes.
 */
#include "bill_test_support.h"
#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"
#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_offline_ctrl.h"
#include "kmt_feat_bill/order/repository/order_repository.h"
#include "sample_server/sample_server.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_entry.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <cstdio>
#include <functional>
#include <memory>

using namespace kmt;
using namespace kmt::bill;

namespace {

// A sync answer that takes order A by its number alone (no key), naming the bill `id` as written
// in the JSON (no id at all when empty).
QByteArray takenByNumberAlone(const QByteArray& id) {
    // The id goes in as raw JSON, so the caller decides its type: 2 gives a number, "1" with its
    // quotes gives a text, null gives a null. An empty argument leaves the key out altogether,
    // which is a different case from null. The @A stays in the text until the test knows the saved
    // order's number.
    const QByteArray named = id.isEmpty() ? QByteArray() : "\"id\":" + id + ",";
    return R"({"status":true,"message":[],"data":[{"billInfo":{)" + named +
           R"("code":"@A"},"status":true}]})";
}

// As the first argument this turns the program into the syncing child instead of the test run; the
// parent passes the same constant when it starts the child.
constexpr char kSyncSoakChild[] = "--bill-sync-soak-child";
// SyncWorld and SoakRun write this id into the app box at the start, and the count and the sync
// take their company from there.
constexpr qint64 kSyncCompany = 2001;
// Orders saved under this company must stay out of the count, the list and the sync.
constexpr qint64 kOtherCompany = 2002;
const QString kSyncPath = QStringLiteral("/api/client/page/offline-bill/sync");

// The bill list as the offline orders see it: its rows, its mode and its back step.
class SyncListOwner : public OrderViewCtrl {
    Q_OBJECT
public:
    // The rows model is made once here and rows() hands out the same one each time, so rows a test
    // puts in are the ones the offline controller then adds to or replaces.
    explicit SyncListOwner(BaseRequest* request) : OrderViewCtrl(request) {
        m_list = makeListItem<OrderResponse>();
    }

    GadgetListModel<OrderResponse>* rows() const override { return m_list; }
    // Null until the offline controller has been made and stored in `offline`, so that must happen
    // before onInit() is called on either of the two.
    OrderViewOfflineCtrl* orderViewOfflineCtrl() const override { return offline; }
    bool isOffline() const override { return offlineMode; }
    void goBack() override { ++backs; }
    void onChangePage(const QVariant&) override {}
    void showListOffline(bool) override {}
    void showFilterPage() override {}
    void addNewOrder() override {}
    void goToOrderDetail(qint64, bool, const QVariant&) override {}
    void handlingOrder(const QVariant&) override {}
    void cancelOrder(const QVariant&) override {}
    void getQuantity(const QVariant&) override {}
    // Says yes at once, and checkValidOrder below finds no errors, so neither check can hold up a
    // test.
    Action<bool> checkUpdateOrder(qint64, bool) override { co_return true; }
    Action<QList<VoucherErrorModel>> checkValidOrder(OrderResponse) override {
        co_return QList<VoucherErrorModel>{};
    }
    Action<> printOrder(qint64) override { co_return; }
    Action<> reloadList() override { co_return; }

    // Set from outside after construction, because the offline controller needs its owner as a
    // constructor argument and the owner cannot be built with it.
    OrderViewOfflineCtrl* offline = nullptr;
    // False means online. A test sets it directly to see the list as it is without a connection.
    bool offlineMode = false;
    int backs = 0;

private:
    GadgetListModel<OrderResponse>* m_list = nullptr;
};

// Accepts the client's connections, passes each request on to the server and, as soon as the
// server starts to answer, drops the connection: the server did the work, the client never hears.
class ReplyDroppingProxy : public QObject {
    Q_OBJECT
public:
    // Port 0 lets the system pick a free port, which baseUrl() then reads from the listener, so
    // runs side by side do not collide. The listener accepts connections from this machine alone.
    explicit ReplyDroppingProxy(quint16 upstream) : m_upstream(upstream) {
        m_listener.listen(QHostAddress::LocalHost, 0);
        connect(&m_listener, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied on
            // each.
            while (QTcpSocket* client = m_listener.nextPendingConnection()) {
                // The upstream socket is a child of the client's socket, so the deleteLater() on
                // the client further down frees both.
                auto* server = new QTcpSocket(client);
                // The upstream socket is the context object here, so the forwarding stops when
                // that socket is destroyed and the lambda cannot use a dead pointer.
                connect(client, &QTcpSocket::readyRead, server,
                        [client, server] { server->write(client->readAll()); });
                // The first bytes of an answer show that the server has handled the request. They
                // are read and thrown away, and only then is the client cut off.
                connect(server, &QTcpSocket::readyRead, client, [this, client, server] {
                    server->readAll();
                    ++dropped;
                    // abort() closes at once, so the client sees a broken connection and not an
                    // empty but orderly reply.
                    client->abort();
                    client->deleteLater();
                });
                server->connectToHost(QHostAddress::LocalHost, m_upstream);
                // Blocks the event loop until the upstream connection stands or 2 seconds have
                // passed, so the request is not passed on before there is somewhere to send it.
                server->waitForConnected(2000);
                // Bytes already buffered on the client's socket may bring no further readyRead, so
                // they are passed on here by hand.
                if (client->bytesAvailable() > 0)
                    server->write(client->readAll());
            }
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_listener.serverPort()); }

    // Counts the answers cut off, not the orders: a request sent twice by the network layer adds
    // two.
    int dropped = 0;

private:
    QTcpServer m_listener;
    quint16 m_upstream;
};

// Builds a line for one piece, so the amount, the total before tax and the total are all the
// price. A caller that changes the quantity must set those three again, since nothing here
// recomputes them.
OrderProductOffline syncLine(qint64 unit, const QString& name, double price, int position) {
    OrderProductOffline line;
    // In these tests the product id is the unit id less 3700: unit 4101 gives product 401 and unit
    // 4112 gives product 412. Lines of a unit that does not follow this set productId themselves.
    line.productId = unit - 3700;
    line.productProductUnitId = unit;
    line.productCode = QStringLiteral("P%1").arg(unit);
    line.productName = name;
    line.quantity = 1;
    line.unitId = 11;
    line.unit = QStringLiteral("Ly");
    line.unitPrice = price;
    line.amount = price;
    line.totalPreTax = price;
    line.totalAmount = price;
    line.position = position;
    return line;
}

// An order of the sample shop's company, on a day of the sample data.
OrderModelOffline sampleShopOrder() {
    // The id, the number in code2 and the offline key are left out on purpose: the repository
    // fills them when the order is saved, so tests must use the order that saveOrder hands back.
    OrderModelOffline order;
    order.comId = kSyncCompany;
    order.billDate = QStringLiteral("2025-05-02 10:15:00");
    return order;
}

// A full payment in cash with no change and no debt; the shapes that need those set refund, debt
// and debtType afterwards.
PaymentOffline syncPayment(double amount) {
    PaymentOffline payment;
    payment.paymentMethod = QStringLiteral("Tiền mặt");
    payment.amount = amount;
    return payment;
}

// An order of the sample shop in one of the shapes the order page stores (its lines as the page
// turns its cart into offline records: toppings inside their line, gifts, the conversion unit sold,
// the order's discount and voucher lines with the VAT-reduction note, and its payment).
struct OrderShape {
    // Starts with the company and date already set, so a shape has only its totals, status and any
    // discount to fill in.
    OrderModelOffline order = sampleShopOrder();
    QList<OrderProductOffline> lines;
    PaymentOffline payment;
};

// Builds the shape with the given name. The first four blocks add up, so "all" holds toppings, a
// gift, a conversion unit and discounts together: 84000 + 29000 + 400000 + 50000 = 563000 to pay.
// The payment shapes at the end exclude one another and take no part in "all". An unknown name
// gives an order with no lines, so a new name needs a block here.
OrderShape shapeOf(const QString& name) {
    OrderShape shape;
    // One plain line at 29000, used as it is by several shapes and copied by the discount shape.
    OrderProductOffline coffee = syncLine(4101, QStringLiteral("Cà phê sữa đá"), 29000, 1);
    // Makes a line that stands for money or a note and not for goods: no product, no unit,
    // quantity 0 and unit price 0, while the amounts keep the money given. The feature number
    // tells the kinds apart: 3 for the discount and voucher lines below, 4 for the VAT note.
    const auto specialLine = [](qint64 unit, const QString& code, const QString& name, int feature,
                                double money, int position) {
        OrderProductOffline line = syncLine(unit, name, money, position);
        line.productId = std::nullopt;
        line.productCode = code;
        line.quantity = 0;
        line.unitId = std::nullopt;
        line.unit = std::nullopt;
        line.unitPrice = 0;
        line.feature = feature;
        return line;
    };
    const bool all = name == QLatin1String("all");
    // What the customer pays, summed block by block after discounts, since the totals and the
    // payment are set from it at the end.
    double total = 0;
    if (name == QLatin1String("toppings") || all) {
        OrderProductOffline tea = syncLine(4112, QStringLiteral("Trà sữa"), 35000, 2);
        tea.quantity = 2;
        // Two at 35000 make 70000; the toppings are not counted in the line's own amount.
        tea.amount = tea.totalPreTax = tea.totalAmount = 70000;
        tea.haveTopping = true;
        OrderProductOffline pearls = syncLine(4160, QStringLiteral("Trân châu"), 7000, 3);
        pearls.isTopping = true;
        // Product 412 is the tea above, unit 4112 less 3700, so the topping names the line it
        // belongs to.
        pearls.parentProductId = 412;
        pearls.quantity = 2;
        pearls.amount = pearls.totalPreTax = pearls.totalAmount = 14000;
        // The topping goes into the line as a copy, so all its figures have to be set before this
        // point; the same holds for adding the tea to the shape.
        tea.toppings.append(pearls);
        shape.lines.append(tea);
        // The tea at 70000 and its pearls at 14000.
        total += 84000;
    }
    if (name == QLatin1String("gift") || all) {
        shape.lines.append(coffee);
        OrderProductOffline gift = syncLine(4116, QStringLiteral("Bánh quy"), 20000, 4);
        // A gift keeps its unit price of 20000 but has zero amounts, with the whole price given as
        // discount. That is why the total below grows by the coffee's 29000 alone.
        gift.feature = 2;
        gift.amount = gift.totalPreTax = gift.totalAmount = 0;
        gift.discountAmount = 20000;
        shape.lines.append(gift);
        total += 29000;
    }
    if (name == QLatin1String("conversion unit") || all) {
        // A case of 24 cans (unit "Thùng"), a conversion unit of the can's product.
        OrderProductOffline box = syncLine(4155, QStringLiteral("Bia lon"), 400000, 5);
        // Unit 4155 would give product 455 by the rule in syncLine, but the case is sold as a unit
        // of product 434, so the id is set by hand.
        box.productId = 434;
        box.unitId = 25;
        box.unit = QStringLiteral("Thùng");
        shape.lines.append(box);
        total += 400000;
    }
    if (name == QLatin1String("discount") || all) {
        OrderProductOffline two = coffee;
        two.position = 6;
        two.quantity = 2;
        // Two coffees at 29000.
        two.amount = two.totalPreTax = two.totalAmount = 58000;
        shape.lines.append(two);
        // The two money lines, 5000 and 3000, add up to the 8000 put on the order as its discount;
        // the VAT note carries 0. Changing one of these amounts means changing the order's
        // discount and the total below as well.
        shape.lines.append(
            specialLine(9002, QStringLiteral("SPCK"), QStringLiteral("Chiết khấu"), 3, 5000, 7));
        shape.lines.append(
            specialLine(9001, QStringLiteral("SP1"), QStringLiteral("Giảm 3.000"), 3, 3000, 8));
        shape.lines.append(
            specialLine(9003, QStringLiteral("SPGC"), QStringLiteral("Giảm thuế 20%"), 4, 0, 9));
        shape.order.discountAmount += 8000;
        // 58000 of goods less 8000 of discount adds 50000 to pay.
        total += 58000 - 8000;
    }
    shape.order.totalAmount = total;
    // The amount is the gross figure before the order's discount: for "discount" 50000 + 8000 =
    // 58000, for "all" 563000 + 8000 = 571000.
    shape.order.amount = total + shape.order.discountAmount;
    shape.order.status = 1;
    // A payment shape reaches this line with a total of 0, so its branch below has to set both the
    // order's total and the paid amount.
    shape.payment = syncPayment(total);
    if (name == QLatin1String("cash with change")) {
        shape.lines.append(coffee);
        shape.order.totalAmount = 29000;
        // 50000 handed over for 29000 leaves 21000 to give back. The amount is what was handed
        // over, so it may exceed the order's total.
        shape.payment.amount = 50000;
        shape.payment.refund = 21000;
    } else if (name == QLatin1String("transfer")) {
        shape.lines.append(coffee);
        shape.order.totalAmount = 29000;
        shape.payment.paymentMethod = QStringLiteral("Chuyển khoản");
        shape.payment.amount = 29000;
    } else if (name == QLatin1String("paid in part")) {
        shape.lines.append(coffee);
        shape.order.totalAmount = 29000;
        // 10000 paid and 19000 owed make up the 29000 of the order.
        shape.payment.amount = 10000;
        shape.payment.debt = 19000;
        shape.payment.debtType = 1;
    } else if (name == QLatin1String("saved unpaid")) {
        shape.lines.append(coffee);
        shape.order.totalAmount = 29000;
        // The one shape with status 0. Its payment record is still there with an amount of 0,
        // which matters because an order with no payment record is not sent at all.
        shape.order.status = 0;
        shape.payment.amount = 0;
    }
    return shape;
}

// Everything a sync touches: the store with the offline boxes, the request service, the list and
// its offline-orders controller.
struct SyncWorld {
    // Members are built from top to bottom and destroyed in reverse. The boxes, the saver and the
    // list hold pointers into the members above them, so `app` has to stay first.
    test::AppFixture app;
    OfflineBoxStore boxes{&app.store, &app.appBox, &app.clock};
    CreateOrderOfflineRepository saver{&boxes};
    SyncListOwner owner{&app.request};
    // Made in the constructor body and not as a member initializer, because the boxes have to be
    // opened and the company stored before it.
    OrderViewOfflineCtrl* offline = nullptr;

    SyncWorld() {
        test::await(boxes.initOfflineBoxes());
        // Stored before the controllers start, since both the waiting count and the sync read the
        // company from this entry.
        test::await(app.appBox.put(QString::fromLatin1(app_info::keyComId), kSyncCompany));
        owner.setFeedback(&app.feedback);
        offline = new OrderViewOfflineCtrl(&owner, &app.request, &boxes, &owner);
        offline->setFeedback(&app.feedback);
        // Closes the circle between the list and its offline controller; it must be done before
        // the onInit() calls that follow.
        owner.offline = offline;
        owner.onInit();
        offline->onInit();
    }

    // Saves an order through the same repository the program uses and returns the stored form,
    // with its id, number and key. The total is shared evenly over the lines: 58000 over 2 lines
    // gives units 4101 and 4102 at 29000 each. `lines` must not be 0.
    OrderModelOffline save(qint64 comId, double total, bool withPayment = true, int lines = 1) {
        OrderModelOffline order;
        order.comId = comId;
        order.customerName = QStringLiteral("Khách lẻ");
        order.billDate = QStringLiteral("2025-05-02 10:15:00");
        order.totalAmount = total;
        QList<OrderProductOffline> rows;
        for (int i = 0; i < lines; ++i)
            rows.append(syncLine(4101 + i, QStringLiteral("Cà phê %1").arg(i), total / lines, i));
        // Left empty when withPayment is false, so the order is stored with no payment record.
        std::optional<PaymentOffline> payment;
        if (withPayment)
            payment = syncPayment(total);
        const auto answer = test::await(saver.saveOrder(order, rows, payment));
        // The QVERIFY macros return from a void function and cannot be used in a helper that
        // returns an order, so a failed save ends the whole run with its message.
        if (!answer.data)
            qFatal("an order was not saved: %s", qPrintable(answer.message));
        return *answer.data;
    }

    // Reads the order afresh from its box, keyed by the id written as text. A sync changes the box
    // and not the copy a test got from save(), so states must be checked through this. The order
    // has to be in the box, as the result is dereferenced without a check.
    OrderModelOffline stored(const OrderModelOffline& order) const {
        return *boxes.orders().getAs<OrderModelOffline>(QString::number(*order.id));
    }

    // The address and the token change together, and a test may call this again between two syncs
    // to move the same device to another address.
    void pointAt(const QString& baseUrl, const QString& token) {
        app.env.setBaseUrl(baseUrl);
        app.setToken(token);
    }

    // Starts the sample server and logs this device in to it as the sample user.
    bool pointAtSample(sample::SampleServer& server) {
        // Port 0 means the server did not start; the caller gets false and must not go on to sync.
        const quint16 port = server.start();
        if (port == 0)
            return false;
        pointAt(QStringLiteral("http://127.0.0.1:%1").arg(port), server.issueToken(server.sampleUserName()));
        return true;
    }

    // The bill the sample server holds for the order numbered `code2`, read back as the bill
    // detail reads it; no data when the server holds none.
    BaseResponsePos<OrderModelBE> heldBill(sample::SampleServer& server, const QString& code2) {
        // The list serves to turn the number into the server's bill id; the bill itself is then
        // fetched over HTTP with the app's request service. So the app must already point at this
        // server. With several bills under one number, the first in the list is read.
        for (const QJsonValue& bill :
             server.fixture(QStringLiteral("bill_list.json")).value(u"bills").toArray())
            if (bill.toObject().value(u"code2").toString() == code2) {
                OrderRepository bills(&app.request, offline);
                return test::await(bills.getBillDetail(bill.toObject().value(u"id").toInteger()));
            }
        return {};
    }

    bool syncAll() {
        // False means the sync did not start, which is what happens while another is running.
        if (!offline->startSyncAll())
            return false;
        // Waits for the end of the sync, not for its success: true says that nothing is running
        // any more, and a timeout gives false. What became of the orders has to be read with
        // stored().
        return QTest::qWaitFor([this] { return !offline->isBusy(OrderViewOfflineCtrl::syncKey); },
                               kmt::test::widenedMs(10000));
    }
};

QJsonArray sentBills(const test::FakeServer& server) {
    // The body is a bare JSON array with one object for each order. When there were several
    // requests the last one counts, and with none the result is an empty array, so a missing sync
    // shows up as a failed comparison.
    const auto sent = server.requestsTo("POST", kSyncPath);
    if (sent.isEmpty())
        return {};
    return QJsonDocument::fromJson(sent.last().body).array();
}

// The numbers keep their order in the body, so a comparison with this list checks the sending
// order as well as the selection.
QStringList sentNumbers(const test::FakeServer& server) {
    QStringList out;
    for (const QJsonValue& bill : sentBills(server))
        out.append(bill.toObject().value(u"code2").toString());
    return out;
}

// Text that is not a valid JSON object would quietly become an empty object, so a new reply in the
// table has to be well formed.
test::FakeReply syncReply(const QByteArray& json) {
    return test::FakeReply::json(200, QJsonDocument::fromJson(json).object());
}

// The bills the sample server holds with the order number `code2`.
int heldBills(sample::SampleServer& server, const QString& code2) {
    // 0 says the server never took the order, 1 that it holds it once, and 2 that a resend or a
    // reused number made a second bill.
    int count = 0;
    for (const QJsonValue& bill : server.fixture(QStringLiteral("bill_list.json")).value(u"bills").toArray())
        if (bill.toObject().value(u"code2").toString() == code2)
            ++count;
    return count;
}

// One run of the program over the store in `folder`: the offline boxes, the request service
// pointed at `baseUrl` with `token`, the list and its offline-orders controller.
struct SoakRun {
    // The store comes first because the boxes built on it must be destroyed before it. Unlike
    // SyncWorld, which rests on the test fixture, this struct builds its parts itself, so that two
    // processes in turn can open the same folder.
    BoxStore store;
    SecureStorage secure;
    AppBox appBox{&store, &secure};
    ManualClock clock;
    OfflineBoxStore boxes{&store, &appBox, &clock};
    EnvSwitcher env;
    httplog::LogPoolManager logPool;
    BaseRequest request{&env, &logPool};
    SyncListOwner owner{&request};
    OrderViewOfflineCtrl offline{&owner, &request, &boxes};

    // A later run sees the orders of an earlier one only if it gets the same folder; the service
    // name is passed along in the same way for the secure storage.
    SoakRun(const QString& folder, const QString& service, const QString& baseUrl, const QString& token)
        : secure(service), env(addressesOf(baseUrl)) {
        // The order matters: the store needs its folder, then the record adapters, before a box is
        // opened; the company id needs the open app box; and the controllers start last, when
        // everything they read is in place.
        store.init(folder);
        registerAdapters(store);
        test::await(appBox.open(QString::fromLatin1(app_info::BOX_APP)));
        test::await(boxes.initOfflineBoxes());
        test::await(appBox.put(QString::fromLatin1(app_info::keyComId), kSyncCompany));
        request.setDefaultOptions({5000, 5000});
        // The token is captured by value, so requests made after the constructor has returned
        // still have it.
        request.setTokenProvider([token] { return token; });
        owner.offline = &offline;
        owner.onInit();
        offline.onInit();
    }

    // Static because it is called from the initializer list to build `env`, before the object is
    // complete.
    static ServerAddresses addressesOf(const QString& baseUrl) {
        ServerAddresses addresses;
        addresses.production = baseUrl;
        return addresses;
    }

    // True says the sync ended within the time, not that the server took the order. The result of
    // startSyncOne is left unread, so callers check the stored state afterwards.
    bool syncOne(qint64 id) {
        offline.startSyncOne(id);
        return QTest::qWaitFor([this] { return !offline.isBusy(OrderViewOfflineCtrl::syncKey); },
                               kmt::test::widenedMs(10000));
    }
};

// The soak's syncing side: one order at a time, over and over, until it is killed.
int syncUntilKilled(char* argv[]) {
    // The positions match the list the parent starts the child with: folder, service name,
    // address, token, after the marker in argv[1].
    SoakRun run(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    // No way out of the loop: the process ends when the parent kills it, so that the kill always
    // meets a living process.
    for (;;) {
        // The list is read again on each pass, so an order leaves it once it is marked and an
        // order still waiting is tried again.
        const QList<qint64> waiting =
            run.offline.offlineRepository().waitingOrderIds().data.value_or(QList<qint64>());
        if (waiting.isEmpty()) {
            std::printf("done\n");
            // Output to a pipe is buffered, so without the flush the parent would not see the word
            // until much later and its wait would run out.
            std::fflush(stdout);
            // Runs the event loop for a moment between the reports and keeps an idle child from
            // spinning.
            QTest::qWait(50);
            continue;
        }
        run.syncOne(waiting.first());
        // Printed after each attempt, whatever the server answered; the parent uses it to count
        // attempts and time the kill.
        std::printf("synced\n");
        std::fflush(stdout);
    }
}

} // namespace

// Each test function, and each row of a table, gets a SyncWorld of its own from init(), so orders,
// replies and recorded messages do not carry over. Helpers that return bool must be wrapped in
// QVERIFY, as a false result stops nothing by itself.
class TestBillSync : public QObject {
    Q_OBJECT

    std::unique_ptr<SyncWorld> world;

private slots:
    void initTestCase() {
        KMT_TEST_INIT();
        // The expected texts are built with kmt::tr, so the translations must be there before the
        // first comparison.
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() { world = std::make_unique<SyncWorld>(); }
    void cleanup() { world.reset(); }

    // The number in `active` is the state of an order throughout these tests: 1 waiting, 0 synced,
    // 2 failed with a message, 3 not confirmed. New orders start at 1. Of the four orders here,
    // one belongs to another company and one is set to 0, which leaves two.
    void countAndSyncAllTakeOnlyTheCompanysWaitingOrdersInBoxOrder() {
        const OrderModelOffline first = world->save(kSyncCompany, 30000);
        const OrderModelOffline other = world->save(kOtherCompany, 40000);
        const OrderModelOffline synced = world->save(kSyncCompany, 50000);
        const OrderModelOffline second = world->save(kSyncCompany, 60000);
        QVERIFY(
            world->offline->offlineRepository().changeActivateOrder(0, std::nullopt, *synced.id).isSuccess());
        world->offline->getQuantityListOrderOffline();
        QCOMPARE(world->offline->quantityOffline(), 2);

        // An accepted answer with no results leaves the sent orders waiting; that is enough for
        // the tests that look at what was sent and not at what came of it.
        world->app.server.on("POST", kSyncPath, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        QVERIFY(world->syncAll());
        // The first and the last saved order, in that order: the comparison would fail if either
        // of the two between them were sent or if the order were turned round.
        QCOMPARE(sentNumbers(world->app.server), (QStringList{first.code2, second.code2}));
        QCOMPARE(world->stored(other).active, 1);
    }

    void syncBodyCarriesLinesWithToppingsAndThePayment() {
        OrderModelOffline order;
        order.comId = kSyncCompany;
        order.customerId = 602;
        order.customerName = QStringLiteral("Trần Thị Bình");
        order.billDate = QStringLiteral("2025-05-02 10:15:00");
        order.totalAmount = 80000;
        order.areaName = std::nullopt;
        // Set so that the check for a null reservationId below proves the value is held back, and
        // not just that it was never there.
        order.reservationId = 77;
        QList<OrderProductOffline> lines;
        for (int i = 0; i < 2; ++i) {
            OrderProductOffline line = syncLine(4112 + i, QStringLiteral("Trà sữa %1").arg(i), 33000, i);
            line.haveTopping = true;
            line.toppings.append(syncLine(4160 + i, QStringLiteral("Trân châu %1").arg(i), 7000, 0));
            line.toppings.last().isTopping = true;
            // A topping without a unit id must go out as 0, not as null; the loop over the
            // products checks that.
            line.toppings.last().productProductUnitId = std::nullopt;
            lines.append(line);
        }
        const auto saved = test::await(world->saver.saveOrder(order, lines, syncPayment(80000)));
        QVERIFY(saved.data);
        world->app.server.on("POST", kSyncPath, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        QVERIFY(world->syncAll());

        const QList<test::RecordedRequest> sent = world->app.server.requestsTo("POST", kSyncPath);
        QCOMPARE(sent.size(), 1);
        const QJsonObject bill = QJsonDocument::fromJson(sent.first().body).array().first().toObject();
        // The server gives the bill its id and code, so the client sends a null id and an empty
        // code. Its own number travels in code2.
        QVERIFY(bill.value(u"id").isNull());
        QCOMPARE(bill.value(u"code").toString(), QString());
        QCOMPARE(bill.value(u"code2").toString(), saved.data->code2);
        // A missing key reads as undefined in Qt, and isNull() is false for it. So this demands
        // that the keys are present with the value null, which leaving them out would not satisfy.
        for (const char* key : {"buyerName", "createTime", "reservationId", "statusInvoice", "customerCard"})
            QVERIFY2(bill.value(QLatin1StringView(key)).isNull(), key);
        QCOMPARE(bill.value(u"creatorId").toInteger(), 0);
        QCOMPARE(bill.value(u"amount").toDouble(), 0.0);
        QCOMPARE(bill.value(u"areaName").toString(), QString());
        QCOMPARE(bill.value(u"billDate").toString(), QStringLiteral("2025-05-02 10:15:00"));
        // The default of -1 tells a key that is missing or null from one that really holds 0. The
        // defaults true and -1 further down serve the same purpose.
        QCOMPARE(bill.value(u"discountVatRate").toInt(-1), 0);
        QCOMPARE(bill.value(u"vouchers").toArray().size(), 0);
        const QJsonArray products = bill.value(u"products").toArray();
        QCOMPARE(products.size(), 2);
        for (const QJsonValue& v : products) {
            const QJsonObject line = v.toObject();
            // The stored lines do have a product id, such as 412 for unit 4112, yet the body must
            // carry null for it.
            for (const char* key : {"id", "productId", "processingArea", "voucherProducts"})
                QVERIFY2(line.value(QLatin1StringView(key)).isNull(), key);
            QCOMPARE(line.value(u"inventoryTracking").toBool(true), false);
            const QJsonArray toppings = line.value(u"toppings").toArray();
            QCOMPARE(toppings.size(), 1);
            QVERIFY(toppings.first().toObject().value(u"id").isNull());
            QCOMPARE(toppings.first().toObject().value(u"productProductUnitId").toInteger(-1), 0);
        }
        const QJsonObject payment = bill.value(u"payment").toObject();
        QCOMPARE(payment.value(u"billId").toInteger(-1), 0);
        QCOMPARE(payment.value(u"cardAmount").toDouble(-1), 0.0);
        QCOMPARE(payment.value(u"amount").toDouble(), 80000.0);
        // The payment has a totalBill in other uses of its type or it does not; either way the key
        // itself must not be in this body.
        QVERIFY(!payment.contains(u"totalBill"));
        // The bill's keys in the server's order, then the order's key.
        QStringList keys = test_data::KeyOrder(OrderModelBE().toJsonText()).at(QString());
        keys.append(QStringLiteral("offlineKey"));
        QCOMPARE(test_data::KeyOrder(sent.first().body).at(QStringLiteral("[]")), keys);
        // The key sent is the one in the box, which ties the bill on the server to this stored
        // order.
        QCOMPARE(bill.value(u"offlineKey").toString(), world->stored(*saved.data).offlineKey);
    }

    // The buyer and the note typed with an order taken offline go to the server with it; an order
    // stored without them sends no buyer and the empty note.
    void syncBodyCarriesTheStoredBuyerAndNote_data() {
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("note");
        QTest::newRow("both typed") << QStringLiteral("Công ty TNHH Bình An") << QStringLiteral("Ít đá");
        QTest::newRow("neither") << QString() << QString();
    }
    void syncBodyCarriesTheStoredBuyerAndNote() {
        QFETCH(QString, buyer);
        QFETCH(QString, note);
        OrderModelOffline order;
        order.comId = kSyncCompany;
        order.billDate = QStringLiteral("2025-05-02 10:15:00");
        order.totalAmount = 29000;
        order.buyerName = buyer;
        order.description = note;
        QVERIFY(
            test::await(world->saver.saveOrder(order, {syncLine(4101, QStringLiteral("Cà phê"), 29000, 0)},
                                               syncPayment(29000)))
                .data);
        world->app.server.on("POST", kSyncPath, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        QVERIFY(world->syncAll());
        const QJsonObject bill = sentBills(world->app.server).first().toObject();
        // An empty buyer has to arrive as null and an empty note as an empty text, two different
        // rules for the same kind of input.
        if (buyer.isEmpty())
            QVERIFY(bill.value(u"buyerName").isNull());
        else
            QCOMPARE(bill.value(u"buyerName").toString(), buyer);
        // toString() gives an empty text for a null too, so the type is checked first; without
        // this the "neither" row would accept a null note.
        QVERIFY(bill.value(u"description").isString());
        QCOMPARE(bill.value(u"description").toString(), note);
    }

    // The waiting count is taken over the company the list and the sync read ("key_com_id"), so
    // it always equals the waiting rows listed, even while the company in memory is another.
    void waitingCountMatchesTheWaitingRowsListed() {
        world->save(kSyncCompany, 30000);
        world->save(kSyncCompany, 40000);
        world->save(kOtherCompany, 50000);
        // Puts the other company in memory, which has one waiting order. A count taken from memory
        // would give 1, where the two orders of the stored company give 2.
        world->app.appInfor.lastCompany.id = kOtherCompany;
        world->offline->getQuantityListOrderOffline();
        // With this flag on and the list online, the rows shown are the waiting orders alone,
        // which is what makes them comparable with the count.
        world->owner.setIsShowListOffline(true);
        world->offline->getListOrderFromBox();
        QCOMPARE(world->offline->quantityOffline(), 2);
        QCOMPARE(world->owner.rows()->count(), world->offline->quantityOffline());
    }

    // Made at the first save, never shared, kept when the order page stores the order again
    // (it knows nothing of the key); an order stored before keys existed is known by the same
    // identity on every sync.
    void orderKeyIsMadeOnceAndKeptThroughResaves() {
        const OrderModelOffline a = world->save(kSyncCompany, 30000);
        const OrderModelOffline b = world->save(kSyncCompany, 40000);
        QVERIFY(!a.offlineKey.isEmpty());
        QVERIFY(a.offlineKey != b.offlineKey);
        QCOMPARE(world->stored(a).offlineKey, a.offlineKey);

        // Imitates the order page: the same order id, a new total and an empty key. The save must
        // replace the order and bring back the key from the stored record, as the two checks below
        // show.
        OrderModelOffline again = a;
        again.offlineKey.clear();
        again.totalAmount = 35000;
        const auto resaved = test::await(world->saver.saveOrder(
            again, {syncLine(4101, QStringLiteral("Cà phê"), 35000, 0)}, syncPayment(35000)));
        QVERIFY(resaved.data);
        QCOMPARE(world->stored(a).offlineKey, a.offlineKey);
        QCOMPARE(world->stored(a).totalAmount, 35000.0);

        // Without entry 33 the record reads back with an empty offlineKey, like one written before
        // keys existed. The number is part of the stored format, so a change to it has to be made
        // here too.
        QCborMap older = world->stored(b).toBoxRecord();
        older.remove(33);
        const OrderModelOffline legacy = fields::fromBoxRecord<OrderModelOffline>(older);
        QVERIFY(legacy.offlineKey.isEmpty());
        QVERIFY(!legacy.syncIdentity().isEmpty());
        // Two separate reads of the same record must give the same identity, so it has to be
        // derived from the record and cannot be made up at random on reading. If it differed, a
        // resend would look like a new order.
        QCOMPARE(legacy.syncIdentity(), fields::fromBoxRecord<OrderModelOffline>(older).syncIdentity());
        QVERIFY(legacy.syncIdentity() != world->stored(a).syncIdentity());
    }

    // Results of a sync of two orders, A and B, against the state each order ends in.
    void resultsMarkTheOrders_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("activeA");
        QTest::addColumn<QString>("messageA");
        QTest::addColumn<int>("activeB");
        // How the sync reports: "done", "waiting N" (N of the sent orders still wait), "refused"
        // (the answer's own message) or "expired" (the login expired during the sync).
        QTest::addColumn<QString>("report");

        // B counts as synced without being named: the answer as a whole is accepted, it has
        // results and none of them carries a key. The rows below take these conditions away one by
        // one.
        QTest::newRow("A named refused, B not named: A failed with its message, B synced")
            << QByteArray(
                   R"({"status":true,"message":[],"data":[{"billInfo":{"id":null,"code":"@A"},"status":false,"message":"Hết hàng"}]})")
            << 2 << QStringLiteral("Hết hàng") << 0 << "done";
        QTest::newRow("A named twice: the last result wins")
            << QByteArray(
                   R"({"status":true,"message":[],"data":[{"billInfo":{"id":1,"code":"@A"},"status":false,"message":"x"},{"billInfo":{"id":1,"code":"@A"},"status":true}]})")
            << 0 << QString() << 0 << "done";
        // An accepted answer alone is not enough. With no results there is nothing to show that
        // the orders were handled, so both stay at 1 and the report counts 2.
        QTest::newRow("no results: nothing changes")
            << QByteArray(R"({"status":true,"message":[],"data":[]})") << 1 << QString() << 1 << "waiting 2";
        // The answer's own status is false, so silence about B says nothing and B stays waiting,
        // while the result that names A still counts.
        QTest::newRow("refused answer with a result: only the named order changes")
            << QByteArray(
                   R"({"status":false,"message":[{"code":"500","message":"Lỗi máy chủ"}],"data":[{"billInfo":{"id":1,"code":"@A"},"status":true}]})")
            << 0 << QString() << 1 << "refused";
        // The number matches but the key does not, and the key decides. B waits as well, since an
        // answer that uses keys would have named it.
        QTest::newRow("a result for another order with A's number: neither order is marked")
            << QByteArray(
                   R"({"status":true,"message":[],"data":[{"billInfo":{"id":1,"code":"@A","offlineKey":"another"},"status":true}]})")
            << 1 << QString() << 1 << "waiting 2";
        // Compare this with the first row: there B was taken as synced although unnamed, here it
        // stays at 1, because a server that knows keys names the orders it has handled.
        QTest::newRow("a result for A by its key: A marked, B unnamed by a keyed answer stays")
            << QByteArray(
                   R"({"status":true,"message":[],"data":[{"billInfo":{"id":1,"code":"@A","offlineKey":"@KA"},"status":false,"message":"m"}]})")
            << 2 << QStringLiteral("m") << 1 << "waiting 1";
        // The first result has neither a number nor a status, so it might be about B; B must not
        // be taken as synced on the strength of it. A is named clearly by the second result and is
        // marked from that.
        QTest::newRow("an unreadable result: orders it may name stay waiting")
            << QByteArray(
                   R"({"status":true,"message":[],"data":[{"billInfo":{"id":1}},{"billInfo":{"id":1,"code":"@A"},"status":false,"message":"m"}]})")
            << 2 << QStringLiteral("m") << 1 << "waiting 1";
        // Taken by the number alone: bill 1 is A's, bill 2 another order's under A's number, bill 3
        // cannot be read for now.
        QTest::newRow("taken without a key, the bill is another order's: A failed, kept")
            << takenByNumberAlone("2") << 2 << QStringLiteral("@HELD") << 0 << "done";
        QTest::newRow("taken without a key, the bill id as text: A synced")
            << takenByNumberAlone(R"("1")") << 0 << QString() << 0 << "done";
        // Bill 3 answers 502 without an envelope, which says nothing about the bill, so the order
        // is left for a later sync. A refusal or error in the server's own envelope, as with bills
        // 4 and 5, ends in state 3 instead.
        QTest::newRow("taken without a key, the bill unreadable for now: A waits")
            << takenByNumberAlone("3") << 1 << QString() << 0 << "waiting 1";
        // Nothing names another order here: A is kept as not confirmed, never as held by another.
        QTest::newRow("taken without a key, a null bill id: A not confirmed, kept")
            << takenByNumberAlone("null") << 3 << QStringLiteral("@UNCONFIRMED") << 0 << "done";
        QTest::newRow("taken without a key, no bill id: A not confirmed, kept")
            << takenByNumberAlone({}) << 3 << QStringLiteral("@UNCONFIRMED") << 0 << "done";
        QTest::newRow("taken without a key, a bill id that is no number: A not confirmed, kept")
            << takenByNumberAlone(R"("HD-1")") << 3 << QStringLiteral("@UNCONFIRMED") << 0 << "done";
        QTest::newRow("taken without a key, the read refused: A not confirmed, kept")
            << takenByNumberAlone("4") << 3 << QStringLiteral("@UNCONFIRMED") << 0 << "done";
        QTest::newRow("taken without a key, the read a server error: A not confirmed, kept")
            << takenByNumberAlone("5") << 3 << QStringLiteral("@UNCONFIRMED") << 0 << "done";
        // A 401 says the login expired, not that the server refused this bill: nothing is known.
        QTest::newRow("taken without a key, the read met an expired login: A waits")
            << takenByNumberAlone("6") << 1 << QString() << 0 << "expired";
        QTest::newRow("taken without a key, the bill's time does not read: A not confirmed, kept")
            << takenByNumberAlone("7") << 3 << QStringLiteral("@UNCONFIRMED") << 0 << "done";
        QTest::newRow("taken without a key, a bill that does not read: A not confirmed, kept")
            << takenByNumberAlone("13") << 3 << QStringLiteral("@UNCONFIRMED") << 0 << "done";
        // A's own bill as other servers write it back.
        QTest::newRow("taken without a key, A's bill with its lines counted otherwise: A synced")
            << takenByNumberAlone("8") << 0 << QString() << 0 << "done";
        QTest::newRow("taken without a key, A's bill dated day first: A synced")
            << takenByNumberAlone("9") << 0 << QString() << 0 << "done";
        QTest::newRow("taken without a key, A's bill dated in UTC: A synced")
            << takenByNumberAlone("10") << 0 << QString() << 0 << "done";
        QTest::newRow("taken without a key, A's bill dated to the minute: A synced")
            << takenByNumberAlone("11") << 0 << QString() << 0 << "done";
        // Bill 12 has A's number, total and line but is dated 10:16 where A has 10:15; one minute
        // is enough to make it another order's bill.
        QTest::newRow("taken without a key, a bill of another time: A failed, kept")
            << takenByNumberAlone("12") << 2 << QStringLiteral("@HELD") << 0 << "done";
    }
    void resultsMarkTheOrders() {
        QFETCH(QByteArray, reply);
        QFETCH(int, activeA);
        QFETCH(QString, messageA);
        QFETCH(int, activeB);
        QFETCH(QString, report);
        // A is saved first with 30000 and one line named "Cà phê 0"; the bills below are built to
        // match exactly these figures.
        const OrderModelOffline a = world->save(kSyncCompany, 30000);
        const OrderModelOffline b = world->save(kSyncCompany, 40000);
        // The answer can be completed only now, after saving. Rows without @KA, and so without a
        // key, pass through the first replace unchanged.
        reply.replace("@KA", a.offlineKey.toUtf8());
        reply.replace("@A", a.code2.toUtf8());
        // The expected text is made with the same translation and the same number the user would
        // see; rows with a plain message contain no marker and stay as they are.
        messageA.replace(QStringLiteral("@HELD"), kmt::tr(QStringLiteral("bills_syncNumberHeld"),
                                                          {{QStringLiteral("code"), a.code2}}));
        messageA.replace(QStringLiteral("@UNCONFIRMED"), kmt::tr(QStringLiteral("bills_syncNotConfirmed"),
                                                                 {{QStringLiteral("code"), a.code2}}));
        world->app.server.on("POST", kSyncPath, syncReply(reply));
        // The bills the server holds under A's number: A's own, and another order's.
        QJsonObject billOfA{{"id", 1},
                            {"code2", a.code2},
                            {"totalAmount", 30000},
                            {"billDate", QStringLiteral("2025-05-02T10:15:00")},
                            {"products", QJsonArray{QJsonObject{{"productName", "Cà phê 0"}}}}};
        world->app.server.on("GET", OrderViewUrl::billById + QStringLiteral("1"),
                             test::FakeReply::json(200, test::accepted(billOfA)));
        // A copy, so billOfA itself stays as it was. It keeps A's number, time and line, and the
        // total alone, 45000 against 30000, shows that it is another order's.
        QJsonObject another = billOfA;
        another.insert(u"id", 2);
        another.insert(u"totalAmount", 45000);
        world->app.server.on("GET", OrderViewUrl::billById + QStringLiteral("2"),
                             test::FakeReply::json(200, test::accepted(another)));
        world->app.server.on("GET", OrderViewUrl::billById + QStringLiteral("3"),
                             test::FakeReply::raw(502, "bad gateway"));
        // Reads that answer without a bill: refused, a server error and an expired login, each with
        // the server's failure envelope.
        world->app.server.on("GET", OrderViewUrl::billById + QStringLiteral("4"),
                             test::FakeReply::json(200, test::refused("Không tìm thấy hoá đơn")));
        world->app.server.on("GET", OrderViewUrl::billById + QStringLiteral("5"),
                             test::FakeReply::json(500, test::refused("Lỗi máy chủ")));
        world->app.server.on("GET", OrderViewUrl::billById + QStringLiteral("6"),
                             test::FakeReply::json(401, test::refused("Không có quyền")));
        // Answers for the bill `id` with A's number and total and the given date and lines, so
        // each call varies just what its row is about.
        const auto billAs = [&](int id, const QJsonValue& billDate, const QJsonArray& products) {
            QJsonObject bill = billOfA;
            bill.insert(u"id", id);
            bill.insert(u"billDate", billDate);
            bill.insert(u"products", products);
            world->app.server.on("GET", OrderViewUrl::billById + QString::number(id),
                                 test::FakeReply::json(200, test::accepted(bill)));
        };
        const QJsonArray oneLine = billOfA.value(u"products").toArray();
        // The text is no date, so the time can be neither matched nor ruled out; the row expects
        // not confirmed, and not held by another order.
        billAs(7, QStringLiteral("hôm qua"), oneLine);
        // The line folded with its gift and the note line the server keeps apart.
        billAs(8, QStringLiteral("2025-05-02T10:15:00"),
               QJsonArray{QJsonObject{{"productName", "Cà phê 0"}}, QJsonObject{{"productName", "Quà tặng"}},
                          QJsonObject{{"productName", "Ghi chú"}, {"feature", 4}}});
        billAs(9, QStringLiteral("02/05/2025 10:15:00"), oneLine);
        // The same moment written in UTC: on a machine seven hours ahead, 10:15 becomes
        // 2025-05-02T03:15:00.000Z. A comparison of the texts would take it for another time, so
        // this holds the client to comparing moments.
        billAs(10, QDateTime(QDate(2025, 5, 2), QTime(10, 15)).toUTC().toString(Qt::ISODateWithMs), oneLine);
        billAs(11, QStringLiteral("2025-05-02 10:15"), oneLine);
        billAs(12, QStringLiteral("2025-05-02T10:16:00"), oneLine);
        billAs(13, 1746180900000.0, oneLine); // the time in milliseconds: no bill this client reads
        QVERIFY(world->syncAll());

        QCOMPARE(world->stored(a).active, activeA);
        QCOMPARE(world->stored(a).errorMessage.value_or(QString()), messageA);
        QCOMPARE(world->stored(b).active, activeB);
        const auto snacks = world->app.feedback.callsOf(QStringLiteral("snackBar"));
        const auto popups = world->app.feedback.callsOf(QStringLiteral("errorMessage"));
        // The expired case returns early, because its report comes as a popup and the checks below
        // require that there is none.
        if (report == u"expired") {
            // The login expired: said once, and nothing says the sync is done.
            QCOMPARE(popups.size(), 1);
            QCOMPARE(popups.first().text, kmt::tr(QStringLiteral("error_error401")));
            for (const auto& snack : snacks)
                QVERIFY(snack.text != kmt::tr(QStringLiteral("bills_noteSyncBill")));
            return;
        }
        QVERIFY(popups.isEmpty());
        QVERIFY(!snacks.isEmpty());
        // The message counts as a success only for "done"; orders left waiting and a refused
        // answer must both be shown as a failure.
        QCOMPARE(snacks.last().isSuccess, std::optional<bool>(report == u"done"));
        // For "waiting 2" the call mid(8) skips the eight characters of "waiting " and leaves "2",
        // the number put into the expected text. Any other report means the answer was refused and
        // its own message is shown.
        if (report == u"done")
            QCOMPARE(snacks.last().text, kmt::tr(QStringLiteral("bills_noteSyncBill")));
        else if (report.startsWith(u"waiting "))
            QCOMPARE(snacks.last().text, kmt::tr(QStringLiteral("bills_syncLeftWaiting"),
                                                 {{QStringLiteral("number"), report.mid(8)}}));
        else
            QCOMPARE(snacks.last().text, QStringLiteral("Lỗi máy chủ"));
    }

    void orderWithoutPaymentIsNotSentAndStaysWaiting() {
        const OrderModelOffline paid = world->save(kSyncCompany, 30000);
        // Saved without a payment record, which keeps it out of the body but must not mark it as
        // failed.
        const OrderModelOffline unpaid = world->save(kSyncCompany, 40000, false);
        world->app.server.on("POST", kSyncPath, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        QVERIFY(world->syncAll());
        QCOMPARE(sentNumbers(world->app.server), QStringList{paid.code2});
        QCOMPARE(world->stored(unpaid).active, 1);
        const auto snacks = world->app.feedback.callsOf(QStringLiteral("snackBar"));
        // The last message has to tell the user about the one order held back, so that the sync
        // does not look complete.
        QCOMPARE(snacks.last().text, kmt::tr(QStringLiteral("bills_syncNoPayment"),
                                             {{QStringLiteral("number"), QStringLiteral("1")}}));
        QCOMPARE(snacks.last().isSuccess, std::optional<bool>(false));
    }

    void oneSyncAtATime() {
        world->save(kSyncCompany, 30000);
        world->app.server.on("POST", kSyncPath,
                             test::FakeReply::json(200, test::accepted(QJsonArray{}), 300));
        // No event loop runs between these calls, so the first sync cannot have ended when the two
        // others are refused. Both kinds of sync share syncKey, which is why an order on its own
        // is turned away too.
        QVERIFY(world->offline->startSyncAll());
        QVERIFY(world->offline->busy().contains(OrderViewOfflineCtrl::syncKey));
        QVERIFY(!world->offline->startSyncAll());
        QVERIFY(!world->offline->startSyncOne(1));
        QTRY_VERIFY(!world->offline->isBusy(OrderViewOfflineCtrl::syncKey));
        // Counted after the sync has ended, so a refused call that was merely put off would show
        // up as a second request.
        QCOMPARE(world->app.server.requestsTo("POST", kSyncPath).size(), 1);
    }

    void transportFailureChangesNoOrder() {
        const OrderModelOffline order = world->save(kSyncCompany, 30000);
        // A 502 with a plain body is no answer from the bill service, so it may not mark the order
        // as failed: state 2 would take it out of the waiting orders.
        world->app.server.on("POST", kSyncPath, test::FakeReply::raw(502, "bad gateway"));
        QVERIFY(world->offline->startSyncOne(*order.id));
        QTRY_VERIFY(!world->offline->isBusy(OrderViewOfflineCtrl::syncKey));
        QCOMPARE(world->stored(order).active, 1);
        QVERIFY(!world->app.feedback.callsOf(QStringLiteral("errorMessage")).isEmpty());
    }

    void deleteTakesLinesAndPaymentsAlong() {
        // Three lines here and two in the order that is kept, so lines removed from the wrong
        // order would change the count checked below.
        const OrderModelOffline gone = world->save(kSyncCompany, 30000, true, 3);
        const OrderModelOffline kept = world->save(kSyncCompany, 40000, true, 2);
        // Takes the order in the form of a list row. The call just asks the user, and the order
        // goes when the action of the confirmation runs.
        world->offline->deleteOrder(QVariant::fromValue(mapToOrderResponseBE(gone)));
        const auto confirms = world->app.feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(confirms.size(), 1);
        QCOMPARE(confirms.first().text, kmt::tr(QStringLiteral("bills_noteDeleteBillOffline"),
                                                {{QStringLiteral("code"), gone.code2}}));
        // Plays the part of the user who agrees.
        confirms.first().action();
        QVERIFY(!world->boxes.orders().containsKey(QString::number(*gone.id)));
        QVERIFY(world->boxes.orderLines().keysWith(*gone.id).isEmpty());
        QVERIFY(world->boxes.payments().keysWith(*gone.id).isEmpty());
        QCOMPARE(world->boxes.orderLines().keysWith(*kept.id).size(), 2);
        // The count is not asked for again here, so the delete itself has to bring it down from 2
        // to 1.
        QCOMPARE(world->offline->quantityOffline(), 1);
    }

    void listRowsOfflineOrders() {
        const OrderModelOffline waiting = world->save(kSyncCompany, 30000);
        const OrderModelOffline failed = world->save(kSyncCompany, 40000);
        const OrderModelOffline synced = world->save(kSyncCompany, 50000);
        world->app.clock.advance(1000);
        world->save(kOtherCompany, 60000);
        const auto& repo = world->offline->offlineRepository();
        // With these two changes the company has one order in each of the states 1, 2 and 0, and
        // the other company has one waiting.
        QVERIFY(repo.changeActivateOrder(2, QStringLiteral("x"), *failed.id).isSuccess());
        QVERIFY(repo.changeActivateOrder(0, std::nullopt, *synced.id).isSuccess());
        OrderResponse server;
        server.id = 8001;
        world->owner.rows()->replace({server});

        // Server bills shown: waiting and failed above them; a next page adds nothing.
        world->offline->getListOrderFromBox();
        // The waiting and the failed order come before the server's bill, 2 + 1 = 3 rows; the
        // synced one is left out, and the bill with id 8001 ends up last.
        QCOMPARE(world->owner.rows()->count(), 3);
        QCOMPARE(world->owner.rows()->at(2).id, 8001);
        // `true` asks for the next page. Adding the offline orders again here would show them
        // twice.
        world->offline->getListOrderFromBox(true);
        QCOMPARE(world->owner.rows()->count(), 3);

        // Offline orders shown while online: only the waiting ones.
        world->owner.setIsShowListOffline(true);
        world->offline->getListOrderFromBox();
        QCOMPARE(world->owner.rows()->count(), 1);
        QCOMPARE(world->owner.rows()->at(0).code2, waiting.code2);

        // Offline: every order of the company.
        world->owner.offlineMode = true;
        world->offline->getListOrderFromBox();
        // The waiting, the failed and the synced order; the fourth one saved belongs to the other
        // company and stays out.
        QCOMPARE(world->owner.rows()->count(), 3);
    }

    // Against the sample server: the server stores the bills, the reply is lost on the way. No
    // order changes; the next sync sends the same numbers and the server keeps one bill each.
    void lostReplyThenResendKeepsOneBillEach() {
        sample::SampleServer server;
        const quint16 port = server.start();
        QVERIFY(port != 0);
        const QString token = server.issueToken(server.sampleUserName());
        // The proxy sits between the device and the server, so the bills are stored while the
        // device sees a failed request.
        ReplyDroppingProxy proxy(port);
        world->pointAt(proxy.baseUrl(), token);
        const OrderModelOffline a = world->save(kSyncCompany, 29000);
        const OrderModelOffline b = world->save(kSyncCompany, 58000, true, 2);

        QVERIFY(world->syncAll());
        // The network layer may send the request again on a new connection: each copy is dropped.
        QVERIFY(proxy.dropped >= 1);
        QCOMPARE(world->stored(a).active, 1);
        QCOMPARE(world->stored(b).active, 1);
        QVERIFY(!world->app.feedback.callsOf(QStringLiteral("errorMessage")).isEmpty());
        // The server has the bill although the device still shows the order as waiting. This is
        // what makes the second sync a true resend.
        QCOMPARE(heldBills(server, a.code2), 1);

        // Straight to the server now, with the same token, so the way there is the one thing that
        // changes between the two syncs.
        world->pointAt(QStringLiteral("http://127.0.0.1:%1").arg(port), token);
        QVERIFY(world->syncAll());
        QCOMPARE(world->stored(a).active, 0);
        QCOMPARE(world->stored(b).active, 0);
        // Still 1: the second sync must be answered from the bill already held and not make a new
        // one.
        QCOMPARE(heldBills(server, a.code2), 1);
        QCOMPARE(heldBills(server, b.code2), 1);
    }

    // A number used again: after a logout the numbers start again, and another device of the
    // shop counts its own. A server that knows the orders' keys holds each order as a bill of its
    // own. One that knows orders by their number alone answers the second with the first order's
    // result: the bill it names is not this order (another total, another time), so the order is
    // marked failed with a message and stays on the device, and nothing is marked synced that the
    // server does not hold.
    void aReusedNumberIsNeverTakenForTheOtherOrder_data() {
        QTest::addColumn<bool>("orderKeys");
        QTest::addColumn<bool>("otherDevice");
        QTest::newRow("after a logout, keys known: a second bill") << true << false;
        QTest::newRow("after a logout, keys ignored: kept as failed") << false << false;
        QTest::newRow("two devices, keys known: a second bill") << true << true;
        QTest::newRow("two devices, keys ignored: kept as failed") << false << true;
    }
    void aReusedNumberIsNeverTakenForTheOtherOrder() {
        QFETCH(bool, orderKeys);
        QFETCH(bool, otherDevice);
        sample::SampleServer::Settings settings;
        // With this off, the server tells orders apart by number alone, so the client has to read
        // the bill back to find out whose it is.
        settings.orderKeys = orderKeys;
        sample::SampleServer server(settings);
        const quint16 port = server.start();
        QVERIFY(port != 0);
        const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        const QString token = server.issueToken(server.sampleUserName());
        world->pointAt(baseUrl, token);
        const OrderModelOffline first = world->save(kSyncCompany, 29000);
        QVERIFY(world->syncAll());
        QCOMPARE(world->stored(first).active, 0);
        QCOMPARE(heldBills(server, first.code2), 1);

        // The second order: the same number, the same total on the other device, another time.
        QTemporaryDir dir;
        // Declared after the temporary folder, so its store is closed before the folder is
        // removed.
        std::unique_ptr<SoakRun> other;
        OrderModelOffline second;
        // Reads the second order back from whichever device holds it, so the checks at the end
        // serve both cases. It refers to the local variables above and must not outlive this
        // function.
        std::function<OrderModelOffline()> storedSecond;
        if (otherDevice) {
            // A second device: its own folder and a service name with a random part, so that
            // neither the boxes nor the secure storage is shared with the first.
            other = std::make_unique<SoakRun>(dir.path(),
                                              QStringLiteral("tallyra-test-") +
                                                  QUuid::createUuid().toString(QUuid::WithoutBraces),
                                              baseUrl, token);
            OrderModelOffline taken;
            taken.comId = kSyncCompany;
            // The first order is dated 10:15 and has the same total of 29000, so the total cannot
            // show that these are two orders.
            taken.billDate = QStringLiteral("2025-05-02 10:20:00");
            taken.totalAmount = 29000;
            const auto theirs =
                test::await(CreateOrderOfflineRepository(&other->boxes)
                                .saveOrder(taken, {syncLine(4101, QStringLiteral("Cà phê"), 29000, 0)},
                                           syncPayment(29000)));
            QVERIFY(theirs.data);
            second = *theirs.data;
            QVERIFY(other->syncOne(*second.id));
            storedSecond = [&] {
                return *other->boxes.orders().getAs<OrderModelOffline>(QString::number(*second.id));
            };
        } else {
            // Stands for the logout: with the boxes emptied the numbering starts again, and the
            // next order gets the first one's number. Here the time stays the same and the total
            // differs, 58000 against 29000.
            test::await(world->boxes.deleteBox());
            second = world->save(kSyncCompany, 58000, true, 2);
            QVERIFY(world->syncAll());
            storedSecond = [&] { return world->stored(second); };
        }
        // The ground the whole test stands on. If the numbers differed, the checks below would say
        // nothing about a reused number.
        QCOMPARE(second.code2, first.code2);
        if (orderKeys) {
            QCOMPARE(storedSecond().active, 0);
            QCOMPARE(heldBills(server, first.code2), 2);
        } else {
            QCOMPARE(storedSecond().active, 2);
            QCOMPARE(
                storedSecond().errorMessage.value_or(QString()),
                kmt::tr(QStringLiteral("bills_syncNumberHeld"), {{QStringLiteral("code"), second.code2}}));
            // Just the first order's bill is held, so marking the second as synced would have lost
            // it.
            QCOMPARE(heldBills(server, first.code2), 1);
        }
    }

    // A synced order's bill, read back from the sample server as the bill detail reads it, shows
    // the figures of its receipt: each line's amount with its toppings, and the order's gross
    // amount as the bill's "Tổng số".
    void syncedBillShowsTheOrdersFigures() {
        sample::SampleServer server;
        QVERIFY(world->pointAtSample(server));
        OrderModelOffline order = sampleShopOrder();
        // One coffee at 29000, two teas at 33000 and two toppings at 7000 make 109000.
        order.amount = 29000 + 66000 + 14000;
        order.totalAmount = order.amount;
        OrderProductOffline tea = syncLine(4112, QStringLiteral("Trà sữa"), 33000, 1);
        tea.quantity = 2;
        tea.amount = tea.totalPreTax = tea.totalAmount = 66000;
        tea.haveTopping = true;
        OrderProductOffline pearls = syncLine(4160, QStringLiteral("Trân châu"), 7000, 0);
        pearls.isTopping = true;
        pearls.quantity = 2;
        pearls.amount = pearls.totalPreTax = pearls.totalAmount = 14000;
        tea.toppings.append(pearls);
        const auto saved = test::await(
            world->saver.saveOrder(order, {syncLine(4101, QStringLiteral("Cà phê"), 29000, 0), tea},
                                   syncPayment(order.totalAmount)));
        QVERIFY(saved.data);
        QVERIFY(world->syncAll());
        QCOMPARE(world->stored(*saved.data).active, 0);

        const auto detail = world->heldBill(server, saved.data->code2);
        QVERIFY(detail.data);
        QCOMPARE(detail.data->amount, 109000.0);
        QCOMPARE(detail.data->products.size(), 2);
        QCOMPARE(detail.data->products.at(0).displayAmount, 29000.0);
        // The line shows 66000 for the two teas and 14000 for their toppings as one sum, 80000;
        // with the coffee's 29000 that gives the 109000 of the bill.
        QCOMPARE(detail.data->products.at(1).displayAmount, 80000.0);
        QCOMPARE(detail.data->totalAmount, 109000.0);
    }

    // An order of two products with their VAT rate, synced to the sample server and read back as
    // the bill detail reads it: each line is of its product, at its rate.
    void syncedLinesKeepTheirProductAndRate() {
        sample::SampleServer server;
        QVERIFY(world->pointAtSample(server));
        OrderModelOffline order = sampleShopOrder();
        order.vatRate = 8;
        order.totalAmount = 62000;
        QList<OrderProductOffline> lines{syncLine(4101, QStringLiteral("Cà phê sữa đá"), 29000, 0),
                                         syncLine(4112, QStringLiteral("Trà sữa"), 33000, 1)};
        // The rate is set on the lines as well as on the order, because both are read back and
        // checked separately.
        for (OrderProductOffline& line : lines)
            line.vatRate = 8;
        const auto saved = test::await(world->saver.saveOrder(order, lines, syncPayment(62000)));
        QVERIFY(saved.data);
        QVERIFY(world->syncAll());
        QCOMPARE(world->stored(*saved.data).active, 0);

        const auto detail = world->heldBill(server, saved.data->code2);
        QVERIFY(detail.data);
        QCOMPARE(detail.data->products.size(), 2);
        // Unit 4101 less 3700 and unit 4112 less 3700. The body sends a null product id, so these
        // values show that the server's bill still has the right products.
        QCOMPARE(detail.data->products.at(0).productId, std::optional<qint64>(401));
        QCOMPARE(detail.data->products.at(1).productId, std::optional<qint64>(412));
        for (const ProductBE& line : detail.data->products)
            QCOMPARE(line.vatRate, 8);
        QCOMPARE(detail.data->vatRate, 8);
    }

    void sampleServerRefusesAProductItDoesNotSell() {
        sample::SampleServer server;
        QVERIFY(world->pointAtSample(server));
        // Sent in the same request as the refused order, to show that one bad order does not hold
        // back a good one.
        const OrderModelOffline good = world->save(kSyncCompany, 29000);
        const OrderModelOffline order = sampleShopOrder();
        const auto bad = test::await(world->saver.saveOrder(
            order, {syncLine(99999, QStringLiteral("Bánh cũ"), 10000, 0)}, syncPayment(10000)));
        QVERIFY(bad.data);
        QVERIFY(world->syncAll());
        QCOMPARE(world->stored(good).active, 0);
        QCOMPARE(world->stored(*bad.data).active, 2);
        // The reason comes from the server and is kept word for word with the order. It contains
        // the name on the line, "Bánh cũ".
        QCOMPARE(world->stored(*bad.data).errorMessage.value_or(QString()),
                 QStringLiteral("Sản phẩm Bánh cũ đã ngừng kinh doanh"));
        QCOMPARE(heldBills(server, bad.data->code2), 0);
    }

    // A server that ignores the orders' keys takes each order by its number; the client reads the
    // bill back and finds its order in it whatever the order holds: every shape the order page
    // stores ends synced, held once.
    void everyShapeOfOrderIsSyncedByAServerThatIgnoresKeys_data() {
        QTest::addColumn<QString>("shape");
        for (const char* shape : {"toppings", "gift", "conversion unit", "discount", "cash with change",
                                  "transfer", "paid in part", "saved unpaid", "all"})
            QTest::newRow(shape) << QString::fromLatin1(shape);
    }
    void everyShapeOfOrderIsSyncedByAServerThatIgnoresKeys() {
        QFETCH(QString, shape);
        sample::SampleServer::Settings settings;
        // Forces the longer way, in which the client reads the bill back and compares it with its
        // order. A shape whose bill comes back changed beyond recognition would end as failed or
        // not confirmed here.
        settings.orderKeys = false;
        sample::SampleServer server(settings);
        QVERIFY(world->pointAtSample(server));
        const OrderShape order = shapeOf(shape);
        const auto saved = test::await(world->saver.saveOrder(order.order, order.lines, order.payment));
        QVERIFY(saved.data);
        // Another order beside it, so the shape is not the only one the answer names.
        const OrderModelOffline plain = world->save(kSyncCompany, 29000);

        QVERIFY(world->syncAll());
        const OrderModelOffline stored = world->stored(*saved.data);
        // On failure this prints the message stored with the order, which tells whether it was
        // held by another, not confirmed or refused.
        QVERIFY2(stored.active == 0, qPrintable(stored.errorMessage.value_or(QString())));
        QCOMPARE(stored.errorMessage.value_or(QString()), QString());
        QCOMPARE(world->stored(plain).active, 0);
        QCOMPARE(heldBills(server, saved.data->code2), 1);
        const auto held = world->heldBill(server, saved.data->code2);
        QVERIFY(held.data);
        QCOMPARE(held.data->totalAmount, order.order.totalAmount);
        // This is the amount handed over and not the total: 50000 for "cash with change", 10000
        // for "paid in part" and 0 for "saved unpaid".
        QCOMPARE(held.data->payment.value_or(PaymentBE()).amount, order.payment.amount);
        QCOMPARE(world->app.feedback.callsOf(QStringLiteral("snackBar")).last().text,
                 kmt::tr(QStringLiteral("bills_noteSyncBill")));
    }

    // Syncs one order at a time in a child process killed at random moments: every order ends
    // synced, none is lost, none is held twice.
    void killedSyncsLoseNoneAndRepeatNone_data() {
        QTest::addColumn<bool>("orderKeys");
        QTest::newRow("a server that knows the orders' keys") << true;
        QTest::newRow("a server that knows orders by their number") << false;
    }
    void killedSyncsLoseNoneAndRepeatNone() {
        QFETCH(bool, orderKeys);
        // This test builds its own stores that can be opened by another process, so the world made
        // by init() is let go first.
        world.reset();
        sample::SampleServer::Settings settings;
        settings.orderKeys = orderKeys;
        sample::SampleServer server(settings);
        const quint16 port = server.start();
        QVERIFY(port != 0);
        const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        const QString token = server.issueToken(server.sampleUserName());
        QTemporaryDir dir;
        // One name for the parent and its children, random so that runs do not meet in the
        // system's secure storage.
        const QString service =
            QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QStringList numbers;
        {
            // The inner block closes this store before the first child opens the same folder.
            SoakRun run(dir.path(), service, baseUrl, token);
            CreateOrderOfflineRepository saver(&run.boxes);
            // Twelve orders alike in time, total and line, so what tells them apart on the server
            // is the number and, where it is known, the key.
            for (int i = 0; i < 12; ++i) {
                OrderModelOffline order;
                order.comId = kSyncCompany;
                order.billDate = QStringLiteral("2025-05-02 10:15:00");
                order.totalAmount = 29000;
                const auto saved = test::await(saver.saveOrder(
                    order, {syncLine(4101, QStringLiteral("Cà phê sữa đá"), 29000, 0)}, syncPayment(29000)));
                QVERIFY(saved.data);
                numbers.append(saved.data->code2);
            }
        }

        auto* random = QRandomGenerator::global();
        bool done = false;
        // Each round asks for one to three attempts, so ten rounds usually get through the twelve
        // orders; the loop ends early when a child reports that nothing waits. Orders still left
        // are finished after the loop.
        for (int round = 0; round < 10 && !done; ++round) {
            QProcess child;
            // Errors of the child show up in the test's own output, while its standard output
            // stays readable here for the progress words.
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Starts this same program. With the marker first and the four values after it, the
            // child's argc is 6, the least that main accepts for this branch.
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kSyncSoakChild), dir.path(), service, baseUrl, token});
            QVERIFY(child.waitForStarted());
            QByteArray out;
            const int wanted = 1 + random->bounded(3);
            QVERIFY(QTest::qWaitFor(
                [&] {
                    // Collected over all reads, since one read may end in the middle of a word or
                    // bring several at once.
                    out += child.readAllStandardOutput();
                    return out.count("synced") >= wanted || out.contains("done");
                },
                kmt::test::widenedMs(20000)));
            done = out.contains("done");
            QTest::qWait(random->bounded(40)); // land the kill anywhere in a sync
            // A hard kill, so the child has no chance to finish a write or close its boxes.
            child.kill();
            // The process must be gone before the next child, or the run after the loop, opens the
            // same folder.
            QVERIFY(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; },
                                    kmt::test::widenedMs(5000)));
        }

        // The program starts again and syncs whatever still waits.
        SoakRun run(dir.path(), service, baseUrl, token);
        const QList<qint64> left =
            run.offline.offlineRepository().waitingOrderIds().data.value_or(QList<qint64>());
        // If the children had synced nothing, the pass below would do all the work and the test
        // would succeed without having tested a kill.
        QVERIFY2(left.size() < numbers.size(), "the killed runs synced nothing");
        for (qint64 id : run.offline.offlineRepository().waitingOrderIds().data.value_or(QList<qint64>()))
            QVERIFY(run.syncOne(id));
        const QList<OrderModelOffline> orders = run.boxes.orders().valuesAs<OrderModelOffline>();
        // Synced orders stay in the box, so all twelve must still be there; a smaller number would
        // mean that a kill had lost one.
        QCOMPARE(orders.size(), numbers.size());
        for (const OrderModelOffline& order : orders)
            QCOMPARE(order.active, 0);
        // A kill between the server's work and the note in the box makes the next run send the
        // order again. The count of 1 shows that this made no second bill.
        for (const QString& number : std::as_const(numbers))
            QCOMPARE(heldBills(server, number), 1);
    }
};

KMT_TEST_OWN_MAIN(int argc, char* argv[]) {
    // Checked before anything else, so that the test framework never sees the child's arguments.
    // Six arguments are the program, the marker and the four values; with fewer, argv would be
    // read past its end.
    if (argc >= 6 && qstrcmp(argv[1], kSyncSoakChild) == 0) {
        // Made inside the branch because a process may have one application object at a time, and
        // the normal path below makes its own.
        QCoreApplication app(argc, argv);
        KMT_TEST_INIT();
        return syncUntilKilled(argv);
    }
    QCoreApplication app(argc, argv);
    KMT_TEST_INIT();
    TestBillSync test;
    // The exit code is 0 when all tests pass, which is what the test runner looks at.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bill_sync.moc"
