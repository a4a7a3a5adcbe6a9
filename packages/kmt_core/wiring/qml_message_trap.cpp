#include "kmt_core/wiring/qml_message_trap.h"

namespace kmt {

namespace {
QmlMessageTrap* s_active = nullptr;

// Qt 6.4's own bookkeeping, not a fault of a page: a view that drops a row still being built after
// its model was reset to fewer rows asks with the old index, is told so, and the row is dropped
// all the same. The animation timer, on a loaded machine, may be told twice to stop its driver
// when the last animation ends in the same frame as a window hides; it says so and stays stopped.
bool isQtBookkeeping(const QString& message) {
    return message.startsWith(QLatin1String("DelegateModel::cancel: index out range")) ||
           message.startsWith(QLatin1String("QUnifiedTimer::stopAnimationDriver: driver is not running"));
}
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
        if ((qmlCategory || message.contains(QLatin1String(".qml:"))) && !isQtBookkeeping(message))
            trap->m_messages.append(message);
    }
    if (trap && trap->m_previous)
        trap->m_previous(type, context, message);
}

} // namespace kmt
