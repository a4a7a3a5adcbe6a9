#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kmt {
class Clock;
}

// Dates between the server's texts ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"), the screens' texts
// ("dd/MM/yyyy") and date values. An invalid QDateTime stands for "no date".
namespace kmt::date_utils {

inline constexpr auto patternDefault = "yyyy-MM-dd";
inline constexpr auto patternDateTimeBE = "yyyy-MM-dd HH:mm:ss";
inline constexpr auto pattern1 = "dd/MM/yyyy";

// A text that was to hold a date and does not: the action that needed it fails, so nothing goes
// out with a blank or a wrong date in its place.
class DateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The date written with `pattern` in Vietnamese.
QString convertDateToString(const QDateTime& date, const QString& pattern);
// The date read from `text` with `pattern`; DateFormatError when the text does not hold one.
QDateTime convertStringToDate(const QString& text, const QString& pattern);
// "dd/MM/yyyy".
QString formatDateTimeToString(const QDateTime& date);
// "yyyy-MM-dd HH:mm:ss"; no date gives none.
std::optional<QString> formatDateTimeToStringBE(const QDateTime& date);
// The date with `pattern`; no date gives none.
std::optional<QString> convertDateTimeToStringBE(const QDateTime& date,
                                                 const QString& pattern = patternDefault);
// "yyyy-MM-dd".
QString convertDateToStringDefault(const QDateTime& date);
// "15/01/2024" gives "2024-01-15"; DateFormatError when the text holds no date (the empty text
// included: a caller with an optional date checks for it first).
QString convertPattern1ToPatternDefault(const QString& text);
// "2024-01-15" gives "15/01/2024"; the empty text gives the empty text.
QString convertPatternDefaultToPattern1(const QString& text);
// The text read with `inPattern` and written with `outPattern`; the empty text stays empty.
QString convertPatternDefaultToPatternOther(const QString& text, const QString& inPattern = patternDefault,
                                            const QString& outPattern = pattern1);
// A server date or date-time ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", ISO 8601) written with
// `pattern`; the empty text when it holds no date.
QString changeDateString(const QString& text, const QString& pattern = pattern1);

// A relative day label for a "yyyy-MM-dd" date: the key "home_today" for today (and for a
// date less than a day ahead), "home_yesterday" for yesterday, "3 ngày trước" up to six days
// back, and the date as "dd/MM/yyyy" otherwise.
QString convertDateVN(const QString& text, const Clock& clock);

} // namespace kmt::date_utils

namespace kmt::hide_item {

// The default walk-in customer, which customer choices leave out.
inline bool hideCusWithCode(const QString& code) {
    return code == QLatin1String("KH1");
}

} // namespace kmt::hide_item
