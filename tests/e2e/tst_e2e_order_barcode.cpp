// The barcode sheet of the order page against the sample server, in both layouts: opened from the
// page's barcode button over an order of two lines, it is the shared sheet titled "order_sell".
// On it the first cart line is raised by one and a code typed into its field (a hand-held
// reader's Enter) adds a product of its own. The continue bar, the back key, Esc, the sheet's
// close button and a tap beside it bring both into the order; dragging the sheet away leaves the
// order's cart as it was.

#include "e2e_back_steps.h"
#include "e2e_route_walk.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/pickers/create_order_with_barcode_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_pickers.h"
#include "sample_server/handlers/catalog_rows.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>

using kmt::bill::CreateOrderCtrlImp;
using kmt::bill::CreateOrderWithBarcodeController;
using kmt::bill::RoutePageOrderPickers;

namespace {

// A product of the shop's order grid with a barcode, no toppings and no line in the cart.
QJsonObject productToScan(sample::SampleServer& server, const CreateOrderCtrlImp& order) {
    for (const QJsonValue& v : sample::catalog::orderRows(server, 2001, false)) {
        const QJsonObject row = v.toObject();
        const qint64 unit = row.value(u"productProductUnitId").toInteger();
        const bool inCart = std::any_of(
            order.calc.listProductOrder.cbegin(), order.calc.listProductOrder.cend(),
            [unit](const kmt::OrderProductMB& line) { return line.productProductUnitId == unit; });
        if (!row.value(u"barcode").toString().isEmpty() && !row.value(u"haveTopping").toBool() && !inCart &&
            !row.value(u"inventoryTracking").toBool())
            return row;
    }
    return {};
}

// A finger's drag of the sheet's title bar 400 pixels down, in small steps.
void dragTitleBarDown(QQuickWindow* window, QQuickItem* bar) {
    const QPoint start = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, start + QPoint(0, 40 * step), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, 400), 16);
}

// The cart as unit -> quantity.
QMap<qint64, double> cartQuantities(const CreateOrderCtrlImp& order) {
    QMap<qint64, double> out;
    for (const kmt::OrderProductMB& line : order.calc.listProductOrder)
        out.insert(line.productProductUnitId, line.quantity);
    return out;
}

} // namespace

class TestE2eOrderBarcode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void waysOutOfTheSheet_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("bringsTheLines");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            for (const char* way : {"continue bar", "close button", "outside", "back key", "Esc"})
                QTest::addRow("%s, %s", layout, way) << tablet << QString::fromLatin1(way) << true;
            QTest::addRow("%s, drag away", layout) << tablet << QStringLiteral("drag away") << false;
        }
    }

    void waysOutOfTheSheet() {
        QFETCH(bool, tablet);
        QFETCH(QString, way);
        QFETCH(bool, bringsTheLines);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::openMainPage(
            app, tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone, {"HOME", "BILL"}));
        CreateOrderCtrlImp* order = kmt::test::openOrderWithTwoLines(app);
        QVERIFY(order);
        const QMap<qint64, double> before = cartQuantities(*order);
        const QJsonObject product = productToScan(app.server, *order);
        QVERIFY(!product.isEmpty());
        const qint64 scannedUnit = product.value(u"productProductUnitId").toInteger();

        const QString button = QString::fromLatin1(tablet ? "orderBarcodeW" : "orderBarcode");
        KMT_WAIT_FOR_ITEM(app.ui, button);
        KMT_TRY_AT_REST(app.ui.find(button));
        KMT_CLICK(app.ui, button);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(RoutePageOrderPickers::createOrderWithBarcode), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "barcodeSheetBox");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("barcodeSheetBox")));
        QQuickItem* box = app.ui.find(QStringLiteral("barcodeSheetBox"));
        QQuickItem* title = kmt::test::WindowDriver::findIn(box->parentItem(), QStringLiteral("sheetTitle"));
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), qtTrId("order_sell"));
        auto* sheet = program.registry.find<CreateOrderWithBarcodeController>();
        QVERIFY(sheet);

        // The first cart line one more, and the scanned product once.
        KMT_WAIT_FOR_ITEM(app.ui, "barcodeLine1");
        const qint64 firstUnit = sheet->scannedLines.first().productProductUnitId;
        QVERIFY(before.contains(firstUnit));
        KMT_CLICK(app.ui, "barcodeQuantity0Plus");
        QTRY_COMPARE(sheet->scannedLines.first().quantity, before.value(firstUnit) + 1);
        KMT_TYPE_TEXT(app.ui, "barcodeField", product.value(u"barcode").toString());
        QTest::keyClick(program.window(), Qt::Key_Return);
        KMT_WAIT_FOR_ITEM(app.ui, "barcodeLine2");
        QTRY_COMPARE(sheet->scannedCount(), 3);
        QCOMPARE(order->calc.listProductOrder.size(), 2);
        KMT_SCREENSHOT(app.ui, QStringLiteral("barcode_sheet_%1").arg(tablet ? "tablet" : "phone"));

        if (way == QLatin1String("continue bar")) {
            KMT_CLICK(app.ui, "barcodeContinue");
        } else if (way == QLatin1String("close button")) {
            QVERIFY(app.ui.click(
                kmt::test::WindowDriver::findIn(box->parentItem(), QStringLiteral("sheetCloseButton"))));
        } else if (way == QLatin1String("outside")) {
            // The window's corner lies beside the sheet in both layouts.
            QTest::mouseClick(program.window(), Qt::LeftButton, {}, QPoint(10, 10));
        } else if (way == QLatin1String("drag away")) {
            QQuickItem* bar =
                kmt::test::WindowDriver::findIn(box->parentItem(), QStringLiteral("sheetTitleBar"));
            QVERIFY(bar);
            dragTitleBarDown(program.window(), bar);
        } else {
            QTest::keyClick(program.window(), way == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_Back);
        }
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "barcodeSheetBox");
        QTRY_COMPARE(order->runningActions(), 0);
        QTest::qWait(300);
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QCOMPARE(program.registry.find<kmt::bill::CreateOrderCtrl>(),
                 static_cast<kmt::bill::CreateOrderCtrl*>(order));
        QVERIFY(kmt::test::walk::openPopups(program.window()).isEmpty());

        QMap<qint64, double> expected = before;
        if (bringsTheLines) {
            expected.insert(firstUnit, before.value(firstUnit) + 1);
            expected.insert(scannedUnit, 1);
        }
        QCOMPARE(cartQuantities(*order), expected);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eOrderBarcode)
#include "tst_e2e_order_barcode.moc"
