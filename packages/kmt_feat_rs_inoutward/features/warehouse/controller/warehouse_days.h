#pragma once

#include "kmt_feat_rs_inoutward/features/warehouse/model/warehouse_models.h"

#include <QList>
#include <QString>

namespace kmt::rs_inoutward {

// One day of the list as its header shows it, worked out once when the rows change.
struct WarehouseDay {
    // "yyyy-MM-dd"; empty for the rows without date.
    QString key;
    int count = 0;
    double sum = 0;
    // The last of the day's rows, in the order loaded, is a receipt.
    bool isImport = false;
    // Positions of the day's rows in the loaded list, newest first.
    QList<int> entries;
};

// Groups the rows by day: newest day first and, within a day, newest first (by the date's
// "yyyy-MM-dd HH:mm:ss" text); rows without date form one group with an empty key, last. One
// pass to group, then a sort of each day's rows and of the days.
QList<WarehouseDay> groupWarehouseDays(const QList<InOutWardList>& rows);

} // namespace kmt::rs_inoutward
