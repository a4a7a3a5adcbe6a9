#pragma once

#include <QJsonValue>
#include <QMap>
#include <QString>

// Secrets never reach the log's stored copies: values under names that look like a password,
// token, one-time code, hash or secret, and the Authorization header, are replaced by a mask.
namespace kmt::httplog {

inline constexpr auto kMask = "******";

bool isSecretName(QStringView name);
QJsonValue maskJson(const QJsonValue& value);
QMap<QString, QString> maskHeaders(const QMap<QString, QString>& headers);
QMap<QString, QString> maskParams(const QMap<QString, QString>& params);
QString maskUrl(const QString& url);

} // namespace kmt::httplog
