/*
 * Runs the start-up as one chain of waits: the local store and the app box first, then the offline
 * boxes, then the printers, and last the choice between the login page and the silent re-login.
 * The order matters because the login choice reads the token from the app box. An exception in one
 * of the opening steps ends the chain and is kept as the reason the splash shows. After each wait
 * a guarded pointer tells whether the controller still exists.
 */
#include "tallyra_app/splash/splash_controller.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/qml_setup.h"
#include "kmt_core/wiring/startup_steps.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSplash, "tallyra.splash")

namespace tallyra {

SplashController::SplashController(Services services, QString storeFolder, QObject* parent)
    : QObject(parent), m_s(services), m_storeFolder(std::move(storeFolder)) {}

SplashController* SplashController::create(QQmlEngine* engine, QJSEngine*) {
    return kmt::qmlService<SplashController>(engine);
}

void SplashController::start() {
    // The flag is set before the signal goes out, so a handler that calls start() again returns
    // here. The guard is only in this method; run() called directly has none.
    if (m_started)
        return;
    m_started = true;
    Q_EMIT startedChanged();
    run();
}

QCoro::Task<> SplashController::run() {
    QPointer<SplashController> self(this);
    try {
        co_await initBoxStore();
    } catch (const std::exception& e) {
        if (self)
            fail(QString::fromStdString(e.what()));
        co_return;
    }
    if (!self)
        co_return;
    // The request service, the base controller and the date-filter presets belong to the
    // composition root and exist already. The monitor's first check is not waited for.
    m_s.connectivity->connectTallyra();
    try {
        // A step that no package registers is passed over and does not count as a failure. The
        // printers are prepared only after the offline boxes have finished.
        if (auto* offline = m_s.registry->find<kmt::OfflineBoxesInit>())
            co_await offline->initOfflineBoxes();
        if (!self)
            co_return;
        if (auto* print = m_s.registry->find<kmt::PrintInit>())
            co_await print->initPrint();
    } catch (const std::exception& e) {
        if (self)
            fail(QString::fromStdString(e.what()));
        co_return;
    }
    if (!self)
        co_return;
    decideLogin();
}

QCoro::Task<> SplashController::initBoxStore() {
    // Whoever opened the store before the start (a tool, a test) keeps it.
    if (!m_s.store->isOpen()) {
        m_s.store->init(m_storeFolder);
        kmt::registerAdapters(*m_s.store);
    }
    // Tested apart from the store, because a store opened beforehand does not mean that this box
    // is open too. The token is looked up in it later.
    if (!m_s.appBox->isOpen())
        co_await m_s.appBox->open(QString::fromLatin1(kmt::app_info::BOX_APP));
}

bool SplashController::checkSessionLogin() const {
    // True means that the user has to log in: no token is stored. Only the key's presence counts,
    // not whether the server still accepts the token.
    return !m_s.appBox->containsKey(QString::fromLatin1(kmt::app_info::keyToken));
}

void SplashController::decideLogin() {
    try {
        if (checkSessionLogin()) {
            m_s.navigator->offAllNamed(kmt::route_names::login);
            return;
        }
        kmt::SilentReLogin* reLogin = m_s.registry->find<kmt::SilentReLogin>();
        if (!reLogin)
            reLogin = m_s.fallbackReLogin;
        // Not waited for: the re-login navigates when its requests complete.
        reLogin->funcQuickLoginPos();
    } catch (const std::exception& e) {
        qCWarning(lcSplash) << "the login decision failed:" << e.what();
        m_s.navigator->offAllNamed(kmt::route_names::login);
    }
}

void SplashController::fail(const QString& reason) {
    qCWarning(lcSplash).noquote() << "start-up stopped:" << reason;
    // Stored before the signal, since both failed and failureReason are read from this one text
    // when the signal arrives.
    m_failureReason = reason;
    Q_EMIT failedChanged();
}

void SplashController::quit() {
    QCoreApplication::exit(1);
}

} // namespace tallyra

#include "moc_splash_controller.cpp"
