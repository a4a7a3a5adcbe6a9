#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt {

// The processing area (kitchen station or printer group) that prepares a product, as a line or a
// gift line refers to it. A line without one goes to no kitchen and no printer.
struct ProcessingAreaModel {
    qint64 id = 0;
    std::optional<QString> name;

    // A name that is missing reads as "".
    static constexpr auto fields() {
        using M = ProcessingAreaModel;
        return std::tuple{field("id", &M::id), field("name", &M::name).orEmpty()};
    }

    // fromJson is readModel alone: read field by field from a reply's bytes (json_bytes.h).
    static constexpr bool kReadsAsDeclared = true;
    static ProcessingAreaModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ProcessingAreaModel&) const;
};

} // namespace kmt
