#pragma once

// Reading records straight from a reply's bytes. QJsonDocument builds a tree in which every key
// and every text becomes a new QString (Qt 6.4), which costs more than the parse itself on a page
// of thousands of rows. Here the bytes are parsed in place by RapidJSON (Debian's rapidjson-dev,
// header-only) and a record's declared fields (model_fields.h, the same declarations readModel
// reads) are filled from it in one pass; a QString is made only for a text the record keeps.
//
// The rules are readModel's, to the error text: a missing key or null reads as the field's
// default (or its empty value with .orEmpty()), a value of another kind refuses the whole read,
// a whole number reads into an integer field and a fraction does not, integers are 64-bit and an
// int field refuses what lies outside 32 bits, and a key given twice reads as its last value, as
// QJsonDocument keeps it. Values the record keeps as Qt JSON (QJsonValue, QJsonArray, QJsonObject,
// a value type with its own fromJsonValue) are handed over as the Qt JSON values QJsonDocument
// would have made. A record (a list's row, a nested record) is read by readRecord: field by field
// from the bytes when its fromJson is readModel alone, which it says with
//   static constexpr bool kReadsAsDeclared = true;
// through its own `static T fromJsonBytes(const json::BytesValue&)` when it has hand-made steps
// written for the bytes too, and otherwise by its fromJson over the Qt map of its bytes, so that
// its hand-made steps always apply.
//
// Bytes RapidJSON does not take (not JSON, broken UTF-8, a lone surrogate, nesting past
// QJsonDocument's limit, a NUL byte) go to QJsonDocument instead, through the caller's decoder
// of a QJsonObject: what that parser refuses is refused with its own error, what it takes (the
// few texts only it accepts) reads as before. So a reply reads exactly as it did through
// QJsonDocument, only sooner.

#include "kmt_core/utils/json.h"
#include "kmt_core/utils/json_bytes_fwd.h"
#include "kmt_core/utils/model_fields.h"

// The parse finds the ends of texts 16 bytes at a time (SSE2, on every x86-64); the UTF-8 of the
// texts is checked once over the whole reply before it (BytesDocument), not byte by byte in it.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/document.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <array>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kmt::json {

// A reply's bytes parsed in place: the values point into the document's own copy of the bytes.
// The copy and the values' first memory are the thread's, kept from one document to the next
// (json_bytes.cpp, ParseRoom); a document opened while another is open on the same thread takes
// memory of its own. A document lives and ends on the thread that made it.
class BytesDocument {
public:
    // Parses `bytes`; ok() says whether RapidJSON took them (see the header's note on the rest).
    explicit BytesDocument(QByteArray bytes);
    BytesDocument(const BytesDocument&) = delete;
    BytesDocument& operator=(const BytesDocument&) = delete;

    bool ok() const { return m_ok; }
    const BytesValue& root() const { return m_doc; }

private:
    // The thread's kept memory while this document holds it; given back last, after the values.
    class RoomLease {
    public:
        RoomLease();
        ~RoomLease();
        RoomLease(const RoomLease&) = delete;
        RoomLease& operator=(const RoomLease&) = delete;
        // The copy to parse in: the room's, or null when another document holds the room.
        QByteArray* text() const;
        rapidjson::MemoryPoolAllocator<> pool() const;

    private:
        bool m_held = false;
    };

    RoomLease m_lease;
    QByteArray m_bytes;
    rapidjson::MemoryPoolAllocator<> m_pool = m_lease.pool();
    rapidjson::Document m_doc{&m_pool};
    bool m_ok = false;
};

