#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/token/models/login_response.h"
#include "kmt_core/utils/property.h"

#include <QPointer>

namespace kmt::account {
class Login;
}

namespace kmt::setting {

struct ChangePasswordRequest {
    QString oldPassword;
    QString newPassword;
    QString confirmPassword;
    bool isLogoutAll = false;
};

class ChangePasswordRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;
    QCoro::Task<BaseResponsePos<LoginResponse>> changePassword(ChangePasswordRequest body);
};

// The change of the account's password, followed by a login with the new one.
class ChangePasswordCtr : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, currentPasswordController, setCurrentPasswordController)
    KMT_PROPERTY(QString, newPasswordController, setNewPasswordController)
    KMT_PROPERTY(QString, confirmPasswordController, setConfirmPasswordController)
    KMT_READONLY_PROPERTY(QString, currentPasswordError, setCurrentPasswordError)
    KMT_READONLY_PROPERTY(QString, newPasswordError, setNewPasswordError)
    KMT_READONLY_PROPERTY(QString, confirmPasswordError, setConfirmPasswordError)
    KMT_PROPERTY(bool, isLogoutAll, setIsLogoutAll)
    // Opened by the login procedure for an account still on the default password.
    KMT_PROPERTY(bool, changePasswordFromLogin, setChangePasswordFromLogin)
    // Inside the settings page's tablet panel.
    KMT_PROPERTY(bool, embedded, setEmbedded)
    KMT_READONLY_PROPERTY(QString, accountName, setAccountName)
public:
    using BaseController::BaseController;

    Q_INVOKABLE virtual void confirm() {}
    Q_INVOKABLE virtual void cancelChange() {}
    Q_INVOKABLE void clearForm();
    // Each field's rule, also run while the user types.
    Q_INVOKABLE bool validateCurrent();
    Q_INVOKABLE bool validateNew();
    Q_INVOKABLE bool validateConfirm();

    static QString passwordRule(const QString& text);
    // The translation key shown for a reply's reason, or the reason itself.
    static QString reasonText(const QString& reason);
};

class ChangePasswordCtrImp : public ChangePasswordCtr {
    Q_OBJECT
public:
    ChangePasswordCtrImp(BaseRequest* request, account::Login* login, QObject* parent = nullptr);

    void onInit() override;
    void confirm() override;
    void cancelChange() override;

    Action<> confirmAction();
    Action<> reLogin();

private:
    // A change whose answer was lost, asked of the server by logging in: the new password let in
    // is the change taken, the current one let in is the change not taken, neither cannot tell.
    Action<WriteFate> changeFateOf(ChangePasswordRequest sent);
    // The change the server took: the new password goes to the key store, then the login again.
    Action<> changed(QString newPassword);

    QPointer<account::Login> m_login;
    ChangePasswordRepository m_repository;
    UnansweredWrites<ChangePasswordRequest> m_unanswered;
};

} // namespace kmt::setting
