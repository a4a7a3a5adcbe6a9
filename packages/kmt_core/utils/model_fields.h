#pragma once

// One declaration per model field. A model lists its fields once, in the order its JSON form
// writes them, in a static function next to its members:
//
//   struct PaymentMB {
//       qint64 creator = 0;
//       std::optional<QDateTime> createTime;
//       ...
//       static constexpr auto fields() {
//           using M = PaymentMB;
//           return std::tuple{field("creator", &M::creator), field("createTime", &M::createTime), ...};
//       }
//   };
//
// and that list drives reading (json::readModel), writing (json::writeModel to a QJsonObject,
// json::writeText straight to JSON text in declaration order), the box record
// (fields::toBoxRecord / fields::fromBoxRecord) and equality (fields::equal). The member's
// initialiser is the field's default: a missing or null key leaves it.
//
// A field is a JSON key, the member, and optionally:
//  - .box(n)        its index in the box record;
//  - .readOnly()    read from JSON, never written;
//  - .orEmpty()     a missing or null key reads as the empty value (0, "", an empty list) rather
//                   than the member's default, e.g. an optional that reads as present;
//  - .noneAsEmpty() an optional without a value is written as the empty value, not null;
//  - .notStored()   written to the box record as none (a secret kept elsewhere);
//  - .writeOnly()   written, never read: a member read under one key and written under another
//                   is declared twice, once .readOnly() and once .writeOnly().
// field(&M::x) without a key is a member that never travels in JSON but counts for equality.
// Every member must be listed: equality compares the listed ones only.

#include "kmt_core/box_store_controller/box_record.h"
#include "kmt_core/utils/json.h"

#include <QCborArray>
#include <QCborMap>

#include <algorithm>
#include <array>
#include <concepts>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kmt {

namespace fields {

enum Flag : unsigned {
    ReadOnly = 1,
    OrEmpty = 2,
    NoneAsEmpty = 4,
    NotStored = 8,
    WriteOnly = 16,
};

template <typename C, typename M>
struct Field {
    using Class = C;
    using Member = M;

    M C::*member;
    const char* key = nullptr; // none: not in JSON
    int boxIndex = -1;         // -1: not in the box record
    unsigned flags = 0;

    constexpr Field box(int index) const { return {member, key, index, flags}; }
    constexpr Field readOnly() const { return {member, key, boxIndex, flags | ReadOnly}; }
    constexpr Field orEmpty() const { return {member, key, boxIndex, flags | OrEmpty}; }
    constexpr Field noneAsEmpty() const { return {member, key, boxIndex, flags | NoneAsEmpty}; }
    constexpr Field notStored() const { return {member, key, boxIndex, flags | NotStored}; }
    constexpr Field writeOnly() const { return {member, key, boxIndex, flags | WriteOnly}; }

    constexpr bool has(Flag f) const { return (flags & f) != 0; }
};

template <typename T>
concept Declared = requires {
    T::fields();
};

// A value type that reads and writes itself as one JSON value (a date-time kept to the
// microsecond): `static T fromJsonValue(const QJsonValue&, QLatin1StringView key)` throws
// JsonError on a value it does not take; `QJsonValue toJsonValue() const`.
template <typename T>
concept SelfJsonValue = requires(const QJsonValue& v, QLatin1StringView key, const T& t) {
    { T::fromJsonValue(v, key) } -> std::same_as<T>;
    { t.toJsonValue() } -> std::same_as<QJsonValue>;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<QList<T>> : std::true_type {};

} // namespace fields

template <typename C, typename M>
constexpr fields::Field<C, M> field(const char* key, M C::*member) {
    return {member, key, -1, 0};
}

// A member that never travels in JSON.
template <typename C, typename M>
constexpr fields::Field<C, M> field(M C::*member) {
    return {member, nullptr, -1, 0};
}

namespace fields {

template <typename T, typename F>
void forEach(F&& f) {
    std::apply([&](const auto&... fd) { (f(fd), ...); }, T::fields());
}

template <typename T>
inline constexpr std::size_t count = std::tuple_size_v<decltype(T::fields())>;

// f(field, its position in T::fields()).
template <typename T, typename F>
void forEachIndexed(F&& f) {
    const auto all = T::fields();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::get<I>(all), I), ...);
    }
    (std::make_index_sequence<count<T>>{});
}

