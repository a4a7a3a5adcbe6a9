#pragma once

#include "kmt_feat_report/model/report_page_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The rows and orders of the report tables as plain values and functions, so that every rule is
// tested without a server or a view.
namespace kmt::report {

// One column of a report table: the same list lays out the header band, every row and the totals
// band. `sortIcon` is the header's sort mark: "" none, "up", "down", "nameDefault" or "default".
struct TableColumnModel {
    Q_GADGET
    QML_VALUE_TYPE(tableColumnModel)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString footer MEMBER footer)
    Q_PROPERTY(int flex MEMBER flex)
    Q_PROPERTY(bool centred MEMBER centred)
    Q_PROPERTY(bool tappable MEMBER tappable)
    Q_PROPERTY(QString sortIcon MEMBER sortIcon)
public:
    QString title;
    QString footer;
    int flex = 1;
    bool centred = false;
    bool tappable = false;
    QString sortIcon;
    bool operator==(const TableColumnModel&) const = default;
};

// One row: the cells' texts in column order, never more than the table has columns.
struct TableRowModel {
    Q_GADGET
    QML_VALUE_TYPE(tableRowModel)
    Q_PROPERTY(QStringList cells MEMBER cells)
public:
    QStringList cells;
    bool operator==(const TableRowModel&) const = default;
};

// One line of the phone profit list.
struct ProfitItemRow {
    Q_GADGET
    QML_VALUE_TYPE(profitItemRow)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString unit MEMBER unit)
    Q_PROPERTY(QString quantity MEMBER quantity)
    Q_PROPERTY(QString revenue MEMBER revenue)
    Q_PROPERTY(QString profit MEMBER profit)
public:
    QString name;
    // "(" + unit + ")", empty when the unit is blank.
    QString unit;
    QString quantity;
    QString revenue;
    QString profit;
    bool operator==(const ProfitItemRow&) const = default;
};

QVariantList toVariantList(const QList<TableColumnModel>& columns);

// ---- inventory ---------------------------------------------------------------------------------

namespace inventory_table {
// The five columns: no, code, name, on hand, value (headers translated).
QList<TableColumnModel> columns();
// Row `index` (from 0) of `detail`: rank from 1, code, name, on hand cut toward zero, full money.
TableRowModel row(int index, const ReportInventoryCommonStatsDetail& detail);
} // namespace inventory_table

// ---- product profit ------------------------------------------------------------------------------

// The tablet sort.
enum class SortProfitType {
    none,
    nameAsc,
    nameDesc,
    quantityAsc,
    quantityDesc,
    revenueAsc,
    revenueDesc,
    profitAsc,
    profitDesc
};

// The state of one phone header.
enum class Sort { none, nothing, asc, desc };

// One phone header.
struct ProfitHeaderModel {
    QString name;
    Sort sort = Sort::none;
    int flex = 1;
    // -1 start, 0 centre, 1 end.
    int alignment = -1;
    bool operator==(const ProfitHeaderModel&) const = default;
};

namespace profit_sorting {

using Rows = QList<ReportProductProfitStatsDetail>;
// Positions into the rows, in the order they are shown. The rows are decoded once; every order
// of them is one of these.
using Order = QList<qsizetype>;

// The positions of `rows` in `type`'s order: names by character code, numbers numerically; equal
// keys keep the reply's order.
Order windowOrder(const Rows& rows, SortProfitType type);
// The rows in `order`.
Rows inOrder(const Rows& rows, const Order& order);
// A fresh copy of `rows` in `type`'s order (windowOrder's rows).
Rows sortWindow(const Rows& rows, SortProfitType type);
// A column tap (1 product, 2 quantity, 3 revenue, 4 profit): the column ascending, or descending
// when it is already ascending. Column 0 (the rank) keeps `current`.
SortProfitType tappedColumn(SortProfitType current, int column);

// The six phone orders, made once per answer.
struct PhoneOrders {
    Order quantityAsc, quantityDesc, revenueAsc, revenueDesc, profitAsc, profitDesc;
};
PhoneOrders prepareOrders(const Rows& rows);

// The four phone headers as the controller starts them (names translated).
QList<ProfitHeaderModel> initialHeaders();
// Every header that is not `nothing` back to `none`.
void resetStates(QList<ProfitHeaderModel>& headers);
// A tap on header `index`: `nothing` resets all; otherwise the others reset and the tapped one
// goes none -> desc -> asc -> desc.
void tapHeader(QList<ProfitHeaderModel>& headers, int index);
// Which prepared order the headers show: 0 the reply's order, then quantity asc, desc, revenue
// asc, desc, profit asc, desc (1 to 6), from the first header that is asc or desc.
int activeOrderIndex(const QList<ProfitHeaderModel>& headers);
// Prepared order `index` (see activeOrderIndex) of `count` rows.
Order orderAt(int index, qsizetype count, const PhoneOrders& orders);
// The rows of the first header that is asc or desc; the reply's order when none is.
Rows activeOrder(const QList<ProfitHeaderModel>& headers, const Rows& rows, const PhoneOrders& orders);

} // namespace profit_sorting

namespace profit_table {
// The five tablet columns with their sort marks and, from `total` (none: "0" and empty), the
// totals band.
QList<TableColumnModel> columns(SortProfitType sort,
                                const std::optional<ReportProductProfitStatsDetail>& total);
TableRowModel row(int index, const ReportProductProfitStatsDetail& detail);
// One phone line: plain quantity, full money with no currency word.
ProfitItemRow item(const ReportProductProfitStatsDetail& detail);
} // namespace profit_table

} // namespace kmt::report
