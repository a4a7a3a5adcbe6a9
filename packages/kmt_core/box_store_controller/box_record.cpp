/*
 * Turns field values into CBOR under their field index and back. There are two ways to write:
 * BoxRecordWriter fills a QCborMap, while BoxRecordBytes appends the encoded bytes to a growing
 * buffer. Both must give the same bytes, so a change to how a kind of value is encoded belongs in
 * both. Dates on either way pass through one cache per thread. BoxRecordReader takes a missing or
 * null field as none and throws BoxError for a value of another kind.
 */
#include "kmt_core/box_store_controller/box_record.h"

#include <QTimeZone>

#include <algorithm>
#include <cstring>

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
    // The == compares moments only: 12:00 UTC equals 14:00 at +02:00, though their ISO texts
    // differ, so the kind of time and then its offset or zone are compared too.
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

// The last date made on this thread, as a value and, once asked, as bytes.
struct LastDate {
    QDateTime date;
    QCborValue value;
    QByteArray bytes;

    // An invalid date marks the cache as empty, so callers must not pass one in. The result refers
    // to the cache itself and changes with the next call on the same thread.
    const LastDate& of(const QDateTime& v) {
        if (!date.isValid() || !sameText(v, date)) {
            value = QCborValue(v);
            date = v;
            // The bytes belong to the previous date; left in place, they would be written for the
            // new one.
            bytes.clear();
        }
        return *this;
    }
};

thread_local LastDate lastDate;

} // namespace

QCborValue storedDateTime(const QDateTime& v) {
    if (!v.isValid())
        return QCborValue(v);
    return lastDate.of(v).value;
}

// Gives an invalid variant for a missing, null, boolean or date field, which the store keeps as a
// NULL reference.
QVariant boxIndexValue(const QCborMap& record, int field) {
    const QCborValue v = record.value(field);
    if (v.isInteger())
        return v.toInteger();
    if (v.isString())
        return v.toString();
    return {};
}

void BoxRecordBytes::grow(qsizetype size) {
    // Doubling keeps the number of reallocations low: a full buffer of 512 bytes asked for 513
    // becomes 1024. The data pointer is fetched again because resizing may move the buffer.
    m_bytes.resize(std::max(size, 2 * m_bytes.size()));
    m_data = m_bytes.data();
}

// Takes the numbers of 24 and up, which do not fit in the first byte. A text of 300 bytes (major
// type 3) gets size 2 and length 25: the bytes are 0x79, 0x01, 0x2c, highest byte first.
void BoxRecordBytes::longHead(int major, quint64 n) {
    int size = 8;
    int length = 27;
    if (n <= 0xff) {
        size = 1;
        length = 24;
    } else if (n <= 0xffff) {
        size = 2;
        length = 25;
    } else if (n <= 0xffffffffULL) {
        size = 4;
        length = 26;
    }
    if (m_size + 1 + size > m_bytes.size())
        grow(m_size + 1 + size);
    m_data[m_size++] = char(major << 5 | length);
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        m_data[m_size++] = char((n >> shift) & 0xff);
}

void BoxRecordBytes::real(double v) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    if (m_size + 9 > m_bytes.size())
        grow(m_size + 9);
    // 0xfb announces a 64-bit float, whose eight bytes follow from the highest down: 1.5 is
    // written as 3f f8 and six zero bytes.
    m_data[m_size++] = char(0xfb);
    for (int shift = 56; shift >= 0; shift -= 8)
        m_data[m_size++] = char((bits >> shift) & 0xff);
}

void BoxRecordBytes::raw(const QByteArray& bytes) {
    if (m_size + bytes.size() > m_bytes.size())
        grow(m_size + bytes.size());
    std::memcpy(m_data + m_size, bytes.constData(), size_t(bytes.size()));
    m_size += bytes.size();
}

void BoxRecordBytes::text(const QString& v) {
    // Most texts of a record are ASCII: written as they are, without a UTF-8 copy.
    const qsizetype size = v.size();
    const char16_t* chars = reinterpret_cast<const char16_t*>(v.constData());
    qsizetype ascii = 0;
    while (ascii < size && chars[ascii] < 0x80)
        ++ascii;
    // The length in the head counts UTF-8 bytes, not characters, so the conversion must come
    // first: "é" is one character but two bytes, and its head is 0x62.
    if (ascii < size) {
        const QByteArray utf8 = v.toUtf8();
        head(3, quint64(utf8.size()));
        raw(utf8);
        return;
    }
    head(3, quint64(size));
    if (m_size + size > m_bytes.size())
        grow(m_size + size);
    for (qsizetype k = 0; k < size; ++k)
        m_data[m_size++] = char(chars[k]);
}

void BoxRecordBytes::dateTime(const QDateTime& v) {
    // An invalid date goes around the cache, which uses validity to tell whether it holds
    // anything.
    if (!v.isValid()) {
        value(QCborValue(v));
        return;
    }
    LastDate& last = lastDate;
    last.of(v);
    // Empty bytes mean that this date has not been encoded yet; storedDateTime() may have filled
    // the value alone.
    if (last.bytes.isEmpty())
        last.bytes = last.value.toCbor();
    raw(last.bytes);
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
    // The range is checked before narrowing: 3000000000 throws instead of turning into a negative
    // number.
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
