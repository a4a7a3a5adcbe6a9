#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt {

// A product group that a product belongs to, as an order line lists it.
struct ProductGroups {
    std::optional<qint64> id;
    qint64 comId = 0;
    QString name;
    QString code;
    QString description;

    static constexpr auto fields() {
        using M = ProductGroups;
        return std::tuple{field("id", &M::id), field("comId", &M::comId), field("name", &M::name),
                          field("code", &M::code), field("description", &M::description)};
    }

    static ProductGroups fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ProductGroups&) const;
};

} // namespace kmt
