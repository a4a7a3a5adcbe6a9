#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_days.h"

#include "kmt_shared_dep/utils/currency/exact_decimal.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace kmt::rs_inoutward {

QList<WarehouseDay> groupWarehouseDays(const QList<InOutWardList>& rows) {
    QList<WarehouseDay> days;
    // By the day's number; rows without a date share a key of their own. A day's text key is made
    // once, with the day.
    constexpr qint64 undated = std::numeric_limits<qint64>::min();
    QHash<qint64, qsizetype> index;
    // The sort key of each row: its wall-clock time to the second (the order of its text
    // "yyyy-MM-dd HH:mm:ss"), without a date first.
    QList<qint64> stamps(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const InOutWardList& row = rows.at(i);
        qint64 dayNumber = undated;
        if (row.date.isValid()) {
            const QDateTime& at = row.date.value;
            dayNumber = at.date().toJulianDay();
            stamps[i] = dayNumber * 86400 + at.time().msecsSinceStartOfDay() / 1000;
        } else {
            stamps[i] = undated;
        }
        auto found = index.constFind(dayNumber);
        qsizetype at;
        if (found == index.constEnd()) {
            at = days.size();
            index.insert(dayNumber, at);
            WarehouseDay day;
            day.key = row.dayKey();
            days.append(std::move(day));
        } else {
            at = *found;
        }
        WarehouseDay& day = days[at];
        ++day.count;
        day.sum = exactAdd(day.sum, row.totalAmount);
        day.isImport = row.type == kImport;
        day.entries.append(int(i));
    }
    for (WarehouseDay& day : days) {
        // Ascending by time, then the whole order reversed: equal times come newest-loaded first.
        std::stable_sort(day.entries.begin(), day.entries.end(),
                         [&stamps](int a, int b) { return stamps.at(a) < stamps.at(b); });
        std::reverse(day.entries.begin(), day.entries.end());
    }
    // ISO day keys sort as the days do; the empty key (no date) sorts first and so ends last.
    std::sort(days.begin(), days.end(),
              [](const WarehouseDay& a, const WarehouseDay& b) { return a.key > b.key; });
    return days;
}

} // namespace kmt::rs_inoutward
