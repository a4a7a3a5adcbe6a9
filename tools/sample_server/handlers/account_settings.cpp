// The signed-in user's own settings: the change of password and the link to the e-invoice service.

#include "sample_server/sample_server.h"

#include <QJsonArray>

namespace sample {

namespace {

Answer withReason(bool status, const QString& reason) {
    return {200, QJsonObject{{"status", status},
                             {"reason", reason},
                             {"message", QJsonArray{}},
                             {"data", QJsonValue::Null}}};
}

Answer changeOwnPassword(SampleServer& server, const Call& call) {
    QJsonObject& shop = server.fixture(QStringLiteral("shop.json"));
    QJsonArray users = shop.value(u"users").toArray();
    const QString userName = call.user.value(u"userName").toString();
    const QString oldPassword = call.body.value(u"oldPassword").toString();
    const QString newPassword = call.body.value(u"newPassword").toString();
    for (qsizetype i = 0; i < users.size(); ++i) {
        QJsonObject user = users.at(i).toObject();
        if (user.value(u"userName").toString() != userName)
            continue;
        if (user.value(u"password").toString() != oldPassword)
            return withReason(false, QStringLiteral("Mật khẩu hiện tại không đúng"));
        if (newPassword == oldPassword)
            return withReason(false, QStringLiteral("changePassword_PASSWORD_DUPLICATE_CODE"));
        if (newPassword.size() < 6 || newPassword != call.body.value(u"confirmPassword").toString())
            return withReason(false, QStringLiteral("changePassword_EXCEPTION_ERROR"));
        user.insert(u"password", newPassword);
        users.replace(i, user);
        shop.insert(u"users", users);
        return withReason(true, QStringLiteral("changePassword_SUCCESS"));
    }
    return withReason(false, QStringLiteral("changePassword_EXCEPTION_ERROR"));
}

// The e-invoice service accepts any account whose password does not begin with "wrong". An
// accepted account is kept in the owner information of the companies using that service address,
// so the next refresh of the owner information still carries the link.
Answer loginBilvanto(SampleServer& server, const Call& call) {
    const QString account = call.body.value(u"username").toString();
    const QString password = call.body.value(u"password").toString();
    if (account.trimmed().isEmpty() || password.startsWith(u"wrong"))
        return withReason(false, QStringLiteral("Tài khoản hoặc mật khẩu hóa đơn điện tử không đúng"));
    const QString url = call.body.value(u"url").toString();
    QJsonObject& file = server.fixture(QStringLiteral("owner_infos.json"));
    QJsonArray owners = file.value(u"owners").toArray();
    for (qsizetype i = 0; !url.isEmpty() && i < owners.size(); ++i) {
        QJsonObject owner = owners.at(i).toObject();
        if (owner.value(u"bilvantoInvoiceUrl").toString() != url)
            continue;
        owner.insert(u"bilvantoInvoiceAccount", account);
        owner.insert(u"bilvantoInvoicePass", password);
        owners.replace(i, owner);
    }
    file.insert(u"owners", owners);
    return withReason(true, QStringLiteral("Kết nối hóa đơn điện tử thành công"));
}

const Feature accountSettings({
    {"POST", QStringLiteral("/api/client/user/change-password"), &changeOwnPassword},
    {"POST", QStringLiteral("/api/client/common/config/login/bil-vanto"), &loginBilvanto},
});

} // namespace

} // namespace sample
