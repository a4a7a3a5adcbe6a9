#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

namespace kmt {

// Swallows the right Shift key of desktop keyboards on a text field, and lets every other key
// through:
//   TextField { id: field; ShiftRightFixer { target: field } }
class ShiftRightFixer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
public:
    using QObject::QObject;

    QQuickItem* target() const { return m_target; }
    void setTarget(QQuickItem* target);

    // The key event comes from the right Shift key, told by its physical key.
    static bool isRightShift(const QKeyEvent& event);

Q_SIGNALS:
    void targetChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickItem> m_target;
};

} // namespace kmt
