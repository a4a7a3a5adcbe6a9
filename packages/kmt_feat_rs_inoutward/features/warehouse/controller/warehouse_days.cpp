#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_days.h"

#include "kmt_shared_dep/utils/currency/exact_decimal.h"

#include <QHash>

#include <algorithm>

namespace kmt::rs_inoutward {

QList<WarehouseDay> groupWarehouseDays(const QList<InOutWardList>& rows) {
    QList<WarehouseDay> days;
    QHash<QString, qsizetype> index;
    // The sort key of each row: its date to the second, as text.
    QList<QString> stamps(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const InOutWardList& row = rows.at(i);
        const QString key = row.dayKey();
        stamps[i] =
            row.date.isValid() ? row.date.value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
        auto found = index.constFind(key);
        qsizetype at;
        if (found == index.constEnd()) {
            at = days.size();
            index.insert(key, at);
            WarehouseDay day;
            day.key = key;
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