template <Declared T>
bool equal(const T& a, const T& b) {
    bool same = true;
    forEach<T>([&](const auto& fd) { same = same && a.*fd.member == b.*fd.member; });
    return same;
}

} // namespace fields

namespace json {

// ---- reading -------------------------------------------------------------------------------

namespace detail {

template <typename V>
V read(const QJsonValue& v, QLatin1StringView key) {
    // The key's name is only made into text when the kind is wrong.
    if constexpr (std::same_as<V, QString>) {
        if (!v.isString())
            failKind(key, "text", v);
        return v.toString();
    } else if constexpr (std::same_as<V, bool>) {
        if (!v.isBool())
            failKind(key, "boolean", v);
        return v.toBool();
    } else if constexpr (std::same_as<V, double>) {
        if (!v.isDouble())
            failKind(key, "number", v);
        return v.toDouble();
    } else if constexpr (std::same_as<V, qint64>) {
        return toInt64(v, key);
    } else if constexpr (std::same_as<V, int>) {
        const qint64 n = toInt64(v, key);
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw JsonError(QStringLiteral("\"%1\": integer out of range").arg(key));
        return static_cast<int>(n);
    } else if constexpr (std::same_as<V, QDateTime>) {
        return requiredDateTime(read<QString>(v, key), key);
    } else if constexpr (std::same_as<V, QJsonValue>) {
        return v;
    } else if constexpr (fields::SelfJsonValue<V>) {
        return V::fromJsonValue(v, key);
    } else if constexpr (std::same_as<V, QJsonArray>) {
        if (!v.isArray())
            failKind(key, "list", v);
        return v.toArray();
    } else if constexpr (std::same_as<V, QJsonObject>) {
        if (!v.isObject())
            failKind(key, "map", v);
        return v.toObject();
    } else if constexpr (fields::IsOptional<V>::value) {
        if (isAbsent(v))
            return std::nullopt;
        return read<typename V::value_type>(v, key);
    } else if constexpr (fields::IsList<V>::value) {
        using E = typename V::value_type;
        if (!v.isArray())
            failKind(key, "list", v);
        const QJsonArray items = v.toArray();
        V out;
        out.reserve(items.size());
        for (const QJsonValue& item : items)
            out.append(read<E>(item, key));
        return out;
    } else {
        // A nested model, read by its own fromJson so that its hand-made steps apply.
        if (!v.isObject())
            failKind(key, "map", v);
        return V::fromJson(v.toObject());
    }
}

template <typename V>
V emptyOf() {
    if constexpr (fields::IsOptional<V>::value)
        return typename V::value_type{};
    else
        return V{};
}

} // namespace detail

namespace detail {

// The keys T reads, each with its field's position, sorted as QJsonObject keeps its keys, so that
// a walk over an object usually finds each of its keys at the entry after the last one found.
template <typename T>
struct KeyTable {
    struct Entry {
        QLatin1StringView key;
        int field = -1;
    };
    std::array<Entry, fields::count<T>> entries{};
    int size = 0;
};

template <typename T>
const KeyTable<T>& keyTable() {
    static const KeyTable<T> table = [] {
        KeyTable<T> t;
        fields::forEachIndexed<T>([&](const auto& fd, std::size_t index) {
            if (fd.key && !fd.has(fields::WriteOnly))
                t.entries[t.size++] = {QLatin1StringView(fd.key), int(index)};
        });
        std::stable_sort(t.entries.begin(), t.entries.begin() + t.size,
                         [](const auto& a, const auto& b) { return a.key < b.key; });
        return t;
    }();
    return table;
}

// Where each of T's fields sits among the entries of `o` (-1: not there), in one pass over the
// object's keys: one key comparison per key in the usual case instead of one search per field.
template <typename T>
std::array<qsizetype, fields::count<T>> keyPositions(const QJsonObject& o) {
    std::array<qsizetype, fields::count<T>> at;
    at.fill(-1);
    const KeyTable<T>& table = keyTable<T>();
    if (table.size == 0)
        return at;
    int next = 0;
    qsizetype position = 0;
    for (auto it = o.constBegin(), end = o.constEnd(); it != end; ++it, ++position) {
        const QString key = it.key();
        for (int tried = 0; tried < table.size; ++tried) {
            int e = next + tried;
            if (e >= table.size)
                e -= table.size;
            if (key != table.entries[e].key)
                continue;
            // Two fields may read one key: the search starts at a key's first entry, so the
            // rest follow it.
            for (; e < table.size && key == table.entries[e].key; ++e)
                at[table.entries[e].field] = position;
            next = e < table.size ? e : 0;
            break;
        }
    }
    return at;
}

} // namespace detail

// Reads every JSON field of T from `o` into a default-built T, in declaration order, so the first
// wrong field is the one named. Throws JsonError.
template <fields::Declared T>
T readModel(const QJsonObject& o) {
    T out;
    const auto at = detail::keyPositions<T>(o);
    const auto begin = o.constBegin();
    fields::forEachIndexed<T>([&](const auto& fd, std::size_t index) {
        using M = typename std::decay_t<decltype(fd)>::Member;
        if (!fd.key || fd.has(fields::WriteOnly))
            return;
        const QLatin1StringView key(fd.key);
        const QJsonValue v = at[index] < 0 ? QJsonValue(QJsonValue::Undefined) : (begin + at[index]).value();
        if (!isAbsent(v) || std::same_as<M, QJsonValue>) {
            if constexpr (std::same_as<M, QJsonValue>) {
                if (!v.isUndefined())
                    out.*fd.member = v;
            } else {
                out.*fd.member = detail::read<M>(v, key);
            }
        } else if (fd.has(fields::OrEmpty)) {
            out.*fd.member = detail::emptyOf<M>();
        }
    });
    return out;
}

// ---- writing to a QJsonObject ----------------------------------------------------------------

namespace detail {

template <typename V>
QJsonValue toValue(const V& v) {
    if constexpr (std::same_as<V, QString> || std::same_as<V, bool> || std::same_as<V, double> ||
                  std::same_as<V, int> || std::same_as<V, QJsonArray> || std::same_as<V, QJsonObject>) {
        return QJsonValue(v);
    } else if constexpr (std::same_as<V, qint64>) {
        return QJsonValue(v);
    } else if constexpr (std::same_as<V, QDateTime>) {
        return v.isValid() ? QJsonValue(dateTimeText(v)) : QJsonValue(QJsonValue::Null);
    } else if constexpr (std::same_as<V, QJsonValue>) {
        return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
    } else if constexpr (fields::SelfJsonValue<V>) {
        return v.toJsonValue();
    } else if constexpr (fields::IsOptional<V>::value) {
        return v ? toValue(*v) : QJsonValue(QJsonValue::Null);
    } else if constexpr (fields::IsList<V>::value) {
        QJsonArray out;
        for (const auto& item : v)
            out.append(toValue(item));
        return out;
    } else {
        return v.toJson();
    }
}

} // namespace detail

template <fields::Declared T>
QJsonObject writeModel(const T& model) {
    QJsonObject out;
    fields::forEach<T>([&](const auto& fd) {
        using M = typename std::decay_t<decltype(fd)>::Member;
        if (!fd.key || fd.has(fields::ReadOnly))
            return;
        const M& v = model.*fd.member;
        if constexpr (fields::IsOptional<M>::value) {
            if (!v && fd.has(fields::NoneAsEmpty)) {
                out.insert(QLatin1StringView(fd.key), detail::toValue(detail::emptyOf<M>()));
                return;
            }
        }
        out.insert(QLatin1StringView(fd.key), detail::toValue(v));
    });
    return out;
}

// ---- writing straight to text ----------------------------------------------------------------

template <fields::Declared T>
void writeText(JsonText& out, const T& model);

namespace detail {

template <typename V>
void writeValue(JsonText& out, const V& v) {
    if constexpr (std::same_as<V, QString> || std::same_as<V, bool> || std::same_as<V, double> ||
                  std::same_as<V, QJsonValue> || std::same_as<V, QJsonArray> ||
                  std::same_as<V, QJsonObject>) {
        out.value(v);
    } else if constexpr (std::same_as<V, qint64> || std::same_as<V, int>) {
        out.value(qint64(v));
    } else if constexpr (std::same_as<V, QDateTime>) {
        if (v.isValid())
            out.value(dateTimeText(v));
        else
            out.null();
    } else if constexpr (fields::SelfJsonValue<V>) {
        out.value(v.toJsonValue());
    } else if constexpr (fields::IsOptional<V>::value) {
        if (v)
            writeValue(out, *v);
        else
            out.null();
    } else if constexpr (fields::IsList<V>::value) {
        out.beginArray();
        for (const auto& item : v)
            writeValue(out, item);
        out.endArray();
    } else {
        writeText(out, v);
    }
}

} // namespace detail

// Writes T's JSON form in declaration order; the same fields and values as writeModel.
template <fields::Declared T>
void writeText(JsonText& out, const T& model) {
    out.beginObject();
    fields::forEach<T>([&](const auto& fd) {
        using M = typename std::decay_t<decltype(fd)>::Member;
        if (!fd.key || fd.has(fields::ReadOnly))
            return;
        out.key(fd.key);
        const M& v = model.*fd.member;
        if constexpr (fields::IsOptional<M>::value) {
            if (!v && fd.has(fields::NoneAsEmpty)) {
                detail::writeValue(out, detail::emptyOf<M>());
                return;
            }
        }
        detail::writeValue(out, v);
    });
    out.endObject();
}

// T's JSON fields as (key, value) pairs in declaration order, for a request map.
template <fields::Declared T>
QList<QPair<QString, QJsonValue>> writeEntries(const T& model) {
    QList<QPair<QString, QJsonValue>> out;
    fields::forEach<T>([&](const auto& fd) {
        using M = typename std::decay_t<decltype(fd)>::Member;
        if (!fd.key || fd.has(fields::ReadOnly))
            return;
        const M& v = model.*fd.member;
        if constexpr (fields::IsOptional<M>::value) {
            if (!v && fd.has(fields::NoneAsEmpty)) {
                out.append({QString::fromLatin1(fd.key), detail::toValue(detail::emptyOf<M>())});
                return;
            }
        }
        out.append({QString::fromLatin1(fd.key), detail::toValue(v)});
    });
    return out;
}

template <fields::Declared T>
QByteArray toText(const T& model) {
    JsonText out;
    writeText(out, model);
    return out.take();
}

} // namespace json

