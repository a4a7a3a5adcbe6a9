/*
 * Turns a recorded exchange into the values and texts that are shown and copied. bodyView() tries
 * the possible forms of a body in a fixed order and stores the first that fits in a BodyView,
 * whose text() then picks the writer for that kind. Form fields, query parameters and headers are
 * masked by name while their lists are built; JSON bodies, addresses and error texts go through
 * the functions of mask.h. copyAllText() joins these pieces for the request.
 */
#include "http_log_kmt/utils/log_view.h"

#include "http_log_kmt/utils/mask.h"

#include <QStringDecoder>
#include <QUrlQuery>

namespace kmt::httplog {

namespace {

// Form fields are printable text with no blanks or line breaks, each "name=value".
bool looksLikeForm(const QByteArray& bytes) {
    // Without "=" there is no field to show. The loop then refuses blanks, control characters and
    // the signs of JSON, so "a=1&b=2" passes and "a = 1" does not.
    if (bytes.isEmpty() || !bytes.contains('='))
        return false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) <= ' ' || c == '{' || c == '[' || c == '"' || c == 0x7F)
            return false;
    return true;
}

// The text of a body that is UTF-8 text (line breaks and tabs allowed, no other control
// characters); none for anything else.
std::optional<QString> decodedText(const QByteArray& bytes) {
    // Control characters are valid UTF-8 and the decoder would let them through, so they are
    // looked for first.
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\r' && c != '\t') || u == 0x7F)
            return std::nullopt;
    }
    // Stateless makes a character cut off at the end count as an error; otherwise the decoder
    // would keep its bytes for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Masks by name before storing, so the list never holds the plain value of a secret field. A
// repeated name keeps its first place and takes the last value.
void addField(QList<QPair<QString, QString>>& fields, const QString& name, const QString& value) {
    const QString shown = isSecretName(name) ? QString::fromLatin1(kMask) : value;
    for (auto& [key, old] : fields)
        if (key == name) {
            old = shown;
            return;
        }
    fields.append({name, shown});
}

// The value of `attribute="..."` in a part's Content-Disposition line.
QString attributeOf(QByteArrayView line, QByteArrayView attribute) {
    // The leading "; " keeps a search for "name" from matching inside "filename". When the closing
    // quote is missing, the rest of the line is the value.
    const QByteArray marker = "; " + attribute.toByteArray() + "=\"";
    const qsizetype from = line.indexOf(marker);
    if (from < 0)
        return {};
    const qsizetype start = from + marker.size();
    const qsizetype end = line.indexOf('"', start);
    return QString::fromUtf8(line.sliced(start, (end < 0 ? line.size() : end) - start));
}

