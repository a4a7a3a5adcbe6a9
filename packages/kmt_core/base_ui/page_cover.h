#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// Whether a full page stands over the stacked page that holds `target` (a sheet declared in that
// page, or any item of it): a page pushed above it that does not itself carry a sheet
// (`carriesASheet`). A sheet is a popup over every page, so the sheet of a page whose action
// opened another page would lie over that page; the sheet steps aside while `covered`. Looked up
// while `active` (the sheet open) and again at every change of the stack's depth.
class PageCover : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)

public:
    explicit PageCover(QObject* parent = nullptr) : QObject(parent) {}

    QObject* target() const { return m_target; }
    void setTarget(QObject* target);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool covered() const { return m_covered; }

    // The stacked page holding `object` (its nearest item and that item's parents), or null.
    static QQuickItem* stackedPageOf(QObject* object);

    // Puts the open popup `popup` away, or back: its box and its dimming hidden and holding no
    // point, so that the overlay, which keeps presses inside a popup's box and its dimming for
    // the popup, lets them through to the page in front. Its modality stays as it is (changing
    // it while open makes the style build the dimming anew, which Qt 6.4 then fails to tear
    // down). A popup closed while away is given back its masks only: its next opening shows it.
    Q_INVOKABLE void putAway(QObject* popup, bool away, bool closed = false);

    // As a containment mask: no point is inside.
    Q_INVOKABLE bool contains(const QPointF&) const { return false; }

Q_SIGNALS:
    void targetChanged();
    void activeChanged();
    void coveredChanged();

private:
    Q_SLOT void update();

    QPointer<QObject> m_target;
    QPointer<QQuickItem> m_stack;
    QMetaObject::Connection m_depthWatch;
    bool m_active = false;
    bool m_covered = false;
};

} // namespace kmt
