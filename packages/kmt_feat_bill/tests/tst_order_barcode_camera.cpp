// Selling by barcode with the camera scanner, through the barcode sheet's route and the camera
// view's route with a scripted camera: the camera opens as soon as the sheet opens, each code read
// adds one piece, the scan button opens it again; cancel, a failing camera and a refused
// permission add nothing.

#include "kmt_feat_bill/order/create_order/controller/order_picker_sheets.h"
#include "kmt_feat_bill/order/create_order/pickers/create_order_with_barcode_ctrl.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"
#include "kmt_feat_bill/routes/route_page_order_pickers.h"
#include "kmt_shared_dep/routes/camera_scanner_route.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/scripted_camera.h"
#include "support/test_env.h"

#include <QQuickItem>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

// The last digit is a valid EAN-13 check digit: the first twelve give 27 + 3 × 25 = 102, and 8
// brings that to 110. A replacement code needs its own correct check digit.
const QString cameraCode = QStringLiteral("8934588012228");

} // namespace

// Each data row gets a fresh page and camera, since Qt Test runs init and cleanup around every
// row, so start counts and recorded requests begin anew.
class TestOrderBarcodeCamera : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    std::unique_ptr<test::ScriptedCamera> camera;
    // Borrowed pointers into camera, set in init; they dangle once cleanup resets it.
    ScriptedCameraFrameSource* source = nullptr;
    test::ScriptedPlatformSettings* settings = nullptr;

    // Both routes go to one navigator, so the camera view can open over the sheet.
    bool openSheetHost(bool tablet) {
        QList<Route> routes = RoutePageOrderPickers::route(nullptr);
        routes.append(cameraScannerRoute());
        return page->showNavigator(tablet, routes) != nullptr;
    }

    // The camera's view is in front, its push transition over.
    bool cameraShows() {
        // A view still sliding in has a non-zero x, and a click aimed then could miss its button.
        QQuickItem* view = page->find("cameraScannerPage");
        return view && view->isVisible() && view->x() == 0;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        page = std::make_unique<test::PageFixture>();
        // Built after the page, because it takes the page's navigator and registry.
        camera = std::make_unique<test::ScriptedCamera>(&page->navigator, page->registry);
        source = &camera->source;
        settings = &camera->settings;
        page->server.on("GET", OrderApiUrl::findByBarcode + "/" + cameraCode,
                        FakeReply::json(200, test::accepted(QJsonObject{{"productProductUnitId", 7},
                                                                        {"productName", "Bánh"},
                                                                        {"salePrice", 15000}})));
    }
    void cleanup() {
        // The page goes first, so the scripted source still exists while the page is torn down.
        page.reset();
        camera.reset();
    }

    // The camera opens with the sheet; the code read adds one piece of its product; the scan
    // button opens the camera again and the same code makes it two.
    void codesAddPieces_data() { test::layouts(); }
    void codesAddPieces() {
        QFETCH(bool, tablet);
        // The blank frame holds no code, so scanning has to carry on to the second frame.
        source->setFrames({test::cameraBlank(), test::cameraEan13(cameraCode)});
        QVERIFY(openSheetHost(tablet));
        NavigatorOrderPickerSheets pickers(&page->navigator);
        // The result stays pending while the sheet is open; it is awaited only after the continue
        // button is clicked.
        auto lines = pickers.openBarcode({});
        KMT_WAIT_FOR_ITEM(*page, "cameraScannerPage");
        // Nothing has been clicked yet, so this one start comes from opening the sheet.
        QCOMPARE(source->startCount(), 1);
        KMT_WAIT_FOR_ITEM(*page, "barcodeLine0");
        KMT_WAIT_FOR_ITEM_GONE(*page, "cameraScannerPage");
        QTRY_COMPARE(page->find("barcodeBadge")->property("text").toString(), QStringLiteral("1"));
        auto* sheet = page->registry.find<CreateOrderWithBarcodeController>();
        QVERIFY(sheet);
        QCOMPARE(sheet->listScanBarcodeProduct().size(), 1);
        QCOMPARE(sheet->listScanBarcodeProduct().first().quantity, 1.0);

        KMT_CLICK(*page, "barcodeScan");
        // The count is cumulative: 1 from opening the sheet, 2 after the button.
        QTRY_COMPARE(source->startCount(), 2);
        // value(0) gives a default item if the list is empty, so polling can't trip over a missing
        // first element.
        QTRY_COMPARE(sheet->listScanBarcodeProduct().value(0).quantity, 2.0);
        KMT_WAIT_FOR_ITEM_GONE(*page, "cameraScannerPage");
        // The repeated code raises the existing line from 1 to 2 instead of adding a second line.
        QCOMPARE(sheet->listScanBarcodeProduct().size(), 1);
        // Each read asks the server again, even for a product already listed.
        QCOMPARE(page->server.requestsTo("GET", OrderApiUrl::findByBarcode + "/" + cameraCode).size(), 2);
        QVERIFY(!source->isRunning());
        KMT_SCREENSHOT(*page, QStringLiteral("barcode_camera_%1").arg(QTest::currentDataTag()));

        KMT_CLICK(*page, "barcodeContinue");
        const auto result = test::await(std::move(lines));
        QVERIFY(result);
        QCOMPARE(result->size(), 1);
        QCOMPARE(result->first().productProductUnitId, qint64(7));
        QCOMPARE(result->first().quantity, 2.0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Cancel, a camera that fails and a refused permission leave the sheet as it was and ask the
    // server nothing.
    void noCodeAddsNothing_data() {
        test::layoutColumns();
        QTest::addColumn<QString>("how");
        // Two layouts times three ways to end without a code make six rows.
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "cancel") << "cancel";
            test::layoutRow(tablet, "failing camera") << "failing";
            test::layoutRow(tablet, "permission refused") << "refused";
        }
    }
    void noCodeAddsNothing() {
        QFETCH(bool, tablet);
        QFETCH(QString, how);
        source->setFrames({test::cameraBlank()});
        source->setFailing(how == QLatin1String("failing"));
        if (how == QLatin1String("refused"))
            settings->fallback = PermissionStatus::Denied;
        QVERIFY(openSheetHost(tablet));
        NavigatorOrderPickerSheets pickers(&page->navigator);
        auto lines = pickers.openBarcode({});
        KMT_WAIT_FOR_ITEM(*page, "barcodeEmpty");
        // Permission is asked once in every row, before the outcomes part.
        QCOMPARE(settings->asked.size(), 1);
        if (how == QLatin1String("cancel")) {
            KMT_WAIT_FOR_ITEM(*page, "cameraScannerCancel");
            QTRY_VERIFY(cameraShows());
            KMT_CLICK(*page, "cameraScannerCancel");
        }
        // A refused permission never starts the camera, while a failing one still counts as one
        // start.
        QTRY_COMPARE(source->startCount(), how == QLatin1String("refused") ? 0 : 1);
        KMT_WAIT_FOR_ITEM_GONE(*page, "cameraScannerPage");
        QTRY_VERIFY(!source->isRunning());
        QVERIFY(page->find("barcodeEmpty")->isVisible());
        // With no lines there is nothing to continue with, but scanning again stays possible.
        QVERIFY(!page->find("barcodeContinue")->isVisible());
        QVERIFY(page->find("barcodeScan")->isVisible());
        // Checked apart from the total below, so that a lookup of -1 as a code shows up by itself.
        QVERIFY(page->server.requestsTo("GET", OrderApiUrl::findByBarcode + "/-1").isEmpty());
        QVERIFY(page->server.requests().isEmpty());
        QVERIFY(page->feedback.callsOf(QStringLiteral("snackBar")).isEmpty());
        // The continue button is hidden, so going back closes the sheet; no result and an empty
        // list both count as nothing added.
        page->navigator.back();
        const auto result = test::await(std::move(lines));
        QVERIFY(!result || result->isEmpty());
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// The moc include has to follow because the Q_OBJECT class is defined in this source file, not in
// a header.
QTEST_MAIN(TestOrderBarcodeCamera)
#include "tst_order_barcode_camera.moc"
