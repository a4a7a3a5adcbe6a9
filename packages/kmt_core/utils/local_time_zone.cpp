#include "kmt_core/utils/local_time_zone.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

namespace kmt {

void pinLocalTimeZone() {
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // The same file the library reads when TZ is unset, so the zone is the one the system names;
    // only the check for a changed file on each call goes. Qt reads this value as "the system's
    // zone" too. Without the file the library falls back to UTC either way.
    const QString systemZone = QDir::root().filePath(QStringLiteral("etc/localtime"));
    if (!QFileInfo::exists(systemZone))
        return;
    qputenv("TZ", QByteArray(":") + QFile::encodeName(systemZone));
    tzset();
}

} // namespace kmt
