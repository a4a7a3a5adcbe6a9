/*
 * Turns the last report answers into what the home charts draw: coloured points, labels, date
 * picker limits and axis ticks, and handles the stored order of the charts. The functions keep no
 * state between calls. typeRevenue() picks the grouping, and periodLabel() and seriesPoints() must
 * be given the same one, as it decides how the answer's dates are read. A stored order passes
 * through parse(), repaired() and apply(); after a drag, moved() gives the new list and of() turns
 * it into entries for write().
 */
#include "kmt_feat_report/controller/chart_points.h"

#include "kmt_core/theme/app_colors.h"
#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include "kmt_core/utils/json.h"
#include <QDateTime>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace kmt::report::points {

namespace {

// An absent value stays absent instead of becoming 0, so having no answer differs from a real 0;
// slice() does the same for its count.
ChartData valuePoint(const QString& key, std::optional<double> value, const QColor& color) {
    ChartData p;
    p.xValue = kmt::tr(key);
    p.yValue = value;
    p.color = color;
    return p;
}

ChartData slice(const QString& key, std::optional<qint64> count, const QColor& color) {
    ChartData p;
    p.x = kmt::tr(key);
    p.y = count;
    p.color = color;
    return p;
}

} // namespace

QColor orange() {
    return QColor(0xF3, 0x6F, 0x21);
}

// With `to` on 15 March 2024, 30 days earlier is 14 February, so M is 2. A start on 31 January
// gives 1, 20 February gives 2 by the equal month, 1 March gives 2 because day 1 is before day 15,
// and 15 March itself gives 3.
int typeRevenue(const QDate& from, const QDate& to) {
    const int m = QDateTime(to, QTime(0, 0)).addSecs(-30 * 24 * 3600).date().month();
    if (from.year() < to.year())
        return 1;
    if (from.month() < m)
        return 1;
    if (from.month() == m)
        return 2;
    return from.day() < to.day() ? 2 : 3;
}

std::optional<int> typeRevenue(const QString& from, const QString& to) {
    const QDate f = QDate::fromString(from, QStringLiteral("yyyy-MM-dd"));
    const QDate t = QDate::fromString(to, QStringLiteral("yyyy-MM-dd"));
    if (!f.isValid() || !t.isValid())
        return std::nullopt;
    return typeRevenue(f, t);
}

QList<ChartData> billPoints(const std::optional<BillReportResponse>& s) {
    return {valuePoint(QStringLiteral("home_billAll"), s ? std::optional<double>(s->allCount) : std::nullopt,
                       AppColors::primary()),
            valuePoint(QStringLiteral("home_billProcessing"),
                       s ? std::optional<double>(s->processingCount) : std::nullopt, orange())};
}

QList<ChartData> invoicePoints(const std::optional<InvoiceReportResponse>& s) {
    return {slice(QStringLiteral("report_invoice_unprocessed_invoice"),
                  s ? std::optional<qint64>(s->newCount) : std::nullopt, AppColors::primary()),
            slice(QStringLiteral("report_invoice_invoice_processing"),
                  s ? std::optional<qint64>(s->processingCount) : std::nullopt, AppColors::receiptOrange()),
            slice(QStringLiteral("report_invoice_invoice_completed"),
                  s ? std::optional<qint64>(s->doneCount) : std::nullopt, AppColors::balanceGreen())};
}

QStringList invoicePercentLabels(const std::optional<InvoiceReportResponse>& summary,
                                 const QList<ChartData>& slices) {
    QStringList out;
    const qint64 all = summary ? summary->allCount : 0;
    for (const ChartData& s : slices) {
        // The total is tested before the division, and a label is added in either case so that
        // label i belongs to slice i. With 3 of 8 invoices the label is "37.50%".
        if (all == 0 || !s.y)
            out.append(QString());
        else
            out.append(QString::number(double(*s.y) / double(all) * 100.0, 'f', 2) + QLatin1Char('%'));
    }
    return out;
}

