/*
 * Turns the time between a moment and the clock's now into one translated text: units are tried
 * from the largest down, and the first with a whole count is returned.
 */
#include "kmt_feat_area/features/table/utils/table_utils.h"

#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/translate.h"

namespace kmt::area {

QString TableUtils::countTimeUpToNow(const QDateTime& time, const Clock& clock) {
    if (!time.isValid())
        return kmt::tr(QStringLiteral("table_zeroSecond"));
    const qint64 elapsedMs = time.msecsTo(clock.now());
    const qint64 hours = elapsedMs / 3'600'000;
    const qint64 minutes = elapsedMs / 60'000;
    const qint64 seconds = elapsedMs / 1'000;
    // 90,000,000 ms is 25 hours, so "table_day" gets 1 and the leftover hour is dropped.
    if (hours >= 24)
        return kmt::tr(QStringLiteral("table_day"), {{QStringLiteral("day"), QString::number(hours / 24)}});
    if (hours >= 1)
        return kmt::tr(QStringLiteral("table_hours"), {{QStringLiteral("hours"), QString::number(hours)}});
    if (minutes >= 1)
        return kmt::tr(QStringLiteral("table_minues"),
                       {{QStringLiteral("minues"), QString::number(minutes)}});
    if (seconds >= 1)
        return kmt::tr(QStringLiteral("table_second"),
                       {{QStringLiteral("second"), QString::number(seconds)}});
    // A future time lands here too: -5,000 ms gives -5 seconds, which passes none of the checks
    // above.
    return kmt::tr(QStringLiteral("table_zeroSecond"));
}

} // namespace kmt::area
