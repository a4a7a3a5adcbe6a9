#include "http_log_kmt/widget/json_tree.h"

#include "http_log_kmt/utils/log_view.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace kmt::httplog {

namespace {

QJsonValue toJson(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QJsonValue();
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return QJsonValue::fromVariant(value.value<QJSValue>().toVariant());
    if (value.metaType() == QMetaType::fromType<QJsonValue>())
        return value.value<QJsonValue>();
    if (value.metaType() == QMetaType::fromType<QJsonObject>())
        return value.toJsonObject();
    if (value.metaType() == QMetaType::fromType<QJsonArray>())
        return value.toJsonArray();
    return QJsonValue::fromVariant(value);
}

QString child(const QString& path, const QString& step) {
    return path + u'/' + step;
}

} // namespace

void JsonTree::setValue(const QVariant& value) {
    m_value = value;
    m_flags.clear();
    Q_EMIT valueChanged();
    rebuild();
}

void JsonTree::setShowAll(bool showAll) {
    if (m_showAll == showAll)
        return;
    m_showAll = showAll;
    for (auto it = m_flags.begin(); it != m_flags.end(); ++it)
        it.value() = showAll;
    Q_EMIT showAllChanged();
    rebuild();
}

void JsonTree::toggle(const QString& path) {
    m_flags.insert(path, !m_flags.value(path, false));
    rebuild();
}

QString JsonTree::textOf(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("null");
    return toJsonText(value);
}

bool JsonTree::isExpanded(int number, const QString& path) const {
    if (number == 1)
        return true;
    auto it = m_flags.constFind(path);
    return it != m_flags.constEnd() ? it.value() : m_showAll;
}

void JsonTree::rebuild() {
    m_lines.clear();
    m_counter = 0;
    const QJsonValue root = toJson(m_value);
    const QString path = QStringLiteral("$");
    if (root.isObject())
        objectNode(root.toObject(), {}, false, 0, path);
    else if (root.isArray())
        listNode(root.toArray(), {}, false, 0, path);
    else
        add(root.isString() ? root.toString() : toJsonText(root), 0, QStringLiteral("line"), path, false, {});
    Q_EMIT linesChanged();
}

void JsonTree::objectNode(const QJsonObject& object, const QString& key, bool hasKey, int depth,
                          const QString& path) {
    const bool expanded = isExpanded(++m_counter, path);
    const QString head = expanded ? QStringLiteral("{") : QStringLiteral("{...}");
    add(hasKey ? key + u':' + head : head, depth, QStringLiteral("header"), path, expanded, {});
    if (!expanded)
        return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString at = child(path, it.key());
        if (it.value().isObject())
            objectNode(it.value().toObject(), it.key(), true, depth + 1, at);
        else if (it.value().isArray())
            listNode(it.value().toArray(), it.key(), true, depth + 1, at);
        else
            keyLine(it.key(), it.value(), depth + 1, at);
    }
    add(QStringLiteral("},"), depth, QStringLiteral("close"), path, true, {});
}

void JsonTree::listNode(const QJsonArray& list, const QString& key, bool hasKey, int depth,
                        const QString& path) {
    const bool expanded = isExpanded(++m_counter, path);
    QString head = QStringLiteral("[");
    if (hasKey)
        head = key + (expanded ? QStringLiteral(":[") : QStringLiteral(":[...]"));
    add(head, depth, QStringLiteral("header"), path, expanded, toJsonText(list));
    if (!expanded)
        return;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue item = list.at(i);
        const QString at = child(path, QString::number(i));
        if (item.isObject())
            objectNode(item.toObject(), {}, false, depth + 1, at);
        else
            keyLine({}, item, depth + 1, at);
    }
    add(QStringLiteral("]"), depth, QStringLiteral("close"), path, true, {});
}

void JsonTree::keyLine(const QString& key, const QJsonValue& value, int depth, const QString& path) {
    const QString shown = value.isString() ? u'"' + value.toString() + u'"' : textOf(value);
    // A list's element has no key: its line still reads ":" before the value.
    add(key + u':' + shown + u',', depth, QStringLiteral("line"), path, false,
        key.isEmpty() ? QString() : textOf(value));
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
