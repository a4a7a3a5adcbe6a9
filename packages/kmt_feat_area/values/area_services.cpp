/*
 * Gathers what the tables page needs from the registry and gives each service that is absent a set
 * answer: the system clock, no com id, reservation 0, a floor that cannot be edited.
 */
#include "kmt_feat_area/values/area_services.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/wiring/permission.h"

namespace kmt::area {

AreaServices AreaServices::from(Registry& registry) {
    return with(FeatureServices::from(registry));
}

AreaServices AreaServices::with(FeatureServices base) {
    AreaServices out;
    static_cast<FeatureServices&>(out) = base;
    if (base.registry)
        out.clock = base.registry->find<Clock>();
    return out;
}

const Clock& AreaServices::clockOrSystem() const {
    return clock ? *clock : Clock::system();
}

std::optional<qint64> AreaServices::comId() const {
    if (!appBox || !appBox->isOpen())
        return std::nullopt;
    return appBox->comId();
}

qint64 AreaServices::reservationId() const {
    if (!appBox || !appBox->isOpen())
        return 0;
    bool ok = false;
    // A value that does not parse as a whole number clears `ok` and reads as 0, the same answer as
    // a closed box.
    const qint64 id = appBox->get(QString::fromLatin1(app_info::keyReservationId)).toLongLong(&ok);
    return ok ? id : 0;
}

bool AreaServices::floorEditable() const {
    if (!appInfor)
        return false;
    const auto entry = appInfor->displayConfig(floorEditCode);
    return entry && entry->active;
}

bool AreaServices::granted(const QString& code) const {
    // Without a permission table every code counts as granted, the opposite of floorEditable(),
    // which refuses when its source is absent.
    return !permission || permission->isGranted(code);
}

} // namespace kmt::area
