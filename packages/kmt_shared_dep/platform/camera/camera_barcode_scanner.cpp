/*
 * Scans a barcode by opening a camera view as a page and waiting for its result. scanBarcode()
 * checks the camera and the permission, then opens the route; the route's CameraScannerCtrl starts
 * the frame source, shows each frame and offers it to the reader. The first code, cancel or
 * failure goes through finish(), which stops the camera and closes the view with that result. Back
 * in scanBarcode() the result becomes a code, cancelledCode or a BarcodeScanError.
 */
#include "kmt_shared_dep/platform/camera/camera_barcode_scanner.h"

#include "kmt_core/wiring/platform_settings.h"
#include "kmt_shared_dep/platform/camera/barcode_frame_reader.h"
#include "kmt_shared_dep/platform/camera/camera_frame_source.h"
#include "kmt_shared_dep/routes/camera_scanner_route.h"

#include <QCoroTimer>

namespace kmt {

namespace {

// Both scanBarcode() and the route's factory use these keys; if they differed, the view would get
// empty texts.
const QString lineColorKey = QStringLiteral("lineColor");
const QString cancelTextKey = QStringLiteral("cancelText");

const QString noCamera = QStringLiteral("no camera");
const QString permissionRefused = QStringLiteral("camera permission refused");

[[noreturn]] void scanFailed(const QString& reason) {
    throw BarcodeScanError(reason.toStdString());
}

} // namespace

// ---- CameraBarcodeScanner -----------------------------------------------------------------------

CameraBarcodeScanner::CameraBarcodeScanner(Navigator* navigator, PlatformSettings* settings,
                                           CameraFrameSource* source, QObject* parent)
    : BarcodeScanner(parent), m_navigator(navigator), m_settings(settings), m_source(source) {}

// The texts are taken by value because the coroutine still needs them after it has been suspended.
QCoro::Task<QString> CameraBarcodeScanner::scanBarcode(QString lineColor, QString cancelText) {
    // Tested before the permission, so a device without a camera is never asked for one.
    if (!m_navigator || !m_source || !m_source->available())
        scanFailed(noCamera);
    if (m_settings) {
        QStringList permissions;
        permissions.append(cameraPermission);
        const PermissionStatus status = co_await m_settings->checkPermission(std::move(permissions));
        // Only these two answers end the scan; with any other status the view is opened.
        if (status == PermissionStatus::Denied || status == PermissionStatus::PermanentlyDenied)
            scanFailed(permissionRefused);
    }
    // The view opens from the event loop: a page that scans as it starts (the barcode sheet) is
    // still being put on the stack now, and the view must go above it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // Checked again because the navigator may have gone away during the waits above.
    if (!m_navigator)
        scanFailed(noCamera);
    // Filled apart from the await: GCC 12 cannot keep an initializer list across one.
    QVariantMap args;
    args.insert(lineColorKey, lineColor);
    args.insert(cancelTextKey, cancelText);
    const QVariant result = co_await m_navigator->toNamed(cameraScannerRouteName, std::move(args));
    // The type is tested before the text is taken, or a failure could pass for a cancel.
    if (result.metaType() == QMetaType::fromType<CameraScanFailure>())
        scanFailed(result.value<CameraScanFailure>().reason);
    const QString code = result.toString();
    // The back key closes the view without a result: a cancel too.
    co_return code.isEmpty() ? cancelledCode : code;
}

// ---- CameraScannerCtrl --------------------------------------------------------------------------

CameraScannerCtrl::CameraScannerCtrl(CameraFrameSource* source, Navigator* navigator,
                                     const QString& lineColor, QString cancelText, QObject* parent)
    : BaseController(nullptr, parent), m_source(source), m_navigator(navigator),
      m_reader(new BarcodeFrameReader(this)), m_lineColor(lineColor), m_cancelText(std::move(cancelText)) {
    // An empty or unreadable colour text gives an invalid QColor, which is replaced by the
    // default.
    if (!m_lineColor.isValid())
        m_lineColor = QColor(defaultLineColor);
}

// Covers a controller destroyed without finish() or onClose(); after either of them m_finished is
// set and the source is not stopped twice.
CameraScannerCtrl::~CameraScannerCtrl() {
    if (m_source && !m_finished)
        m_source->stop();
}

void CameraScannerCtrl::onInit() {
    if (!m_source) {
        finish(QVariant::fromValue(CameraScanFailure{QStringLiteral("no camera")}));
    } else {
        // Connected before start(), so a failure reported during the start is not missed.
        connect(m_source, &CameraFrameSource::frameArrived, this, &CameraScannerCtrl::onFrame);
        connect(m_source, &CameraFrameSource::failed, this,
                [this](const QString& reason) { finish(QVariant::fromValue(CameraScanFailure{reason})); });
        connect(m_reader, &BarcodeFrameReader::codeRead, this, [this](const QString& code) { finish(code); });
        m_source->start();
    }
    BaseController::onInit();
}

void CameraScannerCtrl::onClose() {
    // The back key closes the view without finish(): the camera stops here.
    if (m_source) {
        // Disconnected first, so nothing the source emits while stopping comes back to this
        // controller.
        m_source->disconnect(this);
        if (!m_finished)
            m_source->stop();
    }
    // A picture may still be decoding on the worker; with this set, finish() ignores its late
    // code.
    m_finished = true;
    BaseController::onClose();
}

void CameraScannerCtrl::cancel() {
    finish(BarcodeScanner::cancelledCode);
}

void CameraScannerCtrl::onFrame(const QImage& frame) {
    if (m_finished)
        return;
    // Stored before the signal, so whoever handles it sees the new picture. The view gets each
    // frame, even those the busy reader drops.
    m_frame = frame;
    Q_EMIT frameChanged();
    m_reader->offer(frame);
}

void CameraScannerCtrl::finish(const QVariant& result) {
    // The first result wins. A code arriving just after a cancel would otherwise call back() a
    // second time and could close the page below.
    if (m_finished)
        return;
    m_finished = true;
    if (m_source) {
        m_source->disconnect(this);
        m_source->stop();
    }
    // After the current event: the view closes from its own button and from the source's signals.
    QMetaObject::invokeMethod(
        this,
        [navigator = m_navigator, result] {
            // The call is queued on this controller, so it is dropped if the controller is
            // destroyed first.
            if (navigator)
                navigator->back(result);
        },
        Qt::QueuedConnection);
}

Route cameraScannerRoute() {
    return Route(cameraScannerRouteName,
                 QUrl(QStringLiteral("qrc:/Kmt/SharedDep/platform/camera/CameraScannerPage.qml")), {},
                 [](Registry& registry, const QVariantMap& args) -> BaseController* {
                     // The view shares the registered scanner's frame source. Without a scanner
                     // the source is null, and onInit() ends the view with a "no camera" failure.
                     auto* scanner = registry.find<CameraBarcodeScanner>();
                     return new CameraScannerCtrl(
                         scanner ? scanner->source() : nullptr, registry.find<Navigator>(),
                         args.value(lineColorKey).toString(), args.value(cancelTextKey).toString());
                 });
}

} // namespace kmt

#include "moc_camera_barcode_scanner.cpp"
