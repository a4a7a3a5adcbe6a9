#include "kmt_core/utils/json.h"

#include <cmath>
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

qint64 toInt64(const QJsonValue& v, QStringView key) {
    if (!v.isDouble())
        fail(key, "integer", v);
    // Qt keeps integers parsed from text exact up to 64 bits; a double must be whole and in range.
    const QVariant exact = v.toVariant();
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
        fail(key, "integer", v);
    return static_cast<qint64>(d);
}

double toReal(const QJsonValue& v, QStringView key) {
    if (!v.isDouble())
        fail(key, "number", v);
    return v.toDouble();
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

std::optional<QDateTime> parseDateTime(QStringView text) {
    const QDateTime v = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!v.isValid())
        return std::nullopt;
    return v;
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

using namespace json;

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
    if (isAbsent(v))
        return std::nullopt;
    return toText(v, key);
}

std::optional<qint64> JsonReader::optInt64(QStringView key) const {
    const QJsonValue v = m_object.value(key);
    if (isAbsent(v))
        return std::nullopt;
    return toInt64(v, key);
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
    if (isAbsent(v))
        return std::nullopt;
    return toReal(v, key);
}

std::optional<bool> JsonReader::optBoolean(QStringView key) const {
    const QJsonValue v = m_object.value(key);
    if (isAbsent(v))
        return std::nullopt;
    return toBool(v, key);
}

std::optional<QDateTime> JsonReader::optDateTime(QStringView key) const {
    const auto text = optText(key);
    if (!text)
        return std::nullopt;
    const auto v = parseDateTime(*text);
    if (!v)
        throw JsonError(QStringLiteral("\"%1\": not a date-time: %2").arg(key, *text));
    return v;
}

QJsonObject JsonReader::object(QStringView key) const {
    const QJsonValue v = m_object.value(key);
    return isAbsent(v) ? QJsonObject{} : toObject(v, key);
}

QJsonArray JsonReader::array(QStringView key) const {
    const QJsonValue v = m_object.value(key);
    return isAbsent(v) ? QJsonArray{} : toArray(v, key);
}

QList<QString> JsonReader::texts(QStringView key) const {
    QList<QString> out;
    for (const QJsonValue& v : array(key))
        out.append(toText(v, key));
    return out;
}

QList<qint64> JsonReader::int64s(QStringView key) const {
    QList<qint64> out;
    for (const QJsonValue& v : array(key))
        out.append(toInt64(v, key));
    return out;
}

QList<double> JsonReader::reals(QStringView key) const {
    QList<double> out;
    for (const QJsonValue& v : array(key))
        out.append(toReal(v, key));
    return out;
}

} // namespace kmt
