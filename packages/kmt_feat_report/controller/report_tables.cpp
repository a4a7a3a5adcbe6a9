/*
 * Turns decoded report records into what the inventory and profit tables show: column
 * descriptions, formatted cell texts and sort orders. Sorting works on lists of positions instead
 * of moving records, so several orders can stand over one list of rows. On tablets a tapped column
 * becomes a SortProfitType, which picks the order and also the arrow in the column header. On
 * phones six orders are prepared up front, and the header states are reduced to an index that
 * selects one of them. The functions keep no state between calls; an order is only valid for the
 * rows it was made from.
 */
#include "kmt_feat_report/controller/report_tables.h"

#include "kmt_core/utils/translate.h"
#include "kmt_feat_report/utils/money_format.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace kmt::report {

// Each column is copied into a QVariant as a gadget, so QML reads title, flex and the rest by
// property name.
QVariantList toVariantList(const QList<TableColumnModel>& columns) {
    QVariantList out;
    out.reserve(columns.size());
    for (const TableColumnModel& c : columns)
        out.append(QVariant::fromValue(c));
    return out;
}

namespace {

// Sets only what both tables share. Footer, sort mark and tappable keep their defaults, which the
// inventory table leaves as they are and the profit table fills in afterwards.
TableColumnModel tableColumn(const char* key, int flex, bool centred) {
    TableColumnModel c;
    c.title = kmt::tr(QLatin1String(key));
    c.flex = flex;
    c.centred = centred;
    return c;
}

} // namespace

// ---- inventory ---------------------------------------------------------------------------------

namespace inventory_table {

QList<TableColumnModel> columns() {
    return {tableColumn("report_inventory_common_stats_no", 1, true),
            tableColumn("report_inventory_common_stats_product_code", 2, false),
            tableColumn("report_inventory_common_stats_product_name", 4, false),
            tableColumn("report_inventory_common_stats_product_onHand", 3, false),
            tableColumn("report_inventory_common_stats_product_value", 3, false)};
}

TableRowModel row(int index, const ReportInventoryCommonStatsDetail& detail) {
    // The outer braces build the TableRowModel, the inner ones its cells. The five texts must stay
    // in the order of columns(), since a cell is matched to its column by position alone.
    return {{QString::number(index + 1), detail.code2, detail.name, QString::number(detail.onHandWhole()),
             MoneyFormat::toFullMoneyFormat(detail.toValue)}};
}

} // namespace inventory_table

// ---- product profit ------------------------------------------------------------------------------

