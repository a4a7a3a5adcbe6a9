#pragma once

// Typed records of the box store. A record type is registered under its type id and written as a
// CBOR map keyed by its field indices, in the type's writing order. Reading takes each field by
// its index: a missing index reads as none and an unknown one is skipped, so older and newer
// versions of a record type read each other's records.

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
class BoxAdapter {
public:
    virtual ~BoxAdapter() = default;
    virtual int typeId() const = 0;
    virtual QMetaType metaType() const = 0;
    virtual QCborMap write(const QVariant& value) const = 0;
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
    QVariant read(const QCborMap& map) const override {
        return QVariant::fromValue(T::fromBoxRecord(BoxRecordReader(map)));
    }
};

} // namespace kmt
