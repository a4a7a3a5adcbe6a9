/*
 * Reads date texts into QDateTime values and writes them in another pattern. Texts of a given
 * pattern go through readDate(), which reads in Vietnamese whatever the default locale is;
 * changeDateString() leaves the server's forms to json::parseDateTime(). On a text that holds no
 * date convertStringToDate() throws, and so does convertPattern1ToPatternDefault() through it,
 * while the other text conversions give an empty text.
 */
#include "kmt_core/utils/date_utils.h"

#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/json.h"
#include "kmt_core/utils/translate.h"

#include <QLocale>

namespace kmt::date_utils {

namespace {

const QLocale& vietnamese() {
    static const QLocale locale(QLocale::Vietnamese, QLocale::Vietnam);
    return locale;
}

// A date-only text read as midnight, local time.
QDateTime readDate(const QString& text, const QString& pattern) {
    QDateTime d = vietnamese().toDateTime(text, pattern);
    if (d.isValid())
        return d;
    // Tried next because a day whose midnight the clock skips still is a day: startOfDay() gives
    // its first moment.
    const QDate day = vietnamese().toDate(text, pattern);
    if (day.isValid())
        return day.startOfDay();
    // A time the clock skips is no time to Qt; read as universal time it gives the clock's fields.
    const QDateTime fields =
        vietnamese().toDateTime(text + QLatin1String(" Z"), pattern + QLatin1String(" t"));
    // A 02:30 lost to a one-hour jump forward comes out as 03:30.
    return fields.isValid() ? json::localDateTime(fields.date(), fields.time()) : QDateTime();
}

} // namespace

QString convertDateToString(const QDateTime& date, const QString& pattern) {
    return vietnamese().toString(date, pattern);
}

QDateTime convertStringToDate(const QString& text, const QString& pattern) {
    const QDateTime d = readDate(text, pattern);
    // Both texts go into one arg() call, so a "%2" inside the first is not taken for a
    // placeholder.
    if (!d.isValid())
        throw DateFormatError(
            QStringLiteral("\"%1\" is no date of the pattern \"%2\"").arg(text, pattern).toStdString());
    return d;
}

QString formatDateTimeToString(const QDateTime& date) {
    return convertDateToString(date, QString::fromLatin1(pattern1));
}

std::optional<QString> formatDateTimeToStringBE(const QDateTime& date) {
    if (!date.isValid())
        return std::nullopt;
    // Written in the default locale, not in the fixed Vietnamese one used for reading.
    return QLocale().toString(date, QString::fromLatin1(patternDateTimeBE));
}

std::optional<QString> convertDateTimeToStringBE(const QDateTime& date, const QString& pattern) {
    if (!date.isValid())
        return std::nullopt;
    return QLocale().toString(date, pattern);
}

QString convertDateToStringDefault(const QDateTime& date) {
    return QLocale().toString(date, QString::fromLatin1(patternDefault));
}

QString convertPattern1ToPatternDefault(const QString& text) {
    return convertDateToStringDefault(convertStringToDate(text, QString::fromLatin1(pattern1)));
}

QString convertPatternDefaultToPattern1(const QString& text) {
    return convertPatternDefaultToPatternOther(text);
}

QString convertPatternDefaultToPatternOther(const QString& text, const QString& inPattern,
                                            const QString& outPattern) {
    if (text.isEmpty())
        return {};
    const QDateTime d = readDate(text, inPattern);
    return d.isValid() ? QLocale().toString(d, outPattern) : QString();
}

QString changeDateString(const QString& text, const QString& pattern) {
    const QString plain = QString(text).remove(u'/').trimmed();
    auto d = json::parseDateTime(plain);
    if (!d)
        d = json::parseDateTime(QString(plain).replace(u' ', u'T'));
    return d ? QLocale().toString(*d, pattern) : QString();
}

QString convertDateVN(const QString& text, const Clock& clock) {
    const QDate day = QDate::fromString(text, QString::fromLatin1(patternDefault));
    // A date followed by a time lands here too, so it gets no relative label.
    if (!day.isValid())
        return changeDateString(text);
    // Whole days from that midnight to now, counted towards zero: a date later today or tomorrow
    // gives 0.
    const qint64 days = day.startOfDay().msecsTo(clock.now()) / (qint64(24) * 3600 * 1000);
    if (days == 0)
        return QStringLiteral("home_today");
    if (days == 1)
        return QStringLiteral("home_yesterday");
    // For 2024-01-15 with the clock at 10:00 on the 18th, 82 hours divide to 3. The label is
    // translated here because the number is joined to it; the two above go back as keys.
    if (days >= 2 && days <= 6)
        return QString::number(days) + u' ' + kmt::tr(QStringLiteral("notification_daysAgo"));
    // Seven days back or more, or a full day ahead: at 10:00 the day after tomorrow is 38 hours
    // off and gives -1.
    return changeDateString(text);
}

} // namespace kmt::date_utils
