#pragma once

#include <QObject>

class QQmlEngine;

namespace kmt {

// Makes the static QML modules of all packages importable (they live under qrc:/).
void setupQmlEngine(QQmlEngine& engine);

// Publishes a process-wide service to QML as the singleton `name` of "Kmt.Services". The caller
// keeps ownership; QML never deletes it.
void publishToQml(const char* name, QObject* service);

} // namespace kmt
