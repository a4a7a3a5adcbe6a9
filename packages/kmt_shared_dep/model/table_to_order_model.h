#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt {

// The table handed to the order page by the tables page and the bill detail, and handed back by
// the tables page when the order page asked for one. No `areaUnitId`: no table.
struct TableToOrderModel {
    std::optional<qint64> areaId;
    std::optional<QString> areaName;
    std::optional<qint64> areaUnitId;
    std::optional<QString> areaUnitName;
    std::optional<qint64> reservationId;

    static constexpr auto fields() {
        using M = TableToOrderModel;
        return std::tuple{field("areaId", &M::areaId), field("areaName", &M::areaName),
                          field("areaUnitId", &M::areaUnitId), field("areaUnitName", &M::areaUnitName),
                          field("reservationId", &M::reservationId)};
    }

    static TableToOrderModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const TableToOrderModel&) const;
};

} // namespace kmt
