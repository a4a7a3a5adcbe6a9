/*
 * Works out the reservation picker's bounds from a single clock reading, so the earliest and the
 * opening moment agree.
 */
#include "kmt_feat_area/features/component/table_component.h"

#include "kmt_core/utils/clock.h"

namespace kmt::area {

TableComponent::PickerRange TableComponent::dateTimePickerRange(const std::optional<QDateTime>& initial,
                                                                const Clock& clock) {
    const QDateTime now = clock.now();
    PickerRange range;
    range.earliest = now;
    range.initial = initial && initial->isValid() && *initial >= now ? *initial : now;
    // With now anywhere in 2025 this is 1 January 2026, 00:00 UTC, shown as 07:00 in a UTC+7 zone.
    range.latest = QDateTime(QDate(now.date().year() + 1, 1, 1), QTime(0, 0), Qt::UTC).toLocalTime();
    return range;
}

} // namespace kmt::area
