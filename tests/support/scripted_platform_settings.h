#pragma once

#include "kmt_core/wiring/platform_settings.h"

#include <QHash>
#include <QObject>
#include <QStringList>

namespace kmt::test {

// The system's permissions as a test sets them: every permission answers `fallback` (denied
// unless told otherwise) except those given in `answers`; records what was asked and how often
// the settings page was opened.
class ScriptedPlatformSettings : public QObject, public kmt::PlatformSettings {
public:
    QHash<QString, kmt::PermissionStatus> answers;
    kmt::PermissionStatus fallback = kmt::PermissionStatus::Denied;
    QList<QStringList> asked;
    int settingsOpened = 0;

    QCoro::Task<QHash<QString, kmt::PermissionStatus>> requestPermissions(QStringList permissions) override {
        asked.append(permissions);
        QHash<QString, kmt::PermissionStatus> answer;
        for (const QString& p : permissions)
            answer.insert(p, answers.value(p, fallback));
        co_return answer;
    }
    bool openAppSetting() override {
        ++settingsOpened;
        return true;
    }
};

} // namespace kmt::test
