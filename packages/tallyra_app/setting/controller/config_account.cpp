/*
 * Logs the user out by removing what the login left on the device, and opens the store
 * configuration page. funcLogout asks first and then launches deleteDataAndGotoLogin on the asking
 * controller. That coroutine awaits its deletions one after the other, closes the broker
 * subscription and goes to the login page at the end.
 */
#include "tallyra_app/setting/controller/config_account.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/startup_steps.h"

#include <QPointer>

namespace tallyra {

// The list is built at the first call and lives until the program ends, so the logout can keep
// iterating over the reference across its waits.
const QStringList& ConfigAccount::logoutKeys() {
    static const QStringList keys = {QStringLiteral("key_login_firsttime_sesion"),
                                     QStringLiteral("key_token"), QStringLiteral("key_last_company"),
                                     QStringLiteral("key_last_user"), QStringLiteral("key_buyer_default_id")};
    return keys;
}

void ConfigAccount::funcLogout(kmt::BaseController* owner) {
    if (!owner || !owner->feedback())
        return;
    QPointer<kmt::BaseController> guarded(owner);
    // The answer may come after the page has closed, hence the guarded owner. `this` is captured
    // bare, so this object has to live as long as the owner does; as a member of the owning
    // controller it is covered by the same guard.
    owner->feedback()->showDialogConfirm(
        QStringLiteral("profile_logoutTitle"), QStringLiteral("profile_logout"), [this, guarded] {
            if (guarded)
                guarded->launchExclusive(QStringLiteral("logout"), deleteDataAndGotoLogin());
        });
}

kmt::Action<> ConfigAccount::deleteDataAndGotoLogin() {
    kmt::Registry* registry = m_registry;
    if (auto* box = registry->find<kmt::AppBox>())
        for (const QString& key : logoutKeys())
            co_await box->remove(key);
    co_await deleteDataBox();
    if (auto* secure = registry->find<kmt::SecureStorage>()) {
        co_await secure->deleteData(QString::fromLatin1(kmt::SecureStorage::keyLoginUserName));
        co_await secure->deleteData(QString::fromLatin1(kmt::SecureStorage::keyLoginPassword));
        co_await secure->deleteData(QString::fromLatin1(kmt::SecureStorage::keyInvoicePassword));
    }
    deletePermisstions();
    // The old company's notifications must not reach the next user of the device.
    if (auto* broker = registry->find<kmt::BrokerSubscription>())
        co_await broker->closeSocket();
    // Comes last, so the login page opens only after the steps above have finished.
    if (auto* navigator = registry->find<kmt::Navigator>())
        navigator->offAllNamed(QString(kmt::route_names::login));
}

void ConfigAccount::deletePermisstions() {
    if (auto* permission = m_registry->find<kmt::Permission>())
        permission->revokeAll();
}

kmt::Action<> ConfigAccount::deleteDataBox() {
    if (auto* cleanup = m_registry->find<kmt::OfflineDataCleanup>())
        co_await cleanup->deleteDataBox();
}

void ConfigAccount::gotoStoreConfig() {
    kmt::Registry* registry = m_registry;
    // Captures the registry and not `this`, and looks the navigator up only when it runs, so it
    // does not depend on this object if the gate calls it later.
    const auto open = [registry] {
        if (auto* navigator = registry->find<kmt::Navigator>())
            navigator->open(kmt::route_names::storeConfig, kmt::SettingPageArgs{}.toArgs());
    };
    if (auto* gate = registry->find<kmt::BasicFunction>())
        gate->basicComponentFunction(open);
    else
        open();
}

} // namespace tallyra
