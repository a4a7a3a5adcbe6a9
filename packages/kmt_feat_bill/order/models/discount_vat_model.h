#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QMetaType>

namespace kmt::bill {

// The VAT-reduction page's argument and result: the base of the reduction, its amount (positive),
// its rate and whether the order carries one.
struct DiscountVatModel {
    double totalPreTax = 0;
    double discountVatAmount = 0;
    std::optional<int> discountVatRate;
    std::optional<bool> haveDiscountVat;

    static constexpr auto fields() {
        using M = DiscountVatModel;
        return std::tuple{
            field("totalPreTax", &M::totalPreTax), field("discountVatAmount", &M::discountVatAmount),
            field("discountVatRate", &M::discountVatRate), field("haveDiscountVat", &M::haveDiscountVat)};
    }
    static DiscountVatModel fromJson(const QJsonObject& json) {
        return json::readModel<DiscountVatModel>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const DiscountVatModel& o) const { return fields::equal(*this, o); }
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::DiscountVatModel)
