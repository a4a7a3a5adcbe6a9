#pragma once

// The one JSON reader and writer of every model.
//
// Reading rules, the same for all models:
//  - a missing key and null read as the field's default;
//  - a value of another JSON kind than the field throws JsonError, so the whole read fails and
//    nothing half-built escapes;
//  - any JSON number reads into a floating field; a whole number (5000.0) reads into an integer
//    field, a fraction does not; integers are 64-bit.
// Writing: every known field is written; absent optional values are written as null.

#include <QAnyStringView>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kmt {

class JsonError : public std::runtime_error {
public:
    explicit JsonError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

namespace json {

// Scalar conversions; each throws JsonError naming `key` on a value of the wrong kind.
QString toText(const QJsonValue& v, QStringView key);
qint64 toInt64(const QJsonValue& v, QStringView key);
qint64 toInt64(const QJsonValue& v, QLatin1StringView key);
// Throws the JsonError of a value of the wrong kind.
[[noreturn]] void failKind(QLatin1StringView key, const char* wanted, const QJsonValue& got);
double toReal(const QJsonValue& v, QStringView key);
// The whole part of a number read as a double (a fraction cut toward zero); none when the number
// is not finite or lies outside the 64-bit range. Casting such a double to an integer is undefined
// behaviour: every integer taken from a double goes through here (or through toInt64).
std::optional<qint64> wholePart(double v);
bool toBool(const QJsonValue& v, QStringView key);
QJsonObject toObject(const QJsonValue& v, QStringView key);
QJsonArray toArray(const QJsonValue& v, QStringView key);

// An ISO-8601 date-time ("2024-01-05T10:00:00", with a space for the "T", fractions of a second,
// "Z" or an offset, or a bare date); none when the text is no such date-time. A local time the
// clock skips reads as localDateTime gives it.
std::optional<QDateTime> parseDateTime(QStringView text);
// The local date-time a clock showing `date` and `time` stands for. A time the clock skips (the
// hour a daylight-saving change leaves out, which Qt takes for no time at all) is read with the
// offset in force before the change, so it lands as far past the change as it names: 02:30 where
// 02:00 became 03:00 is 03:30. The server's record of such a time is still a record to read.
QDateTime localDateTime(QDate date, QTime time);
// parseDateTime of the text under `key`: a text that is no date-time fails the read (JsonError,
// naming the key and the text, as failDateTime).
QDateTime requiredDateTime(QStringView text, QAnyStringView key);
[[noreturn]] void failDateTime(QAnyStringView key, QStringView text);
// Whether parseDateTime takes `text`, known without making the date-time where it can be.
bool readsAsDateTime(QStringView text);
// The writing form: ISO-8601 with milliseconds, keeping the zone the value was read with.
QString dateTimeText(const QDateTime& v);

inline bool isAbsent(const QJsonValue& v) {
    return v.isUndefined() || v.isNull();
}

// Parses bytes that must hold a JSON object; throws JsonError otherwise.
QJsonObject parseObject(const QByteArray& bytes);

template <typename T>
concept JsonModel = requires(const QJsonObject& o, const T& t) {
    { T::fromJson(o) } -> std::same_as<T>;
    { t.toJson() } -> std::same_as<QJsonObject>;
};

} // namespace json

// Writes JSON text straight into bytes, keys in the order given; the same text QJsonDocument
// writes compactly, without building a tree first. Numbers that are whole and within 2^53 are
// written without a fraction.
class JsonText {
public:
    JsonText() { m_out.reserve(1024); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    // `latin1` is a plain key: no character that needs escaping.
    void key(const char* latin1);
    void key(QStringView name) {
        separate();
        string(name);
        m_out.append(':');
        m_needComma = false;
    }

    void null() { scalar("null", 4); }
    void value(bool v) { v ? scalar("true", 4) : scalar("false", 5); }
    void value(qint64 v);
    void value(double v);
    void value(const QString& v);
    void value(const QJsonValue& v);
    void value(const QJsonArray& v) { value(QJsonValue(v)); }
    void value(const QJsonObject& v) { value(QJsonValue(v)); }

    QByteArray take() { return std::move(m_out); }

private:
    void separate() {
        if (m_needComma)
            m_out.append(',');
    }
    void open(char c) {
        separate();
        m_out.append(c);
        m_needComma = false;
    }
    void close(char c) {
        m_out.append(c);
        m_needComma = true;
    }
    void scalar(const char* text, qsizetype size) {
        separate();
        m_out.append(text, size);
        m_needComma = true;
    }
    void string(QStringView v);

    QByteArray m_out;
    bool m_needComma = false;
};

class JsonReader {
public:
    explicit JsonReader(const QJsonObject& object) : m_object(object) {}