namespace profit_sorting {

namespace {

// The number of a sortable figure: 0 quantity, 1 revenue, and profit for anything else; callers
// pass 2 for it.
double keyOf(const ReportProductProfitStatsDetail& d, int which) {
    switch (which) {
    case 0:
        return d.quantity.value;
    case 1:
        return d.revenue.value;
    default:
        return d.profit.value;
    }
}

Order identity(qsizetype count) {
    // Parentheses matter here: they size the list to count, while braces would make a list holding
    // the single value count.
    Order out(count);
    std::iota(out.begin(), out.end(), qsizetype(0));
    return out;
}

Order sortedBy(const Rows& rows, int which, bool ascending) {
    // The keys side by side, so the sort reads neither the records nor their strings.
    std::vector<double> keys(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys[size_t(i)] = keyOf(rows.at(i), which);
    Order out = identity(rows.size());
    // Descending swaps the operands instead of reversing the ascending result, so ties stay in the
    // reply's order both ways. Quantities 5, 9, 5 give positions 0, 2, 1 ascending and 1, 0, 2
    // descending; a reversal would give 1, 2, 0.
    std::stable_sort(out.begin(), out.end(), [&keys, ascending](qsizetype a, qsizetype b) {
        return ascending ? keys[size_t(a)] < keys[size_t(b)] : keys[size_t(b)] < keys[size_t(a)];
    });
    return out;
}

} // namespace

Order windowOrder(const Rows& rows, SortProfitType type) {
    switch (type) {
    case SortProfitType::none:
        return identity(rows.size());
    case SortProfitType::nameAsc:
    case SortProfitType::nameDesc: {
        const bool asc = type == SortProfitType::nameAsc;
        // Names are compared in place through the positions. For "apple", "Zebra", "apple"
        // ascending gives 1, 0, 2 and descending gives 0, 2, 1.
        Order out = identity(rows.size());
        // Character code by character code: capitals, then small letters, then accented ones.
        std::stable_sort(out.begin(), out.end(), [&rows, asc](qsizetype a, qsizetype b) {
            const QString& x = rows.at(a).name;
            const QString& y = rows.at(b).name;
            return asc ? QString::compare(x, y, Qt::CaseSensitive) < 0
                       : QString::compare(y, x, Qt::CaseSensitive) < 0;
        });
        return out;
    }
    case SortProfitType::quantityAsc:
        return sortedBy(rows, 0, true);
    case SortProfitType::quantityDesc:
        return sortedBy(rows, 0, false);
    case SortProfitType::revenueAsc:
        return sortedBy(rows, 1, true);
    case SortProfitType::revenueDesc:
        return sortedBy(rows, 1, false);
    case SortProfitType::profitAsc:
        return sortedBy(rows, 2, true);
    case SortProfitType::profitDesc:
        return sortedBy(rows, 2, false);
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return identity(rows.size());
}

// Every position must lie inside `rows`. The result has the length of `order`, so an empty order
// gives no rows even when `rows` has some.
Rows inOrder(const Rows& rows, const Order& order) {
    Rows out;
    out.reserve(order.size());
    for (const qsizetype i : order)
        out.append(rows.at(i));
    return out;
}

Rows sortWindow(const Rows& rows, SortProfitType type) {
    return inOrder(rows, windowOrder(rows, type));
}

SortProfitType tappedColumn(SortProfitType current, int column) {
    // Indexed by column - 1, so the entries must follow the table's columns from the product on;
    // the range check below guards the lookup.
    static const std::pair<SortProfitType, SortProfitType> pairs[] = {
        {SortProfitType::nameAsc, SortProfitType::nameDesc},
        {SortProfitType::quantityAsc, SortProfitType::quantityDesc},
        {SortProfitType::revenueAsc, SortProfitType::revenueDesc},
        {SortProfitType::profitAsc, SortProfitType::profitDesc}};
    if (column < 1 || column > 4)
        return current;
    const auto& [asc, desc] = pairs[column - 1];
    // With quantityAsc, tapping column 2 gives quantityDesc and tapping it again quantityAsc;
    // tapping column 3 instead starts at revenueAsc. No tap leads back to `none`.
    return current == asc ? desc : asc;
}

// Both directions are sorted separately because, with ties, one is not the reverse of the other.
// Only positions are stored, six lists as long as `rows`.
PhoneOrders prepareOrders(const Rows& rows) {
    PhoneOrders o;
    o.quantityAsc = sortedBy(rows, 0, true);
    o.quantityDesc = sortedBy(rows, 0, false);
    o.revenueAsc = sortedBy(rows, 1, true);
    o.revenueDesc = sortedBy(rows, 1, false);
    o.profitAsc = sortedBy(rows, 2, true);
    o.profitDesc = sortedBy(rows, 2, false);
    return o;
}

// The place in this list carries meaning: activeOrderIndex ties places 1, 2 and 3 to quantity,
// revenue and profit. The product header is `nothing`, so it never takes a direction itself.
QList<ProfitHeaderModel> initialHeaders() {
    return {{kmt::tr(QStringLiteral("report_product_profit_stats_title_product")), Sort::nothing, 3, -1},
            {kmt::tr(QStringLiteral("report_product_profit_stats_title_quantity")), Sort::none, 2, 0},
            {kmt::tr(QStringLiteral("report_product_profit_stats_title_revenue")), Sort::none, 3, 1},
            {kmt::tr(QStringLiteral("report_product_profit_stats_title_profit")), Sort::none, 3, 1}};
}

void resetStates(QList<ProfitHeaderModel>& headers) {
    for (ProfitHeaderModel& h : headers)
        if (h.sort != Sort::nothing)
            h.sort = Sort::none;
}

void tapHeader(QList<ProfitHeaderModel>& headers, int index) {
    if (index < 0 || index >= headers.size())
        return;
    // Read before the reset, which would otherwise wipe the tapped header's own state and make
    // every tap give `desc`.
    const Sort was = headers.at(index).sort;
    resetStates(headers);
    // The reset has already run, so tapping the product header brings back the reply's order.
    if (was == Sort::nothing)
        return;
    // The first tap sorts descending, unlike the tablet's columns, which start ascending.
    headers[index].sort = was == Sort::desc ? Sort::asc : Sort::desc;
}

int activeOrderIndex(const QList<ProfitHeaderModel>& headers) {
    for (int i = 0; i < headers.size(); ++i) {
        const Sort s = headers.at(i).sort;
        if (s != Sort::asc && s != Sort::desc)
            continue;
        // A sorted header outside these places has no prepared order, so the search ends with the
        // reply's order instead of looking further.
        if (i < 1 || i > 3)
            return 0;
        // Two indexes per header, ascending first: revenue at place 2 gives (2 - 1) * 2 + 1 = 3
        // ascending and 4 descending. The cases of orderAt must keep this numbering.
        return (i - 1) * 2 + (s == Sort::asc ? 1 : 2);
    }
    return 0;
}

Order orderAt(int index, qsizetype count, const PhoneOrders& orders) {
    switch (index) {
    case 1:
        return orders.quantityAsc;
    case 2:
        return orders.quantityDesc;
    case 3:
        return orders.revenueAsc;
    case 4:
        return orders.revenueDesc;
    case 5:
        return orders.profitAsc;
    case 6:
        return orders.profitDesc;
    default:
        // Index 0 and any unknown index land here, the only use of `count`; it must be the number
        // of rows the caller will show.
        return identity(count);
    }
}

Rows activeOrder(const QList<ProfitHeaderModel>& headers, const Rows& rows, const PhoneOrders& orders) {
    return inOrder(rows, orderAt(activeOrderIndex(headers), rows.size(), orders));
}

} // namespace profit_sorting

namespace profit_table {

namespace {

// Shared by the tablet rows and the totals band, so a quantity reads the same in both.
QString wholeQuantity(double quantity) {
    return CurrencyUtils::formatCurrencyForeign(quantity, std::nullopt, 0);
}

// A column shows an arrow only when the current sort is one of its own two; with revenueDesc the
// revenue column gets "down" and the others their idle mark.
QString sortIconOf(SortProfitType sort, SortProfitType asc, SortProfitType desc, const char* idle) {
    if (sort == asc)
        return QStringLiteral("up");
    if (sort == desc)
        return QStringLiteral("down");
    return QLatin1String(idle);
}

} // namespace

QList<TableColumnModel> columns(SortProfitType sort,
                                const std::optional<ReportProductProfitStatsDetail>& total) {
    using S = SortProfitType;
    QList<TableColumnModel> out = {tableColumn("report_product_profit_stats_no", 2, true),
                                   tableColumn("report_product_profit_stats_title_product", 3, false),
                                   tableColumn("report_product_profit_stats_title_full_quantity", 3, false),
                                   tableColumn("report_product_profit_stats_title_revenue", 3, false),
                                   tableColumn("report_product_profit_stats_title_profit", 3, false)};
    out[0].footer = kmt::tr(QStringLiteral("report_product_profit_stats_total"));
    out[1].sortIcon = sortIconOf(sort, S::nameAsc, S::nameDesc, "nameDefault");
    out[2].sortIcon = sortIconOf(sort, S::quantityAsc, S::quantityDesc, "default");
    out[3].sortIcon = sortIconOf(sort, S::revenueAsc, S::revenueDesc, "default");
    out[4].sortIcon = sortIconOf(sort, S::profitAsc, S::profitDesc, "default");
    // The same columns 1 to 4 that tappedColumn accepts; the rank column stays untappable and
    // without a mark.
    for (int i = 1; i < 5; ++i)
        out[i].tappable = true;
    out[2].footer = total ? wholeQuantity(total->quantity.value) : QStringLiteral("0");
    if (total) {
        out[3].footer = MoneyFormat::toFullMoneyFormat(total->revenue.value);
        out[4].footer = MoneyFormat::toFullMoneyFormat(total->profit.value);
    }
    return out;
}

// The cells follow columns() by position. The number comes from the index passed in, not from the
// record.
TableRowModel row(int index, const ReportProductProfitStatsDetail& detail) {
    return {{QString::number(index + 1), detail.name, wholeQuantity(detail.quantity.value),
             MoneyFormat::toFullMoneyFormat(detail.revenue.value),
             MoneyFormat::toFullMoneyFormat(detail.profit.value)}};
}

ProfitItemRow item(const ReportProductProfitStatsDetail& detail) {
    ProfitItemRow out;
    out.name = detail.name;
    // The trimmed text only decides whether there is a unit; the original is shown, so " kg "
    // becomes "( kg )". Absent or blank units leave the field empty, with no bare brackets.
    if (detail.unitName && !detail.unitName->trimmed().isEmpty())
        out.unit = QStringLiteral("(") + *detail.unitName + QStringLiteral(")");
    // Uses the quantity's own text, not the wholeQuantity form of the tablet row.
    out.quantity = detail.quantity.text();
    out.revenue = MoneyFormat::toFullMoneyFormat(detail.revenue.value, QString());
    out.profit = MoneyFormat::toFullMoneyFormat(detail.profit.value, QString());
    return out;
}

} // namespace profit_table

} // namespace kmt::report

#include "moc_report_tables.cpp"
