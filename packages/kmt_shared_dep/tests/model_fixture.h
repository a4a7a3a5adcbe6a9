#pragma once

// Helpers shared by the model tests: the sample bill and a check that what a model wrote still
// holds every value of what it read.

#include "kmt_core/utils/json.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTest>

namespace kmt::test {

// A file of tests/data; the package's test executable defines its source folder.
inline QJsonObject readFixture(const QString& name) {
    const QString path = QStringLiteral(KMT_PACKAGE_SOURCE_DIR "/tests/data/") + name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s not found", qPrintable(path));
    return json::parseObject(file.readAll());
}

// Every key of `read` must be in `written` with an equal value, nested maps and lists included,
// except the keys of `dropped` (by name, at any depth). Differences are listed by path.
inline void collectLosses(const QJsonValue& read, const QJsonValue& written, const QString& path,
                          const QSet<QString>& dropped, QStringList& out) {
    if (read.isObject() && written.isObject()) {
        const QJsonObject r = read.toObject();
        const QJsonObject w = written.toObject();
        for (auto it = r.begin(); it != r.end(); ++it) {
            if (dropped.contains(it.key()))
                continue;
            if (!w.contains(it.key()))
                out << path + "." + it.key() + ": not written";
            else
                collectLosses(it.value(), w.value(it.key()), path + "." + it.key(), dropped, out);
        }
        return;
    }
    if (read.isArray() && written.isArray()) {
        const QJsonArray r = read.toArray();
        const QJsonArray w = written.toArray();
        if (r.size() != w.size()) {
            out << path + ": list length changed";
            return;
        }
        for (qsizetype i = 0; i < r.size(); ++i)
            collectLosses(r.at(i), w.at(i), QStringLiteral("%1[%2]").arg(path).arg(i), dropped, out);
        return;
    }
    if (read != written)
        out << path + ": " + QJsonDocument(QJsonArray{read}).toJson(QJsonDocument::Compact) + " became " +
                   QJsonDocument(QJsonArray{written}).toJson(QJsonDocument::Compact);
}

// The keys of the outermost map of JSON text, in the order the text holds them (QJsonObject
// sorts its keys, so it cannot tell).
inline QStringList topLevelKeys(const QByteArray& text) {
    QStringList keys;
    int depth = 0;
    bool inString = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
                if (depth == 1 && i + 1 < text.size() && text.at(i + 1) == ':')
                    keys << QString::fromUtf8(text.mid(start, i - start));
            }
        } else if (c == '"') {
            inString = true;
            start = i + 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}

inline QStringList sortedKeys(const QJsonObject& o) {
    QStringList keys = o.keys();
    keys.sort();
    return keys;
}

inline QStringList sorted(QStringList keys) {
    keys.sort();
    return keys;
}

} // namespace kmt::test
