#pragma once

#include "http_log_kmt/interceptor/log_pool_manager.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kmt::httplog {

// What the log pages draw of the pool, every value already masked (log_view.h). The pages read
// it when they draw and when `revision` moves (redraw(), clear()); it does not follow the pool by
// itself, so a list being read does not jump while requests go on.
class HttpLogView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kmt::httplog::LogPoolManager* pool READ pool WRITE setPool NOTIFY poolChanged)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    explicit HttpLogView(QObject* parent = nullptr) : QObject(parent) {}

    LogPoolManager* pool() const { return m_pool; }
    void setPool(LogPoolManager* pool);
    int revision() const { return m_revision; }

    // One card per exchange, newest first: id, url, status ("null" without an answer), statusOk
    // (a 200), timeLine ("requestTime: 09:30:05    duration: 120 ms"), failed (a failure or no
    // answer: the time line is red).
    Q_INVOKABLE QVariantList rows() const;
    // Everything the detail page shows and copies of one exchange; empty when it left the pool.
    Q_INVOKABLE QVariantMap detail(const QString& id) const;
    Q_INVOKABLE void redraw();
    // Empties the pool and redraws.
    Q_INVOKABLE void clear();

    // Puts `text` on the clipboard ("null" for none) and returns the snack bar's text.
    Q_INVOKABLE static QString copyClipboard(const QString& text);

    static QVariantMap detailOf(const NetOptions& exchange);

Q_SIGNALS:
    void poolChanged();
    void revisionChanged();

private:
    QPointer<LogPoolManager> m_pool;
    int m_revision = 0;
};

} // namespace kmt::httplog
