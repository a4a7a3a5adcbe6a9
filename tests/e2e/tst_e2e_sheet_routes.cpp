// The routes whose page is a sheet over the page that opened it, through their real routes (the
// navigator, the real page and its real controller) against the sample server, in both layouts:
// the order page's line editor, money sheet, VAT reduction, topping picker (tablets and desktops:
// phones give it a page of its own) and copies sheet, the cancel-dish dialog over the order page,
// the role picker over the staff detail, and the device-name sheet over the main page. While the sheet is up
// the page below stays in sight under its dimming; each way out that is not the sheet's answer (a tap beside
// it, a drag down its title bar, its close button, the back key, Esc) brings that page back with no answer,
// and the sheet's own confirm answers once, leaving the page below where it was. They were full pages pushed
// over the order page (the role picker a card of its own pushed with the page transition), which slid the
// page below out of sight and could not be tapped or dragged away; the device-name sheet a card of its own as
// the role picker was. Then the product editor's processing-area picker: its add button's page opens with the
// picker's sheet put away, and the sheet comes back when that page closes. The sheet stayed over that page,
// so the tap seemed to do nothing. Every other sheet route stands in the same frame and is walked
// there by the same ways out (the order page's pickers and its payment sheet, the bill filter, the
// goods receipt's discount and supplier sheets, the promotion and discount-code assignment sheets,
// the promotion's product picker, the print preview, the printer picker and wizard, the unit sheets
// and the date filter): each once carried its own copy of these rules. The order page's customer
// picker puts its sheet away for the customer page its add opens, as the processing-area picker does:
// its sheet stayed over that page.

#include "e2e_back_steps.h"
#include "e2e_route_walk.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_edit.h"
#include "kmt_feat_bill/routes/route_page_order_pickers.h"
#include "kmt_feat_bill/routes/route_page_order_points.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"
#include "kmt_feat_customer/controller/customer_ctrl.h"
#include "kmt_feat_customer/controller/customer_detail_ctrl.h"
#include "kmt_feat_employee/routes/route_page_employee.h"
#include "kmt_feat_print_config/routes/route_page_print.h"
#include "kmt_feat_product/routes/route_page_product.h"
#include "kmt_feat_rs_inoutward/routes/route_page_rs_inoutward.h"
#include "kmt_feat_voucher/routes/route_page_voucher.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

using kmt::test::E2eApp;
using kmt::test::E2eLayout;
using kmt::test::WindowDriver;

