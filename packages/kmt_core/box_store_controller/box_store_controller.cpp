#include "kmt_core/box_store_controller/box_store_controller.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/token/repo/login_repository.h"
#include "kmt_core/token/repo/store_config_repository.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/startup_steps.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStandalone, "kmt.standalone")

namespace kmt {

namespace {

QString envText(const char* name) {
    return qEnvironmentVariable(name);
}

// The two refreshes of the company's settings after the login; each ignores its own failures (the
// record stays as it was). Plain tasks, so that both run at once; they touch only the run's
// services, and the action that starts them awaits both.
QCoro::Task<> refreshStoreConfig(BaseRequest* request, BaseController* owner, AppInfor* infor, qint64 id) {
    StoreConfigRepository repository(request, owner);
    try {
        auto config = co_await repository.getConfigStore(id);
        co_await infor->applyStoreConfig(std::move(config));
    } catch (const std::exception& e) {
        qCInfo(lcStandalone) << "store configuration not refreshed:" << e.what();
    }
}

QCoro::Task<> refreshOwnerInfo(BaseRequest* request, BaseController* owner, AppInfor* infor, qint64 id) {
    StoreConfigRepository repository(request, owner);
    try {
        auto ownerInfo = co_await repository.getOwnerInfo(id);
        co_await infor->applyOwnerInfo(std::move(ownerInfo));
    } catch (const std::exception& e) {
        qCInfo(lcStandalone) << "owner information not refreshed:" << e.what();
    }
}

} // namespace

BoxStoreController::BoxStoreController(Registry* registry, std::function<void()> onLoggedIn,
                                       std::optional<LoginModel> loginModel, QString storeFolder)
    : BaseController(registry ? registry->find<BaseRequest>() : nullptr), m_registry(registry),
      m_onLoggedIn(std::move(onLoggedIn)), m_loginModel(std::move(loginModel)),
      m_storeFolder(std::move(storeFolder)) {}

void BoxStoreController::onInit() {
    launch(start());
    BaseController::onInit();
}

Action<> BoxStoreController::start() {
    if (!m_loginModel) {
        qCWarning(lcStandalone) << "no development account: set TALLYRA_DEV_USER and TALLYRA_DEV_PASSWORD";
        setFailureText(kmt::tr(QStringLiteral("standalone_noAccount")));
        co_return;
    }
    try {
        co_await initBoxStore();
    } catch (const std::exception& e) {
        qCWarning(lcStandalone) << "the store did not open:" << e.what();
        setFailureText(QString::fromStdString(e.what()));
        co_return;
    }
    if (auto* connectivity = m_registry->find<ConfigTY>())
        co_await connectivity->connectTallyra();
    // The splash is on screen: the screen's ratios to the design size can be taken now.
    if (auto* design = m_registry->find<DesignScale>())
        design->initDesignApp();
    co_await getToken();
}

Action<> BoxStoreController::initBoxStore() {
    // Whoever opened the store before (a test) keeps it.
    auto* store = m_registry->find<BoxStore>();
    auto* appBox = m_registry->find<AppBox>();
    if (!store->isOpen()) {
        store->init(m_storeFolder);
        registerAdapters(*store);
    }
    if (!appBox->isOpen())
        co_await appBox->open(QString::fromLatin1(app_info::BOX_APP));
    // The package's pages need what the shell's start-up prepares too.
    if (auto* offline = m_registry->find<OfflineBoxesInit>())
        co_await offline->initOfflineBoxes();
    if (auto* print = m_registry->find<PrintInit>())
        co_await print->initPrint();
}

Action<> BoxStoreController::getToken() {
    LoginModel model = *m_loginModel;
    model.username = model.username.trimmed();
    model.password = model.password.trimmed();
    LoginRepository repository(baseRequest(), this);
    const BaseResponsePos<LoginResponse> answer = co_await repository.getAuthenticate(model, model.companyId);
    if (!answer.data) {
        if (feedback())
            feedback()->showErrorMessage(kmt::tr(QStringLiteral("standalone_wrongAccount")));
        co_return;
    }
    auto* secure = m_registry->find<SecureStorage>();
    co_await secure->saveData(QString::fromLatin1(SecureStorage::keyLoginUserName), model.username);
    co_await secure->saveData(QString::fromLatin1(SecureStorage::keyLoginPassword), model.password);
    try {
        answer.throwIfRefused();
    } catch (const ResponseRefused&) {
        // Accepted credentials refused only for want of a company: the account has several.
        if (feedback())
            feedback()->showErrorMessage(kmt::tr(QStringLiteral("standalone_needCompanyId")));
        co_return;
    }
    const LoginResponse reply = *answer.data;
    if (auto* session = m_registry->find<LoginSession>()) {
        co_await session->saveSession(reply, model.companyId);
        session->grantPermissions(reply.permissionList);
    } else {
        co_await m_registry->find<AppBox>()->put(QString::fromLatin1(app_info::keyToken), reply.idToken);
        if (auto* permission = m_registry->find<Permission>())
            permission->grantFromLogin(reply.permissionList);
    }
    auto* infor = m_registry->find<AppInfor>();
    infor->initData();
    co_await getDataSplash();
    infor->initData();
    co_await getAppInfoConfigs();
    setLoggedIn(true);
    qCInfo(lcStandalone).noquote() << "logged in as" << model.username << "for company"
                                   << infor->lastCompany.id.value_or(0);
    if (m_onLoggedIn)
        m_onLoggedIn();
}

Action<> BoxStoreController::getDataSplash() {
    // These two end the start-up when they fail: the package's pages need the invoice settings.
    auto* infor = m_registry->find<AppInfor>();
    const std::optional<qint64> id = infor->lastCompany.id;
    if (!id)
        co_return;
    StoreConfigRepository repository(baseRequest(), this);
    // A call without an answer ends the start-up; a refusal keeps the stored settings and goes on.
    auto config = co_await repository.getConfigStore(*id);
    try {
        co_await infor->applyStoreConfigShort(std::move(config));
    } catch (const ResponseRefused& refusal) {
        qCInfo(lcStandalone) << "store configuration refused:" << refusal.what();
    }
    auto owner = co_await repository.getOwnerInfo(*id);
    try {
        co_await infor->applyOwnerInfo(std::move(owner));
    } catch (const ResponseRefused& refusal) {
        qCInfo(lcStandalone) << "owner information refused:" << refusal.what();
    }
}

Action<> BoxStoreController::getAppInfoConfigs() {
    auto* infor = m_registry->find<AppInfor>();
    const std::optional<qint64> id = infor->lastCompany.id;
    if (!id)
        co_return;
    // Both at once; each saves the whole in-memory record after its own copy, and the application
    // box writes the saves in the order asked, so the record written last holds both.
    QCoro::Task<> config = refreshStoreConfig(baseRequest(), this, infor, *id);
    QCoro::Task<> owner = refreshOwnerInfo(baseRequest(), this, infor, *id);
    co_await config;
    co_await owner;
}

std::optional<LoginModel> standaloneLoginFromEnvironment() {
    LoginModel model;
    model.username = envText("TALLYRA_DEV_USER");
    model.password = envText("TALLYRA_DEV_PASSWORD");
    if (model.username.trimmed().isEmpty() || model.password.isEmpty())
        return std::nullopt;
    const QString company = envText("TALLYRA_DEV_COMPANY_ID").trimmed();
    if (!company.isEmpty()) {
        bool ok = false;
        const qint64 id = company.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        model.companyId = id;
    }
    return model;
}

Route standaloneRoute(const QString& firstPage) {
    return {route_names::standalone,
            QUrl(QStringLiteral("qrc:/Kmt/Core/splash/StandaloneSplashPage.qml")),
            {},
            [firstPage](Registry& registry, const QVariantMap&) -> BaseController* {
                Navigator* navigator = registry.find<Navigator>();
                return new BoxStoreController(
                    &registry,
                    [navigator, firstPage] {
                        if (navigator)
                            navigator->offAllNamed(firstPage);
                    },
                    standaloneLoginFromEnvironment(),
                    app_info::storeFolder(QString::fromLatin1(app_info::storePrefixStandalone)));
            }};
}

} // namespace kmt

#include "moc_box_store_controller.cpp"
