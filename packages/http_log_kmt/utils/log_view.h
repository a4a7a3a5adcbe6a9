#pragma once

// What the log pages show and copy of a recorded exchange. The pool keeps the raw exchange;
// everything here masks secrets (mask.h) on the way out, so every view and every copy is masked.

#include "http_log_kmt/bean/net_options.h"
#include "http_log_kmt/utils/json_node.h"

#include <QString>

namespace kmt::httplog {

// A body as shown. JSON (objects in their own order) with its secrets masked at any depth; form
// fields ("a=1&b=2", or the parts of a multipart body: its fields, then its files by file name)
// with theirs masked; other text as its decoded text; anything else (binary, a body cut at the
// cap) only as its size, since it cannot be read or masked safely.
struct BodyView {
    enum class Kind { None, Json, Form, Text, Size };
    Kind kind = Kind::None;
    JsonNode json;
    QList<QPair<QString, QString>> form;
    QString decoded;
    qint64 size = 0;
    bool cut = false;

    // The body as the copies give it: JSON text (a text as a JSON string, no body as null), the
    // form listing, or the size.
    QString text() const;
    // "{", a line "name:value" per field, "}".
    QString listing() const;
    // The size note of a body that is not shown.
    QString sizeNote() const;
};

BodyView bodyView(const RecordedBody& body);

QString shownUrl(const ReqOptions& req);
// The failure's text with the addresses in it masked (the request's included); empty without one.
QString shownError(const NetOptions& exchange);
// The query parameters in their order, as an object of texts.
JsonNode shownParams(const ReqOptions& req);
// Headers in their order, as an object of texts; repeated names are joined with ", ".
JsonNode shownHeaders(const RawHeaders& headers);
// An answer's headers in their order, as an object of lists of texts.
JsonNode shownAnswerHeaders(const RawHeaders& headers);

// "2024.03.01-09:30:05:120": month to second with two digits, milliseconds without leading zeros.
QString getTimeStr(const QDateTime& t);
// "{", a line "key:value" per entry, "}"; empty for an empty map.
QString map2Json(const QList<QPair<QString, QString>>& map);

// The "copy all" text of a request: address, method, times, duration, body or form fields,
// query parameters and headers, all masked.
QString copyAllText(const NetOptions& exchange);

} // namespace kmt::httplog
