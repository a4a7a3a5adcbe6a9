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
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_page_core.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/platform_settings.h"
#include "kmt_core/wiring/screen_orientation.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/platform/camera/camera_scanner_setup.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "tallyra_app/service/broker_notifications.h"
#include "tallyra_app/service/notification.h"
#include "tallyra_app/splash/shell_re_login.h"
#include "tallyra_app/splash/splash_controller.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>
#include <optional>

namespace tallyra {

// What one run is started with; the defaults are the real program's.
struct RunOptions {
    // Replaces the production server's address for this run.
    std::optional<QString> server;
    // Names this run's items in the secure key store.
    QString keyStoreService;
    // Null: the system clock.
    const kmt::Clock* clock = nullptr;
    // Null: the device's network link. The caller keeps ownership.
    kmt::LinkState* linkState = nullptr;
    // The local store's folder; none: "KMT DEV Tallyra" in the user's application data folder.
    std::optional<QString> storeFolder;
    // Development builds: start this feature package on its own, through its route "/", in place
    // of the shell's splash and login.
    std::optional<QString> standalonePackage;
    // The notification broker; none: the deployment's (TALLYRA_BROKER_HOST). An empty host turns
    // the broker notifications off.
    std::optional<BrokerSettings> broker;
};

// The composition root: every process-wide service of a run, built in dependency order with its
// dependencies passed in, each put in the registry and readable from QML as a singleton of its
// package's module. Members are destroyed in reverse, so nothing outlives a service it uses: the
// feature packages' services go first, then the pages with their controllers (with the
// navigator), then the popups and the services they used.
//
// main() and the end-to-end tests build the program through it. Needs a QApplication and the QML
// plugins imported (the executable links tallyra_packages).
class AppComposition {
public:
    explicit AppComposition(const RunOptions& options = {});
    ~AppComposition();
    AppComposition(const AppComposition&) = delete;
    AppComposition& operator=(const AppComposition&) = delete;

    // Builds every route's page in each layout; the problems found.
    QStringList selfTest();
    // Sets up the notifier, loads the main window under the window rules, ties the layout to its
    // size, opens the splash and, once the splash is drawn, starts the start-up sequence (store,
    // connectivity monitor, offline and print boxes, login decision). False when the window
    // cannot be built.
    bool start();
    // The main window once started.
    QQuickWindow* window() const;

    kmt::Registry registry;
    kmt::ClockService clock;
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
    // Services that are no page's controller own their repositories through this one.
    kmt::BaseController appController;
    kmt::AppConfig appConfig;
    kmt::DateFilterManager dateFilterManager;
    kmt::Permission permission;
    kmt::TapGuard tapGuard;
    kmt::DesktopPlatformSettings platformSettings;
    kmt::DesktopScreenOrientation screenOrientation;
    DesktopNotifier notifier;
    // The broker subscription of the logged-in company (kmt::BrokerSubscription).
    BrokerNotifications broker;
    QQmlApplicationEngine engine;
    // What the user is told: snack bars and popups for every controller, the gate and the monitor.
    // Built before the navigator, so every page and its controller are gone before it.
    kmt::ShowPopup showPopup;
    kmt::Navigator navigator;
    // The camera barcode scanner off desktops with a camera (or with TALLYRA_CAMERA_FRAMES); its
    // view is a page, so it goes before the navigator.
    kmt::CameraScannerService cameraScanner;
    // The hidden HTTP log's opener and its floating button.
    kmt::HttpLog httpLog;
    std::unique_ptr<kmt::LinkState> ownLink;
    kmt::LinkState* link;
    kmt::ConfigTY connectivity;
    kmt::BasicFunction basicFunction;
    // The re-login the start-up falls back to while no package registers kmt::SilentReLogin.
    ShellReLogin shellReLogin;
    // The feature packages' services and routes.
    kmt::PackageContext packages;
    // The start-up sequence; destroyed first, so a step still running stops at its next resume.
    SplashController splash;

private:
    // Set when a package starts on its own (RunOptions::standalonePackage) and gives a "/".
    bool m_standalone = false;
};

// Calls every feature package's registration, in route-table order. Generated by the build from
// the packages it found (kmt_add_package_list in cmake/KmtPackage.cmake).
void registerPackages(kmt::PackageContext& context);

} // namespace tallyra
