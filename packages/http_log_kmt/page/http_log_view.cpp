#include "http_log_kmt/page/http_log_view.h"

#include "http_log_kmt/utils/log_view.h"
#include "http_log_kmt/utils/mask.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>

namespace kmt::httplog {

namespace {

QString twoNum(int n) {
    return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
}

QString getTimeStr1(const QDateTime& t) {
    const QTime time = t.time();
    return twoNum(time.hour()) + u':' + twoNum(time.minute()) + u':' + twoNum(time.second());
}

QVariantMap toVariantMap(const QMap<QString, QString>& map) {
    QVariantMap out;
    for (auto it = map.begin(); it != map.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QJsonObject toJsonObject(const QMap<QString, QString>& map) {
    QJsonObject out;
    for (auto it = map.begin(); it != map.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// An answer's headers as name -> list of values, secret ones masked.
QVariantMap answerHeaders(const RawHeaders& headers) {
    QVariantMap out;
    for (const auto& [rawName, rawValue] : headers) {
        const QString name = QString::fromLatin1(rawName);
        const QString value = isSecretName(name) ? QString::fromLatin1(kMask) : QString::fromUtf8(rawValue);
        QVariantList values = out.value(name).toList();
        values.append(value);
        out.insert(name, values);
    }
    return out;
}

// A body as the JSON views take it: the masked JSON, or the text that stands for it.
QVariant bodyValue(const BodyView& body) {
    if (body.kind == BodyView::Kind::Json)
        return body.json.toVariant();
    return body.text();
}

} // namespace

void HttpLogView::setPool(LogPoolManager* pool) {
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
        const qint64 duration = res ? res->duration : 0;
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
    const NetOptions* exchange = m_pool ? m_pool->find(id) : nullptr;
    return exchange ? detailOf(*exchange) : QVariantMap();
}

QVariantMap HttpLogView::detailOf(const NetOptions& exchange) {
    const ReqOptions& req = exchange.reqOptions;
    const auto& res = exchange.resOptions;
    const BodyView body = bodyView(req.data);
    const QMap<QString, QString> params = shownParams(req);
    const QMap<QString, QString> headers = shownHeaders(req.headers);
    const QString bodyKind = body.kind == BodyView::Kind::Json   ? QStringLiteral("json")
                             : body.kind == BodyView::Kind::Form ? QStringLiteral("form")
                             : body.kind == BodyView::Kind::Size ? QStringLiteral("other")
                                                                 : QStringLiteral("none");
    QVariantMap out{
        {QStringLiteral("url"), shownUrl(req)},
        {QStringLiteral("method"), req.method},
        {QStringLiteral("requestTime"), getTimeStr(req.requestTime)},
        {QStringLiteral("responseTime"), getTimeStr(res ? res->responseTime : req.requestTime)},
        {QStringLiteral("duration"), QStringLiteral("%1ms").arg(res ? res->duration : 0)},
        {QStringLiteral("bodyKind"), bodyKind},
        {QStringLiteral("body"), bodyValue(body)},
        {QStringLiteral("formText"), body.kind == BodyView::Kind::Form ? body.text() : QString()},
        {QStringLiteral("params"), toVariantMap(params)},
        {QStringLiteral("headers"), toVariantMap(headers)},
        {QStringLiteral("hasResponse"), res.has_value()},
        {QStringLiteral("responseHeaders"), res ? answerHeaders(res->headers) : QVariantMap()},
        {QStringLiteral("responseData"),
         res ? bodyValue(bodyView(res->data)) : QVariant(QStringLiteral("no response"))},
        {QStringLiteral("error"), shownError(exchange)},
        {QStringLiteral("copyAll"), copyAllText(exchange)},
        {QStringLiteral("copyUrl"), shownUrl(req)},
        {QStringLiteral("copyHeader"), map2Json(headers)},
        {QStringLiteral("copyBody"), body.kind == BodyView::Kind::Json ? toJsonText(body.json) : body.text()},
        {QStringLiteral("copyParams"), toJsonText(toJsonObject(params))},
    };
    return out;
}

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
    const QString copied = text.isNull() ? QStringLiteral("null") : text;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(copied);
    return copied + QStringLiteral("\n\n copy success to clipboard");
}

} // namespace kmt::httplog

#include "moc_http_log_view.cpp"
