/*
 * Gathers the services a stock-document controller needs into one value and answers questions
 * about the current company from it. from() builds the shared feature services and passes them to
 * with(), which looks up the rest in the same registry. The accessors read the company anew at
 * each call, so a later login shows without rebuilding the value.
 */
#include "kmt_feat_rs_inoutward/values/rs_inoutward_services.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/wiring/permission.h"

namespace kmt::rs_inoutward {

RsInOutWardServices RsInOutWardServices::from(Registry& registry) {
    return with(FeatureServices::from(registry));
}

RsInOutWardServices RsInOutWardServices::with(FeatureServices base) {
    RsInOutWardServices out;
    // Assigning through the base reference fills the inherited part alone; the members declared
    // here keep their defaults, null when there is no registry.
    static_cast<FeatureServices&>(out) = base;
    if (base.registry) {
        out.clock = base.registry->find<Clock>();
        out.dateFilter = base.registry->find<DateFilterManager>();
    }
    // Stock documents come 40 a page on Windows only; phones and other desktops ask 10 (the list
    // asks the next pages by itself while they do not fill its view).
#ifdef Q_OS_WIN
    out.windows = true;
#endif
    return out;
}

std::optional<qint64> RsInOutWardServices::companyId() const {
    return appInfor ? appInfor->lastCompany.id : std::nullopt;
}

int RsInOutWardServices::unitPriceScale() const {
    return appInfor ? appInfor->lastCompany.roundScaleUnitPrice.value_or(0) : 0;
}

int RsInOutWardServices::quantityScale() const {
    return appInfor ? appInfor->lastCompany.roundScaleQuantity.value_or(0) : 0;
}

// Unset or without appInfor this gives 6, where the other two scales give 0.
int RsInOutWardServices::amountScale() const {
    if (appInfor && appInfor->lastCompany.roundScaleAmount)
        return *appInfor->lastCompany.roundScaleAmount;
    return 6;
}

bool RsInOutWardServices::isGranted(const QString& code) const {
    return permission ? permission->isGranted(code) : true;
}

const Clock& RsInOutWardServices::clockOrSystem() const {
    // Static, so the reference returned stays valid after the call.
    static const SystemClock system;
    return clock ? *clock : system;
}

} // namespace kmt::rs_inoutward
