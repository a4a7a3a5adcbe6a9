#pragma once

#include "kmt_core/route/registry.h"
#include "kmt_core/wiring/qml_message_trap.h"
#include "support/window_driver.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace kmt::test {

// Loads QML pages and parts the way the program does (static modules, Material style) into an
// offscreen window, and catches every QML warning or error meanwhile. A test that loads QML ends
// with KMT_VERIFY_QML_CLEAN(harness). Its items are found and worked through WindowDriver:
// KMT_CLICK(harness, "saveButton"), KMT_TYPE_TEXT(harness, "nameField", "Cà phê"),
// KMT_WAIT_FOR_ITEM(harness, "confirmDialog"); show the window first for clicks and keys.
class QmlHarness : public WindowDriver {
public:
    QmlHarness();
    // QML's singletons come from `services`, which outlives the harness (one registry for the
    // controllers and the pages, as in the program).
    explicit QmlHarness(kmt::Registry* services);
    ~QmlHarness();

    QQmlEngine& engine() { return *m_engine; }
    // Where the QML singletons of the services come from; put them in before loading QML.
    kmt::Registry& registry() { return *m_services; }
    QQuickWindow& window() { return *m_window; }

    // Creates the component at `url` with its required properties, shown in the window when it is
    // an Item. The harness owns the object. Null (and a problem noted) when it fails.
    QObject* load(const QUrl& url, const QVariantMap& initialProperties = {});
    // Creates a component from inline QML text (a small fixture around a part).
    QObject* loadText(const QByteArray& qml, const QVariantMap& initialProperties = {});

    QStringList problems() const;
    // Deletes every object loaded so far (before the controllers they are bound to go).
    void unloadAll();

    // The descendant item whose objectName is `name`, or null.
    static QQuickItem* findItem(QQuickItem* root, const QString& name) { return findIn(root, name); }

private:
    QObject* create(class QQmlComponent& component, const QVariantMap& initialProperties);

    kmt::QmlMessageTrap m_trap;
    kmt::Registry m_registry;
    kmt::Registry* m_services = &m_registry;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QList<QObject*> m_objects;
    QStringList m_errors;
};

} // namespace kmt::test

#define KMT_VERIFY_QML_CLEAN(harness)                                                                        \
    QVERIFY2((harness).problems().isEmpty(), qPrintable((harness).problems().join(QLatin1Char('\n'))))
