/*
 * Converts a processing area to and from JSON and compares two of them, each time by walking the
 * list in fields().
 */
#include "kmt_shared_dep/model/processing_area_model.h"

namespace kmt {

ProcessingAreaModel ProcessingAreaModel::fromJson(const QJsonObject& json) {
    return json::readModel<ProcessingAreaModel>(json);
}

QJsonObject ProcessingAreaModel::toJson() const {
    return json::writeModel(*this);
}

bool ProcessingAreaModel::operator==(const ProcessingAreaModel& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
