#pragma once

#include "http_log_kmt/utils/json_node.h"

#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QUrl>

// Secrets never leave the log in the clear: every view and copy of a record (log_view.h) passes
// its names and values through these. The pool keeps the raw exchange.
namespace kmt::httplog {

inline constexpr auto kMask = "******";

// A name that holds a secret: a password or pass code, token, jwt, one-time code, pin, hash,
// secret, API, access or private key, signature, verification code, credential, session, cookie
// or the Authorization header; in any letter case and spelling (`apiKey`, `api_key`,
// `X-Api-Key`). A plain "code" is none: it names a bill's, voucher's or barcode's own code.
bool isSecretName(QStringView name);
// A JSON value with the value under every secret name masked, at any depth.
QJsonValue maskJson(const QJsonValue& value);
JsonNode maskJson(const JsonNode& node);
QMap<QString, QString> maskParams(const QMap<QString, QString>& params);
QMap<QString, QString> maskHeaders(const QMap<QString, QString>& headers);
// The address as shown: without its user-info part, secret query values masked.
QString maskUrl(const QUrl& url);
// A free text (a failure's message) with every address in it shown as maskUrl shows it; `url`,
// the request's address, is found in any of its spellings.
QString maskText(const QString& text, const QUrl& url = {});

} // namespace kmt::httplog
