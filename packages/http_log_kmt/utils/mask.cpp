#include "http_log_kmt/utils/mask.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace kmt::httplog {

bool isSecretName(QStringView name) {
    static const char* const parts[] = {"pass", "token", "otp", "hash", "secret", "authorization"};
    const QString lower = name.toString().toLower();
    for (const char* part : parts)
        if (lower.contains(QLatin1String(part)))
            return true;
    return false;
}

QJsonValue maskJson(const QJsonValue& value) {
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = isSecretName(it.key()) && !it.value().isNull()
                             ? QJsonValue(QString::fromLatin1(kMask))
                             : maskJson(it.value());
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(maskJson(item));
        return out;
    }
    return value;
}

QMap<QString, QString> maskHeaders(const QMap<QString, QString>& headers) {
    return maskParams(headers);
}

QMap<QString, QString> maskParams(const QMap<QString, QString>& params) {
    QMap<QString, QString> out = params;
    for (auto it = out.begin(); it != out.end(); ++it)
        if (isSecretName(it.key()))
            it.value() = QString::fromLatin1(kMask);
    return out;
}

QString maskUrl(const QString& url) {
    QUrl parsed(url);
    if (!parsed.hasQuery())
        return url;
    QUrlQuery query(parsed);
    auto items = query.queryItems(QUrl::FullyEncoded);
    for (auto& [key, value] : items)
        if (isSecretName(QUrl::fromPercentEncoding(key.toUtf8())))
            value = QString::fromLatin1(kMask);
    query.setQueryItems(items);
    parsed.setQuery(query);
    return parsed.toString();
}

} // namespace kmt::httplog
