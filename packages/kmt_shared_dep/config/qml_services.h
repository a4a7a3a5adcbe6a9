/*
 * Lets QML reach AppConfig and ShowPopup without any QML registration in those classes: each
 * struct names its class as a foreign type, and its create returns what qmlService gives for the
 * engine instead of building an object itself.
 */
#pragma once

// The shared package's process-wide services as QML singletons of Kmt.SharedDep; see
// kmt_core/wiring/qml_services.h.

#include "kmt_core/wiring/qml_setup.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::qml_services {

struct AppConfigService {
    Q_GADGET
    QML_FOREIGN(kmt::AppConfig)
    QML_NAMED_ELEMENT(AppConfig)
    QML_SINGLETON
public:
    static AppConfig* create(QQmlEngine* engine, QJSEngine*) { return qmlService<AppConfig>(engine); }
};

struct ShowPopupService {
    Q_GADGET
    QML_FOREIGN(kmt::ShowPopup)
    QML_NAMED_ELEMENT(ShowPopup)
    QML_SINGLETON
public:
    static ShowPopup* create(QQmlEngine* engine, QJSEngine*) { return qmlService<ShowPopup>(engine); }
};

} // namespace kmt::qml_services
