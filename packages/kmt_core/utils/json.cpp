#include "kmt_core/utils/json.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace kmt::json {

namespace {

const char* kindName(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null:
        return "null";
    case QJsonValue::Bool:
        return "boolean";
    case QJsonValue::Double:
        return "number";
    case QJsonValue::String:
        return "text";
    case QJsonValue::Array:
        return "list";
    case QJsonValue::Object:
        return "map";
    case QJsonValue::Undefined:
        break;
    }
    return "nothing";
}

[[noreturn]] void fail(QStringView key, const char* wanted, const QJsonValue& got) {
    throw JsonError(QStringLiteral("\"%1\": expected %2, got %3")
                        .arg(key, QLatin1String(wanted), QLatin1String(kindName(got))));
}

} // namespace

QString toText(const QJsonValue& v, QStringView key) {
    if (!v.isString())
        fail(key, "text", v);
    return v.toString();
}

namespace {

// Qt keeps integers parsed from text exact up to 64 bits; a double must be whole and in range.
std::optional<qint64> exactInteger(const QJsonValue& v) {
    if (!v.isDouble())
        return std::nullopt;
    constexpr qint64 marker = std::numeric_limits<qint64>::min();
    const qint64 n = v.toInteger(marker);
    if (n != marker)
        return n;
    const double d = v.toDouble();
    if (d == -9.2233720368547758e18)
        return marker;
    return std::nullopt;
}

} // namespace

qint64 toInt64(const QJsonValue& v, QStringView key) {
    const auto n = exactInteger(v);
    if (!n)
        fail(key, "integer", v);
    return *n;
}

qint64 toInt64(const QJsonValue& v, QLatin1StringView key) {
    const auto n = exactInteger(v);
    if (!n)
        failKind(key, "integer", v);
    return *n;
}

void failKind(QLatin1StringView key, const char* wanted, const QJsonValue& got) {
    fail(QString(key), wanted, got);
}

double toReal(const QJsonValue& v, QStringView key) {
    if (!v.isDouble())
        fail(key, "number", v);
    return v.toDouble();
}

