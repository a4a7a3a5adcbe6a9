#pragma once

// What the log pages show and copy of a recorded exchange. The pool keeps the raw exchange;
// everything here masks secrets (mask.h) on the way out, so every view and every copy is masked.

#include "http_log_kmt/bean/net_options.h"

#include <QJsonValue>
#include <QMap>
#include <QString>

namespace kmt::httplog {

// A body as shown: a JSON map or list with its secrets masked; form fields ("a=1&b=2") with
// theirs masked; anything else (binary, multipart, plain text, a JSON body cut at the cap) only
// as its size, since it cannot be masked safely.
struct BodyView {
    enum class Kind { None, Json, Form, Size };
    Kind kind = Kind::None;
    QJsonValue json;
    QList<QPair<QString, QString>> form;
    qint64 size = 0;
    bool cut = false;

    // The text the pages show and copy.
    QString text() const;
};

BodyView bodyView(const RecordedBody& body);

QString shownUrl(const ReqOptions& req);
// The failure's text with the addresses in it masked (the request's included); empty without one.
QString shownError(const NetOptions& exchange);
QMap<QString, QString> shownParams(const ReqOptions& req);
// Repeated names are joined with ", ".
QMap<QString, QString> shownHeaders(const RawHeaders& headers);

// "2024.03.01-09:30:05:120": month to second with two digits, milliseconds without leading zeros.
QString getTimeStr(const QDateTime& t);
// JSON text indented by two blanks.
QString toJsonText(const QJsonValue& v);
// "{", a line "key:value" per entry, "}"; empty for an empty map.
QString map2Json(const QMap<QString, QString>& map);

// The "copy all" text of a request: address, method, times, duration, body or form fields,
// query parameters and headers, all masked.
QString copyAllText(const NetOptions& exchange);

} // namespace kmt::httplog