namespace bytes {

// The key's text of a value's kind, as JSON errors name it ("text", "number", ...).
const char* kindName(const BytesValue* v);
[[noreturn]] void failKind(QLatin1StringView key, const char* wanted, const BytesValue* got);
[[noreturn]] void failKind(QStringView key, const char* wanted, const BytesValue* got);

// The value QJsonDocument would have made of `v`.
QJsonValue toQt(const BytesValue& v);

inline bool isAbsent(const BytesValue* v) {
    return v == nullptr || v->IsNull();
}

inline QString textOf(const BytesValue& v) {
    return QString::fromUtf8(v.GetString(), qsizetype(v.GetStringLength()));
}

// The number as a 64-bit integer when it is whole and in range, as toInt64 reads it.
std::optional<qint64> exactInteger(const BytesValue& v);

// The member `key` of the map `o` (its last value when given twice); none when absent.
const BytesValue* member(const BytesValue& o, std::string_view key);

inline std::string_view keyOf(const BytesValue& name) {
    return {name.GetString(), name.GetStringLength()};
}

template <typename V>
V read(const BytesValue& v, QLatin1StringView key);

template <fields::Declared T>
T readModel(const BytesValue& o);

template <typename T>
concept ReadsAsDeclared = fields::Declared<T> && T::kReadsAsDeclared;

template <typename T>
concept ReadsFromBytes = requires(const BytesValue& v) {
    { T::fromJsonBytes(v) } -> std::same_as<T>;
};

// A value type (fields::SelfJsonValue) that reads itself from the bytes too, without the Qt JSON
// value in between: `static T fromJsonBytesValue(const json::BytesValue&, QLatin1StringView key)`,
// reading as its fromJsonValue reads (the same values, the same refusals).
template <typename T>
concept SelfJsonBytes = requires(const BytesValue& v, QLatin1StringView key) {
    { T::fromJsonBytesValue(v, key) } -> std::same_as<T>;
};

// A record from its map `o`: see the header's note. Throws JsonError.
template <typename T>
T readRecord(const BytesValue& o) {
    if constexpr (ReadsFromBytes<T>)
        return T::fromJsonBytes(o);
    else if constexpr (ReadsAsDeclared<T>)
        return readModel<T>(o);
    else
        return T::fromJson(toQt(o).toObject());
}

template <typename V>
V read(const BytesValue& v, QLatin1StringView key) {
    if constexpr (std::same_as<V, QString>) {
        if (!v.IsString())
            failKind(key, "text", &v);
        return textOf(v);
    } else if constexpr (std::same_as<V, bool>) {
        if (!v.IsBool())
            failKind(key, "boolean", &v);
        return v.GetBool();
    } else if constexpr (std::same_as<V, double>) {
        if (!v.IsNumber())
            failKind(key, "number", &v);
        return v.GetDouble();
    } else if constexpr (std::same_as<V, qint64> || std::same_as<V, int>) {
        const auto n = v.IsNumber() ? exactInteger(v) : std::nullopt;
        if (!n)
            failKind(key, "integer", &v);
        if constexpr (std::same_as<V, int>) {
            if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
                throw JsonError(QStringLiteral("\"%1\": integer out of range").arg(key));
            return static_cast<int>(*n);
        } else {
            return *n;
        }
    } else if constexpr (std::same_as<V, QDateTime>) {
        return requiredDateTime(read<QString>(v, key), key);
    } else if constexpr (std::same_as<V, QJsonValue>) {
        return toQt(v);
    } else if constexpr (SelfJsonBytes<V>) {
        return V::fromJsonBytesValue(v, key);
    } else if constexpr (fields::SelfJsonValue<V>) {
        return V::fromJsonValue(toQt(v), key);
    } else if constexpr (std::same_as<V, QJsonArray>) {
        if (!v.IsArray())
            failKind(key, "list", &v);
        return toQt(v).toArray();
    } else if constexpr (std::same_as<V, QJsonObject>) {
        if (!v.IsObject())
            failKind(key, "map", &v);
        return toQt(v).toObject();
    } else if constexpr (fields::IsOptional<V>::value) {
        if (v.IsNull())
            return std::nullopt;
        return read<typename V::value_type>(v, key);
    } else if constexpr (fields::IsList<V>::value) {
        using E = typename V::value_type;
        if (!v.IsArray())
            failKind(key, "list", &v);
        V out;
        out.reserve(qsizetype(v.Size()));
        for (auto item = v.Begin(), stop = v.End(); item != stop; ++item)
            out.append(read<E>(*item, key));
        return out;
    } else {
        if (!v.IsObject())
            failKind(key, "map", &v);
        return readRecord<V>(v);
    }
}

namespace detail {

// readModel's table of T's keys as a sorted range of (key, field) entries: plain keys, so sorted
// as their bytes sort.
template <fields::Declared T>
auto keyEntries() {
    const auto& table = json::detail::keyTable<T>();
    return std::pair(table.entries.begin(), table.entries.begin() + table.size);
}

inline std::string_view entryKey(const auto& entry) {
    return std::string_view(entry.key.data(), entry.key.size());
}

// The first of T's key entries for `key`, or the range's end.
template <fields::Declared T>
auto findKey(std::string_view key) {
    const auto [first, last] = keyEntries<T>();
    return std::lower_bound(first, last, key,
                            [](const auto& entry, std::string_view k) { return entryKey(entry) < k; });
}

// T's read keys in declaration order, the order a server usually writes them in: each with its
// field and whether another field reads the same key.
template <fields::Declared T>
struct DeclaredKeys {
    struct Entry {
        std::string_view key;
        std::size_t field = 0;
        bool shared = false;
    };
    std::array<Entry, fields::count<T>> entries{};
    // Where each field sits among the entries.
    std::array<std::size_t, fields::count<T>> positionOf{};
    std::size_t size = 0;
};

template <fields::Declared T>
const DeclaredKeys<T>& declaredKeys() {
    static const DeclaredKeys<T> table = [] {
        DeclaredKeys<T> t;
        fields::forEachIndexed<T>([&](const auto& fd, std::size_t index) {
            if (!fd.key || fd.has(fields::WriteOnly))
                return;
            t.positionOf[index] = t.size;
            t.entries[t.size++] = {std::string_view(fd.key), index, false};
        });
        for (std::size_t a = 0; a < t.size; ++a)
            for (std::size_t b = 0; b < t.size; ++b)
                t.entries[a].shared = t.entries[a].shared || (a != b && t.entries[a].key == t.entries[b].key);
        return t;
    }();
    return table;
}

// The value of each of T's declared fields in the map `o` (none where absent), found in one walk
// over its members. Each member is first taken for the field declared after the last one found,
// which is one comparison per member when the answer writes its keys in the declared order; any
// other key is looked up among all of T's keys.
template <fields::Declared T>
std::array<const BytesValue*, fields::count<T>> fieldValues(const BytesValue& o) {
    std::array<const BytesValue*, fields::count<T>> at{};
    const DeclaredKeys<T>& declared = declaredKeys<T>();
    const auto last = keyEntries<T>().second;
    std::size_t next = 0;
    for (auto it = o.MemberBegin(), end = o.MemberEnd(); it != end; ++it) {
        const std::string_view name = keyOf(it->name);
        if (next < declared.size && !declared.entries[next].shared && declared.entries[next].key == name) {
            at[declared.entries[next].field] = &it->value;
            ++next;
            continue;
        }
        // Two fields may read one key; a key given twice keeps its last value.
        for (auto e = findKey<T>(name); e != last && entryKey(*e) == name; ++e) {
            at[std::size_t(e->field)] = &it->value;
            next = declared.positionOf[std::size_t(e->field)] + 1;
        }
    }
    return at;
}

// The position among T's fields of the first that reads `key`; none when no field reads it.
template <fields::Declared T>
std::optional<std::size_t> fieldIndex(std::string_view key) {
    const auto e = findKey<T>(key);
    if (e == keyEntries<T>().second || entryKey(*e) != key)
        return std::nullopt;
    return std::size_t(e->field);
}

// The value found for the key `key` of T's fields, or none when no field reads that key.
template <fields::Declared T>
std::optional<const BytesValue*> declaredValue(const std::array<const BytesValue*, fields::count<T>>& at,
                                               std::string_view key) {
    const auto index = fieldIndex<T>(key);
    if (!index)
        return std::nullopt;
    return at[*index];
}

template <fields::Declared T>
T fillModel(const std::array<const BytesValue*, fields::count<T>>& at) {
    T out;
    fields::forEachIndexed<T>([&](const auto& fd, std::size_t index) {
        using M = typename std::decay_t<decltype(fd)>::Member;
        if (!fd.key || fd.has(fields::WriteOnly))
            return;
        const QLatin1StringView key(fd.key);
        const BytesValue* v = at[index];
        if constexpr (std::same_as<M, QJsonValue>) {
            if (v)
                out.*fd.member = toQt(*v);
        } else if (!isAbsent(v)) {
            out.*fd.member = read<M>(*v, key);
        } else if (fd.has(fields::OrEmpty)) {
            out.*fd.member = json::detail::emptyOf<M>();
        }
    });
    return out;
}

} // namespace detail

// readModel of the bytes' map `o`: T's declared fields, in declaration order so that the first
// wrong field is the one named. Only for a record whose fromJson is readModel alone, or as the
// declared part of a fromJsonBytes. Throws JsonError.
template <fields::Declared T>
T readModel(const BytesValue& o) {
    return detail::fillModel<T>(detail::fieldValues<T>(o));
}

// readModel of `o` for a record some of whose keys must be there: each of `required` that is
// absent or null, in the order given, is handed to `missing` (which throws) before any value is
// read, as a fromJson that checks its keys first and then reads its fields refuses. The keys are
// looked for in the same walk over the map that finds the fields.
template <fields::Declared T, typename Missing>
T readModel(const BytesValue& o, std::initializer_list<std::string_view> required, Missing&& missing) {
    const auto at = detail::fieldValues<T>(o);
    for (const std::string_view key : required) {
        const std::optional<const BytesValue*> v = detail::declaredValue<T>(at, key);
        if (isAbsent(v ? *v : member(o, key)))
            missing(key);
    }
    return detail::fillModel<T>(at);
}

// readModel of `o` for a record that reads one key its own way: `own` is handed that key's value
// (none when absent or when no field reads it) before any field is read, may refuse it (throws),
// and gives the value of `field`; the other fields are read as declared.
template <fields::Declared T, typename M, typename Own>
T readModelOwning(const BytesValue& o, std::string_view key, M T::*field, Own&& own) {
    auto at = detail::fieldValues<T>(o);
    const auto index = detail::fieldIndex<T>(key);
    M value = own(index ? at[*index] : member(o, key));
    if (index)
        at[*index] = nullptr;
    T out = detail::fillModel<T>(at);
    out.*field = std::move(value);
    return out;
}

// JsonReader's reading of an envelope's keys, over the bytes' map.
class BytesReader {
public:
    explicit BytesReader(const BytesValue& object) : m_object(object) {}

