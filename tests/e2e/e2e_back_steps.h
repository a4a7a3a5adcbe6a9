#pragma once

// The ways back from a page, for the tests that open every route with a back: each page opened
// from the main page shows its bar with a back arrow in sight, and the arrow, the back key or Esc
// leads back to the main page, through the page's own question when it asks before it is left.

#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_rs_inoutward/routes/route_page_rs_inoutward.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace kmt::test {

using RouteList = QList<std::pair<QString, QVariantMap>>;

// The stock pages, in both layouts: the list, the sample shop's first document and the product
// picker of a goods receipt.
inline RouteList stockRoutes() {
    using rs_inoutward::RoutePageRsInOutWard;
    return {
        {route_names::warehouse, {}},
        {RoutePageRsInOutWard::warehouseDetail, rs_inoutward::WarehouseDetailArgs{1}.toArgs()},
        {RoutePageRsInOutWard::selectProductImportWarehouse, {}},
    };
}

// The `_data` table of the ways back: a column "key" (0 for the bar's arrow) and a row each.
inline void waysBack() {
    QTest::addColumn<int>("key");
    QTest::newRow("arrow") << 0;
    QTest::newRow("back key") << int(Qt::Key_Back);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

// Signs in to the sample shop in `layout`, then opens each route from the main page in turn and
// leaves it by `key` (0: a tap on the bar's arrow).
inline void leaveEveryRoute(E2eApp& app, E2eLayout layout, int key, const RouteList& routes) {
    tallyra::AppComposition& program = *app.program;
    QVERIFY(app.start());
    QVERIFY(signInToSampleShop(app, layout));
    showDisplayEntries(program,
                       {"HOME", "RS_INOUT_WARD", "NK", "XK", "INVOICE", "RECEIPT_PAYMENT", "REPORT"});
    // A known device: the home page opens no device-name sheet over itself.
    await(
        program.appBox.put(QString::fromLatin1(app_info::keyDeviceName), QStringLiteral("Quầy thu ngân 1")));
    program.navigator.offAllNamed(route_names::pageBuilder);
    KMT_WAIT_FOR_ITEM(app.ui, "homePage");

    QQuickItem* window = program.window()->contentItem();
    for (const auto& [route, args] : routes) {
        program.navigator.open(route, args);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
        QQuickItem* page = program.navigator.currentPage();
        QVERIFY(page);
        KMT_TRY_AT_REST_WITH_TIMEOUT(page, 10000);
        QQuickItem* arrow = WindowDriver::findIn(page, QStringLiteral("appBarBack"));
        QVERIFY2(arrow, qPrintable(route + QStringLiteral(": no back arrow")));
        const QRectF box = arrow->mapRectToItem(window, QRectF(0, 0, arrow->width(), arrow->height()));
        QVERIFY2(arrow->isVisible() && box.height() >= 24 && box.top() >= 0 &&
                     box.bottom() <= window->height(),
                 qPrintable(QStringLiteral("%1: the arrow is not in sight: %2,%3 %4x%5")
                                .arg(route)
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())));
        // Its bar is as tall as a bar: the arrow is not clipped to a sliver.
        QQuickItem* bar = arrow->parentItem();
        while (bar && !bar->inherits("QQuickToolBar"))
            bar = bar->parentItem();
        QVERIFY(bar);
        QVERIFY2(bar->height() >= 48,
                 qPrintable(route + QStringLiteral(": the bar is %1 high").arg(bar->height())));

        if (key)
            QTest::keyClick(program.window(), Qt::Key(key));
        else
            KMT_CLICK(app.ui, arrow);
        // A page that asks before it is left (the store settings) is left through its question.
        const auto leftOrAsks = [&] {
            return program.navigator.currentRoute() == QLatin1String(route_names::pageBuilder) ||
                   app.ui.find(QStringLiteral("confirmDialog"));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(leftOrAsks(), qPrintable(route + QStringLiteral(": the page stays")),
                                  10000);
        if (program.navigator.currentRoute() != QLatin1String(route_names::pageBuilder)) {
            QTest::qWait(300);
            // The page waits for the answer.
            QVERIFY2(program.navigator.currentRoute() == route,
                     qPrintable(route + QStringLiteral(": left before its question was answered")));
            KMT_CLICK(app.ui, "confirmButton");
        }
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(route_names::pageBuilder), 10000);
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("homePage")), 10000);
    }
    KMT_VERIFY_QML_CLEAN(app);
}

} // namespace kmt::test
