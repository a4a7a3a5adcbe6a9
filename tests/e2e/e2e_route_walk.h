#pragma once

// The walk over the program's whole route table in one layout: every route of every package is
// opened over the page it is opened from (the main page, or for a sheet or picker inside a page,
// that page) and left by one way: the back key, Esc or the page's own back or close control. Each
// way must lead back to that page, with no sheet or dialog left over it and nothing written to
// the server on the way (no POST, PUT or DELETE sent from the moment the way is taken). The routes
// come from the navigator's table, so a new route is walked without anyone adding it: with no
// arguments, over the main page. A route that needs arguments or a page under it is described in
// `routeOpenings`; one that no bare push can open is listed in `routesLeftOut` with the reason.
//
// The page's own control is found by objectName, one convention for all: "appBarBack", the arrow
// of the page's bar (KMTBackgroundAppBar), or "sheetCloseButton", the close button of a sheet's
// title bar (BottomSheetFrame, KMTBottomSheet); a few pages leave by a button of their own
// (`walk::leavingButtons`). A page that shows none of them has no way out, unless it is one that
// the screens show only inside another page, whose bar carries the way out
// (`walkWithoutOwnControl`): such a route is walked by the keys and left out of the control's row.

#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_sheets.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_edit.h"
#include "kmt_feat_bill/routes/route_page_order_pickers.h"
#include "kmt_feat_bill/routes/route_page_order_points.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"
#include "kmt_feat_employee/routes/route_page_employee.h"
#include "kmt_feat_invoice/routes/route_page_invoice.h"
#include "kmt_feat_product/routes/route_page_product.h"
#include "kmt_feat_rs_inoutward/routes/route_page_rs_inoutward.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

