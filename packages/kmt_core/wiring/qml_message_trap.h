#pragma once

#include <QStringList>
#include <QtGlobal>

namespace kmt {

// Collects every QML warning or error while it lives: messages of the "qml", "js" and "default"
// categories at warning level and above, and any message that names a .qml file. The page tests
// and the self-test fail on what it caught; Qt's own bookkeeping notes are let through. Only one
// trap may live at a time.
class QmlMessageTrap {
public:
    QmlMessageTrap();
    ~QmlMessageTrap();
    QmlMessageTrap(const QmlMessageTrap&) = delete;
    QmlMessageTrap& operator=(const QmlMessageTrap&) = delete;

    const QStringList& messages() const { return m_messages; }
    bool isClean() const { return m_messages.isEmpty(); }
    void clear() { m_messages.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};

} // namespace kmt
