/*
 * Gathers the program services the cash-book controllers use, and answers their questions about
 * company, decimals and clock with a fallback where a service is absent.
 */
#include "kmt_feat_receipt_payment/values/receipt_payment_services.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"

namespace kmt::receipt_payment {

ReceiptPaymentServices ReceiptPaymentServices::from(Registry& registry) {
    return with(FeatureServices::from(registry));
}

ReceiptPaymentServices ReceiptPaymentServices::with(FeatureServices base) {
    ReceiptPaymentServices out;
    // Copies the base part as a whole; the two pointers of its own stay null without a registry.
    static_cast<FeatureServices&>(out) = base;
    if (base.registry) {
        out.clock = base.registry->find<Clock>();
        out.dateFilter = base.registry->find<DateFilterManager>();
    }
    return out;
}

std::optional<qint64> ReceiptPaymentServices::companyId() const {
    return appInfor ? appInfor->lastCompany.id : std::nullopt;
}

int ReceiptPaymentServices::amountScale() const {
    return appInfor ? appInfor->lastCompany.roundScaleAmount.value_or(0) : 0;
}

const Clock& ReceiptPaymentServices::clockOrSystem() const {
    // Built at the first call and kept, so the returned reference stays valid.
    static const SystemClock system;
    return clock ? *clock : system;
}

} // namespace kmt::receipt_payment
