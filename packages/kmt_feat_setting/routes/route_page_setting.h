#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"

namespace kmt::setting {

// The detail of one display-configuration entry (phones): the entry's code, looked up in the list
// page's copy.
struct DisplayConfigDetailArgs {
    static constexpr QLatin1String codeKey{"code"};

    QString code;

    QVariantMap toArgs() const { return {{codeKey, code}}; }
    static DisplayConfigDetailArgs fromArgs(const QVariantMap& args) {
        return {.code = args.value(codeKey).toString()};
    }
};

// The settings package's routes. The names the shell opens are in kmt::route_names
// (configAccount, changePassword, storeConfig, deviceName, displayConfig, historyVersion); the
// settings pages take kmt::SettingPageArgs, the password change also kmt::ChangePasswordArgs.
struct RoutePageSetting {
    static constexpr QLatin1String displayConfigDetail{"/displayConfigDetail"};

    static QList<kmt::Route> route();
};

} // namespace kmt::setting
