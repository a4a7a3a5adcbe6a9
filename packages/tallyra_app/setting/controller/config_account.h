#pragma once

#include "kmt_core/base_controller/action.h"

#include <QStringList>

namespace kmt {
class BaseController;
class Registry;
} // namespace kmt

namespace tallyra {

// The logout and the way to the store configuration, shared by the settings and home page
// controllers. Every service is looked up in the registry when it is needed; a missing one is
// skipped (the broker, the offline store), so the logout still ends on the login page.
class ConfigAccount {
public:
    explicit ConfigAccount(kmt::Registry* registry) : m_registry(registry) {}

    // The application-box keys the logout deletes; the company id and the device name stay.
    static const QStringList& logoutKeys();

    // Asks, then logs out through `owner`.
    void funcLogout(kmt::BaseController* owner);
    // The logout itself, without asking.
    kmt::Action<> deleteDataAndGotoLogin();
    void deletePermisstions();
    kmt::Action<> deleteDataBox();
    // Through the gate without a code (offline: the no-connection dialog), then "/storeConfig".
    void gotoStoreConfig();

private:
    kmt::Registry* m_registry;
};

} // namespace tallyra
