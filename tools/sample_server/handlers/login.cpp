// Signing in: the login call hands out a token and the user's companies.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

Answer authenticate(SampleServer& server, const Call& call) {
    const QJsonObject& shop = server.fixture(QStringLiteral("shop.json"));
    const QString userName = call.body.value(u"username").toString();
    const QString password = call.body.value(u"password").toString();
    for (const QJsonValue& value : shop.value(u"users").toArray()) {
        const QJsonObject user = value.toObject();
        if (user.value(u"userName").toString() != userName || user.value(u"password").toString() != password)
            continue;
        const QJsonArray companies = shop.value(u"companies").toArray();
        // The client sends the company id as a number, or as text when it names a company.
        const QJsonValue chosen = call.body.value(u"companyId");
        const qint64 chosenId = chosen.isString() ? chosen.toString().toLongLong() : chosen.toInteger();
        QJsonObject company = companies.first().toObject();
        for (const QJsonValue& c : companies)
            if (!chosen.isNull() && c.toObject().value(u"id").toInteger() == chosenId)
                company = c.toObject();

        QJsonObject data = user;
        data.remove(u"password");
        data.insert(u"id_token", server.issueToken(userName));
        data.insert(u"companyId", company.value(u"id"));
        data.insert(u"companyName", company.value(u"name"));
        data.insert(u"taxCode", company.value(u"taxCode"));
        data.insert(u"companies", companies);
        return SampleServer::ok(data);
    }
    // The real server answers bad credentials with 500 and this message.
    return {500, QJsonObject{{"status", false},
                             {"message", QStringLiteral("BAD_CREDENTIALS")},
                             {"reason", QStringLiteral("Tài khoản hoặc mật khẩu không đúng")}}};
}

const Feature login({
    {"POST", QStringLiteral("/api/client/common/authenticate"), &authenticate, false, false},
});

} // namespace

} // namespace sample
