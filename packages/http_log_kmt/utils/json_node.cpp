/*
 * Reads a JSON body into a tree of JsonNode and writes such a tree back as text. Reader is a
 * recursive descent parser with one cursor, m_at, that only moves forward; the first error returns
 * false through all levels and the half-built tree is dropped. Numbers get their final text while
 * they are read, so the writers copy it unchanged. writeJson() and textForm() walk the tree
 * recursively and rely on an object having one key per child, which insert() keeps.
 */
#include "http_log_kmt/utils/json_node.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace kmt::httplog {

namespace {

// Deeper bodies are not read as JSON: a hostile answer must not run the reader out of stack.
constexpr int kMaxDepth = 256;

// A floating-point number as the log writes it: shortest exact digits, a whole number with ".0".
QString doubleText(double d) {
    // JSON has no infinity or NaN, so they are written as null. A number too large for a double,
    // such as 1e400, arrives here as infinity.
    if (!std::isfinite(d))
        return QStringLiteral("null");
    // Below 1e21 a whole value is written out in full, so 1e3 gives "1000.0". From there on the
    // last line takes over and gives "1e+21", without ".0".
    if (d == std::floor(d) && std::abs(d) < 1e21)
        return QString::number(d, 'f', 0) + QStringLiteral(".0");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// Reads one document through a view, so the bytes must outlive the reader. The parsing methods
// start at m_at and on success leave it just past what they read. After a failure the output node
// may be half filled, so callers must give up at once.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    std::optional<JsonNode> document() {
        JsonNode node;
        if (!value(node, 0))
            return std::nullopt;
        // Only blanks may follow the value: "1 2" is refused although "1" alone is valid.
        skipBlanks();
        if (m_at != m_bytes.size())
            return std::nullopt;
        return node;
    }

private:
    // A zero byte stands for the end of input. No token starts with it, so callers can test the
    // next character without a bounds check.
    char peek() const { return m_at < m_bytes.size() ? m_bytes[m_at] : '\0'; }

    void skipBlanks() {
        while (m_at < m_bytes.size() && (m_bytes[m_at] == ' ' || m_bytes[m_at] == '\t' ||
                                         m_bytes[m_at] == '\n' || m_bytes[m_at] == '\r'))
            ++m_at;
    }

    // Leaves the cursor in place on a mismatch. It does not look at what follows: "truex" passes
    // here and is refused by the caller, which finds no comma, closing bracket or end.
    bool word(QByteArrayView w) {
        if (m_bytes.sliced(m_at).startsWith(w)) {
            m_at += w.size();
            return true;
        }
        return false;
    }

    // `depth` counts the containers around the value: 0 for the document itself, one more per
    // level. A value at depth 257 fails the whole body. Leading blanks are skipped here, so the
    // callers need not do it before a child value.
    bool value(JsonNode& out, int depth) {
        if (depth > kMaxDepth)
            return false;
        skipBlanks();
        switch (peek()) {
        case '{':
            return object(out, depth);
        case '[':
            return array(out, depth);
        case '"':
            out.kind = JsonNode::Kind::String;
            return string(out.scalar);
        case 't':
            out.kind = JsonNode::Kind::Bool;
            out.scalar = QStringLiteral("true");
            return word("true");
        case 'f':
            out.kind = JsonNode::Kind::Bool;
            out.scalar = QStringLiteral("false");
            return word("false");
        case 'n':
            out.kind = JsonNode::Kind::Null;
            return word("null");
        // Anything else has to be a number. The end of input and a stray bracket land here too and
        // fail for want of a digit, so an empty body and "[1,]" are not JSON.
        default:
            return number(out);
        }
    }

    bool object(JsonNode& out, int depth) {
        out = JsonNode::object();
        ++m_at;
        skipBlanks();
        // The empty object is handled apart because the loop below demands a key on each turn,
        // after a comma as well; that is why a trailing comma is refused.
        if (peek() == '}') {
            ++m_at;
            return true;
        }
        for (;;) {
            skipBlanks();
            QString key;
            if (peek() != '"' || !string(key))
                return false;
            skipBlanks();
            if (peek() != ':')
                return false;
            ++m_at;
            JsonNode child;
            if (!value(child, depth + 1))
                return false;
            // Repeated keys are merged: {"a":1,"b":2,"a":3} ends as a = 3, then b = 2.
            out.insert(key, std::move(child));
            skipBlanks();
            if (peek() == ',') {
                ++m_at;
                continue;
            }
            if (peek() != '}')
                return false;
            ++m_at;
            return true;
        }
    }

