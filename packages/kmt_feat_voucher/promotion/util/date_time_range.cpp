/*
 * Works out which weekdays, months and days of the month a validity span touches, as texts, and
 * translates weekday labels to codes and back. The three range functions treat the edge cases
 * alike: no end gives the full set, equal instants a single value, an end on an earlier date an
 * empty list. Otherwise the calendar dates decide and the time of day no longer counts. Every
 * weekday lookup reads one table.
 */
#include "kmt_feat_voucher/promotion/util/date_time_range.h"

#include <algorithm>

namespace kmt::voucher::promotion::date_time_range {

namespace {

// "Thứ" with its u written as u, combining horn, combining acute.
QString thu(char digit) {
    const char16_t text[] = {u'T', u'h', u'u', 0x031B, 0x0301, u' ', char16_t(digit)};
    // The array has no terminating zero, so its length has to be passed along.
    return QString::fromUtf16(text, std::size(text));
}

QString sunday() {
    const char16_t text[] = {u'C', u'h', 0x1EE7, u' ', u'n', u'h', 0x1EAD, u't'};
    return QString::fromUtf16(text, std::size(text));
}

QStringList numbers(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QString::number(i));
    return out;
}

int numberOf(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 1;
}

} // namespace

const QList<QPair<QString, QString>>& weekDays() {
    // Built on the first call and kept, so the returned reference stays valid. The row order must
    // match dayOfWeek(), 1 for Monday to 7 for Sunday, because getWeekdayRange() indexes the
    // labels with that number minus one.
    static const QList<QPair<QString, QString>> table = {
        {thu('2'), QStringLiteral("MON")}, {thu('3'), QStringLiteral("TUE")},
        {thu('4'), QStringLiteral("WED")}, {thu('5'), QStringLiteral("THU")},
        {thu('6'), QStringLiteral("FRI")}, {thu('7'), QStringLiteral("SAT")},
        {sunday(), QStringLiteral("SUN")},
    };
    return table;
}

std::optional<QString> codeOfLabel(const QString& label) {
    for (const auto& [l, code] : weekDays())
        if (l == label)
            return code;
    return std::nullopt;
}

std::optional<QString> labelOfCode(const QString& code) {
    for (const auto& [label, c] : weekDays())
        if (c == code)
            return label;
    return std::nullopt;
}

QStringList weekdayLabels() {
    QStringList out;
    for (const auto& entry : weekDays())
        out.append(entry.first);
    return out;
}

QStringList sortedNumerically(QStringList values) {
    // Stable, so texts of equal value keep their order; "10", "2" becomes "2", "10".
    std::stable_sort(values.begin(), values.end(),
                     [](const QString& a, const QString& b) { return numberOf(a) < numberOf(b); });
    return values;
}

QStringList getWeekdayRange(const QDateTime& start, const std::optional<QDateTime>& end) {
    const QStringList all = weekdayLabels();
    if (!end)
        return all;
    if (start == *end)
        return {all.at(start.date().dayOfWeek() - 1)};
    const QDate from = start.date();
    const QDate to = end->date();
    // Dates seven days apart already touch every weekday, and returning here keeps the loop below
    // to at most seven steps.
    if (from.daysTo(to) >= 7 || start.daysTo(*end) >= 7)
        return all;
    if (to < from)
        return {};
    // Every calendar day the span touches, Monday first.
    QList<bool> touched(7, false);
    for (QDate d = from; d <= to; d = d.addDays(1))
        touched[d.dayOfWeek() - 1] = true;
    QStringList out;
    for (int i = 0; i < 7; ++i)
        if (touched.at(i))
            out.append(all.at(i));
    return out;
}

QStringList getMonthRange(const QDateTime& start, const std::optional<QDateTime>& end) {
    if (!end)
        return numbers(1, 12);
    if (start == *end)
        return {QString::number(start.date().month())};
    const QDate from = start.date();
    const QDate to = end->date();
    if (to < from)
        return {};
    // Every month from the start's to the end's, once each (a span on one calendar day included).
    QList<int> months;
    // Starting from the 1st keeps addMonths() from passing over a month: from 31 January it would
    // step to the end of February, then to late March, beyond an end on 1 March.
    for (QDate d(from.year(), from.month(), 1); d <= to; d = d.addMonths(1))
        if (!months.contains(d.month()))
            months.append(d.month());
    // The walk meets November to February as 11, 12, 1, 2; sorting makes that 1, 2, 11, 12.
    std::sort(months.begin(), months.end());
    QStringList out;
    for (int m : months)
        out.append(QString::number(m));
    return out;
}

QStringList getDayRange(const QDateTime& start, const std::optional<QDateTime>& end) {
    if (!end)
        return numbers(1, 31);
    if (start == *end)
        return {QString::number(start.date().day())};
    const QDate from = start.date();
    const QDate to = end->date();
    if (to < from)
        return {};
    const qsizetype months = getMonthRange(start, end).size();
    if (months >= 3 || from.daysTo(to) >= 62)
        return numbers(1, 31);
    if (from.year() == to.year() && from.month() == to.month())
        return numbers(from.day(), to.day());
    // Two months: 1 to the end's day and the start's day to the length of the start's month.
    const int length = QDate(from.year(), to.month() == 1 ? 12 : to.month() - 1, 1).daysInMonth();
    if (from.day() <= to.day())
        return numbers(1, length);
    // The start's day is the larger one here, so the two runs cannot overlap: 20 January to 5
    // February gives 1 to 5, then 20 to 31.
    QStringList out = numbers(1, to.day());
    out.append(numbers(from.day(), length));
    return out;
}

} // namespace kmt::voucher::promotion::date_time_range