namespace kmt::test {

// One way out of a page.
enum class WayBack { BackKey, Esc, Control };

// The `_data` table of the ways: a column "way" and a row each. Each row is a CTest entry of its
// own (tests/e2e/CMakeLists.txt), so the three walks run side by side.
inline void waysBack() {
    QTest::addColumn<int>("way");
    QTest::newRow("back key") << int(WayBack::BackKey);
    QTest::newRow("Esc") << int(WayBack::Esc);
    QTest::newRow("control") << int(WayBack::Control);
}

// How the walk opens a route that a bare push from the main page does not open: its arguments
// and the route it is opened over (opened first from the main page with `overArgs`; empty: the
// main page itself).
struct RouteOpening {
    QVariantMap args;
    QString over;
    QVariantMap overArgs;
};

using RouteOpenings = QHash<QString, RouteOpening>;
// Route name -> why the walk does not open it.
using RoutesLeftOut = QHash<QString, QString>;
// Route name -> the fault that keeps it from leading back yet (QEXPECT_FAIL's text).
using RoutesExpectedToFail = QHash<QString, QString>;

namespace walk {

// The popups shown over the pages now (sheets, dialogs, menus), toasts and tool tips left out.
inline QList<QObject*> openPopups(QQuickWindow* window) {
    QList<QObject*> popups;
    for (QQuickItem* layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (QQuickItem* item : layer->childItems()) {
            QObject* popup = item->parent();
            if (item->isVisible() && popup && popup->inherits("QQuickPopup") &&
                !popup->inherits("QQuickToolTip") && popup->objectName() != QLatin1String("toast") &&
                popup->objectName() != QLatin1String("snackBar") &&
                (popup->property("modal").toBool() || popup->property("dim").toBool()))
                popups.append(popup);
        }
    }
    return popups;
}

// The buttons of pages that leave them where the page has neither a bar's arrow nor a sheet's
// close button: the order page's "Trang chủ"/"Quay lại" at the top of its left column on tablets,
// and the printer wizard's "Huỷ bỏ" on its first step (named so only there, where it leaves).
inline const char* const leavingButtons[] = {"orderTopButton", "createPrinterCancel"};

// The page's own back or close control: the arrow of its bar, else the close button of a sheet
// it shows (in the page, or over it in the window's overlay), else a button of its own that
// leaves it. Null when it shows none.
inline QQuickItem* ownControl(QQuickWindow* window, QQuickItem* page) {
    const auto visible = [](QQuickItem* item) { return item && item->isVisible() ? item : nullptr; };
    for (const char* name : {"appBarBack", "sheetCloseButton"})
        if (QQuickItem* control = visible(WindowDriver::findIn(page, QString::fromLatin1(name))))
            return control;
    for (QObject* popup : openPopups(window)) {
        auto* item = popup->property("contentItem").value<QQuickItem*>();
        if (item && item->parentItem())
            item = item->parentItem();
        if (QQuickItem* control = visible(WindowDriver::findIn(item, QStringLiteral("sheetCloseButton"))))
            return control;
    }
    for (const char* name : leavingButtons)
        if (QQuickItem* control = visible(WindowDriver::findIn(page, QString::fromLatin1(name))))
            return control;
    return nullptr;
}

// Why `control` cannot be seen and used as it stands, empty when it can: its centre lies in the
// window, is big enough to tap, and an arrow's bar, when it has one, is as tall as a bar.
inline QString controlOutOfSight(QQuickWindow* window, QQuickItem* control) {
    const QRectF box = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
    // A button a little taller than its title bar reaches past the window's edge; its centre is
    // where it is tapped.
    if (box.height() < 24 || !QRectF(0, 0, window->width(), window->height()).contains(box.center()))
        return QStringLiteral("%1 is not in sight: %2,%3 %4x%5")
            .arg(control->objectName())
            .arg(box.x())
            .arg(box.y())
            .arg(box.width())
            .arg(box.height());
    if (control->objectName() == QLatin1String("appBarBack")) {
        QQuickItem* bar = control->parentItem();
        while (bar && !bar->inherits("QQuickToolBar"))
            bar = bar->parentItem();
        // An arrow of a page's own making (the account pages') has no bar.
        if (bar && bar->height() < 48)
            return QStringLiteral("its bar is %1 high").arg(bar->height());
    }
    return {};
}

// Where a tap lands beside a sheet's box: above it on phones, left of it on tablets.
inline QPoint besideTheSheet(QQuickItem* box) {
    const QRectF shown = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    if (shown.top() > 40)
        return QPointF(shown.center().x(), shown.top() / 2).toPoint();
    return QPointF(shown.left() / 2, shown.center().y()).toPoint();
}

// The requests the HTTP log holds now, by id.
inline QSet<QString> loggedRequests(const tallyra::AppComposition& program) {
    const QStringList& keys = program.logPool.keys();
    return {keys.begin(), keys.end()};
}

// The writes (POST, PUT, DELETE) logged since `before` was taken, as "METHOD path".
inline QStringList writesSince(const tallyra::AppComposition& program, const QSet<QString>& before) {
    QStringList writes;
    for (const QString& id : program.logPool.keys()) {
        if (before.contains(id))
            continue;
        const httplog::NetOptions* exchange = program.logPool.find(id);
        if (!exchange)
            continue;
        const QString method = exchange->reqOptions.method.toUpper();
        if (method == QLatin1String("POST") || method == QLatin1String("PUT") ||
            method == QLatin1String("DELETE"))
            writes.append(method + u' ' + exchange->reqOptions.url.path());
    }
    return writes;
}

} // namespace walk

// The program signed in to the sample shop in `layout`, on its main page with every home entry
// the routes need on, for a known device (no device-name sheet over the home page).
inline bool openWalkMainPage(E2eApp& app, E2eLayout layout) {
    tallyra::AppComposition& program = *app.program;
    if (!app.start() || !signInToSampleShop(app, layout))
        return false;
    showDisplayEntries(program, {"HOME", "BILL", "KITCHEN", "RS_INOUT_WARD", "NK", "XK", "INVOICE",
                                 "RECEIPT_PAYMENT", "REPORT"});
    await(
        program.appBox.put(QString::fromLatin1(app_info::keyDeviceName), QStringLiteral("Quầy thu ngân 1")));
    program.navigator.offAllNamed(route_names::pageBuilder);
    return app.ui.waitForItem(QStringLiteral("homePage"), 10000) &&
           comesToRest([&] { return app.ui.find(QStringLiteral("homePage")); }, 10000);
}

// Walks every route of the program's table in `layout`, leaving each by `way`. One run of the
// program: signed in once, each route opened over its page in turn. Every route that does not
// lead back is reported at the end, all of them, not only the first; a route of `expectedToFail`
// is reported through QEXPECT_FAIL with its fault, so the test says so when the fault is mended.
// A route of `withoutControl` is walked by the keys without asking for a control of its own, and
// left out of the control's walk.
inline void walkEveryRoute(E2eApp& app, E2eLayout layout, WayBack way, const RouteOpenings& openings,
                           const RoutesLeftOut& leftOut, const RoutesLeftOut& withoutControl,
                           const RoutesExpectedToFail& expectedToFail) {
    tallyra::AppComposition& program = *app.program;
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(openWalkMainPage(app, layout), qPrintable(app.ui.failure()));
    QQuickWindow* window = program.window();

    // The lists name routes of the table only: a route renamed or removed takes its line with it.
    QStringList table;
    for (const Route& route : program.navigator.routes())
        if (!table.contains(route.name))
            table.append(route.name);
    for (const QString& name :
         openings.keys() + leftOut.keys() + withoutControl.keys() + expectedToFail.keys())
        QVERIFY2(table.contains(name), qPrintable(name + QStringLiteral(": listed, but no such route")));
    for (const QString& name : openings.keys() + withoutControl.keys())
        QVERIFY2(!leftOut.contains(name), qPrintable(name + QStringLiteral(": both walked and left out")));
    for (auto it = openings.begin(); it != openings.end(); ++it)
        QVERIFY2(it->over.isEmpty() || (table.contains(it->over) && !openings.contains(it->over) &&
                                        !leftOut.contains(it->over)),
                 qPrintable(it.key() +
                            QStringLiteral(": opened over %1, which a bare push must open").arg(it->over)));

    // The routes over the main page first, then those over each page in turn, so each page under
    // the sheets and pickers is opened once.
    QStringList walked;
    for (const QString& name : table)
        if (!leftOut.contains(name) && (way != WayBack::Control || !withoutControl.contains(name)))
            walked.append(name);
    std::stable_sort(walked.begin(), walked.end(), [&openings](const QString& a, const QString& b) {
        return openings.value(a).over < openings.value(b).over;
    });

    QHash<QString, QString> failures;
    QString baseRoute;
    QPointer<QQuickItem> basePage;
    int baseDepth = 0;
    // Back to the main page, with nothing over it.
    const auto toMainPage = [&] {
        for (QObject* popup : walk::openPopups(window))
            QMetaObject::invokeMethod(popup, "close");
        program.navigator.offAllNamed(route_names::pageBuilder);
        comesToRest([&] { return app.ui.find(QStringLiteral("homePage")); }, 10000);
        baseRoute.clear();
    };
    // The page `over` open and at rest, opened from the main page when it is not the one shown.
    const auto openBase = [&](const RouteOpening& opening) -> QString {
        const QString over = opening.over.isEmpty() ? QString(route_names::pageBuilder) : opening.over;
        if (baseRoute == over && basePage && program.navigator.currentPage() == basePage &&
            program.navigator.depth() == baseDepth)
            return {};
        if (program.navigator.depth() != 1 ||
            program.navigator.currentRoute() != QString(route_names::pageBuilder))
            toMainPage();
        if (!opening.over.isEmpty())
            program.navigator.open(opening.over, opening.overArgs);
        if (program.navigator.currentRoute() != over)
            return QStringLiteral("its page %1 did not open").arg(over);
        basePage = program.navigator.currentPage();
        baseDepth = program.navigator.depth();
        baseRoute = over;
        if (!comesToRest([&] { return basePage.data(); }, 10000))
            return QStringLiteral("its page %1 did not come to rest").arg(over);
        return {};
    };
    const auto backAtBase = [&] {
        return program.navigator.depth() == baseDepth && program.navigator.currentPage() == basePage &&
               basePage && walk::openPopups(window).isEmpty() && program.showPopup.openDialogCount() == 0;
    };

    // One route, left by the way: empty when it led back, else why not.
    const auto leave = [&](const QString& name) -> QString {
        const RouteOpening opening = openings.value(name);
        if (const QString failed = openBase(opening); !failed.isEmpty())
            return failed;
        program.navigator.open(name, opening.args);
        if (program.navigator.currentRoute() != name || program.navigator.depth() != baseDepth + 1)
            return QStringLiteral("did not open");
        const QPointer<QQuickItem> page = program.navigator.currentPage();
        if (!comesToRest([&] { return page.data(); }, 10000))
            return QStringLiteral("did not come to rest");
        // A sheet the page opens over itself is part of it.
        QTest::qWait(50);
        QQuickItem* control = walk::ownControl(window, page);
        if (!control && !withoutControl.contains(name))
            return QStringLiteral(
                "no way out: neither a bar's arrow, a sheet's close button nor a leaving button in sight");
        if (control)
            if (const QString why = walk::controlOutOfSight(window, control); !why.isEmpty())
                return why;

        const QSet<QString> before = walk::loggedRequests(program);
        switch (way) {
        case WayBack::BackKey:
            QTest::keyClick(window, Qt::Key_Back);
            break;
        case WayBack::Esc:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case WayBack::Control:
            if (!app.ui.click(control))
                return app.ui.failure();
            break;
        }
        // A page that asks before it is left waits for the answer, then leaves.
        const auto leftOrAsks = [&] { return backAtBase() || app.ui.find(QStringLiteral("confirmDialog")); };
        if (!QTest::qWaitFor(leftOrAsks, kmt::test::widenedMs(10000)))
            return program.navigator.currentPage() == page
                       ? QStringLiteral("the page stays")
                       : QStringLiteral("led to %1 at depth %2, not back to %3")
                             .arg(program.navigator.currentRoute())
                             .arg(program.navigator.depth())
                             .arg(baseRoute);
        if (!backAtBase()) {
            QTest::qWait(300);
            if (program.navigator.currentPage() != page)
                return QStringLiteral("left before its question was answered");
            if (!app.ui.click(QStringLiteral("confirmButton")))
                return app.ui.failure();
            if (!QTest::qWaitFor(backAtBase, kmt::test::widenedMs(10000)))
                return QStringLiteral("its question answered, it did not lead back to %1").arg(baseRoute);
        }
        if (!comesToRest([&] { return basePage.data(); }, 10000))
            return QStringLiteral("the page under it did not come to rest");
        if (!backAtBase())
            return QStringLiteral("something opened over %1 once back").arg(baseRoute);
        if (const QStringList writes = walk::writesSince(program, before); !writes.isEmpty())
            return QStringLiteral("leaving wrote to the server: ") + writes.join(QStringLiteral(", "));
        return {};
    };

    QList<std::pair<QString, qint64>> times;
    for (const QString& name : std::as_const(walked)) {
        const qsizetype warnings = app.problems().size();
        QElapsedTimer routeClock;
        routeClock.start();
        QString failed = leave(name);
        const QStringList said = app.problems().mid(warnings);
        if (failed.isEmpty() && !said.isEmpty())
            failed = QStringLiteral("QML said: ") + said.join(QStringLiteral("; "));
        times.append({name, routeClock.elapsed()});
        if (!failed.isEmpty()) {
            failures.insert(name, failed);
            toMainPage();
        }
    }

    std::sort(times.begin(), times.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList slowest;
    for (qsizetype i = 0; i < std::min<qsizetype>(5, times.size()); ++i)
        slowest.append(QStringLiteral("%1 %2 ms").arg(times.at(i).first).arg(times.at(i).second));
    qInfo().noquote() << QStringLiteral("walked %1 routes (%2 left out) in %3 s; slowest: %4")
                             .arg(walked.size())
                             .arg(table.size() - walked.size())
                             .arg(clock.elapsed() / 1000.0, 0, 'f', 1)
                             .arg(slowest.join(QStringLiteral(", ")));

    QStringList unexpected;
    for (const QString& name : std::as_const(walked))
        if (failures.contains(name) && !expectedToFail.contains(name)) {
            qWarning().noquote() << name + QStringLiteral(": ") + failures.value(name);
            unexpected.append(name);
        }
    for (auto it = expectedToFail.begin(); it != expectedToFail.end(); ++it) {
        if (!walked.contains(it.key()))
            continue;
        QEXPECT_FAIL("", qPrintable(it.key() + QStringLiteral(": ") + it.value()), Continue);
        QVERIFY2(!failures.contains(it.key()),
                 qPrintable(it.key() + QStringLiteral(": ") + failures.value(it.key())));
    }
    QVERIFY2(unexpected.isEmpty(),
             qPrintable(QStringLiteral("%1 routes do not lead back (each said above): %2")
                            .arg(unexpected.size())
                            .arg(unexpected.join(QStringLiteral(", ")))));
}

// ---- The walk's lists ---------------------------------------------------------------------------

// The routes that need arguments or a page under them, in both layouts unless said. Ids are the
// sample shop's (tools/sample_server/data); the sheets and pickers of a page are opened over it.
inline RouteOpenings walkOpenings(E2eLayout layout) {
    using bill::RoutePageOrder;
    using bill::RoutePageOrderEdit;
    using bill::RoutePageOrderPickers;
    using bill::RoutePageOrderPoints;
    using bill::RoutePageOrderVoucher;
    using rs_inoutward::RoutePageRsInOutWard;
    const QString order = route_names::createOrder;
    // The goods receipt's form: beside its product picker on tablets, a page of its own on phones.
    const QString receipt = layout == E2eLayout::Tablet ? RoutePageRsInOutWard::selectProductImportWarehouse
                                                        : RoutePageRsInOutWard::createImportWarehouse;
    RouteOpenings openings{
        {RoutePageRsInOutWard::warehouseDetail, {rs_inoutward::WarehouseDetailArgs{1}.toArgs(), {}, {}}},
        {RoutePageRsInOutWard::discount, {{}, receipt, {}}},
        {RoutePageRsInOutWard::selectSupplier, {{}, receipt, {}}},
        {QString(bill::RoutePageOrderView::orderDetail),
         {bill::ArgumentToOrderDetail{8001, false}.toArgs(), {}, {}}},
        {product::RoutePageProduct::libraryDetail, {product::GroupDetailArgs{301}.toArgs(), {}, {}}},
        {product::RoutePageProduct::productToppingDetail, {product::ToppingDetailArgs{501}.toArgs(), {}, {}}},
        {product::RoutePageProduct::productUnit, {{}, route_names::prodDetail, {}}},
        {product::RoutePageProduct::unitDetail, {{}, route_names::prodDetail, {}}},
        {product::RoutePageProduct::productProcessingArea, {{}, route_names::prodDetail, {}}},
    };
    // Phones only: tablets show these as panes (walkLeftOut).
    if (layout == E2eLayout::Phone) {
        openings.insert(employee::RoutePageEmployee::staffDetail,
                        {employee::StaffDetailArgs{1002}.toArgs(), {}, {}});
        openings.insert(employee::RoutePageEmployee::permissionDetail,
                        {employee::PermissionDetailArgs{1}.toArgs(), {}, {}});
        openings.insert(invoice::RoutePageInvoice::invoiceDetail,
                        {invoice::InvoiceDetailArgs{5001}.toArgs(), {}, {}});
    }
    // The order page's editors, pickers and sheets.
    for (const QString& sheet :
         {QString(RoutePageOrderEdit::updateMoney), QString(RoutePageOrderEdit::discountVat),
          QString(RoutePageOrderEdit::productDetail), QString(RoutePageOrderEdit::pickTopping),
          QString(RoutePageOrderEdit::toppingOther), QString(RoutePageOrderPickers::selectCustomer),
          QString(RoutePageOrderPickers::categoryPicker),
          QString(RoutePageOrderPickers::createOrderWithBarcode),
          QString(RoutePageOrderPoints::exchangePoint), QString(RoutePageOrderVoucher::voucherPage),
          QString(RoutePageOrderVoucher::pickProductPromotion), QString(RoutePageOrder::paymentSheet),
          QString(RoutePageOrder::cancelKitchen)})
        openings.insert(sheet, {{}, order, {}});
    return openings;
}

// The routes no bare push opens, each with the reason.
inline RoutesLeftOut walkLeftOut(E2eLayout layout) {
    RoutesLeftOut leftOut{
        {QString(route_names::splash),
         QStringLiteral("the start-up sequence: it signs in again and replaces the whole stack")},
        {QString(route_names::pageBuilder),
         QStringLiteral("the main page, which every walk returns to: it has no way back by design (the "
                        "back key twice leaves the program; tst_e2e_main_page)")},
        {QString(route_names::login),
         QStringLiteral("the signed-out program's first page, alone on the stack (aLonePageStays)")},
        {QString(route_names::settingTab),
         QStringLiteral("a tab of the main page, shown inside it, never pushed")},
        {QString(route_names::orderView),
         QStringLiteral("a tab of the main page, shown inside it, never pushed")},
        {QString(route_names::notificationTab),
         QStringLiteral("a tab of the main page, shown inside it, never pushed")},
        {QStringLiteral("/camera_scanner"),
         QStringLiteral(
             "opens the device's camera, which the offscreen run has none of, and does not come to "
             "rest; the scanner over its page is tst_e2e_product's")},
    };
    if (layout == E2eLayout::Tablet) {
        // Phone pages whose tablet layout is a pane of another page: never pushed there.
        const QString pane = QStringLiteral("phones only: tablets show it as a pane of %1");
        leftOut.insert(QStringLiteral("/customer_detail"), pane.arg(QStringLiteral("/customer")));
        leftOut.insert(QStringLiteral("/staff_detail"), pane.arg(QStringLiteral("/staff")));
        leftOut.insert(QStringLiteral("/permission_detail"), pane.arg(QStringLiteral("/staff")));
        leftOut.insert(QStringLiteral("/detail_company"), pane.arg(QStringLiteral("/company_manage")));
        leftOut.insert(QStringLiteral("/invoice_detail"), pane.arg(QStringLiteral("/invoices")));
        leftOut.insert(QStringLiteral("/processing_area_detail"),
                       pane.arg(QStringLiteral("/processing_area_list")));
        // The settings pages that tablets show only in the Settings tab's pane (no bar there).
        const QString settingsPane = QStringLiteral("tablets show it only in the Settings tab's pane");
        leftOut.insert(QString(route_names::changePassword), settingsPane);
        leftOut.insert(QString(route_names::displayConfig), settingsPane);
        leftOut.insert(QString(route_names::historyVersion), settingsPane);
    }
    return leftOut;
}

// The routes whose pages the screens show only inside another page, whose own bar carries the way
// out: pushed by their route alone they have no control of their own to leave by, and are walked
// by the keys only. Each with the page that shows it.
inline RoutesLeftOut walkWithoutOwnControl(E2eLayout layout) {
    const QString registeredOnly =
        QStringLiteral("registered but opened by no screen: the screens show it inside %1, whose bar carries "
                       "the title and the arrow");
    RoutesLeftOut withoutControl{
        {product::RoutePageProduct::productTopping,
         registeredOnly.arg(QStringLiteral("/product_management"))},
        {QStringLiteral("/tag"), registeredOnly.arg(QStringLiteral("/tag_setting"))},
        {QStringLiteral("/tag_policy"), registeredOnly.arg(QStringLiteral("/tag_setting"))},
        {QStringLiteral("/voucher"), registeredOnly.arg(QStringLiteral("/voucher_management"))},
    };
    if (layout == E2eLayout::Tablet) {
        // Phones push the promotion pages; tablets show them in the promotion tab's right pane.
        const QString pane = QStringLiteral(
            "tablets show it as the right pane of /voucher_management's promotion tab, without a "
            "bar of its own; the management page's bar has the arrow");
        withoutControl.insert(QString(route_names::promotionCreate), pane);
        withoutControl.insert(QString(route_names::promotionDetail), pane);
        withoutControl.insert(QStringLiteral("/promotion_edit"), pane);
    }
    return withoutControl;
}

// The routes that do not lead back yet by `way`, each with its fault.
// Both layouts have the same faults now; the layout stays an argument, as a fault of one layout
// is listed for it alone.
// None is left: the shared controls' page, whose arrow in sight is its sample bar's, leads back
// through it as every bar's arrow takes its page back.
inline RoutesExpectedToFail walkExpectedToFail([[maybe_unused]] E2eLayout layout,
                                               [[maybe_unused]] WayBack way) {
    return {};
}

// ---- A page started alone ----------------------------------------------------------------------

// The pages whose way back once took themselves off the stack, for the table of
// aPageStartedAloneKeepsTheWindow: each started alone, as a package's stand-alone start opens its
// first page (navigator.offAllNamed), in `layout`.
inline QStringList pagesStartedAlone(E2eLayout layout) {
    QStringList routes{
        QStringLiteral("/warehouse"),
        QStringLiteral("/warehouse_detail"),
        QStringLiteral("/createImportWarehouse"),
        QStringLiteral("/selectProductImportWarehouse"),
        QStringLiteral("/staff"),
        QStringLiteral("/reservation"),
        QStringLiteral("/create_reservation"),
        QStringLiteral("/table"),
        QStringLiteral("/invoices"),
        QStringLiteral("/edit_invoice"),
        QStringLiteral("/invoice_pdf"),
        QStringLiteral("/orderDetail"),
        QStringLiteral("/voucher_create"),
        QStringLiteral("/product_management"),
        QStringLiteral("/product"),
        QStringLiteral("/processing_area_list"),
        QStringLiteral("/company_manage"),
        QStringLiteral("/report"),
        QStringLiteral("/reportProfit"),
        QStringLiteral("/customer"),
        QStringLiteral("/receipt_payment"),
        QStringLiteral("/storeConfig"),
        QStringLiteral("/configAccount"),
        QStringLiteral("/http_log"),
        QStringLiteral("/kitchen_processing"),
    };
    if (layout == E2eLayout::Phone)
        routes += QStringList{
            QStringLiteral("/invoice_detail"),      QStringLiteral("/promotion_detail"),
            QStringLiteral("/historyVersion"),      QStringLiteral("/changePassword"),
            QStringLiteral("/displayConfig"),       QStringLiteral("/create_receipt_payment"),
            QStringLiteral("/library_detail"),      QStringLiteral("/product_topping_detail"),
            QStringLiteral("/displayConfigDetail"),
        };
    return routes;
}

// The `_data` table of aPageStartedAloneKeepsTheWindow: a column "route", a row each.
inline void pagesStartedAloneTable(E2eLayout layout) {
    QTest::addColumn<QString>("route");
    for (const QString& route : pagesStartedAlone(layout))
        QTest::newRow(qPrintable(route)) << route;
}

// `route` started alone in `layout` (the program signed in once for the whole table and kept in
// `app` from row to row): its own control, Esc and the back key each leave it in the window;
// the back key says "press again to leave" as the main page does.
inline void startAloneAndTryToLeave(std::unique_ptr<E2eApp>& app, E2eLayout layout, const QString& route,
                                    const RouteOpenings& openings) {
    if (!app) {
        app = std::make_unique<E2eApp>();
        QVERIFY2(openWalkMainPage(*app, layout), qPrintable(app->ui.failure()));
    }
    tallyra::AppComposition& program = *app->program;
    QQuickWindow* window = program.window();
    const qsizetype warnings = app->problems().size();
    for (QObject* popup : walk::openPopups(window))
        QMetaObject::invokeMethod(popup, "close");
    program.navigator.offAllNamed(route, openings.value(route).args);
    QCOMPARE(program.navigator.currentRoute(), route);
    QCOMPARE(program.navigator.depth(), 1);
    const QPointer<QQuickItem> page = program.navigator.currentPage();
    KMT_TRY_AT_REST_WITH_TIMEOUT(page.data(), 10000);
    // A toast of the row before has gone.
    QTRY_VERIFY_WITH_TIMEOUT(
        !app->ui.find(QStringLiteral("toast")) || !app->ui.find(QStringLiteral("toast"))->isVisible(), 10000);
    QQuickItem* control = walk::ownControl(window, page);
    QVERIFY2(control, qPrintable(route + QStringLiteral(": no way out")));

    const auto stays = [&](const char* how) {
        // Let a late leave come.
        QTest::qWait(300);
        QVERIFY2(page, qPrintable(route + QStringLiteral(": gone by ") + QLatin1String(how)));
        QVERIFY2(program.navigator.depth() == 1 && program.navigator.currentPage() == page,
                 qPrintable(route + QStringLiteral(": by %1 the window shows %2 at depth %3")
                                        .arg(QLatin1String(how), program.navigator.currentRoute())
                                        .arg(program.navigator.depth())));
        QQuickItem* host = app->ui.find(QStringLiteral("navigatorHost"));
        QVERIFY(host);
        QCOMPARE(host->property("currentItem").value<QQuickItem*>(), page.data());
        QVERIFY(page->isVisible());
    };
    QVERIFY(app->ui.click(control));
    // A page that asks before it is left asks; its confirm would leave, which a lone page cannot.
    if (app->ui.waitForItem(QStringLiteral("confirmDialog"), 500)) {
        KMT_CLICK(app->ui, "confirmButton");
        QTRY_COMPARE(program.showPopup.openDialogCount(), 0);
    }
    stays("its control");
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(window, Qt::Key_Escape);
    if (app->ui.waitForItem(QStringLiteral("confirmDialog"), 500)) {
        KMT_CLICK(app->ui, "confirmButton");
        QTRY_COMPARE(program.showPopup.openDialogCount(), 0);
    }
    stays("Esc");
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(window, Qt::Key_Back);
    // The page's question or the toast, whichever shows: waiting for the question first could
    // outlast the toast on a slow run.
    const auto shown = [&](const char* name) {
        QQuickItem* item = app->ui.find(QString::fromLatin1(name));
        return item && item->isVisible();
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown("confirmDialog") || shown("toast"), 5000);
    if (shown("confirmDialog")) {
        // The answer to its question is no key: the page stays without a word.
        KMT_CLICK(app->ui, "confirmButton");
        QTRY_COMPARE(program.showPopup.openDialogCount(), 0);
    }
    stays("the back key");
    const QStringList said = app->problems().mid(warnings);
    QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
}

} // namespace kmt::test
