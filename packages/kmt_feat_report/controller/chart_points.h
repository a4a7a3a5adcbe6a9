#pragma once

#include "kmt_feat_report/model/report_responses.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The figures of the home charts as plain functions of the last answers, so that every rule is
// tested without a server or a view.
namespace kmt::report::points {

// The orange of the "processing" and profit figures.
QColor orange();

// The grouping of the revenue series: 1 by month, 2 by day, 3 by hour. M is the month of the
// moment 30 days before `to`:
//   from's year before to's year -> 1; from's month before M -> 1; from's month M -> 2;
//   otherwise 2 when from's day is before to's day, else 3.
int typeRevenue(const QDate& from, const QDate& to);
// The same from the query's "yyyy-MM-dd" texts; none when either does not read.
std::optional<int> typeRevenue(const QString& from, const QString& to);

// All bills, then those being processed.
QList<ChartData> billPoints(const std::optional<BillReportResponse>& summary);
// Not processed, processing, completed.
QList<ChartData> invoicePoints(const std::optional<InvoiceReportResponse>& summary);
// The doughnut's labels show only when there is a summary with a count that is not 0 among
// "newCount", "processingCount" and "allCount".
bool invoiceLabelsShown(const std::optional<InvoiceReportResponse>& summary);
// Each slice's count as a share of "allCount" with two decimals and "%" ("37.50%"); empty when
// "allCount" is 0 or the slice has no count.
QStringList invoicePercentLabels(const std::optional<InvoiceReportResponse>& summary,
                                 const QList<ChartData>& slices);
// Total revenue, then total profit.
QList<ChartData> summaryPoints(const std::optional<ReportResponse>& summary);
// One point per period of "detail", labelled by its start in the grouping's pattern
// ("MM", "dd" or "HH").
QList<ChartData> seriesPoints(const std::optional<ReportResponse>& summary, std::optional<int> type,
                              bool profit);
// The period label of `fromDate` for the grouping `type`; empty when it does not read.
QString periodLabel(const QString& fromDate, std::optional<int> type);

// What the date picker of a range's end offers: the day it opens on and the days allowed.
struct PickerBounds {
    QDate initial;
    QDate min;
    QDate max;
    bool operator==(const PickerBounds&) const = default;
};
// The from date: opens on the from date (else the to date, else today); allowed up to the to date
// (else today), from 1 January ten years back.
PickerBounds fromDateBounds(const QString& fromDdMmYyyy, const QString& toDdMmYyyy, const QDate& today);
// The to date: opens on the to date (else today); allowed from the from date (else 1 January ten
// years back) up to 1 January of the year after the day it opens on.
PickerBounds toDateBounds(const QString& fromDdMmYyyy, const QString& toDdMmYyyy, const QDate& today);

// A tick of the value axis: where, and its compact money label (1.5K, 2Tr).
struct AxisTick {
    double value = 0;
    QString label;
    bool operator==(const AxisTick&) const = default;
};
// Ticks from a round step covering [min(0, low), max(0, high)], at most `count` + 1 of them.
QList<AxisTick> valueAxisTicks(double low, double high, int count = 4);

} // namespace kmt::report::points

namespace kmt::report {

// The chart ids of the home block and their keys in the stored order.
inline constexpr int kFlatChart = 1;
inline constexpr int kLineChart = 2;
inline constexpr int kPieChart = 3;

// The default order: key -> id, six entries in this order.
const QList<QPair<QString, int>>& defaultChartOrder();

// The stored chart order ("key_chart_order"): an object of chart key -> id whose entry order is
// the display order. Stored as JSON text, since a map would sort its keys.
namespace chart_order {
using Order = QList<QPair<QString, int>>;
// The entries of the stored text in their order; empty when there is none or it does not read.
Order parse(const QString& text);
QString write(const Order& order);
// Fewer than six entries: keys kept in place with the default id, missing ones appended in the
// default order. `changed` tells whether it was filled up (and must be written back).
Order repaired(Order order, bool* changed);
// The charts in `order`'s order: for each entry the first chart with its id; others left out.
QList<int> apply(const Order& order, const QList<int>& charts);
// The order of `charts` as it is stored.
Order of(const QList<int>& charts);
// A chart dropped at `to` (positions before the move): removed from `from`, inserted at `to`, less
// one when `from` is before `to`.
QList<int> moved(QList<int> charts, int from, int to);
} // namespace chart_order

} // namespace kmt::report
