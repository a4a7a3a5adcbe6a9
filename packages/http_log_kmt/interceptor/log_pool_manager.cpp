/*
 * Keeps a hash of exchanges by id and a list of the same ids in order of arrival. The two must
 * change together, as the list decides what is dropped.
 */
#include "http_log_kmt/interceptor/log_pool_manager.h"

namespace kmt::httplog {

void LogPoolManager::onRequest(const ReqOptions& req) {
    const QString id = QString::number(req.id);
    // At 50 held, the next request drops the last key, the oldest; a late answer to it is then
    // ignored.
    if (m_logMap.size() >= capacity && !m_keys.isEmpty())
        m_logMap.remove(m_keys.takeLast());
    m_keys.prepend(id);
    if (!m_logMap.contains(id))
        m_logMap.insert(id, NetOptions{req, std::nullopt, std::nullopt});
    Q_EMIT changed();
}

void LogPoolManager::onResponse(ResOptions res) {
    auto it = m_logMap.find(QString::number(res.id));
    if (it == m_logMap.end())
        return;
    // Worked out before res is moved from on the next line.
    res.duration = res.responseTime.toMSecsSinceEpoch() - it->reqOptions.requestTime.toMSecsSinceEpoch();
    it->resOptions = std::move(res);
    Q_EMIT changed();
}

void LogPoolManager::onError(const ErrOptions& err) {
    auto it = m_logMap.find(QString::number(err.id));
    if (it == m_logMap.end())
        return;
    it->errOptions = err;
    Q_EMIT changed();
}

void LogPoolManager::clear() {
    m_logMap.clear();
    m_keys.clear();
    Q_EMIT changed();
}

// The pointer leads into the hash, so don't keep it across a later change to the pool.
const NetOptions* LogPoolManager::find(const QString& id) const {
    auto it = m_logMap.constFind(id);
    return it == m_logMap.constEnd() ? nullptr : &*it;
}

} // namespace kmt::httplog

#include "moc_log_pool_manager.cpp"
