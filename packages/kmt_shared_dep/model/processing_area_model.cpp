#include "kmt_shared_dep/model/processing_area_model.h"

namespace kmt {

ProcessingAreaModel ProcessingAreaModel::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {.id = r.int64(u"id"), .name = r.text(u"name")};
}

QJsonObject ProcessingAreaModel::toJson() const {
    return JsonWriter().put("id", id).put("name", name).object();
}

} // namespace kmt
