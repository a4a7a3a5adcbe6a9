/*
 * Makes eight core classes QML singletons through small structs, so that the classes' own headers
 * need no QML registration. When QML first uses one of the names, the engine calls that struct's
 * create(), which looks the object up through qmlService. The registry therefore has to be
 * attached to the engine, and hold the service, before QML touches the name.
 */
#pragma once

// The core's process-wide services as QML singletons of Kmt.Core. Each create() returns the
// instance the composition root put in the engine's registry (kmt::setupQmlEngine), so QML, C++
// and the registry share one object; qmllint and qmlcachegen know every member.

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/qml_setup.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::qml_services {

// The second parameter is unused but belongs to the signature QML expects of a singleton's
// factory.
#define KMT_CORE_SERVICE_FOREIGN(Type)                                                                       \
    static Type* create(QQmlEngine* engine, QJSEngine*) {                                                    \
        return qmlService<Type>(engine);                                                                     \
    }

struct NavigatorService {
    Q_GADGET
    QML_FOREIGN(kmt::Navigator)
    QML_NAMED_ELEMENT(Navigator)
    QML_SINGLETON
public:
    // Q_GADGET leaves the access private even in a struct, so without the "public:" above QML
    // could not reach create().
    KMT_CORE_SERVICE_FOREIGN(Navigator)
};

struct EnvSwitcherService {
    Q_GADGET
    QML_FOREIGN(kmt::EnvSwitcher)
    QML_NAMED_ELEMENT(EnvSwitcher)
    QML_SINGLETON
public:
    KMT_CORE_SERVICE_FOREIGN(EnvSwitcher)
};

struct AppInforService {
    Q_GADGET
    QML_FOREIGN(kmt::AppInfor)
    QML_NAMED_ELEMENT(AppInfor)
    QML_SINGLETON
public:
    KMT_CORE_SERVICE_FOREIGN(AppInfor)
};

struct TapGuardService {
    Q_GADGET
    QML_FOREIGN(kmt::TapGuard)
    QML_NAMED_ELEMENT(TapGuard)
    QML_SINGLETON
public:
    KMT_CORE_SERVICE_FOREIGN(TapGuard)
};

struct PermissionService {
    Q_GADGET
    QML_FOREIGN(kmt::Permission)
    QML_NAMED_ELEMENT(Permission)
    QML_SINGLETON
public:
    KMT_CORE_SERVICE_FOREIGN(Permission)
};

struct ConfigTYService {
    Q_GADGET
    QML_FOREIGN(kmt::ConfigTY)
    QML_NAMED_ELEMENT(ConfigTY)
    QML_SINGLETON
public:
    // A missing service is reported by its C++ name, here kmt::ConfigTY, because qmlService takes
    // the name from the meta-object and not from QML_NAMED_ELEMENT.
    KMT_CORE_SERVICE_FOREIGN(ConfigTY)
};

struct BasicFunctionService {
    Q_GADGET
    QML_FOREIGN(kmt::BasicFunction)
    QML_NAMED_ELEMENT(BasicFunction)
    QML_SINGLETON
public:
    KMT_CORE_SERVICE_FOREIGN(BasicFunction)
};

struct DateFilterManagerService {
    Q_GADGET
    QML_FOREIGN(kmt::DateFilterManager)
    QML_NAMED_ELEMENT(DateFilterManager)
    QML_SINGLETON
public:
    KMT_CORE_SERVICE_FOREIGN(DateFilterManager)
};

#undef KMT_CORE_SERVICE_FOREIGN

} // namespace kmt::qml_services
