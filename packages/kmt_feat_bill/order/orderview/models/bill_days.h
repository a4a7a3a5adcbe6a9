#pragma once

#include "kmt_feat_bill/order/models/order_response.h"

#include <QList>

#include <algorithm>

// The bill list is kept in day groups, newest day first: a day's rows are together, so each day has
// one header, whichever way its rows arrived (a server page, a later page, the offline orders put
// above the first page).
namespace kmt::bill::BillDays {

// Where `row` goes in `rows` (already newest day first): after every row of its day or a newer one.
// With `aheadOfServerBills` (the offline orders), before the server bills of its own day instead.
inline qsizetype positionOf(const QList<OrderResponse>& rows, const OrderResponse& row,
                            bool aheadOfServerBills) {
    const QString day = row.billDay();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString other = rows.at(i).billDay();
        if (other < day)
            return i;
        if (aheadOfServerBills && other == day && rows.at(i).active == OrderResponse::serverBill)
            return i;
    }
    return rows.size();
}

// The rows newest day first; rows of one day keep their order.
inline void sortByDay(QList<OrderResponse>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const OrderResponse& a, const OrderResponse& b) {
        return a.billDay() > b.billDay();
    });
}

} // namespace kmt::bill::BillDays
