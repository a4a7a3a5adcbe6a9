#pragma once

#include "kmt_core/wiring/feature_services.h"

#include <QString>

#include <optional>

namespace kmt {
class Clock;
} // namespace kmt

namespace kmt::invoice {

class InvoiceEmailList;

// The display-configuration code of the home's invoice entry and its permission.
inline const QString invoiceCode = QStringLiteral("INVOICE");
inline const QString invoicePermission = QStringLiteral("0802");
// The company's invoice method under which invoices are not edited before a publish.
inline constexpr int kInvoiceMethodNoEdit = 2;

// What the invoice controllers use of the program, found once in the registry: the feature
// services, the clock and the e-mail addresses of the run.
struct InvoiceServices : FeatureServices {
    const Clock* clock = nullptr;
    InvoiceEmailList* emails = nullptr;

    static InvoiceServices from(Registry& registry);
    static InvoiceServices with(FeatureServices base);

    const Clock& clockOrSystem() const;
    // The company's invoice method, none before a login.
    std::optional<int> invoiceMethod() const;
};

} // namespace kmt::invoice