namespace {

// One sheet route: what it is opened with, the page it is opened over (with its arguments), the
// button inside the sheet that answers (empty: the sheet has no answer of its own), whether the
// sheet has a title bar to drag, and the ways out that answer as its confirm does.
struct SheetRoute {
    QString route;
    QVariantMap args;
    QString over;
    QVariantMap overArgs;
    QString confirm;
    bool titleBar = true;
    QStringList answeringWays{};
};

kmt::OrderProductMB sheetLine() {
    kmt::OrderProductMB line;
    line.productProductUnitId = 101;
    line.productId = 101;
    line.productName = QStringLiteral("Cà phê sữa");
    line.salePrice = 25000;
    line.quantity = 2;
    line.amount = 50000;
    line.totalPreTax = 50000;
    line.totalAmountMax = 50000;
    line.vatRate = -1;
    // Told to the kitchen, none served yet: one of the two may be cancelled.
    line.notifiedQuantity = 2;
    return line;
}

SheetRoute sheetRoute(const QString& name, E2eLayout layout) {
    using kmt::bill::RoutePageOrder;
    using kmt::bill::RoutePageOrderEdit;
    const QString order = kmt::route_names::createOrder;
    if (name == RoutePageOrderEdit::productDetail)
        return {name,
                kmt::bill::LineEditorArgs{sheetLine()}.toArgs(),
                order,
                {},
                QStringLiteral("productDetailUpdate")};
    if (name == RoutePageOrderEdit::updateMoney) {
        kmt::bill::UpdateMoneyOrderModel model;
        model.discountAmountOrder = 1000;
        return {name,
                kmt::bill::UpdateMoneyArgs{model, QStringLiteral("Giảm giá")}.toArgs(),
                order,
                {},
                QStringLiteral("key_done")};
    }
    if (name == RoutePageOrderEdit::discountVat) {
        kmt::bill::DiscountVatModel model;
        model.totalPreTax = 100000;
        return {
            name, kmt::bill::DiscountVatArgs{model}.toArgs(), order, {}, QStringLiteral("discountVatAccept")};
    }
    if (name == RoutePageOrderEdit::pickTopping)
        return {name, {}, order, {}, {}, false};
    if (name == RoutePageOrderEdit::toppingOther)
        return {name, {}, order, {}, {}};
    // The device-name sheet, over the main page: it closes without an answer, whatever it did.
    if (name == kmt::route_names::deviceName)
        return {name, {}, {}, {}, {}};
    if (name == RoutePageOrder::cancelKitchen)
        return {name,
                kmt::bill::CancelDishArgs{sheetLine(), 1}.toArgs(),
                order,
                {},
                QStringLiteral("cancelKitchenSubmit")};
    // The role picker, over the staff detail: a page of its own on phones, the staff page's pane
    // on tablets.
    if (name != kmt::employee::RoutePageEmployee::selectRole) {
        // The pickers and sheets of the order page, the goods receipt, the promotions, the print
        // preview, the product editor and the date filter: opened as the back walk opens them,
        // their answers walked by their own tests.
        const kmt::test::RouteOpening opening = kmt::test::walkOpenings(layout).value(name);
        SheetRoute sheet{name, opening.args, opening.over, opening.overArgs, {}};
        // The barcode sheet brings its lines into the order every way but a drag away.
        if (name == kmt::bill::RoutePageOrderPickers::createOrderWithBarcode)
            sheet.answeringWays = QStringList{QStringLiteral("tap beside"), QStringLiteral("close button"),
                                              QStringLiteral("back key"), QStringLiteral("Esc")};
        return sheet;
    }
    if (layout == E2eLayout::Phone)
        return {name,
                {},
                kmt::employee::RoutePageEmployee::staffDetail,
                kmt::employee::StaffDetailArgs{1002}.toArgs(),
                QStringLiteral("rolesConfirm")};
    return {name, {}, QStringLiteral("/staff"), {}, QStringLiteral("rolesConfirm")};
}

// The button `name` inside the sheet `frame` (its popup's item).
QQuickItem* inSheet(QObject* frame, const QString& name) {
    auto* item = frame ? frame->property("contentItem").value<QQuickItem*>() : nullptr;
    if (item && item->parentItem())
        item = item->parentItem();
    return item ? WindowDriver::findIn(item, name) : nullptr;
}

// What the route answered, and how many times.
struct Answers {
    int count = 0;
    QVariant last;
};

} // namespace

