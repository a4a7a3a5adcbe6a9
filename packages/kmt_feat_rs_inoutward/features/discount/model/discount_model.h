#pragma once

#include "kmt_core/utils/model_fields.h"

#include <optional>

namespace kmt::rs_inoutward {

// What the goods-receipt form hands the discount sheet and what the sheet answers: the sheet only
// returns the entered value or percent, the form does the arithmetic.
struct DiscountModel {
    // In: the largest discount allowed (the goods amount). Out: 0.
    double customMaxValue = 0;
    // In: the discount entered before. Out: the amount in value mode, none in percent mode.
    std::optional<double> currentDiscount;
    // In: the percent entered before (0 for none). Out: the percent in percent mode, else none.
    std::optional<double> currentPercent;
    // In: a VAT rate to offer, none to hide the choice. Out: the chosen rate (0 when hidden).
    std::optional<int> taxCurrent;

    static constexpr auto fields() {
        using M = DiscountModel;
        return std::tuple{field("CustomMaxValue", &M::customMaxValue),
                          field("CurrentDiscount", &M::currentDiscount),
                          field("CurrentPercent", &M::currentPercent), field("TaxCurrent", &M::taxCurrent)};
    }
    static DiscountModel fromJson(const QJsonObject& json) { return json::readModel<DiscountModel>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const DiscountModel& other) const { return fields::equal(*this, other); }
};

} // namespace kmt::rs_inoutward
Q_DECLARE_METATYPE(kmt::rs_inoutward::DiscountModel)
