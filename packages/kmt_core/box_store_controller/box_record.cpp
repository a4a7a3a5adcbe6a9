#include "kmt_core/box_store_controller/box_record.h"

#include <QTimeZone>

namespace kmt {

namespace {

template <typename T>
QCborValue orNull(const std::optional<T>& v) {
    return v ? QCborValue(*v) : QCborValue(nullptr);
}

QString kindError(int index, const char* expected) {
    return QStringLiteral("field %1 is not %2").arg(index).arg(QLatin1String(expected));
}

// The same text for both: the same moment, held the same way (the same local time, UTC, offset
// or zone). QDateTime's == alone calls a local time and a UTC time of one moment equal.
bool sameText(const QDateTime& a, const QDateTime& b) {
    if (a.timeSpec() != b.timeSpec() || a != b)
        return false;
    switch (a.timeSpec()) {
    case Qt::OffsetFromUTC:
        return a.offsetFromUtc() == b.offsetFromUtc();
    case Qt::TimeZone:
        return a.timeZone() == b.timeZone();
    default:
        return true;
    }
}

} // namespace

QCborValue storedDateTime(const QDateTime& v) {
    if (!v.isValid())
        return QCborValue(v);
    thread_local QDateTime lastDate;
    thread_local QCborValue lastValue;
    if (!lastDate.isValid() || !sameText(v, lastDate)) {
        lastValue = QCborValue(v);
        lastDate = v;
    }
    return lastValue;
}

BoxRecordWriter& BoxRecordWriter::field(int index, const std::optional<qint64>& v) {
    m_map.insert(qint64(index), orNull(v));
    return *this;
}

BoxRecordWriter& BoxRecordWriter::field(int index, const std::optional<int>& v) {
    m_map.insert(qint64(index), v ? QCborValue(qint64(*v)) : QCborValue(nullptr));
    return *this;
}

BoxRecordWriter& BoxRecordWriter::field(int index, const std::optional<bool>& v) {
    m_map.insert(qint64(index), orNull(v));
    return *this;
}

BoxRecordWriter& BoxRecordWriter::field(int index, const std::optional<QString>& v) {
    m_map.insert(qint64(index), orNull(v));
    return *this;
}

BoxRecordWriter& BoxRecordWriter::field(int index, const std::optional<QDateTime>& v) {
    m_map.insert(qint64(index), v ? storedDateTime(*v) : QCborValue(nullptr));
    return *this;
}

QCborValue BoxRecordReader::value(int index) const {
    return m_map.value(qint64(index));
}

std::optional<qint64> BoxRecordReader::int64(int index) const {
    const QCborValue v = value(index);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isInteger())
        throw BoxError(kindError(index, "an integer"));
    return v.toInteger();
}

std::optional<int> BoxRecordReader::int32(int index) const {
    const std::optional<qint64> v = int64(index);
    if (!v)
        return std::nullopt;
    if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        throw BoxError(kindError(index, "a 32-bit integer"));
    return int(*v);
}

std::optional<bool> BoxRecordReader::boolean(int index) const {
    const QCborValue v = value(index);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isBool())
        throw BoxError(kindError(index, "a boolean"));
    return v.toBool();
}

std::optional<QString> BoxRecordReader::text(int index) const {
    const QCborValue v = value(index);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw BoxError(kindError(index, "a text"));
    return v.toString();
}

std::optional<QDateTime> BoxRecordReader::dateTime(int index) const {
    const QCborValue v = value(index);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isDateTime())
        throw BoxError(kindError(index, "a date and time"));
    return v.toDateTime();
}

} // namespace kmt
