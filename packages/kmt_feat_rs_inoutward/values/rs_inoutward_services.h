#pragma once

#include "kmt_core/wiring/feature_services.h"

#include <QString>

#include <optional>

namespace kmt {
class Clock;
class DateFilterManager;
} // namespace kmt

namespace kmt::rs_inoutward {

// What the stock-document controllers use of the program, found once in the registry: the feature
// services, the clock, the date-filter presets and the platform's list size.
struct RsInOutWardServices : FeatureServices {
    const Clock* clock = nullptr;
    DateFilterManager* dateFilter = nullptr;
    // Running on Windows: the stock-document list asks pages of 40 there, 10 everywhere else.
    bool windows = false;

    static RsInOutWardServices from(Registry& registry);
    static RsInOutWardServices with(FeatureServices base);

    // The signed-in company ("key_com_id"), none before a login.
    std::optional<qint64> companyId() const;
    // The company's decimals of unit prices, quantities and amounts.
    int unitPriceScale() const;
    int quantityScale() const;
    // 6 when the company gives none.
    int amountScale() const;
    // The permission table's answer; a code it lacks counts as granted.
    bool isGranted(const QString& code) const;
    const Clock& clockOrSystem() const;
};

} // namespace kmt::rs_inoutward
