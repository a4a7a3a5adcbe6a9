#pragma once

#include "kmt_core/wiring/feature_services.h"

#include <QString>

#include <optional>

namespace kmt {
class Clock;
class DateFilterManager;
} // namespace kmt

namespace kmt::receipt_payment {

// The display-configuration codes the cash book reads.
inline const QString cashBookCode = QStringLiteral("RECEIPT_PAYMENT");
inline const QString receiptTabCode = QStringLiteral("TT");
inline const QString paymentTabCode = QStringLiteral("TC");

// What the cash-book controllers use of the program, found once in the registry: the feature
// services, the clock and the date-filter presets.
struct ReceiptPaymentServices : FeatureServices {
    const Clock* clock = nullptr;
    DateFilterManager* dateFilter = nullptr;

    static ReceiptPaymentServices from(Registry& registry);
    static ReceiptPaymentServices with(FeatureServices base);

    // The signed-in company, none before a login.
    std::optional<qint64> companyId() const;
    // The company's number of decimals kept in amounts.
    int amountScale() const;
    const Clock& clockOrSystem() const;
};

} // namespace kmt::receipt_payment
