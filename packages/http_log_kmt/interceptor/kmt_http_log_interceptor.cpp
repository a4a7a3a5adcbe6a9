#include "http_log_kmt/interceptor/kmt_http_log_interceptor.h"

#include "http_log_kmt/utils/mask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace kmt::httplog {

namespace {

// A body as the log shows it: JSON when it is JSON, else its text.
QJsonValue bodyValue(const QByteArray& body) {
    if (body.isEmpty())
        return QJsonValue::Null;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError) {
        if (doc.isObject())
            return doc.object();
        if (doc.isArray())
            return doc.array();
    }
    return QString::fromUtf8(body);
}

} // namespace

qint64 KMTHttpLogInterceptor::onRequest(const QNetworkRequest& request, const QByteArray& method,
                                        const QByteArray& body) {
    const qint64 id = m_nextId++;
    if (!m_pool)
        return id;
    ReqOptions req;
    req.id = id;
    req.url = maskUrl(request.url().toString());
    req.method = QString::fromLatin1(method);
    req.requestTime = QDateTime::currentDateTime();
    QMap<QString, QString> params;
    for (const auto& [key, value] : QUrlQuery(request.url()).queryItems(QUrl::FullyDecoded))
        params.insert(key, value);
    req.params = maskParams(params);
    req.data = maskJson(bodyValue(body));
    QMap<QString, QString> headers;
    for (const QByteArray& name : request.rawHeaderList())
        headers.insert(QString::fromLatin1(name), QString::fromUtf8(request.rawHeader(name)));
    req.headers = maskHeaders(headers);
    m_pool->onRequest(req);
    return id;
}

void KMTHttpLogInterceptor::onResponse(qint64 id, const QNetworkReply& reply, const QByteArray& body) {
    saveResponse(id, reply, body);
}

void KMTHttpLogInterceptor::onError(qint64 id, const QString& errorMsg, const QNetworkReply* reply,
                                    const QByteArray& body) {
    if (!m_pool)
        return;
    m_pool->onError(ErrOptions{id, errorMsg});
    if (reply)
        saveResponse(id, *reply, body);
}

void KMTHttpLogInterceptor::saveResponse(qint64 id, const QNetworkReply& reply, const QByteArray& body) {
    if (!m_pool)
        return;
    ResOptions res;
    res.id = id;
    res.data = maskJson(bodyValue(body));
    res.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    res.responseTime = QDateTime::currentDateTime();
    for (const auto& [name, value] : reply.rawHeaderPairs()) {
        const QString key = QString::fromLatin1(name);
        res.headers[key].append(isSecretName(key) ? QString::fromLatin1(kMask) : QString::fromUtf8(value));
    }
    m_pool->onResponse(std::move(res));
}

} // namespace kmt::httplog