    bool has(QStringView key) const { return !json::isAbsent(m_object.value(key)); }
    QJsonValue raw(QStringView key) const { return m_object.value(key); }

    QString text(QStringView key, const QString& def = {}) const;
    qint64 int64(QStringView key, qint64 def = 0) const;
    int int32(QStringView key, int def = 0) const;
    double real(QStringView key, double def = 0) const;
    bool boolean(QStringView key, bool def = false) const;

    std::optional<QString> optText(QStringView key) const;
    std::optional<qint64> optInt64(QStringView key) const;
    std::optional<int> optInt32(QStringView key) const;
    std::optional<double> optReal(QStringView key) const;
    std::optional<bool> optBoolean(QStringView key) const;
    // A text that must hold a date-time (see json::parseDateTime); another text throws.
    std::optional<QDateTime> optDateTime(QStringView key) const;

    // A nested map, or the empty map when absent.
    QJsonObject object(QStringView key) const;
    QJsonArray array(QStringView key) const;

    // A nested model, or none when absent.
    template <typename T>
    std::optional<T> model(QStringView key) const {
        const QJsonValue v = m_object.value(key);
        if (json::isAbsent(v))
            return std::nullopt;
        return T::fromJson(json::toObject(v, key));
    }

    // A list of models; every element must be a map.
    template <typename T>
    QList<T> models(QStringView key) const {
        return modelsWith<T>(key, [](const QJsonObject& o) { return T::fromJson(o); });
    }

    template <typename T, typename Decode>
    QList<T> modelsWith(QStringView key, Decode&& decode) const {
        QList<T> out;
        const QJsonArray items = array(key);
        out.reserve(items.size());
        for (const QJsonValue& item : items)
            out.append(decode(json::toObject(item, key)));
        return out;
    }

    QList<QString> texts(QStringView key) const;
    QList<qint64> int64s(QStringView key) const;
    QList<double> reals(QStringView key) const;

private:
    QJsonObject m_object;
};

class JsonWriter {
public:
    JsonWriter& put(const QString& key, const QString& v) { return set(key, v); }
    JsonWriter& put(const QString& key, const char* v) { return set(key, QString::fromUtf8(v)); }
    JsonWriter& put(const QString& key, bool v) { return set(key, v); }
    JsonWriter& put(const QString& key, int v) { return set(key, v); }
    JsonWriter& put(const QString& key, qint64 v) { return set(key, v); }
    JsonWriter& put(const QString& key, double v) { return set(key, v); }
    JsonWriter& put(const QString& key, const QJsonValue& v) { return set(key, v); }
    JsonWriter& put(const QString& key, const QJsonObject& v) { return set(key, v); }
    JsonWriter& put(const QString& key, const QJsonArray& v) { return set(key, v); }
    // ISO-8601 text; an invalid date-time is written as null.
    JsonWriter& put(const QString& key, const QDateTime& v) {
        return set(key, v.isValid() ? QJsonValue(json::dateTimeText(v)) : QJsonValue(QJsonValue::Null));
    }

    template <typename T>
    JsonWriter& put(const QString& key, const std::optional<T>& v) {
        if (!v)
            return set(key, QJsonValue::Null);
        return put(key, *v);
    }

    template <json::JsonModel T>
    JsonWriter& put(const QString& key, const T& model) {
        return set(key, model.toJson());
    }

    template <typename T>
    JsonWriter& put(const QString& key, const QList<T>& list) {
        QJsonArray out;
        for (const T& item : list) {
            if constexpr (json::JsonModel<T>)
                out.append(item.toJson());
            else
                out.append(QJsonValue(item));
        }
        return set(key, out);
    }

    QJsonObject object() const { return m_object; }

private:
    JsonWriter& set(const QString& key, const QJsonValue& v) {
        m_object.insert(key, v);
        return *this;
    }
    QJsonObject m_object;
};

} // namespace kmt
