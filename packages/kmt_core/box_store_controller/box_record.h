#pragma once

// Typed records of the box store. A record type is registered under its type id and written as a
// CBOR map keyed by its field indices, in the type's writing order. Reading takes each field by
// its index: a missing index reads as none and an unknown one is skipped, so older and newer
// versions of a record type read each other's records.

#include <QByteArray>
#include <QCborMap>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace kmt {

// A store operation failed: the database could not be opened or written, or a stored value
// could not be read back.
class BoxError : public std::runtime_error {
public:
    explicit BoxError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// A date and time in the stored form, the same value QCborValue(QDateTime) makes (its ISO text).
// Qt makes that text through QDateTime::toString, which for a local time also works out the
// zone's offset; a save writes the same moment on the order, each of its lines and its payment, so
// the last date made on this thread is kept and shared. The zone is named once at start
// (pinLocalTimeZone), so a local time keeps its text.
QCborValue storedDateTime(const QDateTime& v);

// The value a box's index keeps of a record's field: an integer or a text; none for any other kind.
QVariant boxIndexValue(const QCborMap& record, int field);

// A record's stored bytes written in one pass: the bytes QCborValue::toCbor() makes of the
// record's map, without the map. Building a QCborMap looks each key up among those before it, so a
// record of n fields cost n² comparisons and a second walk before its bytes were made.
class BoxRecordBytes {
public:
    BoxRecordBytes() { grow(512); }

    void startMap(qsizetype size) { head(5, quint64(size)); }
    void startArray(qsizetype size) { head(4, quint64(size)); }
    void integer(qint64 v) { v < 0 ? head(1, quint64(-1 - v)) : head(0, quint64(v)); }
    void boolean(bool v) { byte(v ? 0xf5 : 0xf4); }
    void null() { byte(0xf6); }
    void undefined() { byte(0xf7); }
    void real(double v);
    void text(const QString& v);
    // In the stored form (storedDateTime).
    void dateTime(const QDateTime& v);
    void value(const QCborValue& v) { raw(v.toCbor()); }

    // The bytes, their room fitted: a store writing many records keeps them all until it writes.
    QByteArray take() {
        m_bytes.truncate(m_size);
        m_bytes.squeeze();
        m_size = 0;
        m_data = nullptr;
        return std::move(m_bytes);
    }

private:
    // An item's first byte (its major type) and its length or value, in as few bytes as hold it.
    void head(int major, quint64 n) {
        if (n < 24)
            byte(uchar(major << 5 | int(n)));
        else
            longHead(major, n);
    }
    void longHead(int major, quint64 n);
    void byte(uchar c) {
        if (m_size == m_bytes.size())
            grow(m_size + 1);
        m_data[m_size++] = char(c);
    }
    void raw(const QByteArray& bytes);
    // Room for `size` bytes in all, at least twice what there was.
    void grow(qsizetype size);

    QByteArray m_bytes;
    char* m_data = nullptr;
    qsizetype m_size = 0; // the bytes written; m_bytes is the room
};

namespace fields {
// Writes a declared record (kmt_core/utils/model_fields.h); when `indexedField` is one of its
// fields and `indexValue` is given, that field's boxIndexValue goes there.
template <typename T>
void writeBoxRecord(BoxRecordBytes& out, const T& model, int indexedField, QVariant* indexValue);
} // namespace fields

// Writes a record's fields; none is written as CBOR null so the index stays present.
class BoxRecordWriter {
public:
    BoxRecordWriter& field(int index, const std::optional<qint64>& v);
    BoxRecordWriter& field(int index, const std::optional<int>& v);
    BoxRecordWriter& field(int index, const std::optional<bool>& v);
    BoxRecordWriter& field(int index, const std::optional<QString>& v);
    BoxRecordWriter& field(int index, const std::optional<QDateTime>& v);

    QCborMap map() const { return m_map; }

private:
    QCborMap m_map;
};

// Reads a record's fields by index. A value of another kind than the field throws BoxError: the
// record as a whole does not read.
class BoxRecordReader {
public:
    explicit BoxRecordReader(QCborMap map) : m_map(std::move(map)) {}

    const QCborMap& map() const { return m_map; }

    std::optional<qint64> int64(int index) const;
    std::optional<int> int32(int index) const;
    std::optional<bool> boolean(int index) const;
    std::optional<QString> text(int index) const;
    std::optional<QDateTime> dateTime(int index) const;

private:
    QCborValue value(int index) const;
    QCborMap m_map;
};

// A record type as the store sees it. Made by BoxStore::registerAdapter<T>() from T's
//   static constexpr int kBoxTypeId;
//   QCborMap toBoxRecord() const;
//   static T fromBoxRecord(const BoxRecordReader&);   // may throw BoxError
// A type declared with fields() (model_fields.h) is written straight from them, so its
// toBoxRecord() must be fields::toBoxRecord: the two give the same bytes.
class BoxAdapter {
public:
    virtual ~BoxAdapter() = default;
    virtual int typeId() const = 0;
    virtual QMetaType metaType() const = 0;
    virtual QCborMap write(const QVariant& value) const = 0;
    // The bytes of write()'s map, and the boxIndexValue of `indexedField` (-1: none asked).
    virtual QByteArray writeBytes(const QVariant& value, int indexedField, QVariant* indexValue) const = 0;
    virtual QVariant read(const QCborMap& map) const = 0;

    // Two adapters are the same when they handle the same record type.
    bool operator==(const BoxAdapter& other) const { return metaType() == other.metaType(); }
};

template <typename T>
class TypedBoxAdapter final : public BoxAdapter {
public:
    int typeId() const override { return T::kBoxTypeId; }
    QMetaType metaType() const override { return QMetaType::fromType<T>(); }
    QCborMap write(const QVariant& value) const override { return value.value<T>().toBoxRecord(); }
    QByteArray writeBytes(const QVariant& value, int indexedField, QVariant* indexValue) const override {
        // The store hands over a variant of T: it is read in place, not copied out.
        if (value.metaType() != metaType())
            return writeBytes(QVariant::fromValue(value.value<T>()), indexedField, indexValue);
        const T& record = *static_cast<const T*>(value.constData());
        if constexpr (requires { T::fields(); }) {
            BoxRecordBytes out;
            fields::writeBoxRecord(out, record, indexedField, indexValue);
            return out.take();
        } else {
            const QCborMap map = record.toBoxRecord();
            if (indexValue)
                *indexValue = indexedField < 0 ? QVariant() : boxIndexValue(map, indexedField);
            return map.toCborValue().toCbor();
        }
    }
    QVariant read(const QCborMap& map) const override {
        return QVariant::fromValue(T::fromBoxRecord(BoxRecordReader(map)));
    }
};

} // namespace kmt
