// The rules that tell, after a save got no answer, whether a bill the server holds is the one
// sent: a create's bill made after the send with what the program put on it, its status since
// free to move on; an update's bill holding every field the update sent.

#include "kmt_feat_bill/order/create_order/sub_controller/unanswered_save.h"
#include "kmt_feat_bill/order/utils/order_utils.h"

#include <QJsonArray>
#include <QTest>

#include <functional>

using namespace kmt;
using namespace kmt::bill;

namespace {

// A walk-in take-away of two lines as the order page sends it.
OrderModelBE sentBill(int status = 0) {
    OrderModelBE bill;
    bill.comId = 2001;
    bill.status = status;
    bill.customerId = 8;
    bill.customerName = QStringLiteral("Khách lẻ");
    bill.deliveryType = 2;
    bill.quantity = 2;
    bill.amount = 64000;
    bill.totalPreTax = 64000;
    bill.totalAmount = 64000;
    bill.vatRate = -1;
    bill.taxAuthorityCode = QString::fromLatin1(kDefaultTaxAuthorityCode);
    bill.billDate = QStringLiteral("2026-12-25 10:15:30");
    bill.description = QStringLiteral("ít đá");
    for (const qint64 unit : {4101, 4102}) {
        ProductBE line;
        line.productProductUnitId = unit;
        line.productId = unit / 10;
        line.productName = QStringLiteral("Món %1").arg(unit);
        line.quantity = 1;
        line.unitPrice = 32000;
        line.amount = 32000;
        line.totalAmount = 32000;
        line.feature = 1;
        bill.products.append(line);
    }
    PaymentBE payment;
    if (status == 1) {
        payment.paymentMethod = QStringLiteral("Tiền mặt");
        payment.amount = 64000;
    }
    bill.payment = payment;
    return bill;
}

// The bill as the server gives it back: its id, code and times, its form of the order date, ids on
// the lines and on the payment.
OrderModelBE heldAs(OrderModelBE bill, qint64 id) {
    bill.id = id;
    bill.code = QStringLiteral("HD%1").arg(id, 6, 10, QLatin1Char('0'));
    bill.creatorId = 3;
    bill.creatorName = QStringLiteral("Chủ cửa hàng");
    bill.createTime = MicroDateTime{QDateTime(QDate(2026, 12, 25), QTime(10, 15, 31)), 0};
    bill.billDate = bill.billDate->replace(u' ', u'T');
    for (qsizetype i = 0; i < bill.products.size(); ++i)
        bill.products[i].id = 70000 + i;
    if (bill.payment) {
        bill.payment->id = id;
        bill.payment->billId = id;
    }
    return bill;
}

using Change = std::function<void(OrderModelBE&)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestUnansweredSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCreatedBill_data() {
        QTest::addColumn<int>("sentStatus");
        QTest::addColumn<std::optional<qint64>>("heldBefore");
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("isTheSentOne");
        const std::optional<qint64> mark = 9004;
        const Change none = [](OrderModelBE&) {};
        QTest::newRow("made after the send, as sent") << 0 << mark << none << true;
        QTest::newRow("no mark: by its fields") << 0 << std::optional<qint64>() << none << true;
        QTest::newRow("held before the send, identical") << 0 << std::optional<qint64>(9005) << none << false;
        QTest::newRow("saved, paid since at another till") << 0 << mark << Change([](OrderModelBE& b) {
            b.status = 1;
            b.payment->amount = 64000;
        }) << true;
        QTest::newRow("saved, cancelled since")
            << 0 << mark << Change([](OrderModelBE& b) { b.status = 2; }) << true;
        QTest::newRow("paid, cancelled since with its refund") << 1 << mark << Change([](OrderModelBE& b) {
            b.status = 2;
            b.payment->refund = 64000;
        }) << true;
        QTest::newRow("paid, held open")
            << 1 << mark << Change([](OrderModelBE& b) { b.status = 0; }) << false;
        QTest::newRow("paid, another payment")
            << 1 << mark << Change([](OrderModelBE& b) { b.payment->amount = 100000; }) << false;
        QTest::newRow("another tax-authority code")
            << 0 << mark
            << Change([](OrderModelBE& b) { b.taxAuthorityCode = QStringLiteral("M1-26-X-1-1"); }) << false;
        QTest::newRow("an order date a second later")
            << 0 << mark
            << Change([](OrderModelBE& b) { b.billDate = QStringLiteral("2026-12-25T10:15:31"); }) << false;
        QTest::newRow("another buyer")
            << 0 << mark << Change([](OrderModelBE& b) { b.customerId = 9; }) << false;
        QTest::newRow("another line")
            << 0 << mark << Change([](OrderModelBE& b) { b.products[1].productProductUnitId = 4103; })
            << false;
        QTest::newRow("another quantity")
            << 0 << mark << Change([](OrderModelBE& b) { b.products[0].quantity = 2; }) << false;
    }
    void aCreatedBill() {
        QFETCH(int, sentStatus);
        QFETCH(std::optional<qint64>, heldBefore);
        QFETCH(Change, change);
        QFETCH(bool, isTheSentOne);
        const OrderModelBE sent = sentBill(sentStatus);
        OrderModelBE held = heldAs(sent, 9005);
        change(held);
        QCOMPARE(UnansweredSave::holdsSentBill(held, sent, heldBefore), isTheSentOne);
    }

