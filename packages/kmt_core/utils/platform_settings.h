#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>

namespace kmt {

enum class PermissionStatus { Granted, Denied, PermanentlyDenied };

// The operating system's run-time permissions and the application's page in the system
// settings. Phones have both; callers are written once against this and get the desktop's
// answer where there is nothing to ask.
class PlatformSettings {
public:
    virtual ~PlatformSettings() = default;
    // Asks for the permissions named (e.g. "camera", "contacts"); the answer for each.
    virtual QCoro::Task<QHash<QString, PermissionStatus>> checkPermission(QStringList permissions) = 0;
    // Opens the system's settings page of the application; false when the platform has none.
    virtual bool openAppSetting() = 0;
};

// Desktops grant every run-time permission with the program and have no settings page of it.
class DesktopPlatformSettings final : public QObject, public PlatformSettings {
    Q_OBJECT
public:
    using QObject::QObject;
    QCoro::Task<QHash<QString, PermissionStatus>> checkPermission(QStringList permissions) override {
        QHash<QString, PermissionStatus> answer;
        for (const QString& p : permissions)
            answer.insert(p, PermissionStatus::Granted);
        co_return answer;
    }
    bool openAppSetting() override { return false; }
};

} // namespace kmt
