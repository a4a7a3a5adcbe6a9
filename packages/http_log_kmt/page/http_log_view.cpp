/*
 * Turns the pool's exchanges into lists and maps of QVariant that a page can draw and copy from.
 * rows gives a summary of each held exchange, and detail finds one by id and has detailOf build
 * its full map. Both read the pool anew on each call and keep no copy, so a change shows only when
 * they are called again. Setting another pool or clearing raises the revision and signals it to
 * listeners.
 */
#include "http_log_kmt/page/http_log_view.h"

#include "http_log_kmt/utils/log_view.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kmt::httplog {

namespace {

QString twoNum(int n) {
    return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
}

// Time of day only, each part padded to two digits: five past nine and three seconds gives
// "09:05:03".
QString getTimeStr1(const QDateTime& t) {
    const QTime time = t.time();
    return twoNum(time.hour()) + u':' + twoNum(time.minute()) + u':' + twoNum(time.second());
}

// What a JSON view draws of a body: its JSON (a text as a JSON string, no body as null), or the
// size of a body that is not shown.
QVariant bodyValue(const BodyView& body) {
    switch (body.kind) {
    case BodyView::Kind::None:
        return QVariant::fromValue(JsonNode());
    case BodyView::Kind::Json:
        return QVariant::fromValue(body.json);
    case BodyView::Kind::Text:
        return QVariant::fromValue(JsonNode::string(body.decoded));
    case BodyView::Kind::Form:
        // Form fields go out as their listing, not as a JsonNode, so the receiver has to handle
        // both kinds of value.
        return body.listing();
    // Leaves the switch for the size note below, which also gives the function a return value on
    // every path.
    case BodyView::Kind::Size:
        break;
    }
    return body.sizeNote();
}

} // namespace

void HttpLogView::setPool(LogPoolManager* pool) {
    // Setting the same pool again emits nothing and leaves the revision as it is.
    if (m_pool == pool)
        return;
    m_pool = pool;
    Q_EMIT poolChanged();
    redraw();
}

QVariantList HttpLogView::rows() const {
    QVariantList out;
    if (!m_pool)
        return out;
    for (const QString& id : m_pool->keys()) {
        const NetOptions* exchange = m_pool->find(id);
        if (!exchange)
            continue;
        const auto& res = exchange->resOptions;
        // An exchange still waiting for its answer, or one that failed without any, counts as 0
        // ms.
        const qint64 duration = res ? res->duration : 0;
        // A request just sent has status "null" and failed true until its answer arrives. statusOk
        // means exactly 200, so a 204 without an error is neither ok nor failed, while a 404
        // recorded with an error is failed although it has a response.
        out.append(QVariantMap{
            {QStringLiteral("id"), id},
            {QStringLiteral("url"), shownUrl(exchange->reqOptions)},
            {QStringLiteral("status"), res ? QString::number(res->statusCode) : QStringLiteral("null")},
            {QStringLiteral("statusOk"), res && res->statusCode == 200},
            {QStringLiteral("timeLine"), QStringLiteral("requestTime: %1    duration: %2 ms")
                                             .arg(getTimeStr1(exchange->reqOptions.requestTime))
                                             .arg(duration)},
            {QStringLiteral("failed"), exchange->errOptions.has_value() || !res},
        });
    }
    return out;
}

QVariantMap HttpLogView::detail(const QString& id) const {
    // An id the pool has dropped, or a missing pool, gives an empty map, so the caller must cope
    // with absent keys.
    const NetOptions* exchange = m_pool ? m_pool->find(id) : nullptr;
    return exchange ? detailOf(*exchange) : QVariantMap();
}

QVariantMap HttpLogView::detailOf(const NetOptions& exchange) {
    const ReqOptions& req = exchange.reqOptions;
    const auto& res = exchange.resOptions;
    const BodyView body = bodyView(req.data);
    const JsonNode params = shownParams(req);
    const JsonNode headers = shownHeaders(req.headers);
    // The request tab shows a JSON object or form fields; any other body only in its copies.
    const QString bodyKind = body.kind == BodyView::Kind::Json && body.json.kind == JsonNode::Kind::Object
                                 ? QStringLiteral("json")
                             : body.kind == BodyView::Kind::Form ? QStringLiteral("form")
                                                                 : QStringLiteral("none");
    const BodyView answer = res ? bodyView(res->data) : BodyView();
    const JsonNode answerHeaders = res ? shownAnswerHeaders(res->headers) : JsonNode();
    // Without a response, responseTime falls back to the request time, duration reads "0ms",
    // responseData says "no response" and copyResponseData is "null". A JSON array as request body
    // has bodyKind "none" and an empty body value, yet copyBody still carries its text.
    QVariantMap out{
        {QStringLiteral("url"), shownUrl(req)},
        {QStringLiteral("method"), req.method},
        {QStringLiteral("requestTime"), getTimeStr(req.requestTime)},
        {QStringLiteral("responseTime"), getTimeStr(res ? res->responseTime : req.requestTime)},
        {QStringLiteral("duration"), QStringLiteral("%1ms").arg(res ? res->duration : 0)},
        {QStringLiteral("bodyKind"), bodyKind},
        {QStringLiteral("body"),
         bodyKind == QLatin1String("json") ? QVariant::fromValue(body.json) : QVariant()},
        {QStringLiteral("formText"), body.kind == BodyView::Kind::Form ? body.listing() : QString()},
        {QStringLiteral("params"), QVariant::fromValue(params)},
        {QStringLiteral("headers"), QVariant::fromValue(headers)},
        {QStringLiteral("hasResponse"), res.has_value()},
        {QStringLiteral("responseHeaders"), QVariant::fromValue(answerHeaders)},
        {QStringLiteral("responseData"), res ? bodyValue(answer) : QVariant(QStringLiteral("no response"))},
        {QStringLiteral("error"), shownError(exchange)},
        {QStringLiteral("copyAll"), copyAllText(exchange)},
        {QStringLiteral("copyUrl"), shownUrl(req)},
        {QStringLiteral("copyHeader"), textForm(headers)},
        {QStringLiteral("copyBody"), body.text()},
        {QStringLiteral("copyParams"), toJsonText(params)},
        {QStringLiteral("copyResponseHeaders"), toJsonText(answerHeaders)},
        {QStringLiteral("copyResponseData"), res ? answer.text() : QStringLiteral("null")},
    };
    return out;
}

// The number itself carries no meaning; it goes up each time so that the signal always stands for
// a new value.
void HttpLogView::redraw() {
    ++m_revision;
    Q_EMIT revisionChanged();
}

void HttpLogView::clear() {
    if (m_pool)
        m_pool->clear();
    redraw();
}

QString HttpLogView::copyClipboard(const QString& text) {
    // Only a null string becomes the word "null"; an empty but non-null one is copied as empty
    // text. The returned message starts with the text as copied.
    const QString copied = text.isNull() ? QStringLiteral("null") : text;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(copied);
    return copied + QStringLiteral("\n\n copy success to clipboard");
}

} // namespace kmt::httplog

#include "moc_http_log_view.cpp"
