// Signing in: the login call hands out a token and the user's companies. A user with one company
// is signed in at once; a user with several is asked to choose (status false with the list) until
// the request names one of them.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

// A refusal as the real server sends it: status 500, the code in the first message.
Answer refused(const QString& code, const QString& text) {
    QJsonObject body = failureEnvelope(text);
    body.insert(u"message", QJsonArray{QJsonObject{{"code", code}, {"message", text}}});
    return {500, body};
}

Answer authenticate(SampleServer& server, const Call& call) {
    const QJsonObject& shop = server.fixture(QStringLiteral("shop.json"));
    const QString userName = call.body.value(u"username").toString();
    const QString password = call.body.value(u"password").toString();
    QJsonObject user;
    for (const QJsonValue& value : shop.value(u"users").toArray())
        if (value.toObject().value(u"userName").toString() == userName)
            user = value.toObject();
    if (user.isEmpty())
        return refused(QStringLiteral("USER_NOT_FOUND"), QStringLiteral("Tài khoản không tồn tại"));
    if (user.value(u"password").toString() != password)
        return refused(QStringLiteral("PASSWORD_INVALID"),
                       QStringLiteral("Tài khoản hoặc mật khẩu không đúng"));

    // The user's companies, in the order the user lists them.
    QJsonArray companies;
    for (const QJsonValue& id : user.value(u"companyIds").toArray())
        for (const QJsonValue& c : shop.value(u"companies").toArray())
            if (c.toObject().value(u"id").toInteger() == id.toInteger())
                companies.append(c);

    // The client sends the company id as a number, or as text when it names a company.
    const QJsonValue chosen = call.body.value(u"companyId");
    const bool named = !chosen.isNull() && !chosen.isUndefined();
    const qint64 chosenId = chosen.isString() ? chosen.toString().toLongLong() : chosen.toInteger();
    QJsonObject company;
    for (const QJsonValue& c : companies)
        if (named ? c.toObject().value(u"id").toInteger() == chosenId : companies.size() == 1)
            company = c.toObject();
    if (named && company.isEmpty())
        return refused(QStringLiteral("COMPANY_NOT_FOUND"), QStringLiteral("Không tìm thấy cửa hàng"));

    QJsonObject data = user;
    data.remove(u"password");
    data.remove(u"companyIds");
    data.insert(u"id_token", server.issueToken(userName, company.value(u"id").toInteger()));
    data.insert(u"companies", companies);
    if (company.isEmpty()) {
        // Several companies and none named: the client asks the user to choose.
        return {200, QJsonObject{{"status", false},
                                 {"reason", QStringLiteral("Vui lòng chọn cửa hàng")},
                                 {"message", QJsonArray{}},
                                 {"data", data}}};
    }
    data.insert(u"companyId", company.value(u"id"));
    data.insert(u"companyName", company.value(u"name"));
    data.insert(u"taxCode", company.value(u"taxCode"));
    return SampleServer::ok(data);
}

const Feature login({
    {"POST", QStringLiteral("/api/client/common/authenticate"), &authenticate, false, false},
});

} // namespace

} // namespace sample
