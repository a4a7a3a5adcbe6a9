// No page of the phone layout is a dead end: each page opened through its route shows its bar
// with a back arrow in sight, and the arrow leads back to the page it came from. A bar that hid
// itself on tablets once took its phone height from an implicit height it did not have, and the
// stock pages stood without any way back; the card pages' arrows did nothing.

#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_rs_inoutward/routes/route_page_rs_inoutward.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The sample shop's first stock document.
constexpr qint64 kSampleDocument = 1;

} // namespace

class TestE2ePhoneBack : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One run of the program, the routes opened one after the other from the main page.
    void everyPageLeadsBack() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));
        kmt::test::showDisplayEntries(
            program, {"HOME", "RS_INOUT_WARD", "NK", "XK", "INVOICE", "RECEIPT_PAYMENT", "REPORT"});
        // A known device: the home page opens no device-name sheet over itself.
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName),
                                            QStringLiteral("Quầy thu ngân 1")));
        program.navigator.offAllNamed(kmt::route_names::pageBuilder);
        KMT_WAIT_FOR_ITEM(app.ui, "homePage");

        const QString document = kmt::rs_inoutward::RoutePageRsInOutWard::warehouseDetail;
        const QList<std::pair<QString, QVariantMap>> routes = {
            {kmt::route_names::warehouse, {}},
            {document, kmt::rs_inoutward::WarehouseDetailArgs{kSampleDocument}.toArgs()},
            {kmt::rs_inoutward::RoutePageRsInOutWard::selectProductImportWarehouse, {}},
            {kmt::route_names::voucherManagement, {}},
            {kmt::route_names::promotionCreate, {}},
            {kmt::route_names::invoices, {}},
            {kmt::route_names::receiptPayment, {}},
            {kmt::route_names::report, {}},
            {kmt::route_names::reportProfit, {}},
            {kmt::route_names::productManagement, {}},
            {kmt::route_names::prodDetail, {}},
            {kmt::route_names::customer, {}},
            {kmt::route_names::table, {}},
            {kmt::route_names::reservation, {}},
            {kmt::route_names::kitchenProcessing, {}},
            {kmt::route_names::processingAreaList, {}},
            {kmt::route_names::staff, {}},
            {kmt::route_names::tagSetting, {}},
            {kmt::route_names::listPrinter, {}},
            {kmt::route_names::configAccount, {}},
            {kmt::route_names::storeConfig, {}},
            {kmt::route_names::displayConfig, {}},
            {kmt::route_names::historyVersion, {}},
            {kmt::route_names::companyManage, {}},
        };
        QQuickItem* window = program.window()->contentItem();
        for (const auto& [route, args] : routes) {
            program.navigator.open(route, args);
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
            QQuickItem* page = program.navigator.currentPage();
            QVERIFY(page);
            QTRY_VERIFY_WITH_TIMEOUT(kmt::test::atRest(page), 10000);
            QQuickItem* arrow = kmt::test::WindowDriver::findIn(page, QStringLiteral("appBarBack"));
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

            KMT_CLICK(app.ui, arrow);
            // A page that asks before it is left (the store settings) is left through its question.
            const auto leftOrAsks = [&] {
                return program.navigator.currentRoute() == QLatin1String(kmt::route_names::pageBuilder) ||
                       app.ui.find(QStringLiteral("confirmDialog"));
            };
            QTRY_VERIFY2_WITH_TIMEOUT(leftOrAsks(), qPrintable(route + QStringLiteral(": the page stays")),
                                      10000);
            if (program.navigator.currentRoute() != QLatin1String(kmt::route_names::pageBuilder)) {
                QTest::qWait(300);
                KMT_CLICK(app.ui, "confirmButton");
            }
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::route_names::pageBuilder), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(kmt::test::atRest(app.ui.find(QStringLiteral("homePage"))), 10000);
        }
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2ePhoneBack)
#include "tst_e2e_phone_back.moc"
