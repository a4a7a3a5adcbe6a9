#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>

namespace kmt {

// The map a request sends, as body or query. It keeps the order it was built in, which the
// query string follows; a null value goes out as the bare key, "" as "key=".
class RequestMap {
public:
    RequestMap() = default;
    RequestMap(std::initializer_list<QPair<QString, QJsonValue>> entries) : m_entries(entries) {}
    // A model's fields in their declaration order: json::writeEntries(model).
    explicit RequestMap(QList<QPair<QString, QJsonValue>> entries) : m_entries(std::move(entries)) {}
    RequestMap(const QJsonObject& object) { // NOLINT: a model's toJson() is the usual source
        for (auto it = object.begin(); it != object.end(); ++it)
            m_entries.append({it.key(), it.value()});
    }

    RequestMap& insert(const QString& key, const QJsonValue& value) {
        for (auto& entry : m_entries)
            if (entry.first == key) {
                entry.second = value;
                return *this;
            }
        m_entries.append({key, value});
        return *this;
    }

    const QList<QPair<QString, QJsonValue>>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    QJsonObject toObject() const {
        QJsonObject out;
        for (const auto& [key, value] : m_entries)
            out.insert(key, value);
        return out;
    }

    // The map as a JSON body, keys in insertion order.
    QByteArray toJsonText() const;

    // "a=1&b&c=" in insertion order, percent-encoded.
    QString toQuery() const;

private:
    QList<QPair<QString, QJsonValue>> m_entries;
};

} // namespace kmt
