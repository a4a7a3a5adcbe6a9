/*
 * Flattens a JSON value into a list of line maps for a view, walking it depth first. Each change
 * of the value, a flag or show-all ends in rebuild(), which makes the whole list anew. The value
 * becomes a JsonNode, objectNode() and listNode() recurse through it, keyLine() ends a branch, and
 * all of them write through add(). Nodes and flags meet only through the path, so a path must be
 * built the same way on each rebuild.
 */
#include "http_log_kmt/widget/json_tree.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>

namespace kmt::httplog {

namespace {

JsonNode toNode(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<JsonNode>())
        return value.value<JsonNode>();
    if (!value.isValid() || value.isNull())
        return {};
    // A script value comes wrapped; toVariant() turns it into plain maps, lists and scalars, which
    // fromVariant() can read.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return JsonNode::fromJson(QJsonValue::fromVariant(value.value<QJSValue>().toVariant()));
    if (value.metaType() == QMetaType::fromType<QJsonValue>())
        return JsonNode::fromJson(value.value<QJsonValue>());
    if (value.metaType() == QMetaType::fromType<QJsonObject>())
        return JsonNode::fromJson(value.toJsonObject());
    if (value.metaType() == QMetaType::fromType<QJsonArray>())
        return JsonNode::fromJson(value.toJsonArray());
    return JsonNode::fromJson(QJsonValue::fromVariant(value));
}

// From "$", the key "items" and then index 0 give "$/items/0".
QString child(const QString& path, const QString& step) {
    return path + u'/' + step;
}

} // namespace

void JsonTree::setValue(const QVariant& value) {
    m_value = value;
    // The flags belong to paths of the old value; kept, they would open or close nodes of the new
    // one that happen to share a path.
    m_flags.clear();
    Q_EMIT valueChanged();
    rebuild();
}

void JsonTree::setShowAll(bool showAll) {
    if (m_showAll == showAll)
        return;
    m_showAll = showAll;
    // Only stored flags need overwriting: a node without one reads m_showAll in isExpanded().
    for (auto it = m_flags.begin(); it != m_flags.end(); ++it)
        it.value() = showAll;
    Q_EMIT showAllChanged();
    rebuild();
}

void JsonTree::toggle(const QString& path) {
    m_flags.insert(path, !m_flags.value(path, false));
    rebuild();
}

// `number` is the node's place in visiting order. The outermost node is number 1 and stays open
// even when a flag is stored for "$".
bool JsonTree::isExpanded(int number, const QString& path) const {
    if (number == 1)
        return true;
    auto it = m_flags.constFind(path);
    return it != m_flags.constEnd() ? it.value() : m_showAll;
}

void JsonTree::rebuild() {
    m_lines.clear();
    m_counter = 0;
    const QString path = QStringLiteral("$");
    if (m_value.metaType() == QMetaType::fromType<QString>()) {
        // A plain text (a note standing for a value) as it is.
        add(m_value.toString(), 0, QStringLiteral("line"), path, false, {});
    } else {
        const JsonNode root = toNode(m_value);
        if (root.kind == JsonNode::Kind::Object)
            objectNode(root, {}, false, 0, path);
        else if (root.kind == JsonNode::Kind::Array)
            listNode(root, {}, false, 0, path);
        else
            add(toJsonText(root), 0, QStringLiteral("line"), path, false, {});
    }
    Q_EMIT linesChanged();
}

void JsonTree::objectNode(const JsonNode& object, const QString& key, bool hasKey, int depth,
                          const QString& path) {
    // Nodes inside a closed one are not visited and take no number, which does no harm as only
    // number 1 is told apart.
    const bool expanded = isExpanded(++m_counter, path);
    const QString head = expanded ? QStringLiteral("{") : QStringLiteral("{...}");
    add(hasKey ? key + u':' + head : head, depth, QStringLiteral("header"), path, expanded, {});
    if (!expanded)
        return;
    // Keys and children run in parallel: the key at i names the child at i.
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        const QString& name = object.keys.at(qsizetype(i));
        const JsonNode& value = object.children[i];
        const QString at = child(path, name);
        if (value.kind == JsonNode::Kind::Object)
            objectNode(value, name, true, depth + 1, at);
        else if (value.kind == JsonNode::Kind::Array)
            listNode(value, name, true, depth + 1, at);
        else
            keyLine(name, value, depth + 1, at);
    }
    add(QStringLiteral("},"), depth, QStringLiteral("close"), path, true, {});
}

void JsonTree::listNode(const JsonNode& list, const QString& key, bool hasKey, int depth,
                        const QString& path) {
    const bool expanded = isExpanded(++m_counter, path);
    // A list without a key is here the outermost one, which is always open, so this head needs no
    // closed form.
    QString head = QStringLiteral("[");
    if (hasKey)
        head = key + (expanded ? QStringLiteral(":[") : QStringLiteral(":[...]"));
    // The header carries the whole list's text, so it can be copied while the list is closed.
    add(head, depth, QStringLiteral("header"), path, expanded, textForm(list));
    if (!expanded)
        return;
    for (std::size_t i = 0; i < list.children.size(); ++i) {
        const JsonNode& item = list.children[i];
        const QString at = child(path, QString::number(i));
        // A list directly inside a list is no node of its own: keyLine() writes it on one line,
        // and it cannot be opened.
        if (item.kind == JsonNode::Kind::Object)
            objectNode(item, {}, false, depth + 1, at);
        else
            keyLine({}, item, depth + 1, at);
    }
    add(QStringLiteral("]"), depth, QStringLiteral("close"), path, true, {});
}

void JsonTree::keyLine(const QString& key, const JsonNode& value, int depth, const QString& path) {
    // The quotes are for display only; copyText is made by textForm() from the value itself.
    const QString shown = value.kind == JsonNode::Kind::String ? u'"' + value.scalar + u'"' : textForm(value);
    // A list's element has no key: its line still reads ":" before the value.
    add(key + u':' + shown + u',', depth, QStringLiteral("line"), path, false,
        key.isEmpty() ? QString() : textForm(value));
}

void JsonTree::add(const QString& text, int depth, const QString& kind, const QString& path, bool expanded,
                   const QString& copyText) {
    m_lines.append(QVariantMap{
        {QStringLiteral("text"), text},
        {QStringLiteral("depth"), depth},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("path"), path},
        {QStringLiteral("expanded"), expanded},
        {QStringLiteral("copyText"), copyText},
    });
}

} // namespace kmt::httplog

#include "moc_json_tree.cpp"
