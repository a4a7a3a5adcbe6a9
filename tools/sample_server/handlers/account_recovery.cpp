// Password recovery and sign-up with one-time codes. Every code the sample server "sends" is the
// one of data/accounts.json (printed at start, so the flows can be tried by hand). A password
// change needs that code and the client's signature of the new password; a sign-up needs the code
// sent to the phone and the signature of tax code and phone number. A new account gets a company
// of its own and the fixture's password, and can log in at once.

#include "sample_server/sample_server.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace sample {

namespace {

const QString accountsFile = QStringLiteral("accounts.json");
const QString shopFile = QStringLiteral("shop.json");

// A success that carries a text for the user, as the server's code calls do.
Answer done(const QString& reason) {
    // The HTTP status is 200 and the envelope's own status is true; refusals go through
    // refusedWith with 400 instead.
    return {200,
            QJsonObject{{"status", true}, {"reason", reason}, {"message", QJsonArray{}}, {"data", true}}};
}

Answer refusedWith(const QString& reason) {
    return SampleServer::failure(400, reason);
}

// Gives lower-case hex of the UTF-8 bytes. The callers compare it case-sensitively, so a client
// must send its signatures in lower case too.
QString md5(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The key is fixed at build time: QStringLiteral needs the macro to expand to a string literal.
QString signingKey() {
    return QStringLiteral(TALLYRA_ACCOUNT_SIGNING_KEY);
}

// The index of the user named `userName` in the shop, or -1.
qsizetype userIndex(const QJsonObject& shop, const QString& userName) {
    // A missing "users" entry reads as an empty array, which gives -1 like an unknown name. The
    // match is exact, including case and spaces.
    const QJsonArray users = shop.value(u"users").toArray();
    for (qsizetype i = 0; i < users.size(); ++i)
        if (users.at(i).toObject().value(u"userName").toString() == userName)
            return i;
    return -1;
}

// Both sides are read with toString, which gives an empty string for a JSON number, so the code
// has to be text in the request and in the fixture.
bool codeMatches(const SampleServer& server, const Call& call) {
    return call.body.value(u"otp").toString() == server.fixture(accountsFile).value(u"otp").toString();
}

// Nothing is sent or stored here. The answer only depends on whether the trimmed user name exists,
// since the code to enter later is the fixture's fixed one.
Answer forgotPassword(SampleServer& server, const Call& call) {
    if (userIndex(server.fixture(shopFile), call.body.value(u"username").toString().trimmed()) < 0)
        return refusedWith(QStringLiteral("Tài khoản không tồn tại"));
    return done(QStringLiteral("Mã OTP đã được gửi"));
}

// Leaves no mark that the code was checked; changePassword compares it again for itself.
Answer checkOtp(SampleServer& server, const Call& call) {
    if (userIndex(server.fixture(shopFile), call.body.value(u"username").toString()) < 0)
        return refusedWith(QStringLiteral("Tài khoản không tồn tại"));
    if (!codeMatches(server, call))
        return refusedWith(QStringLiteral("Mã OTP không đúng"));
    return done(QStringLiteral("Mã OTP hợp lệ"));
}

// The signature of a password change is good for its period; one period either side is taken,
// for a request sent at a boundary or a clock a little off.
bool passwordSignatureMatches(const Call& call) {
    const QString user = call.body.value(u"username").toString();
    const QString password = call.body.value(u"newPassword").toString();
    const QString hash = call.body.value(u"hash").toString();
    // Integer division numbers the periods since the epoch. With a period of 60000 ms, for
    // example, the time 150000 falls in period 2, and the loop accepts signatures made for periods
    // 1, 2 and 3.
    const qint64 period = QDateTime::currentMSecsSinceEpoch() / qint64(TALLYRA_OTP_HASH_PERIOD_MS);
    // The period number is not sent by the client, so each candidate is hashed in turn. User name,
    // password, period and key must be joined in exactly this order on both sides.
    for (qint64 p = period - 1; p <= period + 1; ++p)
        if (md5(user + password + QString::number(p) + signingKey()) == hash)
            return true;
    return false;
}

// The checks run from account to code to password to signature, and the first that fails decides
// the reason the user sees. The shop is changed only after all of them pass, so a refused request
// leaves the old password in place.
Answer changePassword(SampleServer& server, const Call& call) {
    QJsonObject& shop = server.fixture(shopFile);
    const qsizetype index = userIndex(shop, call.body.value(u"username").toString());
    if (index < 0)
        return refusedWith(QStringLiteral("Tài khoản không tồn tại"));
    if (!codeMatches(server, call))
        return refusedWith(QStringLiteral("Mã OTP không đúng"));
    const QString password = call.body.value(u"newPassword").toString();
    if (password != call.body.value(u"confirmPassword").toString())
        return refusedWith(QStringLiteral("Mật khẩu xác nhận không trùng khớp"));
    // Both ends are allowed: 6 and 50 characters pass, 5 and 51 are refused. The size counts
    // UTF-16 units, so a character outside the basic plane counts as two.
    if (password.size() < 6 || password.size() > 50)
        return refusedWith(QStringLiteral("Mật khẩu phải từ 6 đến 50 ký tự"));
    if (!passwordSignatureMatches(call))
        return refusedWith(QStringLiteral("Chữ ký không hợp lệ"));
    // toArray and toObject return copies, so the change has to be written back level by level:
    // user into users, users into shop. Since shop is a reference to the server's fixture, the
    // last insert makes the new password visible to later calls. The index found above still fits,
    // as nothing has altered the list in between.
    QJsonArray users = shop.value(u"users").toArray();
    QJsonObject user = users.at(index).toObject();
    user.insert(u"password", password);
    users[index] = user;
    shop.insert(u"users", users);
    return done(QStringLiteral("Đổi mật khẩu thành công"));
}

Answer sendRegisterOtp(SampleServer& server, const Call& call) {
    const QString phone = call.body.value(u"phoneNumber").toString();
    if (phone.trimmed().isEmpty())
        return refusedWith(QStringLiteral("Số điện thoại không được để trống"));
    // The phone number is looked up as a user name because registerAccount requires the two to be
    // equal.
    if (userIndex(server.fixture(shopFile), phone) >= 0)
        return refusedWith(QStringLiteral("Số điện thoại đã được đăng ký"));
    return done(QStringLiteral("Mã OTP đã được gửi"));
}

// No account is looked up, unlike in checkOtp, because the user does not exist yet at this step of
// a sign-up.
Answer checkRegisterOtp(SampleServer& server, const Call& call) {
    if (!codeMatches(server, call))
        return refusedWith(QStringLiteral("Mã OTP không đúng"));
    return done(QStringLiteral("Mã OTP hợp lệ"));
}

Answer registerAccount(SampleServer& server, const Call& call) {
    const QString taxCode = call.body.value(u"companyTaxCode").toString();
    const QString phone = call.body.value(u"phoneNumber").toString();
    const QString userName = call.body.value(u"username").toString();
    // Tax code comes before phone number in the signed text, with the key last. No period goes
    // into it, so unlike a password signature it does not expire.
    if (call.body.value(u"hashCode").toString() != md5(taxCode + phone + signingKey()))
        return refusedWith(QStringLiteral("Chữ ký không hợp lệ"));
    // With this equality the user name check below also keeps phone numbers unique, and an empty
    // phone number is refused along with an empty user name.
    if (userName.isEmpty() || userName != phone)
        return refusedWith(QStringLiteral("Tên đăng nhập phải là số điện thoại"));
    QJsonObject& shop = server.fixture(shopFile);
    if (userIndex(shop, userName) >= 0)
        return refusedWith(QStringLiteral("Số điện thoại đã được đăng ký"));

    // The ids are taken only after every refusal is past, so a rejected sign-up uses none up. If
    // nextUserId is 3001, this user gets 3001 and the counter is left at 3002 for the next one.
    QJsonObject& accounts = server.fixture(accountsFile);
    const qint64 userId = accounts.value(u"nextUserId").toInteger();
    const qint64 companyId = accounts.value(u"nextCompanyId").toInteger();
    accounts.insert(u"nextUserId", userId + 1);
    accounts.insert(u"nextCompanyId", companyId + 1);

    const QString fullName = call.body.value(u"fullName").toString();
    QJsonArray companies = shop.value(u"companies").toArray();
    // The company and its owner refer to each other: companyOwnerId holds the new user's id, and
    // the user's companyIds below holds this company's id. Both ids must therefore be known before
    // either record is built.
    companies.append(QJsonObject{{"id", companyId},
                                 {"name", call.body.value(u"companyName").toString()},
                                 {"phone", phone},
                                 {"address", ""},
                                 {"companyOwnerId", userId},
                                 {"companyOwnerName", fullName},
                                 {"companyOwnerAddress", ""},
                                 {"companyOwnerTaxMachineCode", ""},
                                 {"taxCode", taxCode},
                                 {"isParent", true}});
    shop.insert(u"companies", companies);
    QJsonArray users = shop.value(u"users").toArray();
    users.append(QJsonObject{{"id", userId},
                             {"userName", userName},
                             {"password", accounts.value(u"newAccountPassword").toString()},
                             {"fullName", fullName},
                             {"role", "ROLE_OWNER"},
                             {"permissions", ""},
                             {"activate", true},
                             {"isParent", true},
                             {"permissionList", QJsonArray{}},
                             {"companyIds", QJsonArray{companyId}}});
    shop.insert(u"users", users);
    return done(QStringLiteral("Đăng ký thành công"));
}

// Constructing this static object hands the routes over before main runs. The two trailing false
// values are prefix and signedIn: paths must match whole, and no token is asked for, since someone
// recovering or creating an account has none yet.
const Feature accountRecovery({
    {"POST", QStringLiteral("/api/client/common/forgot-password"), &forgotPassword, false, false},
    {"POST", QStringLiteral("/api/p/client/page/otp/check-otp"), &checkOtp, false, false},
    {"POST", QStringLiteral("/api/p/client/user/change-password-otp"), &changePassword, false, false},
    {"POST", QStringLiteral("/api/client/common/register/otp/send"), &sendRegisterOtp, false, false},
    {"POST", QStringLiteral("/api/client/common/register/otp/check"), &checkRegisterOtp, false, false},
    {"POST", QStringLiteral("/api/client/common/register"), &registerAccount, false, false},
});

} // namespace

} // namespace sample
