/*
 * Builds the area's services from a registry or from ready feature services, and answers the
 * offline and company questions from them. Without a registry no connectivity state is found, and
 * isOffline() then returns false.
 */
#include "kmt_feat_processing_area/component/processing_area_services.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/registry.h"

namespace kmt::processing_area {

ProcessingAreaServices ProcessingAreaServices::from(Registry& registry) {
    return with(FeatureServices::from(registry));
}

ProcessingAreaServices ProcessingAreaServices::with(FeatureServices base) {
    ProcessingAreaServices out;
    // Assigns the base part only, so connectivity stays null until it is looked up.
    static_cast<FeatureServices&>(out) = base;
    if (base.registry)
        out.connectivity = base.registry->find<ConfigTY>();
    return out;
}

bool ProcessingAreaServices::isOffline() const {
    return connectivity && connectivity->isOffline();
}

qint64 ProcessingAreaServices::comId() const {
    return appBox ? appBox->comId().value_or(0) : 0;
}

} // namespace kmt::processing_area
