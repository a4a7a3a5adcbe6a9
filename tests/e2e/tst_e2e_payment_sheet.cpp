// The payment sheet left without paying, against the sample server in both layouts, from each of
// its openers: the order page's "Thanh toán", a processing bill's "Hoàn thành" on the bill list
// and on the bill's detail. Each way of closing it (a tap beside it, a drag down on its title bar,
// its close button, the back key, Esc) brings back the page that opened it with nothing sent to the
// server: the cart stays as it was, the bill stays processing. Opened once more, the sheet still
// takes the payment. An unpaid bill completed from its detail is asked its whole total; the
// receipt printed right after a payment carries the bill's code as the server saved it.

#include "e2e_back_steps.h"
#include "e2e_route_walk.h"

#include "kmt_feat_bill/order/component/payment_controller.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"

#include <QQuickItem>

using kmt::bill::OrderDetailCtrl;
using kmt::bill::PaymentController;
using kmt::test::E2eApp;
using kmt::test::E2eLayout;
using kmt::test::WindowDriver;

namespace {

// The sample shop's processing bill of today.
constexpr qint64 kPaySheetBill = 8007;
// The sample shop's completed bill HD008006 that still owes 50,000 ₫.
constexpr qint64 kDebtBill = 8006;
// The sample shop's unpaid bill HD008009 of 45,360 ₫, without a payment record.
constexpr qint64 kUnpaidBill = 8009;

// The bill `id` as the sample shop holds it.
QJsonObject sampleBill(const sample::SampleServer& server, qint64 id) {
    for (const QJsonValue& bill : server.fixture(QStringLiteral("bill_list.json")).value("bills").toArray())
        if (bill.toObject().value("id").toInteger() == id)
            return bill.toObject();
    return {};
}

} // namespace

