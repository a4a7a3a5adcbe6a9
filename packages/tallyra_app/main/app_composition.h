#pragma once

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/basic_function.h"
#include "kmt_core/utils/permission.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <optional>

namespace tallyra {

// What one run is started with.
struct RunOptions {
    // Replaces the production server's address for this run.
    std::optional<QString> server;
    // Names this run's items in the secure key store.
    QString keyStoreService;
};

// The program's process-wide services, built in dependency order with their dependencies passed
// in, put in the registry and published to QML. main() and the end-to-end tests build the
// program through it. Needs a QApplication and the QML plugins imported.
class AppComposition {
public:
    explicit AppComposition(const RunOptions& options);
    AppComposition(const AppComposition&) = delete;
    AppComposition& operator=(const AppComposition&) = delete;

    // Builds every route's page in each layout; the problems found.
    QStringList selfTest();
    // Loads the main window and opens the first page. False when the window cannot be built.
    bool start();
    // The main window once started.
    QQuickWindow* window() const;

    kmt::EnvSwitcher env;
    kmt::httplog::LogPoolManager logPool;
    // The login state, built before the request service that reads it so it outlives it. The
    // start-up opens the store (kmt::initBoxStore); from then on every request carries the token
    // the application box keeps in memory.
    kmt::BoxStore boxStore;
    kmt::SecureStorage secureStorage;
    kmt::AppBox appBox;
    kmt::AppInfor appInfor;
    kmt::BaseRequest baseRequest;
    kmt::BaseController appController;
    kmt::Registry registry;
    kmt::AppConfig appConfig;
    kmt::DateFilterManager dateFilterManager;
    QQmlApplicationEngine engine;
    kmt::Navigator navigator;
    // What the user is told: snack bars and popups for every controller, the gate and the monitor.
    kmt::TapGuard tapGuard;
    kmt::ShowPopup showPopup;
    kmt::Permission permission;
    kmt::NetworkLinkState link;
    kmt::ConfigTY connectivity;
    kmt::BasicFunction basicFunction;
};

} // namespace tallyra