    const BytesValue* raw(std::string_view key) const { return member(m_object, key); }

    bool boolean(std::string_view key, bool def = false) const;
    QString text(std::string_view key, const QString& def = {}) const { return optText(key).value_or(def); }
    qint64 int64(std::string_view key, qint64 def = 0) const;
    std::optional<QString> optText(std::string_view key) const;
    // The list under `key`: none (read as empty) when absent; refuses another kind.
    const BytesValue* array(std::string_view key) const;

    // Records read by readRecord, as JsonReader::models reads them; every element must be a map.
    template <typename T>
    QList<T> models(std::string_view key) const {
        return modelsWith<T>(key, [](const BytesValue& o) { return readRecord<T>(o); });
    }

    template <typename T, typename Decode>
    QList<T> modelsWith(std::string_view key, Decode&& decode) const {
        QList<T> out;
        const BytesValue* items = array(key);
        if (!items)
            return out;
        out.reserve(qsizetype(items->Size()));
        for (auto item = items->Begin(), end = items->End(); item != end; ++item)
            out.append(decode(map(*item, key)));
        return out;
    }

    // A list's element as a map for its record: refuses another kind, as json::toObject does.
    static const BytesValue& map(const BytesValue& item, std::string_view key);

private:
    const BytesValue& m_object;
};

} // namespace bytes

// Decodes a reply's body with `fromBytes` (given the parsed map) or, when RapidJSON does not take
// the bytes, with `fromQt` over QJsonDocument's map (parseObject's errors, as before). Both must
// read alike. Throws JsonError.
template <typename FromBytes, typename FromQt>
auto decodeBytes(const QByteArray& body, FromBytes&& fromBytes, FromQt&& fromQt)
    -> std::invoke_result_t<FromQt, const QJsonObject&> {
    const BytesDocument doc(body);
    if (!doc.ok())
        return fromQt(parseObject(body));
    if (!doc.root().IsObject())
        throw JsonError(QStringLiteral("not a JSON map"));
    return fromBytes(doc.root());
}

} // namespace kmt::json
