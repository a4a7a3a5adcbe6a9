/*
 * Checks a date-time text when it is taken in but parses it only when asked: both JSON readers go
 * through ofText(), and value() does the parsing.
 */
#include "kmt_core/utils/date_time_text.h"

#include "kmt_core/utils/json.h"
#include "kmt_core/utils/json_bytes.h"

namespace kmt::json {

DateTimeText::DateTimeText(const QDateTime& value) {
    if (value.isValid())
        m_text = dateTimeText(value);
}

QDateTime DateTimeText::value() const {
    if (m_text.isNull())
        return {};
    return parseDateTime(m_text).value_or(QDateTime());
}

DateTimeText DateTimeText::ofText(QString text, QLatin1StringView key) {
    // Refused here, so that value() later finds a text that parses.
    if (!readsAsDateTime(text))
        failDateTime(key, text);
    DateTimeText out;
    // A text that is empty still is one: it is no date-time, so it never gets here.
    out.m_text = std::move(text);
    return out;
}

DateTimeText DateTimeText::fromJsonValue(const QJsonValue& v, QLatin1StringView key) {
    if (!v.isString())
        failKind(key, "text", v);
    return ofText(v.toString(), key);
}

DateTimeText DateTimeText::fromJsonBytesValue(const BytesValue& v, QLatin1StringView key) {
    return ofText(bytes::read<QString>(v, key), key);
}

QJsonValue DateTimeText::toJsonValue() const {
    if (m_text.isNull())
        return QJsonValue(QJsonValue::Null);
    // Parsed and written anew, so the form can differ from the text held: "2024-01-15 08:00:00"
    // goes out as "2024-01-15T08:00:00.000".
    return QJsonValue(dateTimeText(value()));
}

} // namespace kmt::json
