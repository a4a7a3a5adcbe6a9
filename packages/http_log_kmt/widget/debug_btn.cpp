/*
 * Builds the floating button from a QML component and hangs it on the content item of the window
 * that holds the given place. A show request waits one turn of the event loop, then replaces the
 * button that is up; taps pass from the QML item's signal to this object's own. The pointer to the
 * button is guarded, so it reads as null once the item has been destroyed elsewhere.
 */
#include "http_log_kmt/widget/debug_btn.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

Q_LOGGING_CATEGORY(lcDebugBtn, "kmt.httplog.button")

namespace kmt::httplog {

namespace {

// Above the popups' overlay layer, so the button is reachable over any page or sheet.
constexpr qreal kTopmost = 2e6;

} // namespace

DebugButton::~DebugButton() {
    delete m_button.data();
}

void DebugButton::showDebugBtn(QQuickItem* place) {
    QPointer<QQuickItem> target(place);
    // The place may be destroyed before the timer fires; the guarded pointer then turns null and
    // no button is made.
    QTimer::singleShot(0, this, [this, target] {
        if (target)
            insert(target);
    });
}

void DebugButton::dismissDebugBtn() {
    if (!m_button)
        return;
    m_button->setVisible(false);
    m_button->setParentItem(nullptr);
    m_button->deleteLater();
    m_button.clear();
    Q_EMIT shownChanged();
}

void DebugButton::insert(QQuickItem* place) {
    QQmlEngine* engine = qmlEngine(place);
    QQuickWindow* window = place->window();
    if (!engine || !window) {
        qCDebug(lcDebugBtn) << "no window to show the log button in";
        return;
    }
    if (m_button) {
        m_button->setVisible(false);
        m_button->setParentItem(nullptr);
        m_button->deleteLater();
        m_button.clear();
    }
    QQmlComponent component(engine,
                            QUrl(QStringLiteral("qrc:/Kmt/HttpLog/widget/DraggableButtonWidget.qml")));
    QObject* object = component.createWithInitialProperties(
        {{QStringLiteral("offsetX"), kStartX}, {QStringLiteral("offsetY"), kStartY}});
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qCWarning(lcDebugBtn) << "the log button failed to build:" << component.errorString();
        delete object;
        return;
    }
    // Keeps the QML garbage collector from destroying the item, whose deletion is left to this
    // class.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(window->contentItem());
    item->setZ(kTopmost);
    // Connected by name, as tapped() is declared in QML.
    connect(item, SIGNAL(tapped()), this, SIGNAL(tapped()));
    m_button = item;
    Q_EMIT shownChanged();
}

} // namespace kmt::httplog

#include "moc_debug_btn.cpp"
