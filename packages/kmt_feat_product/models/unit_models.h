#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QString>

namespace kmt::product {

// The create-unit request: a new name in the company's shared unit list.
struct UnitRequest {
    qint64 comId = 0;
    QString unitName;

    static constexpr auto fields() {
        using M = UnitRequest;
        return std::tuple{field("comId", &M::comId), field("unitName", &M::unitName)};
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const UnitRequest& other) const { return fields::equal(*this, other); }
};

// The delete request of one saved conversion unit (its own id, not the shared unit's).
struct DeleteUnitRequest {
    qint64 comId = 0;
    qint64 id = 0;

    static constexpr auto fields() {
        using M = DeleteUnitRequest;
        return std::tuple{field("comId", &M::comId), field("id", &M::id)};
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const DeleteUnitRequest& other) const { return fields::equal(*this, other); }
};

} // namespace kmt::product