    bool array(JsonNode& out, int depth) {
        out = JsonNode();
        out.kind = JsonNode::Kind::Array;
        ++m_at;
        skipBlanks();
        if (peek() == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            JsonNode child;
            if (!value(child, depth + 1))
                return false;
            out.children.push_back(std::move(child));
            skipBlanks();
            if (peek() == ',') {
                ++m_at;
                continue;
            }
            if (peek() != ']')
                return false;
            ++m_at;
            return true;
        }
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool hex4(char16_t& out) {
        if (m_at + 4 > m_bytes.size())
            return false;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(m_bytes[m_at + i]);
            if (d < 0)
                return false;
            v = v * 16 + d;
        }
        m_at += 4;
        out = char16_t(v);
        return true;
    }

    // Expects the cursor on the opening quote and leaves it past the closing one. Plain bytes
    // gather in `run` and are decoded together, since a UTF-8 character can span several bytes and
    // cannot be decoded one byte at a time.
    bool string(QString& out) {
        ++m_at; // the opening quote
        out.clear();
        QByteArray run;
        const auto flush = [&] {
            out += QString::fromUtf8(run);
            run.clear();
        };
        while (m_at < m_bytes.size()) {
            const char c = m_bytes[m_at++];
            if (c == '"') {
                flush();
                return true;
            }
            // JSON wants control characters escaped. The cast matters where char is signed: bytes
            // from 0x80 up would be negative there and every non-ASCII text would be refused.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                run.append(c);
                continue;
            }
            if (m_at >= m_bytes.size())
                return false;
            const char e = m_bytes[m_at++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                run.append(e);
                break;
            case 'b':
                run.append('\b');
                break;
            case 'f':
                run.append('\f');
                break;
            case 'n':
                run.append('\n');
                break;
            case 'r':
                run.append('\r');
                break;
            case 't':
                run.append('\t');
                break;
            case 'u': {
                char16_t unit = 0;
                if (!hex4(unit))
                    return false;
                flush();
                out += QChar(unit);
                break;
            }
            default:
                return false;
            }
        }
        // The input ended before the closing quote.
        return false;
    }

    bool number(JsonNode& out) {
        const qsizetype start = m_at;
        if (peek() == '-')
            ++m_at;
        const auto digits = [this] {
            const qsizetype from = m_at;
            while (m_at < m_bytes.size() && m_bytes[m_at] >= '0' && m_bytes[m_at] <= '9')
                ++m_at;
            return m_at - from;
        };
        const qsizetype intStart = m_at;
        const qsizetype intDigits = digits();
        // At least one digit and no leading zero: "0" and "-0.5" pass, "-" and "01" do not.
        if (intDigits == 0 || (intDigits > 1 && m_bytes[intStart] == '0'))
            return false;
        // Tells how the number was written, not its value: "1.0" and "1e2" count as floating-point
        // and keep a ".0" in their text.
        bool whole = true;
        if (peek() == '.') {
            ++m_at;
            whole = false;
            if (digits() == 0)
                return false;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_at;
            whole = false;
            if (peek() == '+' || peek() == '-')
                ++m_at;
            if (digits() == 0)
                return false;
        }
        const QByteArray text = m_bytes.sliced(start, m_at - start).toByteArray();
        out.kind = JsonNode::Kind::Number;
        if (whole) {
            bool ok = false;
            const qlonglong n = text.toLongLong(&ok);
            if (ok) {
                out.scalar = QString::number(n);
                return true;
            }
        }
        // Fractions, exponents and whole numbers beyond 64 bits come here: 9223372036854775808
        // becomes "9223372036854775808.0".
        bool ok = false;
        const double d = text.toDouble(&ok);
        out.scalar = doubleText(d);
        return ok || std::isinf(d);
    }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

