#pragma once

#include "kmt_core/utils/json.h"

namespace kmt {

// The table handed to the order page by the tables page and the bill detail, and handed back by
// the tables page when the order page asked for one. No `areaUnitId`: no table.
struct TableToOrderModel {
    std::optional<qint64> areaId;
    std::optional<QString> areaName;
    std::optional<qint64> areaUnitId;
    std::optional<QString> areaUnitName;
    std::optional<qint64> reservationId;

    QJsonObject toJson() const;
    bool operator==(const TableToOrderModel&) const = default;
};

} // namespace kmt
