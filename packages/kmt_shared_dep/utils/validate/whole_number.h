#pragma once

#include <QString>

#include <limits>
#include <optional>

// Whole numbers typed into number fields, read without a double in between.
namespace kmt::validate {

// The whole part of a number field's text ("1,234,567", "12.5", "-3"), read digit by digit, so a
// long code stays exact; none when the text is no number or its whole part exceeds `max` (by
// default the largest 64-bit integer). A fraction is cut toward zero.
std::optional<qint64> wholeNumber(const QString& text, qint64 max = std::numeric_limits<qint64>::max());
// The error of a number field whose number does not fit (its whole part above `max`): the label
// and " không được vượt quá @max!"; empty for an empty text, one that fits, or one that is no
// number at all (the field's formatter keeps those out).
QString aboveMaxError(const QString& text, const QString& label,
                      qint64 max = std::numeric_limits<qint64>::max());

} // namespace kmt::validate
