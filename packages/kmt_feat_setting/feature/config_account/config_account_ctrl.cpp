/*
 * Links the current company to its e-invoice account: the form is filled from the stored company
 * record, checked locally, then sent to the server for a login. Only an accepted login is written
 * back to the record, after which the page closes unless it is embedded in the settings panel. The
 * service address can also be opened in the browser, and leaving without a login asks for
 * confirmation first.
 */
#include "kmt_feat_setting/feature/config_account/config_account_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/keyboard.h"

#include <QDesktopServices>

namespace kmt::setting {

namespace {
constexpr auto kLoginBilvanto = "/api/client/common/config/login/bil-vanto";
}

// The body is taken by value, so the coroutine holds its own copy while the request is in flight.
QCoro::Task<BaseResponsePos<QJsonValue>> ConnectBilvantoRepository::loginUser(LoginBV body) {
    SendArgs args;
    RequestMap map;
    map.insert(QStringLiteral("username"), body.username);
    map.insert(QStringLiteral("password"), body.password);
    map.insert(QStringLiteral("url"), body.url);
    args.jsonMap = std::move(map);
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(kLoginBilvanto), RequestMethod::POST,
                                           std::move(args));
}

QString ConfigAccountCtl::accountRule(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("configAccount_errorUserName") : QString();
}

// Lengths 6 to 50 pass, both ends included; 5 and 51 fail. Blanks count here, as the text is
// measured untrimmed.
QString ConfigAccountCtl::passwordRule(const QString& text) {
    const qsizetype n = text.size();
    return n < 6 || n > 50 ? QStringLiteral("configAccount_errorPassword") : QString();
}

// Stores the rule's message before answering, so the field shows or clears its error on each call.
bool ConfigAccountCtl::validateAccount() {
    setAccountError(accountRule(accountController()));
    return accountError().isEmpty();
}

bool ConfigAccountCtl::validatePassword() {
    setPasswordError(passwordRule(passwordController()));
    return passwordError().isEmpty();
}

// Addresses go to the desktop's own handler until setUrlLauncher puts another function in its
// place.
ConfigAccountCtrlImp::ConfigAccountCtrlImp(BaseRequest* request, AppInfor* appInfor, Navigator* navigator,
                                           QObject* parent)
    : ConfigAccountCtl(request, parent), m_appInfor(appInfor), m_navigator(navigator),
      m_repository(request, this),
      m_launcher([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

void ConfigAccountCtrlImp::onInit() {
    initAccount();
    ConfigAccountCtl::onInit();
}

// Works on a copy of the company record; without app info, or with a value missing, the fields
// become empty. Old error messages are cleared too, so a refilled form starts unmarked.
void ConfigAccountCtrlImp::initAccount() {
    const LastCompany company = m_appInfor ? m_appInfor->lastCompany : LastCompany();
    setBilvantoUrl(company.bilvantoInvoiceUrl.value_or(QString()));
    setUrlController(company.bilvantoInvoiceUrl.value_or(QString()));
    setAccountController(company.bilvantoInvoiceAccount.value_or(QString()));
    // The stored password never comes back into the form.
    setPasswordController(QString());
    setAccountError(QString());
    setPasswordError(QString());
}

bool ConfigAccountCtrlImp::isOpenable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

void ConfigAccountCtrlImp::openBilvantoUrl() {
    const QUrl url(bilvantoUrl().trimmed(), QUrl::StrictMode);
    if (isOpenable(url) && m_launcher)
        m_launcher(url);
}

void ConfigAccountCtrlImp::verifyAccount() {
    launchExclusive(QStringLiteral("save"), verifyAction(), Loading::Overlay);
}

Action<> ConfigAccountCtrlImp::verifyAction() {
    // Both checks run before either result is tested, so a form with two bad fields shows both
    // messages at once.
    const bool accountOk = validateAccount();
    const bool passwordOk = validatePassword();
    if (!accountOk || !passwordOk)
        co_return;
    KeyBoard::hide();
    // Filled before the request is awaited: the account and password stored below are those the
    // server accepted, even if the fields change meanwhile.
    LoginBV body;
    body.username = accountController().trimmed();
    body.password = passwordController().trimmed();
    body.url = urlController().trimmed();
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.loginUser(body);
    // A refusal shows the server's reason in red and keeps the form.
    reply.throwReasonIfRefused();
    if (m_appInfor) {
        m_appInfor->lastCompany.bilvantoInvoiceAccount = body.username;
        // The record keeps the password in the secure key store only.
        m_appInfor->lastCompany.bilvantoInvoicePass = body.password;
        // The save is awaited before going back, so the page does not close ahead of it.
        co_await m_appInfor->saveLastCompany();
        if (!embedded() && m_navigator)
            m_navigator->back();
    }
    showSnackBar(reply.reason, defaultSnackBarMs, true);
}

void ConfigAccountCtrlImp::forLater() {
    if (!feedback())
        return;
    // The dialog may be answered after this controller is gone; the guarded pointer then makes the
    // answer do nothing.
    QPointer<ConfigAccountCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("configAccount_configNotification"),
                                  QStringLiteral("configAccount_confirm"), [self] {
                                      if (self && self->m_navigator)
                                          self->m_navigator->back();
                                  });
}

} // namespace kmt::setting

#include "moc_config_account_ctrl.cpp"