// ---- box records -----------------------------------------------------------------------------

namespace fields {

namespace detail {

template <typename V>
QCborValue toCbor(const V& v);

template <typename V>
V fromCbor(const QCborValue& v, int index);

} // namespace detail

// The record of T: a CBOR map of every field with a box index, in declaration order, or in the
// order of T::kBoxWritingOrder (a list of indices) when the record type has its own.
template <Declared T>
QCborMap toBoxRecord(const T& model) {
    QCborMap out;
    forEach<T>([&](const auto& fd) {
        if (fd.boxIndex < 0)
            return;
        out.insert(qint64(fd.boxIndex),
                   fd.has(NotStored) ? QCborValue(nullptr) : detail::toCbor(model.*fd.member));
    });
    if constexpr (requires { T::kBoxWritingOrder; }) {
        QCborMap ordered;
        for (int index : T::kBoxWritingOrder)
            ordered.insert(qint64(index), out.value(qint64(index)));
        return ordered;
    }
    return out;
}

namespace detail {

template <typename V>
void writeBytes(BoxRecordBytes& out, const V& v);

// The record's box indices are distinct, and so are those of its writing order: a second field
// of one index would have replaced the first in the map, in its place.
template <typename T>
consteval bool distinctBoxIndices() {
    std::array<int, count<T> + 1> indices{};
    std::size_t n = 0;
    std::apply(
        [&](const auto&... fd) { ((fd.boxIndex >= 0 ? void(indices[n++] = fd.boxIndex) : void()), ...); },
        T::fields());
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (indices[i] == indices[j])
                return false;
    if constexpr (requires { T::kBoxWritingOrder; }) {
        const auto& order = T::kBoxWritingOrder;
        for (std::size_t i = 0; i < std::size(order); ++i)
            for (std::size_t j = i + 1; j < std::size(order); ++j)
                if (order[i] == order[j])
                    return false;
    }
    return true;
}

// For each index of T::kBoxWritingOrder, the position in T::fields() of the field that has it;
// -1 for an index no field has.
template <typename T>
consteval auto boxWritingPositions() {
    std::array<int, std::size(T::kBoxWritingOrder)> out{};
    for (std::size_t k = 0; k < out.size(); ++k) {
        out[k] = -1;
        int position = 0;
        std::apply(
            [&](const auto&... fd) {
                ((fd.boxIndex == T::kBoxWritingOrder[k] && out[k] < 0 ? void(out[k] = position) : void(),
                  ++position),
                 ...);
            },
            T::fields());
    }
    return out;
}

template <typename T>
consteval qsizetype boxFieldCount() {
    qsizetype n = 0;
    std::apply([&](const auto&... fd) { ((n += fd.boxIndex >= 0 ? 1 : 0), ...); }, T::fields());
    return n;
}

} // namespace detail

// The bytes of toBoxRecord(model), written without the map, in the same order.
template <typename T>
void writeBoxRecord(BoxRecordBytes& out, const T& model, int indexedField, QVariant* indexValue) {
    static_assert(Declared<T>);
    static_assert(detail::distinctBoxIndices<T>());
    const auto write = [&](const auto& fd) {
        using M = typename std::decay_t<decltype(fd)>::Member;
        out.integer(fd.boxIndex);
        if (fd.has(NotStored)) {
            out.null();
            return;
        }
        const M& v = model.*fd.member;
        detail::writeBytes(out, v);
        if (fd.boxIndex != indexedField || !indexValue)
            return;
        if constexpr (std::same_as<M, qint64> || std::same_as<M, int>)
            *indexValue = qint64(v);
        else if constexpr (std::same_as<M, std::optional<qint64>> || std::same_as<M, std::optional<int>>)
            *indexValue = v ? QVariant(qint64(*v)) : QVariant();
        else if constexpr (std::same_as<M, QString>)
            *indexValue = v;
        else if constexpr (std::same_as<M, std::optional<QString>>)
            *indexValue = v ? QVariant(*v) : QVariant();
        else
            *indexValue = QVariant();
    };
    if constexpr (requires { T::kBoxWritingOrder; }) {
        static constexpr auto positions = detail::boxWritingPositions<T>();
        static constexpr auto all = T::fields();
        out.startMap(qsizetype(positions.size()));
        [&]<std::size_t... K>(std::index_sequence<K...>) {
            (
                [&] {
                    if constexpr (positions[K] < 0) {
                        // An index of the order that no field has: the map's value() of it, undefined.
                        out.integer(T::kBoxWritingOrder[K]);
                        out.undefined();
                    } else {
                        write(std::get<std::size_t(positions[K])>(all));
                    }
                }(),
                ...);
        }
        (std::make_index_sequence<positions.size()>{});
    } else {
        out.startMap(detail::boxFieldCount<T>());
        forEach<T>([&](const auto& fd) {
            if (fd.boxIndex >= 0)
                write(fd);
        });
    }
}

// Reads every field with a box index; a missing index (or none) reads as none, or the member's
// default when the member is not optional. Throws BoxError on a value of another kind.
template <Declared T>
T fromBoxRecord(const QCborMap& map) {
    T out;
    forEach<T>([&](const auto& fd) {
        using M = typename std::decay_t<decltype(fd)>::Member;
        if (fd.boxIndex < 0)
            return;
        const QCborValue v = map.value(qint64(fd.boxIndex));
        if (v.isUndefined() || v.isNull()) {
            if constexpr (IsOptional<M>::value)
                out.*fd.member = std::nullopt;
            return;
        }
        out.*fd.member = detail::fromCbor<M>(v, fd.boxIndex);
    });
    return out;
}

namespace detail {

[[noreturn]] inline void wrongKind(int index, const char* expected) {
    throw BoxError(QStringLiteral("field %1 is not %2").arg(index).arg(QLatin1String(expected)));
}

template <typename V>
QCborValue toCbor(const V& v) {
    if constexpr (std::same_as<V, QString> || std::same_as<V, bool> || std::same_as<V, double>) {
        return QCborValue(v);
    } else if constexpr (std::same_as<V, QDateTime>) {
        return storedDateTime(v);
    } else if constexpr (std::same_as<V, qint64> || std::same_as<V, int>) {
        return QCborValue(qint64(v));
    } else if constexpr (SelfJsonValue<V>) {
        return QCborValue::fromJsonValue(v.toJsonValue());
    } else if constexpr (IsOptional<V>::value) {
        return v ? toCbor(*v) : QCborValue(nullptr);
    } else if constexpr (IsList<V>::value) {
        QCborArray out;
        for (const auto& item : v)
            out.append(toCbor(item));
        return out;
    } else {
        return toBoxRecord(v);
    }
}

template <typename V>
void writeBytes(BoxRecordBytes& out, const V& v) {
    if constexpr (std::same_as<V, QString>) {
        out.text(v);
    } else if constexpr (std::same_as<V, bool>) {
        out.boolean(v);
    } else if constexpr (std::same_as<V, double>) {
        out.real(v);
    } else if constexpr (std::same_as<V, QDateTime>) {
        out.dateTime(v);
    } else if constexpr (std::same_as<V, qint64> || std::same_as<V, int>) {
        out.integer(v);
    } else if constexpr (SelfJsonValue<V>) {
        out.value(toCbor(v));
    } else if constexpr (IsOptional<V>::value) {
        if (v)
            writeBytes(out, *v);
        else
            out.null();
    } else if constexpr (IsList<V>::value) {
        out.startArray(v.size());
        for (const auto& item : v)
            writeBytes(out, item);
    } else {
        writeBoxRecord(out, v, -1, nullptr);
    }
}

template <typename V>
V fromCbor(const QCborValue& v, int index) {
    if constexpr (std::same_as<V, QString>) {
        if (!v.isString())
            wrongKind(index, "a text");
        return v.toString();
    } else if constexpr (std::same_as<V, bool>) {
        if (!v.isBool())
            wrongKind(index, "a boolean");
        return v.toBool();
    } else if constexpr (std::same_as<V, double>) {
        // Integers read as well: a whole amount may have been written by an older version.
        if (v.isDouble())
            return v.toDouble();
        if (v.isInteger())
            return double(v.toInteger());
        wrongKind(index, "a number");
    } else if constexpr (std::same_as<V, qint64>) {
        if (!v.isInteger())
            wrongKind(index, "an integer");
        return v.toInteger();
    } else if constexpr (std::same_as<V, int>) {
        if (!v.isInteger())
            wrongKind(index, "an integer");
        const qint64 n = v.toInteger();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            wrongKind(index, "a 32-bit integer");
        return int(n);
    } else if constexpr (std::same_as<V, QDateTime>) {
        if (!v.isDateTime())
            wrongKind(index, "a date and time");
        return v.toDateTime();
    } else if constexpr (SelfJsonValue<V>) {
        try {
            return V::fromJsonValue(v.toJsonValue(), QLatin1StringView("box"));
        } catch (const JsonError&) {
            wrongKind(index, "a value of its type");
        }
    } else if constexpr (IsOptional<V>::value) {
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return fromCbor<typename V::value_type>(v, index);
    } else if constexpr (IsList<V>::value) {
        if (!v.isArray())
            wrongKind(index, "a list");
        const QCborArray items = v.toArray();
        V out;
        out.reserve(items.size());
        for (const QCborValue& item : items)
            out.append(fromCbor<typename V::value_type>(item, index));
        return out;
    } else {
        if (!v.isMap())
            wrongKind(index, "a record");
        return fromBoxRecord<V>(v.toMap());
    }
}

} // namespace detail

} // namespace fields

} // namespace kmt
