/*
 * Copies what Qt's request and reply objects hold into plain records and hands them to the pool.
 * The id from onRequest ties the later calls to their request, so the caller has to pass it back.
 * A failure that came with a reply leaves both an error and a response under that id.
 */
#include "http_log_kmt/interceptor/kmt_http_log_interceptor.h"

namespace kmt::httplog {

qint64 KMTHttpLogInterceptor::onRequest(const QNetworkRequest& request, const QByteArray& method,
                                        const QByteArray& body) {
    const qint64 id = m_nextId++;
    // The id is taken before this check, so ids stay distinct even when there is no pool.
    if (!m_pool)
        return id;
    ReqOptions req;
    req.id = id;
    req.url = request.url();
    req.method = QString::fromLatin1(method);
    req.requestTime = QDateTime::currentDateTime();
    req.data = RecordedBody::of(body);
    const QList<QByteArray> names = request.rawHeaderList();
    req.headers.reserve(names.size());
    for (const QByteArray& name : names)
        req.headers.append({name, request.rawHeader(name)});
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
    res.data = RecordedBody::of(body);
    // A reply without an HTTP status gives 0 here.
    res.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    res.responseTime = QDateTime::currentDateTime();
    res.headers = reply.rawHeaderPairs();
    // The duration is still 0; the pool fills it in from the request time it holds.
    m_pool->onResponse(std::move(res));
}

} // namespace kmt::httplog
