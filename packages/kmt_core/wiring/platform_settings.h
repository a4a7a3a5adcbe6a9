#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>

namespace kmt {

class Feedback;
class Navigator;

// The system's answer for one run-time permission. Restricted and limited are the answers of
// systems that grant part of a permission (parental controls, some photos only).
enum class PermissionStatus { Granted, Denied, PermanentlyDenied, Restricted, Limited };

// The operating system's run-time permissions and the application's page in the system
// settings. Phones have both; callers are written once against this and get the desktop's
// answer where there is nothing to ask.
class PlatformSettings {
public:
    virtual ~PlatformSettings() = default;
    // Asks the system for the permissions named (e.g. "camera", "contacts") at once; the answer
    // for each. A permission missing from the answer was not granted.
    virtual QCoro::Task<QHash<QString, PermissionStatus>> requestPermissions(QStringList permissions) = 0;
    // Opens the system's settings page of the application; false when the platform has none.
    virtual bool openAppSetting() = 0;

    // One status for a set of permissions: asks for all of them, then goes through the answers in
    // the order of the list; the first permanently denied or denied answer decides. Granted when
    // none is (restricted and limited count as granted).
    QCoro::Task<PermissionStatus> checkPermission(QStringList permissions);
    static PermissionStatus combinedStatus(const QStringList& permissions,
                                           const QHash<QString, PermissionStatus>& answers);
};

// Desktops grant every run-time permission with the program and have no settings page of it.
class DesktopPlatformSettings final : public QObject, public PlatformSettings {
    Q_OBJECT
public:
    using QObject::QObject;
    QCoro::Task<QHash<QString, PermissionStatus>> requestPermissions(QStringList permissions) override {
        QHash<QString, PermissionStatus> answer;
        for (const QString& p : permissions)
            answer.insert(p, PermissionStatus::Granted);
        co_return answer;
    }
    bool openAppSetting() override { return false; }
};

// After a refused permission: the confirmation "label_permissionHelper" with "label_openSettings".
// Its confirm button closes the dialog, then the page that asked for the permission (one route
// back), then opens the system's settings page of the application. Cancel only closes the dialog.
void openAppSetting(Feedback* feedback, Navigator* navigator, PlatformSettings* settings);

} // namespace kmt
