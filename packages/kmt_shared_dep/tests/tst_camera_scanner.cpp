// The camera barcode scanner: codes read from pictures drawn by zxing-cpp's writer, the view
// opened through its route with a scripted camera (a code, cancel, the back key, a failing camera,
// a refused permission), and which runs register it.

#include "kmt_shared_dep/platform/camera/barcode_frame_reader.h"
#include "kmt_shared_dep/platform/camera/camera_barcode_scanner.h"
#include "kmt_shared_dep/platform/camera/camera_frame_source.h"
#include "kmt_shared_dep/platform/camera/camera_scanner_setup.h"
#include "kmt_shared_dep/routes/camera_scanner_route.h"
#include "support/await.h"
#include "support/page_fixture.h"
#include "support/scripted_camera.h"
#include "support/test_env.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kmt;

namespace {

using test::cameraBlank;
using test::cameraEan13;
using test::cameraFrame;

// The scanner's answer, or none when it threw BarcodeScanError.
QCoro::Task<std::optional<QString>> cameraAnswer(BarcodeScanner* scanner) {
    try {
        co_return co_await scanner->scanBarcode(QStringLiteral("#ff6666"), QStringLiteral("Hủy"));
    } catch (const BarcodeScanError&) {
        co_return std::nullopt;
    }
}

} // namespace