class TestE2eSheetRoutes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachWayOutLeavesThePageBelow_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("tablet");
        const QStringList routes{QString(kmt::bill::RoutePageOrderEdit::productDetail),
                                 QString(kmt::bill::RoutePageOrderEdit::updateMoney),
                                 QString(kmt::bill::RoutePageOrderEdit::discountVat),
                                 QString(kmt::bill::RoutePageOrderEdit::pickTopping),
                                 QString(kmt::bill::RoutePageOrderEdit::toppingOther),
                                 QString(kmt::bill::RoutePageOrder::cancelKitchen),
                                 kmt::employee::RoutePageEmployee::selectRole,
                                 QString(kmt::route_names::deviceName)};
        // The sheet routes that stand in the same frame.
        const QStringList others{kmt::rs_inoutward::RoutePageRsInOutWard::discount,
                                 kmt::rs_inoutward::RoutePageRsInOutWard::selectSupplier,
                                 QString(kmt::bill::RoutePageOrderPickers::selectCustomer),
                                 QString(kmt::bill::RoutePageOrderPickers::categoryPicker),
                                 QString(kmt::bill::RoutePageOrderPickers::createOrderWithBarcode),
                                 QString(kmt::bill::RoutePageOrderPoints::exchangePoint),
                                 QString(kmt::bill::RoutePageOrderVoucher::voucherPage),
                                 QString(kmt::bill::RoutePageOrderVoucher::pickProductPromotion),
                                 QString(kmt::bill::RoutePageOrder::paymentSheet),
                                 QString(kmt::bill::RoutePageOrderView::orderFilter),
                                 QString(kmt::route_names::voucherApply),
                                 QString(kmt::route_names::promotionApply),
                                 kmt::voucher::RoutePageVoucher::promotionProductList,
                                 QString(kmt::print::RoutePagePrint::preview),
                                 QString(kmt::print::RoutePagePrint::listPrinterSheet),
                                 QString(kmt::print::RoutePagePrint::createPrinter),
                                 kmt::product::RoutePageProduct::unitDetail,
                                 kmt::product::RoutePageProduct::productUnit,
                                 QString(kmt::route_names::dateFilter)};
        // Phones show these as pages of their own.
        const QStringList tabletOnly{QString(kmt::bill::RoutePageOrderEdit::pickTopping),
                                     QString(kmt::print::RoutePagePrint::createPrinter),
                                     kmt::product::RoutePageProduct::productUnit};
        for (const bool tablet : {false, true})
            for (const QString& route : routes + others) {
                if (!tablet && tabletOnly.contains(route))
                    continue;
                QTest::addRow("%s %s", qPrintable(route.mid(1)), tablet ? "tablet" : "phone")
                    << route << tablet;
            }
    }

    // One run of the program per route and layout: the route opened over its page once for each
    // way out, then once more for its confirm.
    void eachWayOutLeavesThePageBelow() {
        QFETCH(QString, route);
        QFETCH(bool, tablet);
        const E2eLayout layout = tablet ? E2eLayout::Tablet : E2eLayout::Phone;
        const SheetRoute sheet = sheetRoute(route, layout);
        E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY2(kmt::test::openWalkMainPage(app, layout), qPrintable(app.ui.failure()));
        QQuickWindow* window = program.window();

        // Over the main page itself, or over the page the route is opened from.
        if (!sheet.over.isEmpty()) {
            program.navigator.open(sheet.over, sheet.overArgs);
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), sheet.over, 10000);
        }
        const QPointer<QQuickItem> below = program.navigator.currentPage();
        const int depth = program.navigator.depth();
        KMT_TRY_AT_REST_WITH_TIMEOUT(below.data(), 10000);
        const QPointF belowAt = below->mapToScene(QPointF(0, 0));

        QStringList ways{QStringLiteral("tap beside"), QStringLiteral("drag down"),
                         QStringLiteral("close button"), QStringLiteral("back key"), QStringLiteral("Esc")};
        if (!sheet.titleBar)
            ways.removeOne(QStringLiteral("drag down"));
        if (!sheet.confirm.isEmpty())
            ways.append(QStringLiteral("confirm"));
        for (const QString& way : std::as_const(ways)) {
            const auto answers = std::make_shared<Answers>();
            program.navigator.toNamed(route, sheet.args).then([answers](const QVariant& result) {
                ++answers->count;
                answers->last = result;
            });
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
            const QPointer<QQuickItem> page = program.navigator.currentPage();
            QVERIFY(page);
            KMT_TRY_AT_REST_WITH_TIMEOUT(page.data(), 10000);
            // The page below in sight, where it was, under the sheet's dimming.
            QVERIFY2(below && below->isVisible(),
                     qPrintable(way + QStringLiteral(": the page below is hidden")));
            QCOMPARE(below->opacity(), 1.0);
            QCOMPARE(below->mapToScene(QPointF(0, 0)), belowAt);
            QObject* frame = page->property("sheet").value<QObject*>();
            QVERIFY2(frame, qPrintable(way + QStringLiteral(": the page carries no sheet")));
            QTRY_VERIFY_WITH_TIMEOUT(frame->property("opened").toBool(), 10000);
            auto* box = frame->property("background").value<QQuickItem*>();
            QVERIFY(box);
            KMT_TRY_AT_REST(box);

            if (way == u"tap beside") {
                QTest::mouseClick(window, Qt::LeftButton, {}, kmt::test::walk::besideTheSheet(box));
            } else if (way == u"drag down") {
                QQuickItem* bar = inSheet(frame, QStringLiteral("sheetTitleBar"));
                QVERIFY(bar && bar->isVisible());
                QVERIFY2(app.ui.drag(bar, QPointF(0, frame->property("dragCloseDistance").toReal() + 40)),
                         qPrintable(app.ui.failure()));
            } else if (way == u"close button") {
                QQuickItem* control = kmt::test::walk::ownControl(window, page);
                QVERIFY2(control && control->objectName() == u"sheetCloseButton", qPrintable(way));
                QVERIFY2(app.ui.click(control), qPrintable(app.ui.failure()));
            } else if (way == u"confirm") {
                QQuickItem* confirm = inSheet(frame, sheet.confirm);
                QVERIFY2(confirm && confirm->isVisible(), qPrintable(sheet.confirm));
                QVERIFY2(app.ui.click(confirm), qPrintable(app.ui.failure()));
            } else {
                QTest::keyClick(window, way == u"Esc" ? Qt::Key_Escape : Qt::Key_Back);
            }

            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             return answers->count > 0 && program.navigator.depth() == depth &&
                                    program.navigator.currentPage() == below &&
                                    kmt::test::walk::openPopups(window).isEmpty();
                         },
                         kmt::test::widenedMs(10000)),
                     qPrintable(way + QStringLiteral(": on %1 at depth %2, %3 answers")
                                          .arg(program.navigator.currentRoute())
                                          .arg(program.navigator.depth())
                                          .arg(answers->count)));
            // No second answer, and no second step back that would take the page below with it.
            QTest::qWait(300);
            QCOMPARE(answers->count, 1);
            QCOMPARE(program.navigator.currentPage(), below.data());
            QCOMPARE(program.navigator.depth(), depth);
            QVERIFY2(answers->last.isNull() == (way != u"confirm" && !sheet.answeringWays.contains(way)),
                     qPrintable(way));
            QVERIFY(below->isVisible());
            QCOMPARE(below->mapToScene(QPointF(0, 0)), belowAt);
        }
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A picker whose add button opens a full page over it: the processing-area picker over the
    // product editor, and the order page's customer picker (its sheet stayed over the customer
    // page its add opened).
    void thePickersAddPutsItsSheetAway_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("tablet");
        const QString areaPicker = kmt::product::RoutePageProduct::productProcessingArea;
        const QString customerPicker = kmt::bill::RoutePageOrderPickers::selectCustomer;
        // Phones make the area and the customer on a page of their own; tablets on the list with
        // its form beside it.
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("processing area %s", layout)
                << areaPicker << QStringLiteral("processingAreaAdd")
                << QStringLiteral("processingAreaSheetBox")
                << (tablet ? QString(kmt::route_names::processingAreaList)
                           : QString(kmt::route_names::processingAreaDetail))
                << tablet;
            QTest::addRow("customer %s", layout)
                << customerPicker << QStringLiteral("selectCustomerAdd")
                << QStringLiteral("selectCustomerBox")
                << (tablet ? QString(kmt::route_names::customer) : QString(kmt::route_names::customerDetail))
                << tablet;
        }
    }
    void thePickersAddPutsItsSheetAway() {
        QFETCH(QString, picker);
        QFETCH(QString, add);
        QFETCH(QString, box);
        QFETCH(QString, opened);
        QFETCH(bool, tablet);
        const E2eLayout layout = tablet ? E2eLayout::Tablet : E2eLayout::Phone;
        E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY2(kmt::test::openWalkMainPage(app, layout), qPrintable(app.ui.failure()));
        QQuickWindow* window = program.window();
        if (picker == kmt::product::RoutePageProduct::productProcessingArea) {
            QVERIFY(kmt::test::openProductEditor(app));
        } else {
            program.navigator.open(QString(kmt::route_names::createOrder));
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::route_names::createOrder), 10000);
        }
        program.navigator.open(picker);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), picker, 10000);
        const QPointer<QQuickItem> page = program.navigator.currentPage();
        KMT_WAIT_FOR_ITEM(app.ui, box);
        // The sheet: the popup its box belongs to.
        QObject* frame = app.ui.find(box)->parent();
        QVERIFY(frame);
        QTRY_VERIFY_WITH_TIMEOUT(frame->property("opened").toBool(), 10000);
        QQuickItem* addButton = inSheet(frame, add);
        QVERIFY(addButton);
        KMT_TRY_AT_REST(addButton);
        QVERIFY2(app.ui.click(addButton), qPrintable(app.ui.failure()));

        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), opened, 10000);
        const QPointer<QQuickItem> over = program.navigator.currentPage();
        KMT_TRY_AT_REST_WITH_TIMEOUT(over.data(), 10000);
        // Nothing over the page the add opened: its taps are its own.
        QTRY_VERIFY(!frame->property("visible").toBool());
        QVERIFY(kmt::test::walk::openPopups(window).isEmpty());

        // That page gone, the picker is back in its sheet.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), picker, 10000);
        QCOMPARE(program.navigator.currentPage(), page.data());
        QTRY_VERIFY_WITH_TIMEOUT(frame->property("opened").toBool(), 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The order page's customer picker: its "+" opens the empty new-customer form, in both
    // layouts. On tablets it opened the customer list with the pane's hint ("Nhấn vào khách hàng
    // để xem chi tiết") and no form, which came only after the list's own "+".
    void theCustomerPickersAddOpensTheEmptyForm_data() { kmt::test::e2eLayouts(); }
    void theCustomerPickersAddOpensTheEmptyForm() {
        QFETCH(bool, tablet);
        E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY2(kmt::test::openWalkMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone),
                 qPrintable(app.ui.failure()));
        program.navigator.open(QString(kmt::route_names::createOrder));
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        const QString picker = kmt::bill::RoutePageOrderPickers::selectCustomer;
        program.navigator.open(picker);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), picker, 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "selectCustomerBox");
        QObject* frame = app.ui.find(QStringLiteral("selectCustomerBox"))->parent();
        QVERIFY(frame);
        QTRY_VERIFY_WITH_TIMEOUT(frame->property("opened").toBool(), 10000);
        QQuickItem* addButton = inSheet(frame, QStringLiteral("selectCustomerAdd"));
        QVERIFY(addButton);
        KMT_TRY_AT_REST(addButton);
        QVERIFY2(app.ui.click(addButton), qPrintable(app.ui.failure()));

        QTRY_COMPARE_WITH_TIMEOUT(
            program.navigator.currentRoute(),
            tablet ? QString(kmt::route_names::customer) : QString(kmt::route_names::customerDetail), 10000);
        // The form's start (the company's cards asked) has run its course: the hint came only then.
        const auto theForm = [&]() -> kmt::customer::CustomerDetailCtrl* {
            if (!tablet)
                return program.registry.find<kmt::customer::CustomerDetailCtrl>();
            auto* list = program.registry.find<kmt::customer::CustomerCtrl>();
            return list ? list->detailCtrl() : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(theForm(), 10000);
        kmt::customer::CustomerDetailCtrl* form = theForm();
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        QVERIFY(!form->showPlaceholder());
        QVERIFY(!form->isEdit());
        KMT_WAIT_FOR_ITEM(app.ui, "customerName_input_field");
        QQuickItem* placeholder = app.ui.find(QStringLiteral("customerPlaceholder"));
        QVERIFY(!placeholder || !placeholder->isVisible());
        QCOMPARE(app.ui.find(QStringLiteral("customerName_input_field"))->property("text").toString(),
                 QString());
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Phones: a sheet drawn inside a page (not a route of its own) whose "+" opens a page: the
    // product editor's group and topping sheets. The sheet, a popup over every page, stood in
    // front of the form it opened, over nine tenths of the screen; it steps aside while the form
    // is up, and is there again, still open, when the form goes.
    void aSheetInsideAPageStepsAsideForThePageItsAddOpens_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("field");
        QTest::newRow("product groups")
            << QStringLiteral("productDetailGroups") << QStringLiteral("groupPick")
            << kmt::product::RoutePageProduct::libraryDetail << QStringLiteral("productGroupName");
        QTest::newRow("topping groups")
            << QStringLiteral("productDetailToppings") << QStringLiteral("toppingPick")
            << kmt::product::RoutePageProduct::productToppingDetail << QStringLiteral("productToppingName");
    }
    void aSheetInsideAPageStepsAsideForThePageItsAddOpens() {
        QFETCH(QString, section);
        QFETCH(QString, sheet);
        QFETCH(QString, opened);
        QFETCH(QString, field);
        E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY2(kmt::test::openWalkMainPage(app, E2eLayout::Phone), qPrintable(app.ui.failure()));
        QQuickWindow* window = program.window();
        QVERIFY(kmt::test::openProductEditor(app));
        const QPointer<QQuickItem> editor = program.navigator.currentPage();
        KMT_CLICK(app.ui, section);
        const QString sheetName = sheet + QStringLiteral("Sheet");
        KMT_WAIT_FOR_ITEM(app.ui, sheet + QStringLiteral("Add"));
        QObject* frame = nullptr;
        for (QObject* popup : kmt::test::walk::openPopups(window))
            if (popup->objectName() == sheetName)
                frame = popup;
        QVERIFY2(frame, "the sheet is not open");
        QTRY_VERIFY(frame->property("opened").toBool());
        QQuickItem* add = inSheet(frame, sheet + QStringLiteral("Add"));
        QVERIFY(add);
        KMT_TRY_AT_REST(add);
        QVERIFY2(app.ui.click(add), qPrintable(app.ui.failure()));

        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), opened, 10000);
        const QPointer<QQuickItem> form = program.navigator.currentPage();
        KMT_TRY_AT_REST_WITH_TIMEOUT(form.data(), 10000);
        // Nothing over the form: no sheet in front, and its field takes the tap and the typing.
        QVERIFY(kmt::test::walk::openPopups(window).isEmpty());
        QVERIFY(!add->isVisible());
        form->forceActiveFocus();
        QQuickItem* input = WindowDriver::findIn(form, field);
        QVERIFY(input && !input->hasActiveFocus());
        KMT_CLICK(app.ui, field);
        QTRY_VERIFY(input->hasActiveFocus());
        // The form's way back goes through the form, not the sheet.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentPage(), editor.data(), 10000);
        // The sheet is back as it was, open, in front of the editor.
        QTRY_VERIFY(add->isVisible());
        QVERIFY(frame->property("opened").toBool());
        QVERIFY(kmt::test::walk::openPopups(window).contains(frame));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eSheetRoutes)
#include "tst_e2e_sheet_routes.moc"