std::optional<qint64> wholePart(double v) {
    // 2^63 is exact as a double; every double below it truncates into range.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(v))
        return std::nullopt;
    const double whole = std::trunc(v);
    if (whole < -limit || whole >= limit)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

bool toBool(const QJsonValue& v, QStringView key) {
    if (!v.isBool())
        fail(key, "boolean", v);
    return v.toBool();
}

QJsonObject toObject(const QJsonValue& v, QStringView key) {
    if (!v.isObject())
        fail(key, "map", v);
    return v.toObject();
}

QJsonArray toArray(const QJsonValue& v, QStringView key) {
    if (!v.isArray())
        fail(key, "list", v);
    return v.toArray();
}

namespace {

// The value of `count` ASCII digits from `at`, or -1 when one of them is no digit.
int digitsAt(QStringView text, qsizetype at, int count) {
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The fields of a text in one of the layouts the server writes, read by hand: "yyyy-MM-dd", then
// optionally "T" (or a space) "HH:mm:ss", ".zzz" and "Z". Qt's general ISO reader costs several
// times as much per value, and a floor or a report holds thousands of them. Anything else (other
// fractions, offsets, hour 24, a day that does not exist) is left to Qt, so every text reads
// exactly as Qt reads it.
struct ServerLayout {
    QDate date;
    std::optional<QTime> time; // none: a bare date
    bool utc = false;
};

std::optional<ServerLayout> serverLayoutOf(QStringView text) {
    const qsizetype size = text.size();
    if (size < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    if (year <= 0 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return std::nullopt;
    ServerLayout out;
    out.date = QDate(year, month, day);
    if (size == 10)
        return out;
    const char16_t separator = text[10].unicode();
    if (size < 19 || (separator != u'T' && separator != u't' && separator != u' ') || text[13] != u':' ||
        text[16] != u':')
        return std::nullopt;
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    qsizetype at = 19;
    int msec = 0;
    if (at < size && text[at] == u'.') {
        if (size < at + 4 || (msec = digitsAt(text, at + 1, 3)) < 0)
            return std::nullopt;
        at += 4;
    }
    out.time = QTime(hour, minute, second, msec);
    if (at == size)
        return out;
    if (at + 1 == size && (text[at] == u'Z' || text[at] == u'z')) {
        out.utc = true;
        return out;
    }
    return std::nullopt;
}

} // namespace

std::optional<QDateTime> parseDateTime(QStringView text) {
    if (const auto layout = serverLayoutOf(text)) {
        return !layout->time ? layout->date.startOfDay()
               : layout->utc ? QDateTime(layout->date, *layout->time, Qt::UTC)
                             : localDateTime(layout->date, *layout->time);
    }
    const QString whole = text.toString();
    const QDateTime v = QDateTime::fromString(whole, Qt::ISODateWithMs);
    if (v.isValid())
        return v;
    // A local time in another of the ISO forms that Qt refuses only because the clock skips it:
    // read as universal time it gives the clock's fields.
    const QDateTime fields = QDateTime::fromString(whole + u'Z', Qt::ISODateWithMs);
    if (!fields.isValid())
        return std::nullopt;
    return localDateTime(fields.date(), fields.time());
}

QDateTime localDateTime(QDate date, QTime time) {
    QDateTime v(date, time);
    if (v.isValid() || !date.isValid() || !time.isValid())
        return v;
    // The offset of a day before: a change skips an hour or so, never two changes in a day.
    const qint64 asUtc = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    const int before = QDateTime::fromMSecsSinceEpoch(asUtc - qint64(24) * 3600 * 1000).offsetFromUtc();
    return QDateTime::fromMSecsSinceEpoch(asUtc - qint64(before) * 1000);
}

QDateTime requiredDateTime(QStringView text, QAnyStringView key) {
    auto v = parseDateTime(text);
    if (!v)
        failDateTime(key, text);
    return *std::move(v);
}

void failDateTime(QAnyStringView key, QStringView text) {
    throw JsonError(QStringLiteral("\"%1\": not a date-time: %2").arg(key.toString(), text));
}

bool readsAsDateTime(QStringView text) {
    // The server's layouts are checked without the local time's offset, which is the cost of
    // making the QDateTime.
    return serverLayoutOf(text) || parseDateTime(text);
}

QString dateTimeText(const QDateTime& v) {
    return v.toString(Qt::ISODateWithMs);
}

QJsonObject parseObject(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonError(QStringLiteral("not JSON: %1").arg(error.errorString()));
    if (!doc.isObject())
        throw JsonError(QStringLiteral("not a JSON map"));
    return doc.object();
}

} // namespace kmt::json

namespace kmt {

namespace {

// Appends `n` bytes at the end. Qt 6.4 routes append(data, n) through insert(), which grows the
// array by allocating a new one and copying it; resize() grows it in place, by doubling.
void appendRaw(QByteArray& out, const char* data, qsizetype n) {
    const qsizetype at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, data, size_t(n));
}

} // namespace

void JsonText::key(const char* latin1) {
    separate();
    m_out.append('"');
    appendRaw(m_out, latin1, qsizetype(std::strlen(latin1)));
    appendRaw(m_out, "\":", 2);
    m_needComma = false;
}

void JsonText::value(qint64 v) {
    separate();
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    appendRaw(m_out, buf, end - buf);
    m_needComma = true;
}

void JsonText::value(double v) {
    if (!std::isfinite(v))
        return null();
    separate();
    char buf[32];
    char* end;
    if (std::trunc(v) == v && std::abs(v) < 9007199254740992.0)
        end = std::to_chars(buf, buf + sizeof buf, static_cast<qint64>(v)).ptr;
    else
        end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    appendRaw(m_out, buf, end - buf);
    m_needComma = true;
}

void JsonText::value(const QString& v) {
    separate();
    string(v);
    m_needComma = true;
}

void JsonText::value(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Bool:
        return value(v.toBool());
    case QJsonValue::Double:
        // An integer Qt kept exact stays exact.
        if (v.toVariant().typeId() == QMetaType::LongLong)
            return value(v.toInteger());
        return value(v.toDouble());
    case QJsonValue::String:
        return value(v.toString());
    case QJsonValue::Array:
        separate();
        m_out.append(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
        m_needComma = true;
        return;
    case QJsonValue::Object:
        separate();
        m_out.append(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
        m_needComma = true;
        return;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    null();
}

void JsonText::string(QStringView v) {
    static const char hex[] = "0123456789abcdef";
    // Written in place into room for the longest form (6 bytes per UTF-16 unit: a control
    // character's escape), then cut to what was written.
    const qsizetype at = m_out.size();
    m_out.resize(at + 2 + 6 * v.size());
    char* const start = m_out.data();
    char* o = start + at;
    *o++ = '"';
    const char16_t* p = v.utf16();
    const char16_t* end = p + v.size();
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                *o++ = char(c);
                continue;
            }
            *o++ = '\\';
            switch (c) {
            case '"':
                *o++ = '"';
                break;
            case '\\':
                *o++ = '\\';
                break;
            case '\b':
                *o++ = 'b';
                break;
            case '\f':
                *o++ = 'f';
                break;
            case '\n':
                *o++ = 'n';
                break;
            case '\r':
                *o++ = 'r';
                break;
            case '\t':
                *o++ = 't';
                break;
            default:
                *o++ = 'u';
                *o++ = '0';
                *o++ = '0';
                *o++ = hex[c >> 4];
                *o++ = hex[c & 15];
            }
            continue;
        }
        char32_t cp = c;
        if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p))
            cp = QChar::surrogateToUcs4(c, *p++);
        else if (QChar::isSurrogate(c))
            cp = 0xFFFD; // a lone half of a pair
        if (cp < 0x800) {
            *o++ = char(0xC0 | (cp >> 6));
            *o++ = char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *o++ = char(0xE0 | (cp >> 12));
            *o++ = char(0x80 | ((cp >> 6) & 0x3F));
            *o++ = char(0x80 | (cp & 0x3F));
        } else {
            *o++ = char(0xF0 | (cp >> 18));
            *o++ = char(0x80 | ((cp >> 12) & 0x3F));
            *o++ = char(0x80 | ((cp >> 6) & 0x3F));
            *o++ = char(0x80 | (cp & 0x3F));
        }
    }
    *o++ = '"';
    m_out.resize(o - start);
}