class TestCameraScanner : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    std::unique_ptr<test::ScriptedCamera> camera;
    ScriptedCameraFrameSource* source = nullptr;
    test::ScriptedPlatformSettings* settings = nullptr;
    CameraBarcodeScanner* scanner = nullptr;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        page = std::make_unique<test::PageFixture>();
        camera = std::make_unique<test::ScriptedCamera>(&page->navigator, page->registry);
        source = &camera->source;
        settings = &camera->settings;
        scanner = &camera->scanner;
    }
    void cleanup() {
        page.reset();
        camera.reset();
    }

    // Each picture, made grey, gives its code, or nothing.
    void readsTheCode_data() {
        QTest::addColumn<QImage>("frame");
        QTest::addColumn<QString>("code");
        QTest::newRow("EAN-13") << cameraEan13("8934588012228") << "8934588012228";
        QTest::newRow("EAN-8") << cameraFrame(ZXing::BarcodeFormat::EAN8, "96385074") << "96385074";
        QTest::newRow("Code 128") << cameraFrame(ZXing::BarcodeFormat::Code128, "SP-00042") << "SP-00042";
        QTest::newRow("QR") << cameraFrame(ZXing::BarcodeFormat::QRCode, "Bánh mì 42") << "Bánh mì 42";
        QTest::newRow("blank") << cameraBlank() << "";
        QTest::newRow("no picture") << QImage() << "";
    }
    void readsTheCode() {
        QFETCH(QImage, frame);
        QFETCH(QString, code);
        QCOMPARE(BarcodeFrameReader::readCode(frame), code);
    }

    // One picture at a time: those offered during a read are dropped; the read's code comes back
    // on the reader's thread.
    void readerDropsFramesWhileBusy() {
        BarcodeFrameReader reader;
        QSignalSpy read(&reader, &BarcodeFrameReader::codeRead);
        QVERIFY(reader.offer(cameraEan13("8934588012228")));
        QVERIFY(reader.isBusy());
        QVERIFY(!reader.offer(cameraFrame(ZXing::BarcodeFormat::Code128, "SP-00042")));
        QTRY_COMPARE(read.size(), 1);
        QCOMPARE(read.first().first().toString(), QStringLiteral("8934588012228"));
        QVERIFY(!reader.isBusy());
        QVERIFY(reader.offer(cameraBlank()));
        QTRY_VERIFY(!reader.isBusy());
        QCOMPARE(read.size(), 1);
    }

    // The view shows the camera full screen with the scan line and the cancel text given; the
    // first code read closes it and is the answer; cancel and the back key answer "-1". The camera
    // runs only while the view shows.
    void scanThroughTheView_data() {
        test::layoutColumns();
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "code read") << "read"
                                                 << "8934588012228";
            test::layoutRow(tablet, "cancel") << "cancel"
                                              << "-1";
            test::layoutRow(tablet, "back key") << "back"
                                                << "-1";
        }
    }
    void scanThroughTheView() {
        QFETCH(bool, tablet);
        QFETCH(QString, how);
        QFETCH(QString, answer);
        const bool reads = how == QLatin1String("read");
        // A few blank pictures first, as a camera gives before the code is in front of it.
        source->setFrames(
            {cameraBlank(), cameraBlank(), reads ? cameraEan13("8934588012228") : cameraBlank()});
        // The scanner opens over the page that asked for a code, as in the program: a lone page
        // never leaves by the back key.
        const Route asking(QStringLiteral("/asking"),
                           QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")));
        QVERIFY(page->showNavigator(tablet, {asking, cameraScannerRoute()}));
        page->navigator.offAllNamed(asking.name);
        QTRY_COMPARE(page->navigator.depth(), 1);
        auto scan = cameraAnswer(scanner);
        KMT_WAIT_FOR_ITEM(*page, "cameraScannerPage");
        QCOMPARE(settings->asked, QList<QStringList>{{QStringLiteral("camera")}});
        QCOMPARE(source->startCount(), 1);
        QTRY_VERIFY(page->find("cameraScannerPicture")->property("controller").value<QObject*>());
        auto* line = page->find("cameraScannerLine");
        QCOMPARE(line->property("color").value<QColor>(), QColor(QStringLiteral("#ff6666")));
        auto* cancel = page->find("cameraScannerCancel");
        QCOMPARE(cancel->property("title").toString(), QStringLiteral("Hủy"));
        QVERIFY(cancel->isVisible());
        if (!reads) {
            auto* ctrl = page->registry.find<CameraScannerCtrl>();
            QVERIFY(ctrl);
            QTRY_VERIFY(ctrl->hasFrame());
            // The push transition is over.
            QTRY_COMPARE(page->find("cameraScannerPage")->x(), 0.0);
            KMT_SCREENSHOT(*page, QStringLiteral("camera_scanner_%1").arg(QTest::currentDataTag()));
            if (how == QLatin1String("cancel"))
                KMT_CLICK(*page, "cameraScannerCancel");
            else {
                page->find("cameraScannerPage")->forceActiveFocus();
                QTest::keyClick(&page->window(), Qt::Key_Back);
            }
        }
        const std::optional<QString> result = test::await(std::move(scan));
        QCOMPARE(result, std::optional<QString>(answer));
        QTRY_COMPARE(page->navigator.depth(), 1);
        QCOMPARE(page->navigator.currentRoute(), asking.name);
        QVERIFY(!source->isRunning());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A refused permission, a failing camera and a scanner without a view throw; a refused
    // permission opens nothing.
    void scanFails_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("starts");
        QTest::newRow("permission denied") << "denied" << 0;
        QTest::newRow("permission denied for good") << "forGood" << 0;
        QTest::newRow("failing camera") << "failing" << 1;
        QTest::newRow("no navigator") << "noNavigator" << 0;
    }
    void scanFails() {
        QFETCH(QString, how);
        QFETCH(int, starts);
        if (how == QLatin1String("denied"))
            settings->fallback = PermissionStatus::Denied;
        if (how == QLatin1String("forGood"))
            settings->fallback = PermissionStatus::PermanentlyDenied;
        source->setFailing(how == QLatin1String("failing"));
        QVERIFY(page->showNavigator(false, {cameraScannerRoute()}));
        CameraBarcodeScanner noView(nullptr, settings, source);
        CameraBarcodeScanner* used = how == QLatin1String("noNavigator") ? &noView : scanner;
        const std::optional<QString> result = test::await(cameraAnswer(used));
        QCOMPARE(result, std::nullopt);
        QCOMPARE(source->startCount(), starts);
        QTRY_COMPARE(page->navigator.depth(), 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Scripted pictures win; otherwise a camera off desktops. Nothing is registered elsewhere,
    // and the pages keep their code fields.
    void registration_data() {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<bool>("scripted");
        QTest::addColumn<int>("kind");
        const auto none = int(CameraScannerKind::None);
        const auto camera = int(CameraScannerKind::Camera);
        const auto scripted = int(CameraScannerKind::Scripted);
        QTest::newRow("desktop") << true << false << false << none;
        QTest::newRow("desktop with a camera") << true << true << false << none;
        QTest::newRow("desktop, scripted") << true << false << true << scripted;
        QTest::newRow("desktop with a camera, scripted") << true << true << true << scripted;
        QTest::newRow("phone without a camera") << false << false << false << none;
        QTest::newRow("phone with a camera") << false << true << false << camera;
        QTest::newRow("phone without a camera, scripted") << false << false << true << scripted;
        QTest::newRow("phone with a camera, scripted") << false << true << true << scripted;
    }
    void registration() {
        QFETCH(bool, desktop);
        QFETCH(bool, camera);
        QFETCH(bool, scripted);
        QFETCH(int, kind);
        CameraSystem system;
        system.desktop = desktop;
        system.hasCamera = camera;
        if (scripted)
            system.scriptedFrames = QList<QImage>{cameraBlank()};
        Registry registry;
        CameraScannerService service;
        service.install(registry, &page->navigator, settings, system);
        QCOMPARE(int(service.kind()), kind);
        auto* registered = registry.find<BarcodeScanner>();
        QCOMPARE(registered != nullptr, kind != int(CameraScannerKind::None));
        if (!registered)
            return;
        QCOMPARE(registry.find<CameraBarcodeScanner>(), registered);
        CameraFrameSource* shown = registry.find<CameraBarcodeScanner>()->source();
        QCOMPARE(qobject_cast<ScriptedCameraFrameSource*>(shown) != nullptr, scripted);
        QCOMPARE(qobject_cast<QtCameraFrameSource*>(shown) != nullptr, !scripted);
    }

    // The system's camera through the camera module, loaded on this first question: a machine
    // without a camera says so, and a start fails with "no camera" and hands no picture.
    void systemCameraWithoutOne() {
        QtCameraFrameSource source;
        if (source.available())
            QSKIP("this machine has a camera");
        QCOMPARE(QtCameraFrameSource::systemHasCamera(), false);
        QSignalSpy failed(&source, &CameraFrameSource::failed);
        QSignalSpy frames(&source, &CameraFrameSource::frameArrived);
        source.start();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("no camera"));
        source.stop();
        QTest::qWait(50);
        QCOMPARE(frames.size(), 0);
    }

    // TALLYRA_CAMERA_FRAMES: the named pictures in order, unreadable ones left out; nothing named,
    // no scripted camera.
    void framesFromText() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString a = dir.filePath(QStringLiteral("a.png"));
        const QString b = dir.filePath(QStringLiteral("b.png"));
        QVERIFY(cameraEan13("8934588012228").save(a));
        QVERIFY(cameraBlank().save(b));
        const auto frames = ScriptedCameraFrameSource::framesFromText(
            QStringLiteral("%1; %2;%3").arg(a, dir.filePath(QStringLiteral("missing.png")), b));
        QVERIFY(frames);
        QCOMPARE(frames->size(), 2);
        QCOMPARE(BarcodeFrameReader::readCode(frames->at(0)), QStringLiteral("8934588012228"));
        QCOMPARE(BarcodeFrameReader::readCode(frames->at(1)), QString());
        QCOMPARE(ScriptedCameraFrameSource::framesFromText(QString()), std::nullopt);
        QCOMPARE(ScriptedCameraFrameSource::framesFromText(QStringLiteral(";")), std::nullopt);
    }
};

QTEST_MAIN(TestCameraScanner)
#include "tst_camera_scanner.moc"
