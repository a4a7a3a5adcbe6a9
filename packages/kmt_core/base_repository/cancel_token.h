#pragma once

#include <QObject>

namespace kmt {

// One per request; the owning controller cancels its tokens when it closes.
class CancelToken : public QObject {
    Q_OBJECT
public:
    bool isCancelled() const { return m_cancelled; }
    bool isFinished() const { return m_finished; }
    const QString& reason() const { return m_reason; }

    void cancel(const QString& reason) {
        if (m_cancelled || m_finished)
            return;
        m_cancelled = true;
        m_reason = reason;
        Q_EMIT cancelled();
    }
    void markFinished() { m_finished = true; }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
    bool m_finished = false;
    QString m_reason;
};

} // namespace kmt
