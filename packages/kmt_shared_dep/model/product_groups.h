#pragma once

#include "kmt_core/utils/json.h"

namespace kmt {

// A product group that a product belongs to, as an order line lists it.
struct ProductGroups {
    std::optional<qint64> id;
    qint64 comId = 0;
    QString name;
    QString code;
    QString description;

    static ProductGroups fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ProductGroups&) const = default;
};

} // namespace kmt