QString JsonReader::text(QStringView key, const QString& def) const {
    return optText(key).value_or(def);
}
qint64 JsonReader::int64(QStringView key, qint64 def) const {
    return optInt64(key).value_or(def);
}
int JsonReader::int32(QStringView key, int def) const {
    return optInt32(key).value_or(def);
}
double JsonReader::real(QStringView key, double def) const {
    return optReal(key).value_or(def);
}
bool JsonReader::boolean(QStringView key, bool def) const {
    return optBoolean(key).value_or(def);
}

std::optional<QString> JsonReader::optText(QStringView key) const {
    const QJsonValue v = m_object.value(key);
    if (json::isAbsent(v))
        return std::nullopt;
    return json::toText(v, key);
}

std::optional<qint64> JsonReader::optInt64(QStringView key) const {
    const QJsonValue v = m_object.value(key);
    if (json::isAbsent(v))
        return std::nullopt;
    return json::toInt64(v, key);
}

std::optional<int> JsonReader::optInt32(QStringView key) const {
    const auto v = optInt64(key);
    if (!v)
        return std::nullopt;
    if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        throw JsonError(QStringLiteral("\"%1\": integer out of range").arg(key));
    return static_cast<int>(*v);
}

std::optional<double> JsonReader::optReal(QStringView key) const {
    const QJsonValue v = m_object.value(key);
    if (json::isAbsent(v))
        return std::nullopt;
    return json::toReal(v, key);
}

std::optional<bool> JsonReader::optBoolean(QStringView key) const {
    const QJsonValue v = m_object.value(key);
    if (json::isAbsent(v))
        return std::nullopt;
    return json::toBool(v, key);
}

std::optional<QDateTime> JsonReader::optDateTime(QStringView key) const {
    const auto text = optText(key);
    if (!text)
        return std::nullopt;
    return json::requiredDateTime(*text, key);
}

QJsonObject JsonReader::object(QStringView key) const {
    const QJsonValue v = m_object.value(key);
    return json::isAbsent(v) ? QJsonObject{} : json::toObject(v, key);
}

QJsonArray JsonReader::array(QStringView key) const {
    const QJsonValue v = m_object.value(key);
    return json::isAbsent(v) ? QJsonArray{} : json::toArray(v, key);
}

QList<QString> JsonReader::texts(QStringView key) const {
    QList<QString> out;
    for (const QJsonValue& v : array(key))
        out.append(json::toText(v, key));
    return out;
}

QList<qint64> JsonReader::int64s(QStringView key) const {
    QList<qint64> out;
    for (const QJsonValue& v : array(key))
        out.append(json::toInt64(v, key));
    return out;
}

QList<double> JsonReader::reals(QStringView key) const {
    QList<double> out;
    for (const QJsonValue& v : array(key))
        out.append(json::toReal(v, key));
    return out;
}

} // namespace kmt
