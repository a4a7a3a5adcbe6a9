/*
 * Turns a RequestMap into the two texts a request can carry, a URL query or a JSON body. Both walk
 * the entry list directly, so the insertion order survives. The query form first flattens each
 * value to plain text with queryText and then percent-encodes it.
 */
#include "kmt_core/base_repository/request_map.h"

#include "kmt_core/utils/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace kmt {

namespace {

QString queryText(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // The lowest qint64 marks a number that is not whole: 5.0 gives "5", 2.5 takes the line
        // with 17 significant digits.
        const qint64 whole = v.toInteger(std::numeric_limits<qint64>::min());
        if (whole != std::numeric_limits<qint64>::min())
            return QString::number(whole);
        return QString::number(v.toDouble(), 'g', 17);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

} // namespace

QString RequestMap::toQuery() const {
    QStringList parts;
    for (const auto& [key, value] : m_entries) {
        const QString name = QString::fromLatin1(QUrl::toPercentEncoding(key));
        if (value.isNull() || value.isUndefined())
            parts.append(name);
        else
            parts.append(name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(queryText(value))));
    }
    return parts.join(u'&');
}

QByteArray RequestMap::toJsonText() const {
    // Written entry by entry because a QJsonObject sorts its keys and would lose the order.
    JsonText out;
    out.beginObject();
    for (const auto& [key, value] : m_entries) {
        out.key(key);
        out.value(value);
    }
    out.endObject();
    return out.take();
}

} // namespace kmt
