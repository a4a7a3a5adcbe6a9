/*
 * Loads shared libraries by name on first request and keeps the table each one returns. api()
 * looks in a process-wide cache; on a miss, load() tries the candidate paths in order, and the
 * first library that loads and has the `<name>_api` function wins. One mutex guards the cache and
 * stays held during loading, so two threads cannot load the same module twice.
 */
#include "kmt_core/wiring/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QLoggingCategory>
#include <QMutex>

namespace kmt {

namespace {

Q_LOGGING_CATEGORY(lcModule, "kmt.module")

struct LoadedModule {
    const void* api = nullptr;
    QString path;
};

QMutex& moduleMutex() {
    static QMutex mutex;
    return mutex;
}

QHash<QString, LoadedModule>& modules() {
    static QHash<QString, LoadedModule> loaded;
    return loaded;
}

QStringList candidates(const QString& name) {
    // For example, "kmt_camera_module" gives "libkmt_camera_module.so".
    const QString file = QStringLiteral("lib%1.so").arg(name);
    QStringList paths;
    if (QCoreApplication::instance())
        paths.append(QDir(QCoreApplication::applicationDirPath()).filePath(file));
#ifdef KMT_MODULE_DIR
    paths.append(QDir(QStringLiteral(KMT_MODULE_DIR)).filePath(file));
#endif
    return paths;
}

LoadedModule load(const QString& name) {
    QStringList errors;
    for (const QString& path : candidates(name)) {
        // A missing file adds no error text, so if none exists the warning shows just the paths
        // that were tried.
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        if (!library.load()) {
            errors.append(library.errorString());
            continue;
        }
        // The library stays loaded for the rest of the run (QLibrary never unloads by itself).
        const QString symbol = name + QStringLiteral("_api");
        using ApiFunction = const void* (*)();
        auto function = reinterpret_cast<ApiFunction>(library.resolve(symbol.toLatin1().constData()));
        if (!function) {
            errors.append(library.errorString());
            continue;
        }
        // The module's function runs while api() holds the mutex, so it must not call ModuleLoader
        // itself: QMutex is not recursive and the thread would block forever.
        return {function(), path};
    }
    qCWarning(lcModule).noquote() << "cannot load" << name << "from"
                                  << candidates(name).join(QStringLiteral(", "))
                                  << errors.join(QStringLiteral("; "));
    return {};
}

} // namespace

const void* ModuleLoader::api(const char* name) {
    const QMutexLocker lock(&moduleMutex());
    const QString key = QString::fromLatin1(name);
    auto it = modules().find(key);
    // A failed load is stored too, with a null table, so later calls return nullptr without a new
    // attempt or a second warning.
    if (it == modules().end())
        it = modules().insert(key, load(key));
    return it->api;
}

QString ModuleLoader::loadedPath(const char* name) {
    const QMutexLocker lock(&moduleMutex());
    // value() inserts nothing, so asking for the path neither loads the module nor marks it as
    // failed.
    return modules().value(QString::fromLatin1(name)).path;
}

} // namespace kmt
