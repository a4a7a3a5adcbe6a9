#include "kmt_core/wiring/qml_message_trap.h"

namespace kmt {

namespace {
QmlMessageTrap* s_active = nullptr;
} // namespace

QmlMessageTrap::QmlMessageTrap() {
    Q_ASSERT(!s_active);
    s_active = this;
    m_previous = qInstallMessageHandler(&QmlMessageTrap::handler);
}

QmlMessageTrap::~QmlMessageTrap() {
    qInstallMessageHandler(m_previous);
    s_active = nullptr;
}

void QmlMessageTrap::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QmlMessageTrap* trap = s_active;
    if (trap && type != QtDebugMsg && type != QtInfoMsg) {
        const QLatin1String category(context.category ? context.category : "default");
        const bool qmlCategory = category == QLatin1String("qml") || category == QLatin1String("js") ||
                                 category == QLatin1String("default");
        if (qmlCategory || message.contains(QLatin1String(".qml:")))
            trap->m_messages.append(message);
    }
    if (trap && trap->m_previous)
        trap->m_previous(type, context, message);
}

} // namespace kmt
