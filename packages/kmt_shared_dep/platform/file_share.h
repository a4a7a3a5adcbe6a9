#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kmt {

// What the system's share sheet answered.
struct ShareResult {
    enum class Status { Success, Dismissed, Unavailable };
    Status status = Status::Unavailable;
    // The target the system reports (an application's name or id), as it came.
    QString raw;
};

// The system's share sheet of phones: hands files to another application and tells where they
// went (the invoice viewer's PDF, a printed ticket's picture). The program's own service answers
// "unavailable" where the system has no share sheet (the desktops, which share a saved picture
// instead); a phone build registers the one of its system, and tests a scripted one.
class FileShare : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<ShareResult> shareFiles(QStringList paths);
};

// Opens an address with the system's default handler (a saved picture in the picture viewer).
// Tests record the calls instead.
class UrlLauncher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool canLaunch(const QUrl& url) const;
    virtual bool launch(const QUrl& url);
};

} // namespace kmt
