#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kmt::print {

class PreviewCtrl;

// The preview's ticket on screen: the controller's layout painted by the same renderer the print
// captures, 375 logical pixels wide and as tall as the ticket.
class TicketView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        kmt::print::PreviewCtrl* controller READ controller WRITE setController NOTIFY controllerChanged)
public:
    explicit TicketView(QQuickItem* parent = nullptr);

    PreviewCtrl* controller() const { return m_controller; }
    void setController(PreviewCtrl* controller);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void controllerChanged();

private:
    void relayout();

    QPointer<PreviewCtrl> m_controller;
    QMetaObject::Connection m_connection;
};

} // namespace kmt::print
