#include "kmt_core/utils/json_bytes.h"

#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

namespace kmt::json {

namespace {

// Deeper than this, the bytes are left to QJsonDocument, whose own limit then decides; the
// reading of a record never recurses past it either.
constexpr int kDepthLimit = 512;

// The texts' UTF-8 is checked before the parse, over the whole reply at once (QByteArray's check
// goes through ASCII many bytes at a time): RapidJSON's own check goes byte by byte and keeps it
// from finding a text's end 16 bytes at a time.
// Numbers are handed over as their text and converted by DepthGuard::RawNumber: RapidJSON 1.1's
// own conversion of a real that is not on its fast path (more than 22 powers of ten off, or more
// than 53 bits of digits) goes wrong on digits that are all zero ("0E-23" read as -1.75e-192,
// differently from one read to the next) and below the smallest double ("5e-325" read as
// -8.99e+307; some such numbers with many digits read outside its tables and crash the program).
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;

// Room after the bytes for the parse's 16-byte reads, which stop at the aligned block holding a
// text's closing quote and so may look past the reply's last byte.
constexpr qsizetype kReadAhead = 16;

// The document's own handler, refusing a nesting deeper than kDepthLimit and a number that
// QJsonDocument refuses or keeps otherwise.
struct DepthGuard {
    rapidjson::Document& doc;
    int depth = 0;

    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    bool Int(int i) { return doc.Int(i); }
    bool Uint(unsigned i) { return doc.Uint(i); }
    bool Int64(int64_t i) { return doc.Int64(i); }
    bool Uint64(uint64_t i) { return doc.Uint64(i); }
    bool Double(double d) { return std::isfinite(d) && doc.Double(d); }
    // A number as its text, valid JSON (the reader checked it), kept as RapidJSON's own reading
    // keeps it: digits alone that fit 64 bits as an integer (signed when negative), any other
    // number as a double.
    bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
        const char* const end = str + length;
        const bool negative = *str == '-';
        uint64_t whole = 0;
        const auto [wholeEnd, wholeError] = std::from_chars(str + (negative ? 1 : 0), end, whole);
        if (wholeEnd == end && wholeError == std::errc()) {
            if (!negative)
                return doc.Uint64(whole);
            if (whole <= uint64_t(1) << 63)
                return doc.Int64(int64_t(uint64_t(0) - whole));
        }
        // Rounded to the nearest double, as QJsonDocument rounds it. Too large for a double, or
        // too small (digits other than 0 that round to 0), it is refused as QJsonDocument refuses
        // it. Digits that are all zero are 0 whatever the exponent, and a zero written with a
        // fraction or a sign ("-0.0"), which QJsonDocument keeps as a plain 0, stays a double
        // here, so that its written kind is known (a report's numbers keep it), without its sign;
        // toQt gives it as the plain 0.
        double d = 0;
        const auto [realEnd, realError] = std::from_chars(str, end, d);
        if (realEnd != end || realError != std::errc())
            return false;
        return d == 0 ? doc.Double(0.0) : Double(d);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy) {
        return doc.String(str, length, copy);
    }
    bool StartObject() { return ++depth <= kDepthLimit && doc.StartObject(); }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) { return doc.Key(str, length, copy); }
    bool EndObject(rapidjson::SizeType count) {
        --depth;
        return doc.EndObject(count);
    }
    bool StartArray() { return ++depth <= kDepthLimit && doc.StartArray(); }
    bool EndArray(rapidjson::SizeType count) {
        --depth;
        return doc.EndArray(count);
    }
};

QJsonValue toQtAt(const BytesValue& v, int depth) {
    switch (v.GetType()) {
    case rapidjson::kNullType:
        return QJsonValue(QJsonValue::Null);
    case rapidjson::kFalseType:
        return false;
    case rapidjson::kTrueType:
        return true;
    case rapidjson::kNumberType:
        // QJsonDocument keeps a whole number that fits 64 bits as an integer, any other as a double;
        // a zero written as a real is its plain 0.
        if (v.IsInt64())
            return qint64(v.GetInt64());
        if (v.GetDouble() == 0)
            return qint64(0);
        return v.GetDouble();
    case rapidjson::kStringType:
        return bytes::textOf(v);
    case rapidjson::kArrayType: {
        if (depth > kDepthLimit)
            throw JsonError(QStringLiteral("nested too deeply"));
        QJsonArray out;
        for (auto item = v.Begin(), end = v.End(); item != end; ++item)
            out.append(toQtAt(*item, depth + 1));
        return out;
    }
    case rapidjson::kObjectType: {
        if (depth > kDepthLimit)
            throw JsonError(QStringLiteral("nested too deeply"));
        QJsonObject out;
        // insert() replaces: a key given twice keeps its last value.
        for (auto it = v.MemberBegin(), end = v.MemberEnd(); it != end; ++it)
            out.insert(bytes::textOf(it->name), toQtAt(it->value, depth + 1));
        return out;
    }
    }
    return {};
}

// The memory a thread's documents parse in, kept from one document to the next. Made and freed
// with every reply, the copy of its bytes and the values' pool left a free top of the heap past
// glibc's trim threshold (128 KB): every read gave that memory back to the system and took it
// again at the next one, a system call and a page fault a page. A 300-table floor then took 4.6
// times its bare parse, and 48 times a tenth of the floor (bench_table_floor). A larger reply's
// copy is given back after it; values beyond the pool go to chunks of their own, as before.
struct ParseRoom {
    static constexpr qsizetype kKeptText = qsizetype(1) << 20;
    // The values of a reply of about 300 KB.
    static constexpr size_t kPoolBytes = size_t(512) << 10;