QString quoted(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\b':
            out += QStringLiteral("\\b");
            break;
        case '\f':
            out += QStringLiteral("\\f");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// Appends `node` to `out`. The caller has already indented the first line, so only the children
// and the closing bracket are indented here: at `indent` 1 the children get four blanks and the
// bracket two.
void writeJson(const JsonNode& node, int indent, QString& out) {
    const QString inner(2 * (indent + 1), u' ');
    switch (node.kind) {
    case JsonNode::Kind::Null:
        out += QStringLiteral("null");
        return;
    case JsonNode::Kind::Bool:
    case JsonNode::Kind::Number:
        out += node.scalar;
        return;
    case JsonNode::Kind::String:
        out += quoted(node.scalar);
        return;
    case JsonNode::Kind::Object:
        if (node.children.empty()) {
            out += QStringLiteral("{}");
            return;
        }
        out += QStringLiteral("{\n");
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            out += inner + quoted(node.keys.at(qsizetype(i))) + QStringLiteral(": ");
            writeJson(node.children[i], indent + 1, out);
            out += i + 1 < node.children.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        out += QString(2 * indent, u' ') + u'}';
        return;
    case JsonNode::Kind::Array:
        if (node.children.empty()) {
            out += QStringLiteral("[]");
            return;
        }
        out += QStringLiteral("[\n");
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            out += inner;
            writeJson(node.children[i], indent + 1, out);
            out += i + 1 < node.children.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        out += QString(2 * indent, u' ') + u']';
        return;
    }
}

} // namespace

JsonNode JsonNode::string(const QString& text) {
    JsonNode node;
    node.kind = Kind::String;
    node.scalar = text;
    return node;
}

JsonNode JsonNode::object() {
    JsonNode node;
    node.kind = Kind::Object;
    return node;
}

// Keys and children share their indexes, so objects should be filled through here. Adding a child
// may move the others in memory: a pointer from find() must not be used after an insertion.
void JsonNode::insert(const QString& key, JsonNode value) {
    const qsizetype at = keys.indexOf(key);
    if (at >= 0) {
        children[std::size_t(at)] = std::move(value);
        return;
    }
    keys.append(key);
    children.push_back(std::move(value));
}

const JsonNode* JsonNode::find(const QString& key) const {
    const qsizetype at = kind == Kind::Object ? keys.indexOf(key) : -1;
    return at < 0 ? nullptr : &children[std::size_t(at)];
}

JsonNode JsonNode::fromJson(const QJsonValue& value) {
    JsonNode node;
    switch (value.type()) {
    case QJsonValue::Bool:
        node.kind = Kind::Bool;
        node.scalar = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case QJsonValue::Double: {
        node.kind = Kind::Number;
        // Below the limit 3.0 gives "3". Fractions and larger values go through doubleText(), so
        // 1e16 gives "10000000000000000.0".
        const double d = value.toDouble();
        // QJsonValue does not tell 3 from 3.0: a whole number within exact range reads as whole.
        node.scalar = d == std::floor(d) && std::abs(d) < 9007199254740992.0 ? QString::number(qint64(d))
                                                                             : doubleText(d);
        break;
    }
    case QJsonValue::String:
        node = string(value.toString());
        break;
    case QJsonValue::Array:
        node.kind = Kind::Array;
        for (const QJsonValue& item : value.toArray())
            node.children.push_back(fromJson(item));
        break;
    case QJsonValue::Object: {
        node = object();
        // Both iterators of the loop must come from the same object, so the converted one is held
        // in a local.
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            node.insert(it.key(), fromJson(it.value()));
        break;
    }
    // The node starts as Null, so an undefined value reads the same as null.
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return node;
}

std::optional<JsonNode> JsonNode::parse(QByteArrayView bytes) {
    return Reader(bytes).document();
}

QString toJsonText(const JsonNode& node) {
    QString out;
    writeJson(node, 0, out);
    return out;
}

// Nothing is quoted or escaped, so the result cannot be read back as JSON: {"a":[1,"x"]} gives
// "{a: [1, x]}", and the text "null" looks like a null.
QString textForm(const JsonNode& node) {
    switch (node.kind) {
    case JsonNode::Kind::Null:
        return QStringLiteral("null");
    case JsonNode::Kind::Bool:
    case JsonNode::Kind::Number:
    case JsonNode::Kind::String:
        return node.scalar;
    case JsonNode::Kind::Array: {
        QStringList items;
        for (const JsonNode& child : node.children)
            items.append(textForm(child));
        return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    case JsonNode::Kind::Object: {
        QStringList entries;
        for (std::size_t i = 0; i < node.children.size(); ++i)
            entries.append(node.keys.at(qsizetype(i)) + QStringLiteral(": ") + textForm(node.children[i]));
        return u'{' + entries.join(QStringLiteral(", ")) + u'}';
    }
    }
    return {};
}

} // namespace kmt::httplog
