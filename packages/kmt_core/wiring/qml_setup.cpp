#include "kmt_core/wiring/qml_setup.h"

#include <QQmlEngine>

namespace kmt {

namespace {

constexpr auto registryProperty = "_kmt_registry";

} // namespace

void setupQmlEngine(QQmlEngine& engine, Registry* registry) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setProperty(registryProperty, QVariant::fromValue(static_cast<void*>(registry)));
}

Registry* registryOf(const QQmlEngine* engine) {
    return engine ? static_cast<Registry*>(engine->property(registryProperty).value<void*>()) : nullptr;
}

QObject* qmlServiceObject(QQmlEngine* engine, QObject* found, const char* className) {
    if (!found) {
        // In the default category, so the page tests and the self-test catch it.
        qWarning("The QML singleton %s has no service in the registry of this engine", className);
        return nullptr;
    }
    // The composition root owns the service; the engine must neither delete it nor outlive it.
    QQmlEngine::setObjectOwnership(found, QQmlEngine::CppOwnership);
    Q_UNUSED(engine);
    return found;
}

} // namespace kmt
