/*
 * Gathers what the invoice controllers need by looking up the clock and the e-mail list once in
 * the registry, and gives a fallback where a clock or company data is absent.
 */
#include "kmt_feat_invoice/values/invoice_services.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoice_email_list.h"

namespace kmt::invoice {

InvoiceServices InvoiceServices::from(Registry& registry) {
    return with(FeatureServices::from(registry));
}

InvoiceServices InvoiceServices::with(FeatureServices base) {
    InvoiceServices out;
    // Assigns the base part only; without a registry `clock` and `emails` stay null.
    static_cast<FeatureServices&>(out) = base;
    if (base.registry) {
        out.clock = base.registry->find<Clock>();
        out.emails = base.registry->find<InvoiceEmailList>();
    }
    return out;
}

const Clock& InvoiceServices::clockOrSystem() const {
    return clock ? *clock : Clock::system();
}

std::optional<int> InvoiceServices::invoiceMethod() const {
    return appInfor ? appInfor->lastCompany.invoiceMethod : std::nullopt;
}

} // namespace kmt::invoice
