#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace kmt {

// Names the system's zone in TZ once, at start, where TZ is unset. Without it the C library reads
// the zone file again on every local-time conversion, and every date read from the server is one:
// a floor of 300 tables spent most of its decoding there. A zone the user set is kept.
void pinLocalTimeZone();

// Where the system names its zone, and the TZ value pinLocalTimeZone() gives it.
QString systemZoneFile();
QByteArray pinnedZoneValue(const QString& zoneFile);

// With the zone pinned the C library never looks at the zone file again, so a zone changed while
// the program runs (a shop's machine set to its own zone after it started, a daylight-saving rule
// updated) would keep every local time in the old one. This watches the file and has the library
// read it once more, and only then, when it changes. It does nothing when TZ names a zone of the
// user's own (not the pinned file): that zone does not follow the file.
class LocalZoneFollower : public QObject {
    Q_OBJECT
public:
    explicit LocalZoneFollower(QString zoneFile = systemZoneFile(), QObject* parent = nullptr);

    // Reads the zone again when the file is not the one read last; true when it was read again.
    bool refresh();

Q_SIGNALS:
    void zoneChanged();

private:
    struct Identity {
        QString target;
        qint64 inode = -1;
        qint64 device = -1;
        qint64 size = -1;
        qint64 modifiedNs = -1;
        bool operator==(const Identity&) const = default;
    };
    Identity identityNow() const;
    void watch();

    QString m_zoneFile;
    Identity m_read;
    QFileSystemWatcher m_watcher;
};

} // namespace kmt