    // A bill that no longer holds what was sent (another till changed its lines, total and code)
    // may still be it when it was made after the send with the order's date to the second, buyer,
    // delivery and table; the cashier is then asked. Anything else is another sale.
    void aBillChangedElsewhere_data() {
        QTest::addColumn<std::optional<qint64>>("heldBefore");
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("mayBeIt");
        const std::optional<qint64> mark = 9004;
        const Change edited = [](OrderModelBE& b) {
            b.products.removeLast();
            b.totalAmount = 32000;
            b.taxAuthorityCode = QStringLiteral("M1-26-X-1-1");
        };
        const auto and_ = [edited](Change more) {
            return Change([edited, more](OrderModelBE& b) {
                edited(b);
                more(b);
            });
        };
        QTest::newRow("lines, total and code changed") << mark << edited << true;
        QTest::newRow("no mark") << std::optional<qint64>() << edited << false;
        QTest::newRow("held before the send") << std::optional<qint64>(9005) << edited << false;
        QTest::newRow("another second")
            << mark << and_([](OrderModelBE& b) { b.billDate = QStringLiteral("2026-12-25T10:15:31"); })
            << false;
        QTest::newRow("another buyer") << mark << and_([](OrderModelBE& b) { b.customerId = 9; }) << false;
        QTest::newRow("another delivery type")
            << mark << and_([](OrderModelBE& b) { b.deliveryType = 1; }) << false;
        QTest::newRow("at a table") << mark << and_([](OrderModelBE& b) { b.areaUnitId = 5; }) << false;
    }
    void aBillChangedElsewhere() {
        QFETCH(std::optional<qint64>, heldBefore);
        QFETCH(Change, change);
        QFETCH(bool, mayBeIt);
        const OrderModelBE sent = sentBill();
        OrderModelBE held = heldAs(sent, 9005);
        change(held);
        QVERIFY(!UnansweredSave::holdsSentBill(held, sent, heldBefore));
        QCOMPARE(UnansweredSave::mayBeSentBillEditedElsewhere(held, sent, heldBefore), mayBeIt);
    }

