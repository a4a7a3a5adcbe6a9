#include "kmt_core/utils/local_time_zone.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <ctime>
#include <sys/stat.h>

namespace kmt {

QString systemZoneFile() {
    return QDir::root().filePath(QStringLiteral("etc/localtime"));
}

QByteArray pinnedZoneValue(const QString& zoneFile) {
    return QByteArray(":") + QFile::encodeName(zoneFile);
}

void pinLocalTimeZone() {
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // The same file the library reads when TZ is unset, so the zone is the one the system names;
    // only the check for a changed file on each call goes. Qt reads this value as "the system's
    // zone" too. Without the file the library falls back to UTC either way.
    const QString systemZone = systemZoneFile();
    if (!QFileInfo::exists(systemZone))
        return;
    qputenv("TZ", pinnedZoneValue(systemZone));
    tzset();
}

LocalZoneFollower::LocalZoneFollower(QString zoneFile, QObject* parent)
    : QObject(parent), m_zoneFile(std::move(zoneFile)), m_read(identityNow()) {
    // The system replaces the link (or the file) rather than writing into it, which a watch on the
    // file alone does not see: the folder's watch does.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &LocalZoneFollower::refresh);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &LocalZoneFollower::refresh);
    watch();
}

void LocalZoneFollower::watch() {
    const QString folder = QFileInfo(m_zoneFile).absolutePath();
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    if (QFileInfo::exists(m_zoneFile) && !m_watcher.files().contains(m_zoneFile))
        m_watcher.addPath(m_zoneFile);
}

LocalZoneFollower::Identity LocalZoneFollower::identityNow() const {
    Identity out;
    out.target = QFileInfo(m_zoneFile).symLinkTarget();
    struct stat st {};
    if (::stat(QFile::encodeName(m_zoneFile).constData(), &st) == 0) {
        out.inode = qint64(st.st_ino);
        out.device = qint64(st.st_dev);
        out.size = qint64(st.st_size);
        out.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    }
    return out;
}

bool LocalZoneFollower::refresh() {
    watch(); // a file replaced drops out of the watch
    const Identity now = identityNow();
    if (now == m_read)
        return false;
    m_read = now;
    const QByteArray pinned = pinnedZoneValue(m_zoneFile);
    if (qgetenv("TZ") != pinned)
        return false;
    // The library reads a zone again only when TZ's text changes. Unset, it reads the system's
    // file; set back to the same text it keeps the rules it has just read. Meanwhile another
    // thread converting a time sees the system's file, which is the new zone.
    qunsetenv("TZ");
    tzset();
    qputenv("TZ", pinned);
    tzset();
    Q_EMIT zoneChanged();
    return true;
}

} // namespace kmt

#include "moc_local_time_zone.cpp"
