#pragma once

#include "http_log_kmt/interceptor/log_pool_manager.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace kmt::httplog {

// Records every request, answer and failure of the one HTTP client into the pool. It never
// changes, delays or stops an exchange, and never fails. Made without a pool it records nothing.
class KMTHttpLogInterceptor {
public:
    explicit KMTHttpLogInterceptor(LogPoolManager* pool = nullptr) : m_pool(pool) {}

    // Returns the exchange's id, which the answer and the failure are recorded under.
    qint64 onRequest(const QNetworkRequest& request, const QByteArray& method, const QByteArray& body);
    void onResponse(qint64 id, const QNetworkReply& reply, const QByteArray& body);
    // `reply` is given when the failure carries an answer (a status outside 2xx).
    void onError(qint64 id, const QString& errorMsg, const QNetworkReply* reply, const QByteArray& body);

private:
    void saveResponse(qint64 id, const QNetworkReply& reply, const QByteArray& body);

    QPointer<LogPoolManager> m_pool;
    qint64 m_nextId = 1;
};

} // namespace kmt::httplog