// The fields, then the files, of a multipart body; none when the body is not one. A body cut at
// the cap keeps the parts it holds whole, and a file whose headers it holds.
std::optional<QList<QPair<QString, QString>>> multipartFields(const QByteArray& bytes) {
    if (!bytes.startsWith("--"))
        return std::nullopt;
    // The first line is "--" and the boundary, so it needs at least three characters.
    const qsizetype lineEnd = bytes.indexOf("\r\n");
    if (lineEnd < 3)
        return std::nullopt;
    // The line break belongs to the delimiter: it is not part of the value before it, and boundary
    // text in the middle of a line does not end a part. A first line "--X" gives "\r\n--X".
    const QByteArray delimiter = "\r\n" + bytes.first(lineEnd);
    if (!bytes.sliced(lineEnd + 2).startsWith("Content-Disposition: form-data;"))
        return std::nullopt;
    QList<QPair<QString, QString>> fields;
    QList<QPair<QString, QString>> files;
    qsizetype at = lineEnd + 2;
    while (at < bytes.size()) {
        const qsizetype headersEnd = bytes.indexOf("\r\n\r\n", at);
        if (headersEnd < 0)
            break;
        const QByteArrayView headers = QByteArrayView(bytes).sliced(at, headersEnd - at);
        const qsizetype dispositionEnd = headers.indexOf("\r\n");
        const QByteArrayView disposition = dispositionEnd < 0 ? headers : headers.first(dispositionEnd);
        const QString name = attributeOf(disposition, "name");
        const bool isFile = disposition.contains("; filename=\"");
        const qsizetype contentStart = headersEnd + 4;
        const qsizetype contentEnd = bytes.indexOf(delimiter, contentStart);
        // A file is added before the end of its content is looked for, because only its name is
        // shown. A field needs its whole value, so it waits until the delimiter is found.
        if (isFile)
            addField(files, name, attributeOf(disposition, "filename"));
        if (contentEnd < 0)
            break;
        if (!isFile)
            addField(fields, name, QString::fromUtf8(bytes.sliced(contentStart, contentEnd - contentStart)));
        at = contentEnd + delimiter.size();
        // After the last part the delimiter is followed by "--".
        if (bytes.sliced(at).startsWith("--"))
            break;
        at += 2; // the line break after the delimiter
    }
    // Files go in after all fields. One that shares its name with a field replaces that field's
    // value in place.
    for (const auto& [name, file] : files)
        addField(fields, name, file);
    return fields;
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// The order of the tests matters. Multipart comes first because it can still be read when cut.
// Other cut bodies stop at their size: the first bytes "12" of "12345" would otherwise pass as a
// complete JSON number. JSON comes before the form and text tests, which are looser.
BodyView bodyView(const RecordedBody& body) {
    BodyView view;
    view.size = body.size;
    view.cut = body.isCut();
    if (body.size == 0)
        return view;
    if (auto fields = multipartFields(body.bytes)) {
        view.kind = BodyView::Kind::Form;
        view.form = *fields;
        return view;
    }
    if (view.cut) {
        view.kind = BodyView::Kind::Size;
        return view;
    }
    if (auto json = JsonNode::parse(body.bytes)) {
        view.kind = BodyView::Kind::Json;
        view.json = maskJson(*json);
        return view;
    }
    if (looksLikeForm(body.bytes)) {
        view.kind = BodyView::Kind::Form;
        const QUrlQuery query(QString::fromUtf8(body.bytes));
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
            addField(view.form, key, value);
        return view;
    }
    if (auto text = decodedText(body.bytes)) {
        view.kind = BodyView::Kind::Text;
        view.decoded = *text;
        return view;
    }
    view.kind = BodyView::Kind::Size;
    return view;
}

QString BodyView::text() const {
    switch (kind) {
    case Kind::None:
        return QStringLiteral("null");
    case Kind::Json:
        return toJsonText(json);
    case Kind::Form:
        return listing();
    case Kind::Text:
        // Written as a JSON string, so line breaks are escaped and the text stays on one line of
        // the copy.
        return toJsonText(JsonNode::string(decoded));
    case Kind::Size:
        break;
    }
    return sizeNote();
}

QString BodyView::listing() const {
    return map2Json(form);
}

QString BodyView::sizeNote() const {
    return cut ? QStringLiteral("(%1 bytes, not shown)").arg(size) : QStringLiteral("(%1 bytes)").arg(size);
}

QString shownUrl(const ReqOptions& req) {
    return maskUrl(req.url);
}

QString shownError(const NetOptions& exchange) {
    return exchange.errOptions ? maskText(exchange.errOptions->errorMsg, exchange.reqOptions.url) : QString();
}

// A repeated parameter keeps its first place and its last value: "a=1&b=2&a=3" gives a = "3", then
// b = "2".
JsonNode shownParams(const ReqOptions& req) {
    JsonNode params = JsonNode::object();
    for (const auto& [key, value] : QUrlQuery(req.url).queryItems(QUrl::FullyDecoded))
        params.insert(key, JsonNode::string(isSecretName(key) ? QString::fromLatin1(kMask) : value));
    return params;
}

JsonNode shownHeaders(const RawHeaders& headers) {
    JsonNode out = JsonNode::object();
    for (const auto& [name, value] : headers) {
        const QString key = QString::fromLatin1(name);
        const QString shown = isSecretName(key) ? QString::fromLatin1(kMask) : QString::fromUtf8(value);
        // `old` points into `out`, so its text is read into the new node before insert() replaces
        // it. Each value is masked on its own, before joining.
        if (const JsonNode* old = out.find(key))
            out.insert(key, JsonNode::string(old->scalar + QStringLiteral(", ") + shown));
        else
            out.insert(key, JsonNode::string(shown));
    }
    return out;
}

JsonNode shownAnswerHeaders(const RawHeaders& headers) {
    JsonNode out = JsonNode::object();
    for (const auto& [name, value] : headers) {
        const QString key = QString::fromLatin1(name);
        // The list under this name is copied, extended and put back in its old place. A header
        // sent once still gives a list, with one element.
        JsonNode values;
        values.kind = JsonNode::Kind::Array;
        if (const JsonNode* old = out.find(key))
            values = *old;
        values.children.push_back(
            JsonNode::string(isSecretName(key) ? QString::fromLatin1(kMask) : QString::fromUtf8(value)));
        out.insert(key, std::move(values));
    }
    return out;
}

QString getTimeStr(const QDateTime& t) {
    const QDate d = t.date();
    const QTime h = t.time();
    // Milliseconds are not padded, so a final ":5" means 5 ms and not 500.
    return QStringLiteral("%1.%2.%3-%4:%5:%6:%7")
        .arg(d.year())
        .arg(twoDigits(d.month()), twoDigits(d.day()), twoDigits(h.hour()), twoDigits(h.minute()),
             twoDigits(h.second()))
        .arg(h.msec());
}

// The result is not JSON: there are no quotes, commas or escapes, and a value with line breaks
// spans several lines. An empty map gives the two braces on separate lines.
QString map2Json(const QList<QPair<QString, QString>>& map) {
    QString out = QStringLiteral("{\n");
    for (const auto& [key, value] : map)
        out += key + u':' + value + u'\n';
    return out + u'}';
}

QString copyAllText(const NetOptions& exchange) {
    const ReqOptions& req = exchange.reqOptions;
    // Without an answer the request's own time and a duration of 0 are written, so the lines
    // "responseTime" and "duration" are there in either case.
    const QDateTime answered = exchange.resOptions ? exchange.resOptions->responseTime : req.requestTime;
    const qint64 duration = exchange.resOptions ? exchange.resOptions->duration : 0;
    const BodyView body = bodyView(req.data);

    QString out;
    out += QStringLiteral("url:") + shownUrl(req) + u'\n';
    out += QStringLiteral("method:") + req.method + u'\n';
    out += QStringLiteral("requestTime:") + getTimeStr(req.requestTime) + u'\n';
    out += QStringLiteral("responseTime:") + getTimeStr(answered) + u'\n';
    out += QStringLiteral("duration:%1ms\n").arg(duration);
    // The label depends on how the body was read: a multipart or "a=1" body is written as
    // "formData:", the other kinds, a missing body included, as "body:".
    out += (body.kind == BodyView::Kind::Form ? QStringLiteral("formData:") : QStringLiteral("body:")) +
           body.text() + u'\n';
    out += QStringLiteral("params:") + toJsonText(shownParams(req)) + u'\n';
    out += QStringLiteral("header:") + textForm(shownHeaders(req.headers));
    return out;
}

} // namespace kmt::httplog