class TestE2ePaymentSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leftWithoutPayingChangesNothing_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("tablet");
        for (const char* opener : {"order page", "bill list", "bill detail"})
            for (const bool tablet : {false, true})
                QTest::addRow("%s %s", opener, tablet ? "tablet" : "phone")
                    << QString::fromLatin1(opener) << tablet;
    }
    void leftWithoutPayingChangesNothing() {
        QFETCH(QString, opener);
        QFETCH(bool, tablet);
        const E2eLayout layout = tablet ? E2eLayout::Tablet : E2eLayout::Phone;
        E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::openMainPage(app, layout, {"HOME", "BILL"}));

        // The opener's page, and the tap that opens the sheet from it.
        kmt::bill::CreateOrderCtrlImp* order = nullptr;
        OrderDetailCtrl* detail = nullptr;
        std::function<QQuickItem*()> openButton;
        if (opener == u"order page") {
            order = kmt::test::openOrderWithTwoLines(app);
            QVERIFY(order);
            QVERIFY(kmt::test::openCart(app, *order, tablet));
            QCOMPARE(order->actionButtons().value(QStringLiteral("mainLabel")).toString(),
                     QStringLiteral("order_payOrder"));
            openButton = [&] {
                return WindowDriver::findIn(app.ui.find(QStringLiteral("orderActionBar")),
                                            QStringLiteral("multiMainButton"));
            };
        } else {
            QVERIFY(kmt::test::openBillList(app, tablet));
            const QString rowName = kmt::test::billRowAtRest(app, kPaySheetBill);
            QVERIFY(!rowName.isEmpty());
            if (opener == u"bill list") {
                openButton = [&app, rowName] {
                    return WindowDriver::findIn(app.ui.find(rowName),
                                                QStringLiteral("billRowButton_bills_complete"));
                };
            } else {
                detail = kmt::test::openBillDetail(app, tablet, kPaySheetBill);
                QVERIFY(detail);
                QTRY_COMPARE_WITH_TIMEOUT(detail->status(), 0, 10000);
                openButton = [&app] {
                    return WindowDriver::findIn(app.ui.find(QStringLiteral("detailActions")),
                                                QStringLiteral("multiMainButton"));
                };
            }
        }
        const QString route = program.navigator.currentRoute();
        const int depth = program.navigator.depth();
        QQuickItem* const page = program.navigator.currentPage();
        const QJsonObject cart = order ? order->calc.orderModel.toJson() : QJsonObject();

        // The sheet opened by the opener's own button, come to rest over its page.
        const auto openTheSheet = [&] {
            return kmt::test::stepHeld([&] {
                KMT_TRY_AT_REST(openButton());
                QVERIFY(app.ui.click(openButton()));
                QVERIFY(kmt::test::paymentSheetAtRest(app));
            });
        };

        for (const QString& way :
             {QStringLiteral("tap outside"), QStringLiteral("drag down"), QStringLiteral("close button"),
              QStringLiteral("back key"), QStringLiteral("Esc")}) {
            QVERIFY(openTheSheet());
            const QSet<QString> before = kmt::test::walk::loggedRequests(program);
            if (way == u"tap outside") {
                QTest::mouseClick(
                    program.window(), Qt::LeftButton, {},
                    kmt::test::walk::besideTheSheet(app.ui.find(QStringLiteral("payBottomSheetBox"))));
            } else if (way == u"drag down") {
                QVERIFY2(app.ui.drag(app.ui.find(QStringLiteral("sheetTitleBar")), QPointF(0, 200)),
                         qPrintable(app.ui.failure()));
            } else if (way == u"close button") {
                KMT_CLICK(app.ui, "sheetCloseButton");
            } else {
                QTest::keyClick(program.window(), way == u"Esc" ? Qt::Key_Escape : Qt::Key_Back);
            }
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             return program.navigator.depth() == depth &&
                                    program.navigator.currentPage() == page &&
                                    kmt::test::walk::openPopups(program.window()).isEmpty();
                         },
                         kmt::test::widenedMs(10000)),
                     qPrintable(way + QStringLiteral(": on ") + program.navigator.currentRoute()));
            QTest::qWait(300);
            QCOMPARE(program.navigator.currentRoute(), route);
            QCOMPARE(program.navigator.depth(), depth);
            QCOMPARE(program.showPopup.openDialogCount(), 0);
            QVERIFY2(kmt::test::walk::writesSince(program, before).isEmpty(),
                     qPrintable(way + QStringLiteral(" wrote: ") +
                                kmt::test::walk::writesSince(program, before).join(QStringLiteral(", "))));
            QCOMPARE(kmt::test::sampleBillStatus(app.server, kPaySheetBill), 0);
            if (order) {
                QCOMPARE(order->calc.listProductOrder.size(), 2);
                QCOMPARE(order->calc.orderModel.toJson(), cart);
            }
            if (detail)
                QCOMPARE(detail->status(), 0);
            // The opener's button is guarded against a second tap within two seconds.
            QTest::qWait(2100);
        }

        // Paying still works from the same opener.
        QVERIFY(openTheSheet());
        KMT_CLICK(app.ui, "payConfirm");
        if (order) {
            QTRY_VERIFY_WITH_TIMEOUT(order->cartLineCount() == 0 ||
                                         program.navigator.currentRoute() ==
                                             QString(kmt::bill::RoutePageOrder::printPreview),
                                     10000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(kmt::test::sampleBillStatus(app.server, kPaySheetBill), 1, 10000);
        }
        KMT_VERIFY_QML_CLEAN(app);
    }

    // An unpaid bill without a payment record, completed from its detail ("Hoàn thành"): the sheet
    // asks the bill's whole total, as the list's own "Hoàn thành" does, and the server then holds
    // it paid with that amount, not paid with 0.
    void theDetailAsksAnUnpaidBillsTotal_data() { kmt::test::e2eLayouts(); }
    void theDetailAsksAnUnpaidBillsTotal() {
        QFETCH(bool, tablet);
        E2eApp app;
        QVERIFY(
            kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone, {"HOME", "BILL"}));
        QVERIFY(sampleBill(app.server, kUnpaidBill).value("payment").isNull());
        QVERIFY(kmt::test::openBillList(app, tablet));
        OrderDetailCtrl* detail = kmt::test::openBillDetail(app, tablet, kUnpaidBill);
        QVERIFY(detail);
        QCOMPARE(detail->status(), 0);

        const auto complete = [&app] {
            return WindowDriver::findIn(app.ui.find(QStringLiteral("detailActions")),
                                        QStringLiteral("multiMainButton"));
        };
        KMT_TRY_AT_REST(complete());
        QCOMPARE(detail->actionBar().value(QStringLiteral("main")).toString(),
                 QStringLiteral("bills_complete"));
        QVERIFY(app.ui.click(complete()));
        PaymentController* sheet = kmt::test::paymentSheetAtRest(app);
        QVERIFY(sheet);
        QCOMPARE(sheet->property("totalAmount").toDouble(), 45360.0);
        QVERIFY(!sheet->property("isPayOff").toBool());
        QVERIFY2(app.ui.find(QStringLiteral("payTotal"))->property("text").toString().startsWith(u"45,360"),
                 qPrintable(app.ui.find(QStringLiteral("payTotal"))->property("text").toString()));
        KMT_CLICK(app.ui, "payConfirm");

        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::sampleBillStatus(app.server, kUnpaidBill), 1, 10000);
        const QJsonObject payment = sampleBill(app.server, kUnpaidBill).value("payment").toObject();
        QCOMPARE(payment.value("amount").toDouble(), 45360.0);
        QCOMPARE(payment.value("debt").toDouble(), 0.0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A debt paid off from the bill's detail ("Thanh toán" in its menu): the money field opens at
    // the debt, its cap. One digit more is capped back to the debt, and the field shows the
    // capped amount at once, where it kept "50,0000" while 50,000 was paid; the server then holds
    // the debt paid off with the amount shown.
    void aDebtPaidOffShowsTheCappedAmount_data() { kmt::test::e2eLayouts(); }
    void aDebtPaidOffShowsTheCappedAmount() {
        QFETCH(bool, tablet);
        E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(
            kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone, {"HOME", "BILL"}));
        QVERIFY(kmt::test::openBillList(app, tablet));
        QVERIFY(kmt::test::openBillDetail(app, tablet, kDebtBill));
        KMT_TRY_AT_REST(program.navigator.currentPage());

        KMT_CLICK(app.ui, "multiMoreButton");
        KMT_WAIT_FOR_ITEM(app.ui, "menu_bills_pay");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("menu_bills_pay")));
        KMT_CLICK(app.ui, "menu_bills_pay");
        PaymentController* sheet = kmt::test::paymentSheetAtRest(app);
        QVERIFY(sheet);
        QVERIFY(sheet->isPayOff());
        QCOMPARE(sheet->moneyText(), QStringLiteral("50,000"));
        KMT_SHOWS_HELD(app.ui, "payMoneyField_field", sheet->moneyText());

        KMT_CLICK(app.ui, "payMoneyField_field");
        app.ui.find(QStringLiteral("payMoneyField_field"))->setProperty("cursorPosition", 6);
        KMT_TYPE_SHOWS_HELD(app.ui, "payMoneyField_field", "0", [sheet] { return sheet->moneyText(); });
        QCOMPARE(sheet->moneyText(), QStringLiteral("50,000"));
        QCOMPARE(app.ui.find(QStringLiteral("payMoneyField_field"))->property("cursorPosition").toInt(), 6);

        KMT_CLICK(app.ui, "payConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(
            sampleBill(app.server, kDebtBill).value("payment").toObject().value("debt").toDouble(), 0.0,
            10000);
        QCOMPARE(sampleBill(app.server, kDebtBill).value("payment").toObject().value("amount").toDouble(),
                 196200.0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A letter typed after the amount the customer hands over ("100000a") is refused: the field
    // and the sheet keep 100,000, so only the rest of the bill is owed. The letter read as 0 and
    // switched the whole bill into debt. From the bill list's "Hoàn thành" on HD008007
    // (131,600 ₫); the server then holds 100,000 paid and 31,600 owed.
    void aLetterInTheGivenAmountIsRefused_data() { kmt::test::e2eLayouts(); }
    void aLetterInTheGivenAmountIsRefused() {
        QFETCH(bool, tablet);
        E2eApp app;
        QVERIFY(
            kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone, {"HOME", "BILL"}));
        QVERIFY(kmt::test::openBillList(app, tablet));
        const QString rowName = kmt::test::billRowAtRest(app, kPaySheetBill);
        QVERIFY(!rowName.isEmpty());
        QVERIFY(app.ui.click(
            WindowDriver::findIn(app.ui.find(rowName), QStringLiteral("billRowButton_bills_complete"))));
        PaymentController* sheet = kmt::test::paymentSheetAtRest(app);
        QVERIFY(sheet);
        QCOMPARE(sheet->moneyText(), QStringLiteral("131,600"));

        QMetaObject::invokeMethod(app.ui.find(QStringLiteral("payMoneyField_field")), "selectAll");
        KMT_TYPE_SHOWS_HELD(app.ui, "payMoneyField_field", "100000a", [sheet] { return sheet->moneyText(); });
        QCOMPARE(sheet->moneyText(), QStringLiteral("100,000"));
        QCOMPARE(sheet->remainAmount(), 31600.0);
        QVERIFY(sheet->isDebt());

        KMT_CLICK(app.ui, "payConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(sampleBill(app.server, kPaySheetBill).value("status").toInt(), 1, 10000);
        const QJsonObject payment = sampleBill(app.server, kPaySheetBill).value("payment").toObject();
        QCOMPARE(payment.value("amount").toDouble(), 100000.0);
        QCOMPARE(payment.value("debt").toDouble(), 31600.0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // An order paid on the order page: its receipt shows the bill as the server saved it, with
    // the bill number the server gave (as the reprint of the same bill does), not the local draft.
    void theReceiptAfterPaymentCarriesTheSavedBillsCode_data() { kmt::test::e2eLayouts(); }
    void theReceiptAfterPaymentCarriesTheSavedBillsCode() {
        QFETCH(bool, tablet);
        E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(
            kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone, {"HOME", "BILL"}));
        kmt::bill::CreateOrderCtrlImp* order = kmt::test::openOrderWithTwoLines(app);
        QVERIFY(order);
        QVERIFY(kmt::test::openCart(app, *order, tablet));
        const double total = order->calc.orderModel.totalAmount;
        QVERIFY(!order->calc.orderModel.code);
        const qsizetype storedBefore = kmt::test::storedBillCount(app);
        const auto pay = [&app] {
            return WindowDriver::findIn(app.ui.find(QStringLiteral("orderActionBar")),
                                        QStringLiteral("multiMainButton"));
        };
        KMT_TRY_AT_REST(pay());
        QVERIFY(app.ui.click(pay()));
        QVERIFY(kmt::test::paymentSheetAtRest(app));
        KMT_CLICK(app.ui, "payConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::bill::RoutePageOrder::printPreview), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "previewTicket");

        const QJsonArray stored = app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray();
        QCOMPARE(stored.size(), storedBefore + 1);
        const QJsonObject bill = stored.last().toObject();
        const QString code = bill.value(u"code").toString();
        QVERIFY(!code.isEmpty());
        auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
        QVERIFY(preview);
        QCOMPARE(preview->typePrint, 1);
        QCOMPARE(preview->orderModel.id, std::optional<qint64>(bill.value(u"id").toInteger()));
        QCOMPARE(preview->orderModel.code, std::optional<QString>(code));
        QCOMPARE(preview->orderModel.totalAmount, total);
        QVERIFY2(preview->ticketLayout().texts().contains(code),
                 qPrintable(preview->ticketLayout().texts().join(u'|')));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2ePaymentSheet)
#include "tst_e2e_payment_sheet.moc"