bool invoiceLabelsShown(const std::optional<InvoiceReportResponse>& s) {
    return s && (s->newCount != 0 || s->processingCount != 0 || s->allCount != 0);
}

QList<ChartData> summaryPoints(const std::optional<ReportResponse>& s) {
    return {valuePoint(QStringLiteral("home_revenue"), s ? std::optional<double>(s->revenue) : std::nullopt,
                       AppColors::success()),
            valuePoint(QStringLiteral("home_profit"), s ? std::optional<double>(s->profit) : std::nullopt,
                       orange())};
}

// Type 2 reads "2024-03-05 00:00:00" and gives "05"; type 3 reads "14:00:00" and gives "14"; type
// 1 and no type read the first ten characters as a date and give the month. A text too short for
// its pattern gives an empty label.
QString periodLabel(const QString& fromDate, std::optional<int> type) {
    if (fromDate.isEmpty())
        return {};
    QString in = QStringLiteral("yyyy-MM-dd");
    QString out = QStringLiteral("MM");
    if (type == 2) {
        in = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        out = QStringLiteral("dd");
    } else if (type == 3) {
        in = QStringLiteral("HH:mm:ss");
        out = QStringLiteral("HH");
    }
    // What follows the pattern's last field is not read ("2024-03-01 00:00:00" is March when
    // grouped by month); the patterns' fields have fixed widths, so that is the text's head.
    const QString head = fromDate.left(in.size());
    if (type == 3) {
        const QTime t = QTime::fromString(head, in);
        return t.isValid() ? t.toString(out) : QString();
    }
    const QDateTime d = QDateTime::fromString(head, in);
    return d.isValid() ? d.toString(out) : QString();
}

QList<ChartData> seriesPoints(const std::optional<ReportResponse>& s, std::optional<int> type, bool profit) {
    QList<ChartData> out;
    if (!s)
        return out;
    for (const ReportDetailResponse& d : s->detail) {
        ChartData p;
        p.xValue = periodLabel(d.fromDate, type);
        p.yValue = profit ? d.profit : d.revenue;
        out.append(p);
    }
    return out;
}

namespace {
QDate shownDay(const QString& text) {
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}
} // namespace

PickerBounds fromDateBounds(const QString& fromText, const QString& toText, const QDate& today) {
    const QDate from = shownDay(fromText);
    const QDate to = shownDay(toText);
    PickerBounds b;
    b.initial = from.isValid() ? from : to.isValid() ? to : today;
    b.max = to.isValid() ? to : today;
    b.min = QDate(today.year() - 10, 1, 1);
    return b;
}

PickerBounds toDateBounds(const QString& fromText, const QString& toText, const QDate& today) {
    const QDate from = shownDay(fromText);
    const QDate to = shownDay(toText);
    PickerBounds b;
    b.initial = to.isValid() ? to : today;
    b.min = from.isValid() ? from : QDate(today.year() - 10, 1, 1);
    // Taken from `initial`, which must therefore be set first: opening on 15 March 2024 allows
    // days up to 1 January 2025.
    b.max = QDate(b.initial.year() + 1, 1, 1);
    return b;
}

QList<AxisTick> valueAxisTicks(double low, double high, int count) {
    // Zero joins the range here. When both ends are 0 the range becomes 0 to 1, because the
    // logarithm below needs a positive number.
    low = std::min(0.0, low);
    high = std::max(0.0, high);
    if (high - low <= 0)
        high = low + 1;
    // For 0 to 90 with `count` 4, raw is 22.5 and magnitude 10. Steps of 10 and 20 are too small
    // and 25 is enough, so the ticks are 0, 25, 50, 75 and 100.
    const double raw = (high - low) / std::max(1, count);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    QList<AxisTick> ticks;
    const double first = std::floor(low / step) * step;
    // The limit lies just under one step past `high`: the last tick can reach or pass `high`, but
    // none follows when `high` is itself a multiple of the step.
    for (double v = first; v < high + step * 0.999 && ticks.size() < 2 * count + 2; v += step) {
        const double value = std::abs(v) < step * 1e-9 ? 0 : v;
        ticks.append({value, CurrencyUtils::formatNumberBarChart(value)});
    }
    return ticks;
}

} // namespace kmt::report::points

