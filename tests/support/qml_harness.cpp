/*
 * Builds one QML engine and one window for each harness, and turns QML given by address or as text
 * into live objects in that window. Both ways of loading meet in `create`, which notes failures,
 * keeps the new object for later deletion and puts an Item on the window's content. Creation
 * errors gather in `m_errors` and are reported together with the messages the trap caught.
 */
#include "support/qml_harness.h"

#include "kmt_core/theme/app_theme.h"
#include "kmt_core/wiring/qml_setup.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQuickStyle>

#include <utility>

namespace kmt::test {

QmlHarness::QmlHarness() : QmlHarness(nullptr) {}

QmlHarness::QmlHarness(kmt::Registry* services) {
    if (services)
        m_services = services;
    // The style can be chosen only before the first Controls import of the process.
    static const bool styled = [] {
        // Runs once per process, however many harnesses are made.
        kmt::AppTheme::install();
        QQuickStyle::setStyle(QStringLiteral("Material"));
        return true;
    }();
    Q_UNUSED(styled);
    m_engine = std::make_unique<QQmlEngine>();
    kmt::setupQmlEngine(*m_engine, m_services);
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(1280, 800);
    setDriven(m_window.get());
}

// Objects go before the window that shows them and the engine their bindings run in.
QmlHarness::~QmlHarness() {
    unloadAll();
    m_window.reset();
    m_engine.reset();
}

QObject* QmlHarness::create(QQmlComponent& component, const QVariantMap& initialProperties) {
    if (component.isError()) {
        for (const QQmlError& e : component.errors())
            m_errors.append(e.toString());
        return nullptr;
    }
    QObject* object = component.createWithInitialProperties(initialProperties);
    if (!object) {
        for (const QQmlError& e : component.errors())
            m_errors.append(e.toString());
        return nullptr;
    }
    // Keeps the QML garbage collector from deleting an object that `unloadAll` will delete.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    m_objects.append(object);
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        item->setParentItem(m_window->contentItem());
        // One missing dimension replaces both: an item 300 wide and 0 high becomes 1280 x 800.
        if (item->width() <= 0 || item->height() <= 0)
            item->setSize(m_window->size());
    }
    QCoreApplication::processEvents();
    return object;
}

QObject* QmlHarness::load(const QUrl& url, const QVariantMap& initialProperties) {
    QQmlComponent component(m_engine.get(), url, QQmlComponent::PreferSynchronous);
    return create(component, initialProperties);
}

QObject* QmlHarness::loadText(const QByteArray& qml, const QVariantMap& initialProperties) {
    QQmlComponent component(m_engine.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/fixture/Fixture.qml")));
    return create(component, initialProperties);
}

void QmlHarness::unloadAll() {
    // The list is emptied before the deletions, so a second call finds nothing to delete twice.
    const QList<QObject*> objects = std::exchange(m_objects, {});
    for (QObject* o : objects)
        delete o;
}

QStringList QmlHarness::problems() const {
    return m_errors + m_trap.messages();
}

} // namespace kmt::test
