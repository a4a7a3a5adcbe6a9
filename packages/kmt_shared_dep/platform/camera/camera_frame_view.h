#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kmt {

class CameraScannerCtrl;

// The camera's latest picture, filling the item (cut at the sides that overflow, never
// stretched), on black until the first picture comes.
class CameraFrameView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        kmt::CameraScannerCtrl* controller READ controller WRITE setController NOTIFY controllerChanged)
public:
    explicit CameraFrameView(QQuickItem* parent = nullptr);

    CameraScannerCtrl* controller() const { return m_controller; }
    void setController(CameraScannerCtrl* controller);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void controllerChanged();

private:
    QPointer<CameraScannerCtrl> m_controller;
    QMetaObject::Connection m_connection;
};

} // namespace kmt
