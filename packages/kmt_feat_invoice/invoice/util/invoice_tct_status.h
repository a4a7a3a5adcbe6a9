#pragma once

#include "kmt_feat_invoice/invoice/model/invoice_models.h"

#include <optional>

namespace kmt::invoice::invoice_tct_status {

// The status label of an invoice from its "taxCheckStatus" and "no", first match wins: a verdict
// of 1, -1 or -2 is shown as such; without one (or with any other value) an invoice numbered 0 is
// new, any other, numbered or not, not yet published. The title is translated.
InvoiceTCTStatus getInvoiceTCTStatus(std::optional<int> taxCheckStatus, std::optional<qint64> no);

// The label's translation key, for tests and callers that translate later.
QString labelKeyOf(std::optional<int> taxCheckStatus, std::optional<qint64> no);

} // namespace kmt::invoice::invoice_tct_status
