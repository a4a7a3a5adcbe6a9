#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/token/models/login_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace kmt {

class Registry;

// The stand-alone start of a feature package (development builds): in place of the shell's
// splash and login, it opens the store, prepares the offline and print boxes, starts the
// connectivity monitor, logs in silently with the development account, loads the company's
// settings and then runs `onLoggedIn` (usually opening the package's first page).
//
// The account comes from the environment (standaloneLoginFromEnvironment), never from the
// source. Without one, or when a step cannot go on, the splash says why (`failureText`).
class BoxStoreController : public BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the stand-alone route")
    KMT_PROPERTY(QString, failureText, setFailureText)
    KMT_PROPERTY(bool, loggedIn, setLoggedIn)
public:
    BoxStoreController(Registry* registry, std::function<void()> onLoggedIn,
                       std::optional<LoginModel> loginModel, QString storeFolder);

    void onInit() override;

    // The whole sequence; onInit launches it.
    Action<> start();

private:
    Action<> initBoxStore();
    Action<> getToken();
    Action<> getDataSplash();
    Action<> getAppInfoConfigs();

    Registry* m_registry;
    std::function<void()> m_onLoggedIn;
    std::optional<LoginModel> m_loginModel;
    QString m_storeFolder;
};

// The development account of the stand-alone start: TALLYRA_DEV_USER and TALLYRA_DEV_PASSWORD
// (both needed) and, optionally, TALLYRA_DEV_COMPANY_ID. None when an account is missing or the
// company id is not a number.
std::optional<LoginModel> standaloneLoginFromEnvironment();

// A package's stand-alone start route "/": the splash of BoxStoreController, which opens
// `firstPage` (a route name) once logged in. A package adds it to its route list only in
// development builds:
//
//   #if KMT_DEV_ROUTES
//       routes.append(kmt::standaloneRoute(route_names::orderView));
//   #endif
Route standaloneRoute(const QString& firstPage);

} // namespace kmt
