#pragma once

#include "kmt_core/route/registry.h"

#include <QObject>

class QJSEngine;
class QQmlEngine;

namespace kmt {

// Makes the static QML modules of all packages importable (they live under qrc:/) and hands the
// engine the registry its service singletons come from.
void setupQmlEngine(QQmlEngine& engine, Registry* registry = nullptr);

// The registry set up for `engine`, or null.
Registry* registryOf(const QQmlEngine* engine);

// The process-wide service T of the engine's registry, for the static create() of a service that
// is a QML singleton:
//
//   class ConfigTY : public QObject {
//       Q_OBJECT
//       QML_ELEMENT
//       QML_SINGLETON
//   public:
//       static ConfigTY* create(QQmlEngine* engine, QJSEngine*) { return qmlService<ConfigTY>(engine); }
//
// QML never deletes it. Null (and a warning naming the service) when the registry lacks it.
QObject* qmlServiceObject(QQmlEngine* engine, QObject* found, const char* className);

template <typename T>
T* qmlService(QQmlEngine* engine) {
    const Registry* registry = registryOf(engine);
    QObject* found = registry ? registry->find<T>() : nullptr;
    return static_cast<T*>(qmlServiceObject(engine, found, T::staticMetaObject.className()));
}

} // namespace kmt
