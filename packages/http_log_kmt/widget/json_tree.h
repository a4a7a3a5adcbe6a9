#pragma once

#include "http_log_kmt/utils/json_node.h"

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kmt::httplog {

// The lines of a collapsible JSON view. Objects and lists are nodes; the outermost one is always
// open, any other follows its stored flag or, without one, the show-all flag. Tapping a header
// flips its stored flag (an unstored flag counts as closed); changing show-all sets every stored
// flag to it. Flags are kept by the node's path, so opening one node never moves the state of
// another.
//
// The value is a JsonNode (objects in their own order), any JSON-like value, or a plain text shown
// as it is.
//
// Each line: text, depth (indent steps), kind ("header", "line" or "close"), path, expanded,
// copyText (what a long press copies; empty when it copies nothing).
class JsonTree : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool showAll READ showAll WRITE setShowAll NOTIFY showAllChanged)
    Q_PROPERTY(QVariantList lines READ lines NOTIFY linesChanged)
public:
    explicit JsonTree(QObject* parent = nullptr) : QObject(parent) {}

    QVariant value() const { return m_value; }
    void setValue(const QVariant& value);
    bool showAll() const { return m_showAll; }
    void setShowAll(bool showAll);
    QVariantList lines() const { return m_lines; }

    Q_INVOKABLE void toggle(const QString& path);

Q_SIGNALS:
    void valueChanged();
    void showAllChanged();
    void linesChanged();

private:
    void rebuild();
    bool isExpanded(int number, const QString& path) const;
    void objectNode(const JsonNode& object, const QString& key, bool hasKey, int depth, const QString& path);
    void listNode(const JsonNode& list, const QString& key, bool hasKey, int depth, const QString& path);
    void keyLine(const QString& key, const JsonNode& value, int depth, const QString& path);
    void add(const QString& text, int depth, const QString& kind, const QString& path, bool expanded,
             const QString& copyText);

    QVariant m_value;
    bool m_showAll = false;
    QHash<QString, bool> m_flags;
    QVariantList m_lines;
    int m_counter = 0;
};

} // namespace kmt::httplog
