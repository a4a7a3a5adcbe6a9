/*
 * Paints the scanner controller's current picture, scheduling a repaint at each frameChanged and
 * reading the picture only when the paint comes.
 */
#include "kmt_shared_dep/platform/camera/camera_frame_view.h"

#include "kmt_shared_dep/platform/camera/camera_barcode_scanner.h"

#include <QPainter>

namespace kmt {

CameraFrameView::CameraFrameView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setFillColor(Qt::black);
}

void CameraFrameView::setController(CameraScannerCtrl* controller) {
    if (m_controller == controller)
        return;
    // Without this a replaced controller would go on repainting the item.
    disconnect(m_connection);
    m_controller = controller;
    if (controller)
        m_connection = connect(controller, &CameraScannerCtrl::frameChanged, this, [this] { update(); });
    update();
    Q_EMIT controllerChanged();
}

void CameraFrameView::paint(QPainter* painter) {
    if (!m_controller || !m_controller->hasFrame())
        return;
    const QImage frame = m_controller->frame();
    const QSizeF area = size();
    if (frame.isNull() || area.isEmpty())
        return;
    // Expanding takes the larger of the two scale factors: a 600 x 400 picture in a 300 x 800 item
    // doubles to 1200 x 800, and the target starts at x = -450, which centres it.
    const QSizeF shown = QSizeF(frame.size()).scaled(area, Qt::KeepAspectRatioByExpanding);
    const QRectF target((area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2,
                        shown.width(), shown.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, frame);
}

} // namespace kmt

#include "moc_camera_frame_view.cpp"
