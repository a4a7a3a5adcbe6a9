#include "kmt_core/token/models/login_model.h"

#include "kmt_core/utils/json.h"

namespace kmt {

LoginModel LoginModel::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {r.text(u"username"), r.text(u"password"), r.optInt64(u"companyId")};
}

QJsonObject LoginModel::toJson() const {
    return JsonWriter()
        .put("username", username)
        .put("password", password)
        .put("companyId", companyId)
        .object();
}

} // namespace kmt
