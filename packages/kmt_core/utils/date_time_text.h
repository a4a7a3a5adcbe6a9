#pragma once

#include "kmt_core/utils/json_bytes_fwd.h"

#include <QDateTime>
#include <QJsonValue>
#include <QString>

namespace kmt::json {

// A date-time of a record kept as the text the server sent until it is read: making a local
// QDateTime asks the C library for the zone's offset, and a page of hundreds of records (a floor
// of 300 tables) carries dates it never shows. As a field (fields::SelfJsonValue) it reads,
// refuses and writes back as a QDateTime field does: a text that parseDateTime does not take fails
// the read, a missing key or null is none, and it is written in dateTimeText's form.
class DateTimeText {
public:
    DateTimeText() = default;
    explicit DateTimeText(const QDateTime& value);

    // The date-time (invalid for none), read from the text at each call.
    QDateTime value() const;
    bool isValid() const { return value().isValid(); }
    bool operator==(const DateTimeText& other) const { return value() == other.value(); }

    static DateTimeText fromJsonValue(const QJsonValue& v, QLatin1StringView key);
    static DateTimeText fromJsonBytesValue(const BytesValue& v, QLatin1StringView key);
    QJsonValue toJsonValue() const;

private:
    static DateTimeText ofText(QString text, QLatin1StringView key);

    // Null for none.
    QString m_text;
};

} // namespace kmt::json
