#pragma once

#include "kmt_feat_print_config/feat/config_print/models/last_print_config.h"

#include <QList>

#include <algorithm>
#include <numeric>

namespace kmt::print {

// `rows` ordered by `less`, rows equal under it keeping their order. The rows move once, after
// their order is known (sorting the records themselves swaps every field many times over).
template <typename T, typename Less>
QList<T> stableSorted(QList<T> rows, Less less) {
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return less(rows.at(a), rows.at(b)); });
    QList<T> out;
    out.reserve(rows.size());
    for (qsizetype index : std::as_const(order))
        out.append(std::move(rows[index]));
    return out;
}

// The print order of a template's rows: header and footer rows (isBody 0) before the product
// columns, each by position. Rows with settings only; an absent isBody or position counts as the
// own JSON reads it (0 and 1).
inline bool bodyThenPosition(const LastPrintConfig& a, const LastPrintConfig& b) {
    const LastPrintConfigDetail& da = *a.lastPrintConfigDetail;
    const LastPrintConfigDetail& db = *b.lastPrintConfigDetail;
    if (da.isBody.value_or(0) != db.isBody.value_or(0))
        return da.isBody.value_or(0) < db.isBody.value_or(0);
    return da.position.value_or(1) < db.position.value_or(1);
}

} // namespace kmt::print