    QByteArray text;
    std::unique_ptr<char[]> pool; // made at the thread's first document
    bool held = false;            // by an open document
};

ParseRoom& parseRoom() {
    thread_local ParseRoom room;
    return room;
}

} // namespace

BytesDocument::RoomLease::RoomLease() : m_held(!parseRoom().held) {
    if (m_held)
        parseRoom().held = true;
}

BytesDocument::RoomLease::~RoomLease() {
    if (!m_held)
        return;
    ParseRoom& room = parseRoom();
    if (room.text.capacity() > ParseRoom::kKeptText)
        room.text = QByteArray();
    room.held = false;
}

QByteArray* BytesDocument::RoomLease::text() const {
    return m_held ? &parseRoom().text : nullptr;
}

rapidjson::MemoryPoolAllocator<> BytesDocument::RoomLease::pool() const {
    if (!m_held)
        return rapidjson::MemoryPoolAllocator<>();
    ParseRoom& room = parseRoom();
    if (!room.pool)
        room.pool = std::make_unique_for_overwrite<char[]>(ParseRoom::kPoolBytes);
    return rapidjson::MemoryPoolAllocator<>(room.pool.get(), ParseRoom::kPoolBytes);
}

BytesDocument::BytesDocument(QByteArray bytes) : m_bytes(std::move(bytes)) {
    // A NUL would end the in-place parse early; QJsonDocument reads such bytes its own way.
    if (std::memchr(m_bytes.constData(), 0, size_t(m_bytes.size())) != nullptr)
        return;
    // Broken UTF-8 (an encoded surrogate, an overlong form, a cut sequence) goes to QJsonDocument.
    if (!m_bytes.isValidUtf8())
        return;
    // The parse writes the texts' unescaped bytes in place: into the room's copy, or a copy of our own.
    QByteArray* copy = m_lease.text();
    if (copy) {
        copy->resize(0); // keeps its room
        copy->append(QByteArrayView(m_bytes));
        m_bytes = QByteArray();
    } else {
        copy = &m_bytes;
    }
    copy->reserve(copy->size() + kReadAhead);
    char* text = copy->data();
    rapidjson::InsituStringStream stream(text);
    rapidjson::Reader reader;
    auto generate = [&](rapidjson::Document& doc) {
        DepthGuard guard{doc};
        return !reader.Parse<kParseFlags>(stream, guard).IsError();
    };
    m_doc.Populate(generate);
    m_ok = !reader.HasParseError();
}

namespace bytes {

const char* kindName(const BytesValue* v) {
    if (!v)
        return "nothing";
    switch (v->GetType()) {
    case rapidjson::kNullType:
        return "null";
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return "boolean";
    case rapidjson::kNumberType:
        return "number";
    case rapidjson::kStringType:
        return "text";
    case rapidjson::kArrayType:
        return "list";
    case rapidjson::kObjectType:
        return "map";
    }
    return "nothing";
}

void failKind(QStringView key, const char* wanted, const BytesValue* got) {
    throw JsonError(QStringLiteral("\"%1\": expected %2, got %3")
                        .arg(key, QLatin1String(wanted), QLatin1String(kindName(got))));
}

void failKind(QLatin1StringView key, const char* wanted, const BytesValue* got) {
    failKind(QString(key), wanted, got);
}

QJsonValue toQt(const BytesValue& v) {
    return toQtAt(v, 0);
}

std::optional<qint64> exactInteger(const BytesValue& v) {
    if (v.IsInt64())
        return qint64(v.GetInt64());
    // A whole number past 64 bits, or one written with a fraction or an exponent: QJsonDocument
    // holds it as a double, which must be whole and in range.
    if (v.IsUint64())
        return std::nullopt;
    const double d = v.GetDouble();
    const auto n = wholePart(d);
    if (!n || double(*n) != d)
        return std::nullopt;
    return n;
}

const BytesValue* member(const BytesValue& o, std::string_view key) {
    const BytesValue* found = nullptr;
    for (auto it = o.MemberBegin(), end = o.MemberEnd(); it != end; ++it)
        if (keyOf(it->name) == key)
            found = &it->value;
    return found;
}

namespace {

QString keyText(std::string_view key) {
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

} // namespace

bool BytesReader::boolean(std::string_view key, bool def) const {
    const BytesValue* v = raw(key);
    if (isAbsent(v))
        return def;
    if (!v->IsBool())
        failKind(keyText(key), "boolean", v);
    return v->GetBool();
}

qint64 BytesReader::int64(std::string_view key, qint64 def) const {
    const BytesValue* v = raw(key);
    if (isAbsent(v))
        return def;
    const auto n = v->IsNumber() ? exactInteger(*v) : std::nullopt;
    if (!n)
        failKind(keyText(key), "integer", v);
    return *n;
}

std::optional<QString> BytesReader::optText(std::string_view key) const {
    const BytesValue* v = raw(key);
    if (isAbsent(v))
        return std::nullopt;
    if (!v->IsString())
        failKind(keyText(key), "text", v);
    return textOf(*v);
}

const BytesValue* BytesReader::array(std::string_view key) const {
    const BytesValue* v = raw(key);
    if (isAbsent(v))
        return nullptr;
    if (!v->IsArray())
        failKind(keyText(key), "list", v);
    return v;
}

const BytesValue& BytesReader::map(const BytesValue& item, std::string_view key) {
    if (!item.IsObject())
        failKind(keyText(key), "map", &item);
    return item;
}

} // namespace bytes

} // namespace kmt::json