    // A row of the day's list is read in full only when it may be the bill: above the mark, the
    // same total, buyer and order date where the row gives them.
    void aRowOfTheDay_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("billDate");
        QTest::addColumn<bool>("read");
        QTest::newRow("above the mark")
            << qint64(9005) << 64000.0 << QStringLiteral("2026-12-25T10:15:30") << true;
        QTest::newRow("at the mark") << qint64(9004) << 64000.0 << QStringLiteral("2026-12-25T10:15:30")
                                     << false;
        QTest::newRow("another total")
            << qint64(9005) << 32000.0 << QStringLiteral("2026-12-25T10:15:30") << false;
        QTest::newRow("another second")
            << qint64(9005) << 64000.0 << QStringLiteral("2026-12-25T10:15:29") << false;
        QTest::newRow("no date on the row") << qint64(9005) << 64000.0 << QString() << true;
    }
    void aRowOfTheDay() {
        QFETCH(qint64, id);
        QFETCH(double, total);
        QFETCH(QString, billDate);
        QFETCH(bool, read);
        QJsonObject json{{"id", id}, {"totalAmount", total}, {"customerId", 8}};
        if (!billDate.isEmpty())
            json.insert("billDate", billDate);
        const OrderResponse row = OrderResponse::fromJson(json);
        QCOMPARE(UnansweredSave::mayBeSentBill(row, sentBill(), qint64(9004)), read);
    }

    // Before a create, the day is read down to the first bill dated before the order.
    void theMarkReadEndsBelowTheOrderDate() {
        const OrderModelBE sent = sentBill();
        const auto rows = [](std::initializer_list<const char*> dates) {
            QList<OrderResponse> out;
            for (const char* date : dates)
                out.append(OrderResponse::fromJson(QJsonObject{{"id", 1}, {"billDate", date}}));
            return out;
        };
        QVERIFY(!UnansweredSave::reachesBelow(rows({"2026-12-25T11:00:00", "2026-12-25T10:15:30"}), sent));
        QVERIFY(UnansweredSave::reachesBelow(rows({"2026-12-25T10:15:30", "2026-12-25T10:15:29"}), sent));
        const OrderRequest first = UnansweredSave::markRequest(sent, 0);
        QVERIFY(!first.status);
        QCOMPARE(first.fromDate, QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
        QCOMPARE(first.toDate, QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
        // The lookup reads every status too.
        QVERIFY(!UnansweredSave::dayRequest(sent, 3).status);
        QCOMPARE(UnansweredSave::dayRequest(sent, 3).page, 3);
    }

    // An update counts as taken only when the bill holds every field it sent; what the server
    // keeps of its own (ids, its code, times, who wrote it, what the kitchen was told) aside.
    void anUpdatedBill_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("taken");
        QTest::newRow("as sent, in the server's form") << Change([](OrderModelBE&) {}) << true;
        QTest::newRow("the kitchen told of its lines") << Change([](OrderModelBE& b) {
            b.products[0].notifiedQuantity = 1;
            b.products[1].notifiedQuantity = 1;
        }) << true;
        QTest::newRow("another buyer's name")
            << Change([](OrderModelBE& b) { b.buyerName = QStringLiteral("Lan"); }) << false;
        QTest::newRow("another table name")
            << Change([](OrderModelBE& b) { b.areaUnitName = QStringLiteral("Bàn 2"); }) << false;
        QTest::newRow("a line's discount")
            << Change([](OrderModelBE& b) { b.products[0].discountAmount = 2000; }) << false;
        QTest::newRow("a line less") << Change([](OrderModelBE& b) { b.products.removeLast(); }) << false;
        QTest::newRow("another voucher") << Change([](OrderModelBE& b) {
            Voucher v;
            v.id = 12;
            b.vouchers.append(v);
        }) << false;
    }
    void anUpdatedBill() {
        QFETCH(Change, change);
        QFETCH(bool, taken);
        OrderModelBE sent = sentBill();
        sent.id = 9005;
        sent.buyerName = QString();
        sent.areaUnitName = QStringLiteral("Bàn 1");
        OrderModelBE held = heldAs(sent, 9005);
        change(held);
        QCOMPARE(UnansweredSave::holdsSentUpdate(held, sent), taken);
    }

    // The kitchen's tickets a save left unanswered still owes: a new order of dishes the kitchen
    // makes its ticket, one of drinks it does not make none; an edit by what it added to or took
    // from what the kitchen was told, a line removed counting as taken; a dish cancellation what
    // it chose.
    void theKitchenTicketsASaveOwes_data() {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<bool>("isCancelDish");
        QTest::addColumn<QList<double>>("lines");
        QTest::addColumn<QList<double>>("told");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QList<int>>("owed");
        using L = QList<double>;
        using T = QList<int>;
        QTest::newRow("a new order of kitchen dishes") << false << false << L{2, 1} << L{} << T{} << T{2};
        QTest::newRow("a new order of nothing the kitchen makes")
            << false << false << L{} << L{} << T{} << T{};
        QTest::newRow("an edit that adds a portion") << true << false << L{3, 1} << L{2, 1} << T{} << T{2};
        QTest::newRow("an edit that adds a dish") << true << false << L{2, 1} << L{2} << T{} << T{2};
        QTest::newRow("an edit that lowers a dish") << true << false << L{1, 1} << L{2, 1} << T{} << T{3};
        QTest::newRow("an edit that removes a dish") << true << false << L{2} << L{2, 1} << T{} << T{3};
        QTest::newRow("an edit that does both") << true << false << L{1, 2} << L{2, 1} << T{} << T{2, 3};
        QTest::newRow("an edit of the note alone") << true << false << L{2, 1} << L{2, 1} << T{} << T{};
        QTest::newRow("a cancellation with dishes waiting")
            << true << true << L{1} << L{2} << T{3, 2} << T{2, 3};
        QTest::newRow("a cancellation alone") << true << true << L{1} << L{2} << T{3} << T{3};
    }
    void theKitchenTicketsASaveOwes() {
        QFETCH(bool, isUpdate);
        QFETCH(bool, isCancelDish);
        QFETCH(QList<double>, lines);
        QFETCH(QList<double>, told);
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, owed);
        // Line i is product unit 4101 + i, made in the kitchen.
        QList<OrderProductMB> cart;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            OrderProductMB line;
            line.productProductUnitId = 4101 + i;
            line.feature = 1;
            line.quantity = lines.at(i);
            line.processingArea = ProcessingAreaModel{1, QStringLiteral("Bếp")};
            cart.append(line);
        }
        QMap<qint64, double> toldMap;
        for (qsizetype i = 0; i < told.size(); ++i)
            toldMap.insert(4101 + i, told.at(i));
        QCOMPARE(UnansweredSave::kitchenTicketsOf(isUpdate, isCancelDish, cart, toldMap, chosen), owed);
    }

    // The kept saves of one company are claimed by one page at a time: another page asks about
    // them only once the first released them, and a forgotten one is gone; another company's
    // stay with it.
    void keptSavesAreClaimedByOnePageAtATime() {
        UnansweredBillSaves saves;
        UnansweredSave mine{sentBill()};
        UnansweredSave other{sentBill()};
        other.bill.comId = 2002;
        saves.keep(mine, {2});
        saves.keep(other, {});
        const QList<qint64> first = saves.claim(2001);
        QCOMPARE(first.size(), 1);
        QCOMPARE(saves.kept(first.first())->kitchenTickets, QList<int>{2});
        QVERIFY(saves.claim(2001).isEmpty());
        saves.release(first.first());
        QCOMPARE(saves.claim(2001), first);
        saves.forget(first.first());
        QVERIFY(!saves.kept(first.first()));
        QVERIFY(saves.claim(2001).isEmpty());
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.claim(2002).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestUnansweredSave)
#include "tst_unanswered_save.moc"
