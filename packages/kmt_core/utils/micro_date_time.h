#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace kmt {

// A local date-time kept to the microsecond, as the server writes the times of its bills and
// payments ("2024-03-01T09:45:10.123456"). QDateTime keeps milliseconds only, so the three digits
// after them ride along here and a bill read, turned into an order and written again keeps its
// times to the digit.
struct MicroDateTime {
    QDateTime dateTime;      // local time, to the millisecond
    int extraMicroseconds{}; // 0 to 999, after the milliseconds

    MicroDateTime() = default;
    explicit MicroDateTime(QDateTime value, int extraMicros = 0);

    // An ISO-8601 date-time (a blank for the "T", a fraction of any length, "Z" or an offset, or
    // a bare date); none when the text is no such date-time. A zone is turned into local time.
    static std::optional<MicroDateTime> parse(QStringView text);
    // Strict: a text that is no date-time, or another kind of value, throws JsonError.
    static MicroDateTime fromJsonValue(const QJsonValue& v, QLatin1StringView key);

    // "yyyy-MM-ddTHH:mm:ss.zzzuuu" in local time, without a zone.
    QString toText() const;
    QJsonValue toJsonValue() const { return isValid() ? QJsonValue(toText()) : QJsonValue(); }

    bool isValid() const { return dateTime.isValid(); }
    bool operator==(const MicroDateTime&) const = default;
};

} // namespace kmt
