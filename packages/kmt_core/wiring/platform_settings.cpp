/*
 * Turns the system's permission answers into one status and offers the way to the settings page
 * after a refusal. checkPermission awaits the answers, then hands them to combinedStatus, which is
 * static and works on its arguments alone. The free openAppSetting does its work in the dialog's
 * confirm callback.
 */
#include "kmt_core/wiring/platform_settings.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPlatform, "kmt.platform")

namespace kmt {

QCoro::Task<PermissionStatus> PlatformSettings::checkPermission(QStringList permissions) {
    const QHash<QString, PermissionStatus> answers = co_await requestPermissions(permissions);
    co_return combinedStatus(permissions, answers);
}

PermissionStatus PlatformSettings::combinedStatus(const QStringList& permissions,
                                                  const QHash<QString, PermissionStatus>& answers) {
    // With camera Restricted and contacts Denied the result is Denied; an empty list skips the
    // loop and gives Granted.
    for (const QString& permission : permissions) {
        // No answer is no permission.
        const PermissionStatus answer = answers.value(permission, PermissionStatus::Denied);
        if (answer == PermissionStatus::PermanentlyDenied || answer == PermissionStatus::Denied)
            return answer;
    }
    return PermissionStatus::Granted;
}

void openAppSetting(Feedback* feedback, Navigator* navigator, PlatformSettings* settings) {
    if (!feedback)
        return;
    // The navigator may be destroyed while the dialog is open, and the QPointer then reads null.
    // The settings object is held by plain pointer, so it must outlive the dialog.
    QPointer<Navigator> nav(navigator);
    feedback->showDialogConfirm(
        QStringLiteral("label_permissionHelper"), QStringLiteral("label_openSettings"), [nav, settings] {
            // The dialog has closed; the page that needed the permission cannot go on without it.
            if (nav)
                nav->back();
            if (!settings || !settings->openAppSetting())
                qCInfo(lcPlatform) << "this system has no settings page of the application";
        });
}

} // namespace kmt

#include "moc_platform_settings.cpp"
