/*
 * Joins the store folder's path, ending for example in "KMT Tallyra", without creating the folder.
 */
#include "kmt_core/app_info/app_info.h"

#include <QDir>
#include <QStandardPaths>

namespace kmt::app_info {

QString storeFolder(const QString& prefix) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(base).filePath(prefix + QString::fromLatin1(appName));
}

} // namespace kmt::app_info
