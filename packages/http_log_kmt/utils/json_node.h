#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kmt::httplog {

// A JSON value as the log shows it: an object keeps its keys in the order the body wrote them
// (QJsonObject sorts them), a number keeps whether it was written as a whole number. The log
// reads a recorded body into one of these only when it shows or copies it.
struct JsonNode {
    enum class Kind { Null, Bool, Number, String, Object, Array };

    Kind kind = Kind::Null;
    // Bool: "true" or "false"; Number: its text form; String: the decoded text.
    QString scalar;
    // Object: the keys, one per child, in their order.
    QStringList keys;
    // Object: the values of `keys`; Array: the elements.
    std::vector<JsonNode> children;

    static JsonNode string(const QString& text);
    static JsonNode object();
    // Adds `key` with `value`; a key already there keeps its place and takes the new value.
    void insert(const QString& key, JsonNode value);
    // The value under `key` of an object; null when none.
    const JsonNode* find(const QString& key) const;
    static JsonNode fromJson(const QJsonValue& value);
    // The whole of `bytes` as one JSON value (UTF-8); none when it is not valid JSON.
    static std::optional<JsonNode> parse(QByteArrayView bytes);

    bool isContainer() const { return kind == Kind::Object || kind == Kind::Array; }
    bool operator==(const JsonNode&) const = default;
};

// JSON text indented by two blanks, objects in their own order.
QString toJsonText(const JsonNode& node);
// The text form of a value: a text as it is, a number, true, false or null, a list as "[a, b]" and
// a map as "{key: value, key: value}" with their elements in text form.
QString textForm(const JsonNode& node);

} // namespace kmt::httplog

Q_DECLARE_METATYPE(kmt::httplog::JsonNode)
