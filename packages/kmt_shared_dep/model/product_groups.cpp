#include "kmt_shared_dep/model/product_groups.h"

namespace kmt {

ProductGroups ProductGroups::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {.id = r.optInt64(u"id"),
            .comId = r.int64(u"comId"),
            .name = r.text(u"name"),
            .code = r.text(u"code"),
            .description = r.text(u"description")};
}

QJsonObject ProductGroups::toJson() const {
    return JsonWriter()
        .put("id", id)
        .put("comId", comId)
        .put("name", name)
        .put("code", code)
        .put("description", description)
        .object();
}

} // namespace kmt
