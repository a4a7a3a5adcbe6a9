/*
 * Makes packaged QML modules and C++ service objects reachable from QML.
 */
#include "kmt_core/utils/qml_setup.h"

#include <QQmlEngine>

namespace kmt {

void setupQmlEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
}

void publishToQml(const char* name, QObject* service) {
    // Explicit, so the engine's garbage collector leaves it alone.
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    qmlRegisterSingletonInstance("Kmt.Services", 1, 0, name, service);
}

} // namespace kmt
