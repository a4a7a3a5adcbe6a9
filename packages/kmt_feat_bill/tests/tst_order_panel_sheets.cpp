// The order panel's footer, the payment sheet and the cancel-dish dialog, in both layouts with
// populated controllers: the figures the display configuration allows, the date and note rows,
// the payment's change, debt, card and method, and the cancellation held to what the kitchen
// was told and what it has not served yet.

#include "kmt_core/theme/app_colors.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/component/order_sheets.h"
#include "kmt_feat_bill/order/component/payment_controller.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/cancel_kitchen/cancel_kitchen_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/await.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;

namespace {

// The panel: its footer's figures scroll with the lines, its action bar stays under them.
const QUrl kPanel(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CreateOrderPanel.qml"));
// The dialog's tests load this page directly with a controller of their own and watch that
// controller's `finished` signal, unlike the payment sheet, which is reached through its route.
const QUrl kCancelDialog(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CancelKitchen.qml"));

// Builds a display entry. The tests expect `displayName` as the caption of its row, as in "Tạm
// tính" or "Ngày bán:", and `active` to decide whether the row is shown.
DisplayConfigModel panelEntry(const QString& code, const QString& name, bool active) {
    DisplayConfigModel e;
    e.code = code;
    e.displayName = name;
    e.active = active;
    return e;
}

// Reads `text` through the meta-object, so it works for QML items without a C++ type here. A null
// item gives an empty string: a comparison with expected text then fails instead of crashing, but
// one with an empty expectation would pass, so check the item itself in that case.
QString panelText(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// A line's value as KMTMultiInforLine writes a money value.
QString panelMoney(double value) {
    return CurrencyUtils::formatCurrencyForeign(value) + qtTrId("bills_vnd");
}

// Builds a line whose figures agree with each other: the amount is price times quantity, and the
// pre-tax and final totals equal it, since the line carries neither discount nor VAT. `unit`
// serves as product id, unit id and part of the name. For example, panelLine(101, 50000, 2) is
// worth 100,000.
OrderProductMB panelLine(qint64 unit, double price, double quantity) {
    OrderProductMB l;
    l.productProductUnitId = unit;
    l.productId = unit;
    l.productName = QStringLiteral("Món ") + QString::number(unit);
    l.salePrice = price;
    l.quantity = quantity;
    l.amount = price * quantity;
    l.totalPreTax = l.amount;
    l.totalAmount = l.amount;
    l.isSelected = true;
    return l;
}

// The ordered quantity equals the notified one, so what remains after a cancellation is simply
// notified minus cancelled. notifiedDish(5, 2) is a dish ordered five times, with five announced
// and two served, which leaves three that may be cancelled.
OrderProductMB notifiedDish(double notified, double delivered) {
    OrderProductMB l = panelLine(301, 25000, notified);
    l.productName = QStringLiteral("Phở bò");
    l.notifiedQuantity = notified;
    l.deliveredQuantity = delivered;
    return l;
}

// The defaults describe a customer without a card. The refund test sets `cardMoney` afterwards and
// leaves `haveCard` false.
PaymentArgument payArgument(double total, bool haveCard = false, double cardMoney = 0) {
    PaymentArgument a;
    a.totalAmount = total;
    a.isPayOff = false;
    a.haveCard = haveCard;
    a.cardMoney = cardMoney;
    return a;
}

// Selects the whole text of a field, then types over it key by key.
bool typeOver(test::PageFixture& page, const QString& name, const QString& text) {
    QQuickItem* field = page.find(name);
    if (!field)
        return false;
    // Without the selection the typed keys would join the text already in the field: "500000"
    // typed into a field holding the total would give another number. `selectAll` belongs to the
    // QML text item, so it is called by name.
    QMetaObject::invokeMethod(field, "selectAll");
    return page.typeText(name, text);
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each row gets its own fixture and no
// state passes from one row to the next. The helpers use `page` without checking it, so they may
// be called from a test function but not from a `_data` function, which runs before init().
class TestOrderPanelSheets : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Builds the order controller on the fixture's services, connectivity and clock, and hands it
    // to the page through adopt(), so the tests use a plain pointer and do not delete it. The date
    // tests depend on the fixture's clock being passed here.
    CreateOrderCtrlImp* orderCtrl(bool tablet) {
        CreateOrderServices s;
        s.features = page->services(tablet);
        s.connectivity = &page->connectivity;
        s.clock = &page->clock;
        auto* ctrl = page->adopt(new CreateOrderCtrlImp(s));
        ctrl->setFeedback(&page->feedback);
        ctrl->initControllers();
        // The calculator holds a feedback pointer of its own, besides the one given to the
        // controller, so it is set separately.
        ctrl->calc.feedback = &page->feedback;
        return ctrl;
    }

    // Two lines worth 130,000 before vouchers, 140,400 with VAT.
    void fillOrder(CreateOrderCtrlImp* ctrl, int vatMode) {
        // Mode 0 means no VAT and mode 1 VAT per order, as the footer test's rows use them. The
        // mode changes none of the figures below, because they are written in by hand and not
        // calculated.
        ctrl->setCompanyFlags(vatMode, false, false, false);
        // 2 × 50,000 and 1 × 30,000 make 130,000. The VAT of 10,400 is 8% of that, and the two add
        // up to 140,400. Whoever changes a price or quantity here must change the written totals
        // and the footer test's expectations with it.
        ctrl->calc.listProductOrder = {panelLine(101, 50000, 2), panelLine(102, 30000, 1)};
        ctrl->calc.amountBeforeVoucher = 130000;
        ctrl->calc.orderModel.totalPreTax = 130000;
        ctrl->calc.orderModel.vatAmount = 10400;
        ctrl->calc.orderModel.totalAmount = 140400;
        // Five days before the fixture's today, at a time of day earlier than the fixture's 09:00.
        // The date tests count on both: moving this day to today keeps its time, while moving it
        // to tomorrow gets cut.
        ctrl->setDateOrderText(QStringLiteral("2024-01-10 08:30:00"));
        // The fields of `calc` are assigned directly, so the page has to be told of them by
        // publish(). A test that writes to `calc` while the panel is shown must call it again.
        ctrl->publish();
    }

    // The panel takes its controller as the QML property `ctrl`, so the controller argument of
    // show() stays null. Fill the order before calling this, so that the first thing shown is the
    // filled order.
    bool showFooter(CreateOrderCtrlImp* ctrl, bool tablet) {
        return page->show(kPanel, nullptr, tablet,
                          {{QStringLiteral("ctrl"), QVariant::fromValue(ctrl)},
                           {QStringLiteral("tablet"), tablet}}) != nullptr;
    }

    // The payment sheet as the program opens it: through its route, over a page, with the
    // sheet come to rest. The sheet's answer is `paying`.
    std::optional<QCoro::Task<std::optional<PaymentMB>>> paying;
    QQuickItem* host = nullptr;

    // Returns null when the navigator does not show or the sheet does not open and settle in time.
    // Callers check the pointer first and print page->failure(). Passing `refund` opens the refund
    // form instead of the payment form.
    PaymentController* openPaySheet(bool tablet, const PaymentArgument& argument,
                                    std::optional<double> refund = std::nullopt) {
        // A plain page for the sheet to lie over. With it the navigator's depth is 2 while the
        // sheet is open and 1 after it has closed, which is how the tests prove that the sheet's
        // page alone was removed.
        const Route under(QStringLiteral("/under"),
                          QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")));
        page->services(tablet);
        QList<Route> routes = RoutePageOrder::route();
        routes.append(under);
        host = page->showNavigator(tablet, routes);
        if (!host)
            return nullptr;
        // Makes "/under" the sole page on the stack before the sheet is pushed; the depth checks
        // count from there.
        page->navigator.offAllNamed(under.name);
        PaymentSheetArgs args;
        args.argument = argument;
        args.refundAmount = refund;
        // The task finishes when the sheet closes, so it is kept and not awaited here: waiting at
        // this point would block the test before it could touch the sheet. payAnswer() collects
        // the result later.
        paying.emplace(openPaymentSheet(&page->navigator, args));
        // Three waits in this order: the confirm button exists, the navigator has finished its
        // transition, and the box has stopped moving. Clicks and measurements taken earlier could
        // meet a sheet still sliding in and miss their target.
        if (!page->waitForItem(QStringLiteral("payConfirm")) ||
            !QTest::qWaitFor([this] { return !host->property("busy").toBool(); },
                             kmt::test::widenedMs(5000)) ||
            !test::comesToRest([this] { return page->find(QStringLiteral("payBottomSheetBox")); }))
            return nullptr;
        // The route creates the controller, not the test, so it is looked up in the registry once
        // the sheet is up.
        return page->registry.find<PaymentController>();
    }

    // The sheet's answer once it has closed: the payment, or none.
    std::optional<PaymentMB> payAnswer() {
        // Without an opened sheet the answer is also empty, the same value as a dismissed sheet
        // gives. A test that expects no payment should therefore make sure first that the sheet
        // was opened.
        if (!paying)
            return std::nullopt;
        // The exchange empties `paying` before the await, so the task is consumed once: a second
        // call returns no payment, and cleanup() finds nothing left to drop.
        return test::await(std::move(*std::exchange(paying, std::nullopt)));
    }

    // Switches the five entries on or off together. The list is replaced as a whole, so a test may
    // call this again after init() to override the active entries set there.
    void configure(bool active) {
        page->appInfor.listDisplayConfig = {panelEntry("ND/BH", QStringLiteral("Tạm tính"), active),
                                            panelEntry("TT/BH", QStringLiteral("Trước thuế"), active),
                                            panelEntry("TP/BH", QStringLiteral("Thành tiền"), active),
                                            panelEntry("NT/BH", QStringLiteral("Ngày bán"), active),
                                            panelEntry("GC/BH", QStringLiteral("Ghi chú"), active)};
        // The map is derived from the list, so it has to be rebuilt after the list is replaced;
        // otherwise it would still describe the former entries.
        page->appInfor.convertListDisplayConfigToMap();
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        page = std::make_unique<test::PageFixture>();
        // The company's own configuration is an empty JSON array, so the entries the footer tests
        // rely on are those written by configure().
        page->appInfor.lastCompany.displayConfig = QStringLiteral("[]");
        configure(true);
    }
    // The order matters. The pending task was started on the page's navigator and `host` points to
    // an item shown by the page, so both are let go before the page is destroyed. Tests that never
    // call payAnswer() leave their task to be dropped here.
    void cleanup() {
        paying.reset();
        host = nullptr;
        page.reset();
    }

    // ---- the footer ------------------------------------------------------------------------------

    void footerShowsTheConfiguredFigures_data() {
        // Adds the `tablet` column, which layoutRow() fills; the values streamed after it must
        // follow the order of the columns added below.
        test::layoutColumns();
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("vatMode");
        test::layoutRow(false, "entries on, VAT per order") << true << 1;
        test::layoutRow(false, "entries off") << false << 1;
        test::layoutRow(true, "entries on, no VAT") << true << 0;
        test::layoutRow(true, "entries off") << false << 0;
    }
    void footerShowsTheConfiguredFigures() {
        QFETCH(bool, tablet);
        QFETCH(bool, active);
        QFETCH(int, vatMode);
        // Replaces the active entries from init() before the controller and the panel are created,
        // so neither starts from the former setting.
        configure(active);
        auto* ctrl = orderCtrl(tablet);
        fillOrder(ctrl, vatMode);
        QVERIFY(showFooter(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderActionBar");
        const QStringList rows{"orderProvisionalLine", "orderPreTaxLine", "orderFinalAmount", "orderDateRow",
                               "orderNoteRow"};
        // The rows exist in both cases and differ in visibility alone. The check for the item
        // comes first, so a renamed row is reported by its name and does not crash the visibility
        // check.
        for (const QString& row : rows) {
            QVERIFY2(page->find(row), qPrintable(row));
            QCOMPARE(page->find(row)->isVisible(), active);
        }
        // With the entries off there are no visible figures left to compare, so the test ends
        // here, after checking that QML reported nothing.
        if (!active) {
            KMT_VERIFY_QML_CLEAN(*page);
            return;
        }
        QQuickItem* provisional = page->find("orderProvisionalLine");
        QCOMPARE(panelText(test::WindowDriver::findIn(provisional, "lineTitle")), QStringLiteral("Tạm tính"));
        // The count is of lines, not portions: the order has two lines with quantities 2 and 1,
        // and the caption says 2, not 3.
        QCOMPARE(panelText(test::WindowDriver::findIn(provisional, "lineSubTitle")),
                 QStringLiteral(" (2 ") + qtTrId("order_productOrder") + QStringLiteral(")"));
        QCOMPARE(panelText(test::WindowDriver::findIn(provisional, "lineValue")), panelMoney(130000));
        QCOMPARE(panelText(test::WindowDriver::findIn(page->find("orderPreTaxLine"), "lineValue")),
                 panelMoney(130000));
        // The final amount includes the VAT of 10,400 in both VAT modes, because fillOrder()
        // writes the same total for either. The mode shows in the VAT note checked next.
        QCOMPARE(panelText(test::WindowDriver::findIn(page->find("orderFinalAmount"), "lineValue")),
                 panelMoney(140400));
        // The VAT note only where the order carries VAT.
        QCOMPARE(page->find("orderVatIncluded")->isVisible(), vatMode != 0);
        // The date without its time.
        QCOMPARE(panelText(page->find("orderDateCaption")), QStringLiteral("Ngày bán:"));
        // The stored "2024-01-10 08:30:00" is shown as day, month and year.
        QCOMPARE(panelText(page->find("orderDateText")), QStringLiteral("10/01/2024"));
        // No note yet: the entry's name.
        QCOMPARE(panelText(page->find("orderNoteText")), QStringLiteral("Ghi chú"));
        // The torn paper edge stands above the figures while the order has lines.
        QVERIFY(page->find("orderPaperEdge")->isVisible());
        // The list is emptied behind the panel's back, so publish() has to follow; the check then
        // retries, since the panel may need a turn of the event loop to react.
        ctrl->calc.listProductOrder.clear();
        ctrl->publish();
        QTRY_VERIFY(!page->find("orderPaperEdge")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void noteSheetSavesTheTrimmedNoteAndUnlocksAnEdit_data() { test::layouts(); }
    // Walks one opened order through three states: unchanged, with a note, and with the note
    // blanked again. The main button's colour and isChangeOrder() tell whether there is something
    // to save.
    void noteSheetSavesTheTrimmedNoteAndUnlocksAnEdit() {
        QFETCH(bool, tablet);
        auto* ctrl = orderCtrl(tablet);
        fillOrder(ctrl, 1);
        // An opened order, unchanged: the main button has nothing to save.
        ctrl->calc.orderModel.id = 77;
        // The snapshot is the state later changes are measured against. It is taken after the
        // figures and the id are set, so that neither counts as an edit, and checkUpdate() then
        // finds the order unchanged.
        ctrl->setUpdateMode(true);
        ctrl->takeSnapshot();
        ctrl->checkUpdate();
        ctrl->publish();
        QVERIFY(showFooter(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "multiMainButton");
        // The button's state is read from its colour: the light border colour while there is
        // nothing to save, the primary colour once the order has changed.
        QCOMPARE(page->find("multiMainButton")->property("color").value<QColor>(),
                 AppColors::borderLightPrimaryColor());
        // The click must have no effect at all: no request reaches the server and no message is
        // shown. A button that was merely painted pale would fail here.
        KMT_CLICK(*page, "multiMainButton");
        QCOMPARE(page->server.requests().size(), 0);
        QVERIFY(page->feedback.calls().isEmpty());

        KMT_CLICK(*page, "orderNoteRow");
        KMT_WAIT_FOR_ITEM(*page, "orderNoteConfirm");
        // Blanks on both ends, so that the saved "It da" proves the trimming while the blank
        // inside the note stays.
        KMT_TYPE_TEXT(*page, "orderNoteInput_input_field", "  It da  ");
        KMT_CLICK(*page, "orderNoteConfirm");
        KMT_WAIT_FOR_ITEM_GONE(*page, "orderNoteConfirm");
        QCOMPARE(ctrl->calc.orderModel.description, QStringLiteral("It da"));
        QCOMPARE(panelText(page->find("orderNoteText")), QStringLiteral("It da"));
        // The saved note differs from the snapshot, which makes the order changed and gives the
        // main button its active colour.
        QVERIFY(ctrl->isChangeOrder());
        QTRY_COMPARE(page->find("multiMainButton")->property("color").value<QColor>(), AppColors::primary());

        // A note of blanks only is no note: the caption shows again.
        page->clock.advance(2100); // the tap guard lets the row open again
        KMT_CLICK(*page, "orderNoteRow");
        KMT_WAIT_FOR_ITEM(*page, "orderNoteConfirm");
        // The sheet opens again with the saved note in its field, so the next input has to replace
        // that text and not add to it.
        QCOMPARE(panelText(page->find("orderNoteInput_input_field")), QStringLiteral("It da"));
        QVERIFY(typeOver(*page, "orderNoteInput_input_field", "   "));
        KMT_CLICK(*page, "orderNoteConfirm");
        KMT_WAIT_FOR_ITEM_GONE(*page, "orderNoteConfirm");
        // Three blanks trim to an empty description. The comparison does not distinguish a null
        // string from an empty one, so either would pass.
        QCOMPARE(ctrl->calc.orderModel.description, QString());
        QCOMPARE(panelText(page->find("orderNoteText")), QStringLiteral("Ghi chú"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Each row starts from 2024-01-10 08:30 and moves the day, keeping 08:30. `taken` is the
    // return value of selectDateOrderDay(); when it is false, `stored` is the starting date,
    // unchanged.
    void dateRowTakesADayAndKeepsTheTime_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("stored");
        // The fixture's clock: 15 January 2024, 09:00.
        QTest::newRow("an earlier day") << QDate(2024, 1, 3) << true << "2024-01-03 08:30:00";
        // 08:30 lies before the clock's 09:00, so the time survives on today's date.
        QTest::newRow("today, the time already past") << QDate(2024, 1, 15) << true << "2024-01-15 08:30:00";
        QTest::newRow("last year") << QDate(2023, 2, 1) << true << "2023-02-01 08:30:00";
        // Last year's days are accepted and this one, the day before last year began, is refused.
        QTest::newRow("two years back") << QDate(2022, 12, 31) << false << "2024-01-10 08:30:00";
        // 16 January at 08:30 is after the clock's now, so the choice is accepted but stored as 15
        // January, 09:00: the time changes along with the day.
        QTest::newRow("tomorrow") << QDate(2024, 1, 16) << true << "2024-01-15 09:00:00";
    }
    void dateRowTakesADayAndKeepsTheTime() {
        QFETCH(QDate, day);
        QFETCH(bool, taken);
        QFETCH(QString, stored);
        // No page is shown here, so the layout does not matter and the phone services are enough.
        auto* ctrl = orderCtrl(false);
        fillOrder(ctrl, 1);
        ctrl->setDateOrderText(QStringLiteral("2024-01-10 08:30:00"));
        // A day after today is cut to now, like a time still to come.
        QCOMPARE(ctrl->selectDateOrderDay(day), taken);
        QCOMPARE(ctrl->dateOrder(), stored);
        // The bill's own date is compared for an accepted day alone; for a refused one the test
        // checks just that dateOrder() kept its value.
        if (taken)
            QCOMPARE(ctrl->calc.orderModel.billDate, stored);
    }

    void dateRowShowsTheChosenDay_data() { test::layouts(); }
    void dateRowShowsTheChosenDay() {
        QFETCH(bool, tablet);
        auto* ctrl = orderCtrl(tablet);
        fillOrder(ctrl, 0);
        QVERIFY(showFooter(ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderDateRow");
        // Opens the pickers by hand, covering the path from the row to the controller that the two
        // data-driven date tests skip.
        KMT_CLICK(*page, "orderDateRow");
        // A day, then a time of that day; the row shows the day.
        KMT_WAIT_FOR_ITEM(*page, "datePickerDay2");
        // The calendar opens on the order's month, January 2024, so day 2 is 2 January, well
        // before the clock's today and therefore not cut.
        KMT_CLICK(*page, "datePickerDay2");
        KMT_WAIT_FOR_ITEM(*page, "orderTimePickerHours");
        // The time picker opens on the order's own time.
        QTRY_COMPARE(page->find("orderTimePickerHours")->property("currentIndex").toInt(), 8);
        QCOMPARE(page->find("orderTimePickerMinutes")->property("currentIndex").toInt(), 30);
        // The wheels are set through their index instead of being spun with the mouse. Indexes 14
        // and 5 stand for 14:05, and nothing is stored until the confirm button is pressed.
        page->find("orderTimePickerHours")->setProperty("currentIndex", 14);
        page->find("orderTimePickerMinutes")->setProperty("currentIndex", 5);
        KMT_CLICK(*page, "orderTimePickerConfirm");
        QTRY_COMPARE(ctrl->dateOrder(), QStringLiteral("2024-01-02 14:05:00"));
        QCOMPARE(ctrl->calc.orderModel.billDate, QStringLiteral("2024-01-02 14:05:00"));
        QCOMPARE(panelText(page->find("orderDateText")), QStringLiteral("02/01/2024"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Like the rows for a day alone, but with a chosen time that replaces the order's 08:30. The
    // seconds are stored as 00.
    void dateRowTakesADayAndATime_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("stored");
        // The fixture's clock: 15 January 2024, 09:00.
        QTest::newRow("an earlier day") << QDate(2024, 1, 3) << "21:15" << true << "2024-01-03 21:15:00";
        QTest::newRow("today, a time already past")
            << QDate(2024, 1, 15) << "07:05" << true << "2024-01-15 07:05:00";
        // 18:00 today is after the clock's 09:00, so the choice is taken but stored as 09:00.
        QTest::newRow("today, a time to come")
            << QDate(2024, 1, 15) << "18:00" << true << "2024-01-15 09:00:00";
        // The earliest moment that is accepted: the limit itself belongs to the range. The row
        // below, one minute earlier, is refused.
        QTest::newRow("the first moment of last year")
            << QDate(2023, 1, 1) << "00:00" << true << "2023-01-01 00:00:00";
        QTest::newRow("two years back") << QDate(2022, 12, 31) << "23:59" << false << "2024-01-10 08:30:00";
        // Hour 25 does not exist, and the whole choice is refused: the valid day is not taken on
        // its own either.
        QTest::newRow("no time") << QDate(2024, 1, 3) << "25:00" << false << "2024-01-10 08:30:00";
    }
    void dateRowTakesADayAndATime() {
        QFETCH(QDate, day);
        QFETCH(QString, time);
        QFETCH(bool, taken);
        QFETCH(QString, stored);
        auto* ctrl = orderCtrl(false);
        fillOrder(ctrl, 1);
        QCOMPARE(ctrl->selectDateOrderDay(day, time), taken);
        QCOMPARE(ctrl->dateOrder(), stored);
    }

    // ---- the payment sheet -----------------------------------------------------------------------

    // With nothing to pay the debt switch falls back to off as soon as it is switched on: the
    // switch shows off, as the sheet holds it, and the money field its "0".
    void aDebtSwitchTheSheetTurnsBackShowsOff_data() { test::layouts(); }
    void aDebtSwitchTheSheetTurnsBackShowsOff() {
        QFETCH(bool, tablet);
        auto* pay = openPaySheet(tablet, payArgument(0));
        QVERIFY2(pay, qPrintable(page->failure()));
        // "payDebtSwitch" names the whole row; the control that holds `checked` is the item inside
        // it, and that one gets the click.
        QQuickItem* toggle =
            test::WindowDriver::findIn(page->find("payDebtSwitch"), QStringLiteral("itemSwitch"));
        QVERIFY(toggle);
        QVERIFY(page->click(toggle));
        QVERIFY(!pay->isDebt());
        // A click flips the control by itself, so the controller's refusal has to travel back to
        // it. Comparing the two catches a switch that stays on while the controller says there is
        // no debt.
        QCOMPARE(toggle->property("checked").toBool(), pay->isDebt());
        KMT_SHOWS_HELD(*page, "payMoneyField_field", pay->moneyText());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void paymentSheetTakesChangeAndMethod_data() { test::layouts(); }
    // Follows one payment of 300,000 through overpaying, underpaying and a refused confirmation to
    // the final answer. The steps build on each other: the amount typed last, 100,000, is the one
    // that is paid.
    void paymentSheetTakesChangeAndMethod() {
        QFETCH(bool, tablet);
        auto* pay = openPaySheet(tablet, payArgument(300000));
        QVERIFY2(pay, qPrintable(page->failure()));
        QSignalSpy closed(pay, &PaymentController::finished);
        QCOMPARE(panelText(page->find("sheetTitle")), qtTrId("order_confirmPaymentOrder"));
        QCOMPARE(panelText(page->find("payTotal")),
                 CurrencyUtils::formatCurrency(300000) + qtTrId("bills_vnd"));
        // The field starts with the whole total, so nothing remains and the balance row below is
        // hidden.
        QCOMPARE(panelText(page->find("payMoneyField_field")), CurrencyUtils::formatCurrency(300000));
        QVERIFY(!page->find("payBalance")->isVisible());
        QVERIFY(!page->find("payByCardSwitch")->isVisible()); // no card
        QVERIFY(page->find("payDebtSwitch")->isVisible());

        // More than the total: the change.
        QVERIFY(typeOver(*page, "payMoneyField_field", "500000"));
        QCOMPARE(pay->moneyText(), CurrencyUtils::formatCurrency(500000));
        // The remainder is total minus paid, 300,000 − 500,000 = −200,000. A negative value means
        // change to give back, and the balance row shows it without the sign.
        QCOMPARE(pay->remainAmount(), -200000.0);
        QVERIFY(page->find("payBalance")->isVisible());
        QCOMPARE(panelText(page->find("payBalance")), qtTrId("order_exchangeMoney") + QStringLiteral(": ") +
                                                          CurrencyUtils::formatCurrency(200000) +
                                                          qtTrId("order_vnd"));
        // Less: the debt, with its switch on by itself.
        QVERIFY(typeOver(*page, "payMoneyField_field", "100000"));
        // 300,000 − 100,000 leaves 200,000 owed. The test does not touch the debt switch; the
        // controller turns it on when the amount falls short.
        QCOMPARE(pay->remainAmount(), 200000.0);
        QVERIFY(pay->isDebt());
        QVERIFY(panelText(page->find("payBalance")).startsWith(qtTrId("order_orderDebt")));

        // "Other" without a name stays open and says why.
        KMT_CLICK(*page, "payMethod2");
        KMT_WAIT_FOR_ITEM(*page, "payOtherMethodField");
        KMT_CLICK(*page, "payConfirm");
        // The refused confirmation emits no payment and shows a single message. The spy was
        // attached before the first click, so nothing could have been missed.
        QCOMPARE(closed.size(), 0);
        QCOMPARE(page->feedback.callsOf("snackBar").size(), 1);
        QCOMPARE(page->feedback.callsOf("snackBar").first().text, qtTrId("order_paymentMethodValidate"));
        // Gives a wrongly closing sheet time to leave the stack, so that the depth of 2 checked
        // next means it really stayed open.
        QTest::qWait(100);
        QCOMPARE(page->navigator.depth(), 2);
        KMT_TYPE_TEXT(*page, "payOtherMethodField", "Momo");
        page->clock.advance(2100); // the tap guard lets the button work again
        KMT_CLICK(*page, "payConfirm");
        QCOMPARE(closed.size(), 1);
        // The opener gets the payment, and only the sheet's page has gone.
        const std::optional<PaymentMB> paid = payAnswer();
        QVERIFY(paid);
        // For "Other" the payment carries the typed name itself, not the caption of the method.
        QCOMPARE(paid->paymentMethod, std::optional<QString>(QStringLiteral("Momo")));
        // Paid and owed add up to the total: 100,000 + 200,000 = 300,000. There is no refund,
        // because the earlier 500,000 was typed over before confirming.
        QCOMPARE(paid->amount, 100000.0);
        QCOMPARE(paid->debt, 200000.0);
        QCOMPARE(paid->refund, 0.0);
        // The payment reaches the opener through the route's answer and observers through the
        // signal; comparing the JSON of the two makes sure that they do not differ in any field it
        // contains.
        QCOMPARE(closed.first().first().value<PaymentMB>().toJson(), paid->toJson());
        QTRY_COMPARE(page->navigator.depth(), 1);
        QCOMPARE(page->navigator.currentRoute(), QStringLiteral("/under"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void paymentSheetMethodNamesAreTranslated_data() { test::layouts(); }
    void paymentSheetMethodNamesAreTranslated() {
        QFETCH(bool, tablet);
        auto* pay = openPaySheet(tablet, payArgument(300000));
        QVERIFY2(pay, qPrintable(page->failure()));
        QSignalSpy closed(pay, &PaymentController::finished);
        // The methods are addressed by position: 0 is cash, 1 banking and 2 other. Reordering them
        // in the sheet breaks these checks and the clicks on "payMethod1" and "payMethod2".
        QCOMPARE(panelText(test::WindowDriver::findIn(page->find("payMethod0"), "payMethodName")),
                 qtTrId("order_methodCash"));
        QCOMPARE(panelText(test::WindowDriver::findIn(page->find("payMethod1"), "payMethodName")),
                 qtTrId("order_methodBanking"));
        QCOMPARE(panelText(test::WindowDriver::findIn(page->find("payMethod2"), "payMethodName")),
                 qtTrId("order_methodOther"));
        KMT_CLICK(*page, "payMethod1");
        KMT_CLICK(*page, "payConfirm");
        QCOMPARE(closed.size(), 1);
        // The payment stores the translated name, not a fixed code, so its value depends on the
        // language in use when the sheet was confirmed.
        QCOMPARE(closed.first().first().value<PaymentMB>().paymentMethod,
                 std::optional<QString>(qtTrId("order_methodBanking")));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void paymentSheetCardPart_data() { test::layouts(); }
    void paymentSheetCardPart() {
        QFETCH(bool, tablet);
        // The customer has a card with 100,000 on it, which covers a part of the 300,000. Having a
        // card shows the switch; the card's field stays hidden until the switch is on.
        auto* pay = openPaySheet(tablet, payArgument(300000, true, 100000));
        QVERIFY2(pay, qPrintable(page->failure()));
        QVERIFY(page->find("payByCardSwitch")->isVisible());
        QVERIFY(!page->find("payCardField_field")->isVisible());
        // Switched through the controller and not by a click, so the row's visibility has to
        // follow the controller's state.
        pay->switchPaymentByCart(true);
        QTRY_VERIFY(page->find("payCardField_field")->isVisible());
        // The card offers its whole balance of 100,000, and the money field drops to the other
        // 200,000.
        QCOMPARE(panelText(page->find("payCardField_field")), CurrencyUtils::formatCurrencyForeign(100000));
        QCOMPARE(panelText(page->find("payMoneyField_field")), CurrencyUtils::formatCurrencyForeign(200000));
        // The card part cannot pass the balance.
        QVERIFY(typeOver(*page, "payCardField_field", "150000"));
        // The typed 150,000 is cut to the card's 100,000 although the total would leave room for
        // it.
        QCOMPARE(pay->cardMoneyText(), CurrencyUtils::formatCurrency(100000));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void refundFormHasNoDebtSwitch_data() { test::layouts(); }
    void refundFormHasNoDebtSwitch() {
        QFETCH(bool, tablet);
        // Total and refund are both 250,000, so the whole amount goes back in cash. Giving the
        // refund amount is what selects the other title and hides the debt switch.
        auto* pay = openPaySheet(tablet, payArgument(250000), 250000);
        QVERIFY2(pay, qPrintable(page->failure()));
        QCOMPARE(panelText(page->find("sheetTitle")), qtTrId("bills_confirmRefund"));
        QCOMPARE(panelText(page->find("payTotal")),
                 CurrencyUtils::formatCurrency(250000) + qtTrId("order_vnd"));
        QVERIFY(!page->find("payDebtSwitch")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The refund of a bill paid 5,000 in cash and 20,000 from the card: the sheet's total is what
    // the shop took, the card's part stands on its own row and the cash to give back in the field,
    // so the two add up to the total and no balance is left; a cash refund has no card row.
    void aRefundShowsTheCardsPart_data() {
        // Declares the layout column itself and builds the row names with a format, so the values
        // streamed below must keep the order tablet, card, cash.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<double>("card");
        QTest::addColumn<double>("cash");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, card and cash", layout) << tablet << 20000.0 << 5000.0;
            QTest::addRow("%s, cash only", layout) << tablet << 0.0 << 45000.0;
        }
    }
    void aRefundShowsTheCardsPart() {
        QFETCH(bool, tablet);
        QFETCH(double, card);
        QFETCH(double, cash);
        // The total covers both parts, while the refund amount passed to the sheet is the cash
        // alone. With 20,000 on the card and 5,000 in cash the sheet gets a total of 25,000 and a
        // refund of 5,000.
        PaymentArgument argument = payArgument(card + cash);
        argument.cardMoney = card;
        auto* pay = openPaySheet(tablet, argument, cash);
        QVERIFY2(pay, qPrintable(page->failure()));
        QCOMPARE(panelText(page->find("payTotal")),
                 CurrencyUtils::formatCurrency(card + cash) + qtTrId("order_vnd"));
        QQuickItem* cardRow = page->find("payRefundCard");
        QVERIFY(cardRow);
        // The row depends on the card's part of the refund: `haveCard` stays false in both rows of
        // the table, and the row still shows when the card took something.
        QCOMPARE(cardRow->isVisible(), card != 0);
        if (card != 0)
            QCOMPARE(panelText(test::WindowDriver::findIn(cardRow, "value")),
                     CurrencyUtils::formatCurrency(card) + qtTrId("order_vnd"));
        QCOMPARE(pay->moneyText(), CurrencyUtils::formatCurrency(cash));
        // 25,000 − 20,000 − 5,000 = 0. If the card's part were left out, the remainder would be
        // 20,000 and the balance row would appear.
        QCOMPARE(pay->remainAmount(), 0.0);
        QVERIFY(!page->find("payBalance")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The sheet sits where the shared frame puts a sheet: across the foot of the window on
    // phones, a centred box half the window wide on tablets; the page under it stays in sight.
    void paymentSheetIsABottomSheet_data() { test::layouts(); }
    void paymentSheetIsABottomSheet() {
        QFETCH(bool, tablet);
        QVERIFY2(openPaySheet(tablet, payArgument(300000)), qPrintable(page->failure()));
        QQuickItem* box = page->find("payBottomSheetBox");
        QVERIFY(box && box->isVisible());
        // The box's own coordinates start at 0, so its rectangle is mapped to the scene before it
        // is compared with the window. The rounding below absorbs fractions of a pixel from the
        // layout.
        const QRectF shown = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        const QSize window = page->window().size();
        if (tablet) {
            QCOMPARE(qRound(shown.width()), window.width() / 2);
            QCOMPARE(qRound(shown.center().x()), window.width() / 2);
            // On tablets the box floats: it touches neither the top nor the bottom edge of the
            // window.
            QVERIFY(shown.top() > 0 && shown.bottom() < window.height());
        } else {
            QCOMPARE(qRound(shown.width()), window.width());
            QCOMPARE(qRound(shown.bottom()), window.height());
            // On phones at least the top quarter of the window stays free, so the page under the
            // sheet can be seen and tapped.
            QVERIFY(shown.top() > window.height() / 4);
        }
        QVERIFY(page->find("sheetCloseButton")->isVisible());
        QVERIFY(page->navigator.currentPage()->isVisible());
        // The data tag is part of the name, so the two layouts do not overwrite each other's
        // picture.
        KMT_SCREENSHOT(*page, QStringLiteral("payment_sheet_%1").arg(QTest::currentDataTag()));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Every way of closing the sheet without its button answers nothing: the opener gets no
    // payment, only the sheet's page goes, the typed figures with it.
    void paymentSheetDismissedAnswersNothing_data() {
        // Crosses the two layouts with five ways of closing, ten rows in all. The text of `way` is
        // also what the test branches on, so a new way needs a branch of its own or it falls
        // through to the key press.
        test::layoutColumns();
        QTest::addColumn<QString>("way");
        for (const bool tablet : {false, true})
            for (const char* way : {"tap outside", "drag down", "close button", "back key", "Esc"})
                test::layoutRow(tablet, way) << QString::fromLatin1(way);
    }
    void paymentSheetDismissedAnswersNothing() {
        QFETCH(bool, tablet);
        QFETCH(QString, way);
        auto* pay = openPaySheet(tablet, payArgument(300000));
        QVERIFY2(pay, qPrintable(page->failure()));
        QSignalSpy closed(pay, &PaymentController::finished);
        // Changes the amount first, so the sheet has something to lose: a sheet that confirmed
        // itself on closing would answer with this payment.
        QVERIFY(typeOver(*page, "payMoneyField_field", "500000"));
        QQuickItem* box = page->find("payBottomSheetBox");
        if (way == u"tap outside") {
            // Above the sheet, on the dimmed page under it.
            const QRectF shown = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
            // The point is halfway between the window's top and the sheet's top, 5 pixels from the
            // left. With the sheet's top at 400 it would be (5, 200).
            QTest::mouseClick(&page->window(), Qt::LeftButton, {}, QPoint(5, int(shown.top()) / 2));
        } else if (way == u"drag down") {
            // The drag starts on the title bar, where the sheet is held, and goes 200 pixels
            // straight down.
            QVERIFY2(page->drag(page->find("sheetTitleBar"), QPointF(0, 200)), qPrintable(page->failure()));
        } else if (way == u"close button") {
            KMT_CLICK(*page, "sheetCloseButton");
        } else {
            // The keys go to the window and not to an item of the sheet, so the sheet has to
            // receive them wherever the focus is.
            QTest::keyClick(&page->window(), way == u"Esc" ? Qt::Key_Escape : Qt::Key_Back);
        }
        // Waits for the opener's task to finish before taking its answer, so a sheet that ignored
        // the dismissal fails here.
        QTRY_VERIFY(paying->isReady());
        QVERIFY(!payAnswer());
        // Dismissing does not pass through the controller's `finished`; the empty answer comes
        // from the closing of the route.
        QCOMPARE(closed.size(), 0);
        QTRY_COMPARE(page->navigator.depth(), 1);
        QCOMPARE(page->navigator.currentRoute(), QStringLiteral("/under"));
        // Once closed, the box may be gone or merely hidden; both count as closed.
        QTRY_VERIFY(!page->find("payBottomSheetBox") || !page->find("payBottomSheetBox")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // ---- the cancel-dish dialog ------------------------------------------------------------------

    void cancelDishSubmit_data() {
        // `offered` is the quantity to cancel, `quantity` what stays on the line and `canceled`
        // what is recorded as cancelled. A cancellation is accepted up to notified minus
        // delivered: with 5 and 2 the limit is 3, so 3 passes and 4 is refused.
        QTest::addColumn<double>("notified");
        QTest::addColumn<double>("delivered");
        QTest::addColumn<double>("offered");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("canceled");
        QTest::newRow("3 of 5, 2 served") << 5.0 << 2.0 << 3.0 << true << 2.0 << 3.0;
        QTest::newRow("4 of 5, 2 served: refused") << 5.0 << 2.0 << 4.0 << false << 5.0 << 0.0;
        QTest::newRow("all of 5, none served") << 5.0 << 0.0 << 5.0 << true << 0.0 << 5.0;
        // Quantities may be fractions: 1.5 − 0.5 leaves 1.
        QTest::newRow("half a portion") << 1.5 << 0.0 << 0.5 << true << 1.0 << 0.5;
    }
    void cancelDishSubmit() {
        QFETCH(double, notified);
        QFETCH(double, delivered);
        QFETCH(double, offered);
        QFETCH(bool, accepted);
        QFETCH(double, quantity);
        QFETCH(double, canceled);
        // Empty services are enough: submit() gives its answer through the `finished` signal, and
        // the test reads everything from there and from the feedback.
        FeatureServices none;
        CancelKitchenCtrlImp ctrl(none, notifiedDish(notified, delivered), offered);
        ctrl.setFeedback(&page->feedback);
        // No page starts this controller, so onInit() is called by hand, after the feedback is
        // set. It fills the quantity from `offered`.
        ctrl.onInit();
        QCOMPARE(ctrl.quantityCancel(), offered);
        QSignalSpy closed(&ctrl, &CancelKitchenCtrlImp::finished);
        ctrl.submit();
        // The signal comes once in both cases. A refused cancellation also closes the dialog, with
        // an invalid value in place of the line.
        QCOMPARE(closed.size(), 1);
        const QVariant result = closed.first().first();
        QCOMPARE(result.isValid(), accepted);
        if (accepted) {
            const OrderProductMB line = result.value<OrderProductMB>();
            QCOMPARE(line.quantity, quantity);
            QCOMPARE(line.canceledQuantity, canceled);
            QVERIFY(page->feedback.calls().isEmpty());
        } else {
            QCOMPARE(ctrl.product.quantity, quantity); // the dialog's copy is left as it was
            QCOMPARE(page->feedback.callsOf("snackBar").size(), 1);
            QCOMPARE(page->feedback.callsOf("snackBar").first().text,
                     qtTrId("order_cannot_cancel_delivered"));
            QCOMPARE(page->feedback.callsOf("snackBar").first().isSuccess, std::optional<bool>(false));
        }
    }

    // The dish has five portions notified and none served, so five is the ceiling. Each row gives
    // the text and value before typing, then the same pair after calculateQuantity().
    void cancelDishQuantityBox_data() {
        QTest::addColumn<double>("offered");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<double>("startValue");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        QTest::newRow("within what was notified") << 2.0 << "3"
                                                  << "2" << 2.0 << "3" << 3.0;
        QTest::newRow("above: held at what was notified") << 2.0 << "9"
                                                          << "2" << 2.0 << "5" << 5.0;
        // With nothing offered the box suggests 1 while the value stays 0, so text and value
        // differ until the quantity is calculated.
        QTest::newRow("nothing offered shows one") << 0.0 << "2"
                                                   << "1" << 0.0 << "2" << 2.0;
        // The unreadable text is left in the box as typed, and its value becomes 0.
        QTest::newRow("unreadable counts 0") << 2.0 << "x"
                                             << "2" << 2.0 << "x" << 0.0;
    }
    void cancelDishQuantityBox() {
        QFETCH(double, offered);
        QFETCH(QString, typed);
        FeatureServices none;
        CancelKitchenCtrlImp ctrl(none, notifiedDish(5, 0), offered);
        ctrl.onInit();
        QTEST(ctrl.quantityController()->text(), "startText");
        QTEST(ctrl.quantityCancel(), "startValue");
        ctrl.quantityController()->setText(typed);
        // Setting the text does not stand for the user's edit by itself; this call reads the text,
        // holds it at the notified quantity and writes the result back, so a typed "9" becomes
        // "5".
        ctrl.calculateQuantity();
        QTEST(ctrl.quantityController()->text(), "shown");
        QTEST(ctrl.quantityCancel(), "value");
    }

    void cancelDishDialog_data() { test::layouts(); }
    void cancelDishDialog() {
        QFETCH(bool, tablet);
        // Offers 4 of 5, one below the ceiling, so a single press of the plus button reaches it.
        auto* ctrl = page->start(new CancelKitchenCtrlImp(page->services(tablet), notifiedDish(5, 0), 4));
        QSignalSpy closed(ctrl, &CancelKitchenCtrlImp::finished);
        QVERIFY(page->show(kCancelDialog, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "cancelKitchenSubmit");
        QCOMPARE(panelText(page->find("sheetTitle")), qtTrId("order_confirmCancel"));
        // The question reads quantity to cancel, slash, notified quantity and dish name. The first
        // number follows the box, as the check after the plus shows.
        QCOMPARE(panelText(page->find("cancelKitchenQuestion")),
                 qtTrId("order_areYouSureToCancel") + QStringLiteral(" 4/<b>5 Phở bò</b>"));
        QCOMPARE(ctrl->quantityController()->text(), QStringLiteral("4"));
        QVERIFY(page->find("cancelKitchenQuantity_plus")->isEnabled());
        // One more reaches what was notified: the plus is off.
        KMT_CLICK(*page, "cancelKitchenQuantity_plus");
        QCOMPARE(ctrl->quantityCancel(), 5.0);
        QVERIFY(!page->find("cancelKitchenQuantity_plus")->isEnabled());
        QCOMPARE(panelText(page->find("cancelKitchenQuestion")),
                 qtTrId("order_areYouSureToCancel") + QStringLiteral(" 5/<b>5 Phở bò</b>"));
        // Going back to 4 also shows that the minus button still works at the ceiling, and it sets
        // the quantity submitted next.
        KMT_CLICK(*page, "cancelKitchenQuantity_minus");
        QCOMPARE(ctrl->quantityCancel(), 4.0);
        KMT_CLICK(*page, "cancelKitchenSubmit");
        QCOMPARE(closed.size(), 1);
        const OrderProductMB line = closed.first().first().value<OrderProductMB>();
        // 5 ordered − 4 cancelled leaves 1 on the line.
        QCOMPARE(line.quantity, 1.0);
        QCOMPARE(line.canceledQuantity, 4.0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The back key and Esc the navigator hands to the dialog close it as its back button does:
    // no dish is cancelled.
    void cancelDishDialogClosesOnTheBackKeyWithoutADish_data() { test::layouts(); }
    void cancelDishDialogClosesOnTheBackKeyWithoutADish() {
        QFETCH(bool, tablet);
        auto* ctrl = page->start(new CancelKitchenCtrlImp(page->services(tablet), notifiedDish(5, 0), 4));
        QSignalSpy closed(ctrl, &CancelKitchenCtrlImp::finished);
        QQuickItem* dialog = page->show(kCancelDialog, ctrl, tablet);
        QVERIFY(dialog);
        KMT_WAIT_FOR_ITEM(*page, "cancelKitchenSubmit");
        // Starts as false, so the true checked below can come from the dialog's return value
        // alone. It tells the caller that the dialog has dealt with the back request itself.
        bool asked = false;
        QVERIFY(QMetaObject::invokeMethod(dialog, "requestBack", Q_RETURN_ARG(bool, asked)));
        QVERIFY(asked);
        QCOMPARE(closed.size(), 1);
        // An invalid value stands for "no dish cancelled", the same answer the close controls
        // give.
        QVERIFY(!closed.first().first().isValid());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The question is styled text: a name with "<" or "&" shows as written, never as markup.
    void cancelDishQuestionShowsTheNameAsWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("Phở bò") << QStringLiteral("Phở bò");
        // The name's own brackets, ampersand and quotes are escaped, while the bold tags that the
        // dialog puts around quantity and name stay real markup.
        QTest::newRow("markup") << QStringLiteral("Cá <b>kho</b> & \"tộ\"")
                                << QStringLiteral("Cá &lt;b&gt;kho&lt;/b&gt; &amp; &quot;tộ&quot;");
    }
    void cancelDishQuestionShowsTheNameAsWritten() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        OrderProductMB dish = notifiedDish(5, 0);
        dish.productName = name;
        auto* ctrl = page->start(new CancelKitchenCtrlImp(page->services(false), dish, 4));
        QVERIFY(page->show(kCancelDialog, ctrl, false));
        KMT_WAIT_FOR_ITEM(*page, "cancelKitchenQuestion");
        // `text` returns the source string and not what is drawn, so the expected value contains
        // the entities.
        QCOMPARE(panelText(page->find("cancelKitchenQuestion")), qtTrId("order_areYouSureToCancel") +
                                                                     QStringLiteral(" 4/<b>5 ") + shown +
                                                                     QStringLiteral("</b>"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The back button and the close button of the sheet's title bar close it without a line.
    void cancelDishClosesWithoutALine_data() {
        // The values are the object names of the two controls, which the test uses both to wait
        // and to click.
        test::layoutColumns();
        QTest::addColumn<QString>("control");
        for (bool tablet : {false, true}) {
            test::layoutRow(tablet, "back button") << QStringLiteral("cancelKitchenBack");
            test::layoutRow(tablet, "close button") << QStringLiteral("sheetCloseButton");
        }
    }
    void cancelDishClosesWithoutALine() {
        QFETCH(bool, tablet);
        QFETCH(QString, control);
        // Three notified and one served leave two, so the offered 2 could be submitted. An empty
        // answer therefore comes from the way of closing and not from a refusal.
        auto* ctrl = page->start(new CancelKitchenCtrlImp(page->services(tablet), notifiedDish(3, 1), 2));
        QSignalSpy closed(ctrl, &CancelKitchenCtrlImp::finished);
        QVERIFY(page->show(kCancelDialog, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, control);
        KMT_CLICK(*page, control);
        // The close button closes the sheet, whose closing leaves without a line.
        QTRY_COMPARE(closed.size(), 1);
        // Closing the sheet ends in the controller's answer as well, so one click could produce
        // two signals. The pause lets a second one arrive before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!closed.first().first().isValid());
        QVERIFY(page->feedback.calls().isEmpty());
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// The test class is declared in this source file and not in a header, so the moc output included
// below must come after it; without that include the Q_OBJECT parts would have no definition.
QTEST_MAIN(TestOrderPanelSheets)
#include "tst_order_panel_sheets.moc"
