#pragma once

#include "http_log_kmt/bean/net_options.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kmt::httplog {

// The newest exchanges, kept in memory for the hidden log pages. One per process, owned by the
// composition root. Answers and failures attach only while their request is still held.
class LogPoolManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("One pool per run, owned by the composition root")
public:
    static constexpr int capacity = 50;

    explicit LogPoolManager(QObject* parent = nullptr) : QObject(parent) {}

    void onRequest(const ReqOptions& req);
    void onResponse(ResOptions res);
    void onError(const ErrOptions& err);
    void clear();

    // Ids, newest first.
    const QStringList& keys() const { return m_keys; }
    const QHash<QString, NetOptions>& logMap() const { return m_logMap; }
    const NetOptions* find(const QString& id) const;

Q_SIGNALS:
    void changed();

private:
    QHash<QString, NetOptions> m_logMap;
    QStringList m_keys;
};

} // namespace kmt::httplog