namespace kmt::report {

const QList<QPair<QString, int>>& defaultChartOrder() {
    // repaired() compares a stored order with the size of this list and of() takes its keys from
    // here, so a chart added here also fills up stored orders of six entries.
    static const QList<QPair<QString, int>> order = {
        {QStringLiteral("key_flat_chart"), 1},
        {QStringLiteral("key_line_chart"), 2},
        {QStringLiteral("key_pie_chart"), 3},
        {QStringLiteral("key_product_chart"), 4},
        {QStringLiteral("key_product_chart_by_items"), 5},
        {QStringLiteral("key_stock"), 6},
    };
    return order;
}

namespace chart_order {

Order parse(const QString& text) {
    Order out;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return out;
    const QJsonObject object = doc.object();
    // QJsonObject sorts its keys: the entries' order is read from the text itself. The values
    // are numbers, so every string followed by ":" is a key.
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != u'"') {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        // A backslash skips the character after it, so an escaped quote inside a key does not end
        // the token.
        while (j < text.size() && text.at(j) != u'"')
            j += text.at(j) == u'\\' ? 2 : 1;
        const QString token = text.mid(i, j - i + 1);
        qsizetype k = j + 1;
        while (k < text.size() && text.at(k).isSpace())
            ++k;
        if (k < text.size() && text.at(k) == u':') {
            // QJsonDocument takes an array or object at the top, so the quoted token is wrapped in
            // brackets to have its escapes decoded. An entry whose value is not a number is left
            // out.
            const QJsonDocument key = QJsonDocument::fromJson("[" + token.toUtf8() + "]");
            const QString name = key.isArray() ? key.array().at(0).toString() : QString();
            const QJsonValue id = object.value(name);
            if (id.isDouble())
                out.append({name, id.toInt()});
        }
        i = j + 1;
    }
    return out;
}

QString write(const Order& order) {
    JsonText text;
    text.beginObject();
    for (const auto& [key, id] : order) {
        text.key(QStringView(key));
        text.value(qint64(id));
    }
    text.endObject();
    return QString::fromUtf8(text.take());
}

// `changed` must not be null. A stored order with just "key_pie_chart" becomes 3, 1, 2, 4, 5, 6.
// Unknown keys stay in place, and an order of six or more entries is returned untouched.
Order repaired(Order order, bool* changed) {
    *changed = false;
    if (order.size() >= defaultChartOrder().size())
        return order;
    for (const auto& [key, id] : defaultChartOrder()) {
        const auto it =
            std::find_if(order.begin(), order.end(), [&](const auto& e) { return e.first == key; });
        if (it != order.end())
            it->second = id;
        else
            order.append({key, id});
    }
    *changed = true;
    return order;
}

QList<int> apply(const Order& order, const QList<int>& charts) {
    QList<int> out;
    for (const auto& entry : order)
        if (charts.contains(entry.second))
            out.append(entry.second);
    return out;
}

// An id missing from the default order has no key to be stored under and is skipped.
Order of(const QList<int>& charts) {
    Order out;
    for (int id : charts)
        for (const auto& entry : defaultChartOrder())
            if (entry.second == id) {
                out.append(entry);
                break;
            }
    return out;
}

QList<int> moved(QList<int> charts, int from, int to) {
    if (from < 0 || from >= charts.size() || to < 0 || to > charts.size())
        return charts;
    // Taking the chart out shifts the later places down by one. In 1, 2, 3 a move from 0 to 2
    // leaves 2, 3 and inserts at 1, giving 2, 1, 3.
    const int chart = charts.takeAt(from);
    charts.insert(from < to ? to - 1 : to, chart);
    return charts;
}

} // namespace chart_order

} // namespace kmt::report
