#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/utils/property.h"

#include <QPointer>
#include <QUrl>

#include <functional>

namespace kmt {
class AppInfor;
class Navigator;
} // namespace kmt

namespace kmt::setting {

// The body of the e-invoice account check.
struct LoginBV {
    QString username;
    QString password;
    QString url;
};

class ConnectBilvantoRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;
    QCoro::Task<BaseResponsePos<QJsonValue>> loginUser(LoginBV body);
};

// The link of the current company to its e-invoice account.
class ConfigAccountCtl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, urlController, setUrlController)
    KMT_PROPERTY(QString, accountController, setAccountController)
    KMT_PROPERTY(QString, passwordController, setPasswordController)
    // Translation keys of the field messages; empty when the field passes.
    KMT_READONLY_PROPERTY(QString, accountError, setAccountError)
    KMT_READONLY_PROPERTY(QString, passwordError, setPasswordError)
    // The company's e-invoice service address; the header shows it when not empty.
    KMT_READONLY_PROPERTY(QString, bilvantoUrl, setBilvantoUrl)
    // Inside the settings page's tablet panel: no app bar, one button, stays after a check.
    KMT_PROPERTY(bool, embedded, setEmbedded)
public:
    using BaseController::BaseController;

    Q_INVOKABLE virtual void initAccount() {}
    Q_INVOKABLE virtual void verifyAccount() {}
    Q_INVOKABLE virtual void forLater() {}
    Q_INVOKABLE virtual void openBilvantoUrl() {}
    // The rules the fields are checked with while typing and at the check.
    Q_INVOKABLE bool validateAccount();
    Q_INVOKABLE bool validatePassword();

    static QString accountRule(const QString& text);
    static QString passwordRule(const QString& text);
};

class ConfigAccountCtrlImp : public ConfigAccountCtl {
    Q_OBJECT
public:
    using UrlLauncher = std::function<bool(const QUrl&)>;

    ConfigAccountCtrlImp(BaseRequest* request, AppInfor* appInfor, Navigator* navigator,
                         QObject* parent = nullptr);

    void onInit() override;
    void initAccount() override;
    void verifyAccount() override;
    void forLater() override;
    void openBilvantoUrl() override;

    Action<> verifyAction();
    // Only http and https addresses from the server are opened.
    static bool isOpenable(const QUrl& url);
    void setUrlLauncher(UrlLauncher launcher) { m_launcher = std::move(launcher); }

private:
    QPointer<AppInfor> m_appInfor;
    QPointer<Navigator> m_navigator;
    ConnectBilvantoRepository m_repository;
    UrlLauncher m_launcher;
};

} // namespace kmt::setting
