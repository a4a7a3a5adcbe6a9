#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace kmt::voucher::promotion::date_time_range {

// The weekday labels and their codes, Monday first. The labels "Thứ 2" to "Thứ 7" are held
// decomposed (u, combining horn, combining acute) and "Chủ nhật" precomposed: stored labels are
// compared byte for byte, so every lookup goes through this one table.
const QList<QPair<QString, QString>>& weekDays();
// The code of a label; none for a label not in the table.
std::optional<QString> codeOfLabel(const QString& label);
// The label of a code; none for a code not in the table.
std::optional<QString> labelOfCode(const QString& code);
// The seven labels, Monday first.
QStringList weekdayLabels();

// What a validity span contains. Without an end every value is offered. Spans the plain rules
// leave open (same weekday or day of the month but not the same instant, one calendar day) are
// taken by their calendar dates: every weekday, month and day those dates touch.
QStringList getWeekdayRange(const QDateTime& start, const std::optional<QDateTime>& end);
QStringList getMonthRange(const QDateTime& start, const std::optional<QDateTime>& end);
QStringList getDayRange(const QDateTime& start, const std::optional<QDateTime>& end);

// Texts sorted by their numeric value (a text that is no number counts as 1).
QStringList sortedNumerically(QStringList values);

} // namespace kmt::voucher::promotion::date_time_range
