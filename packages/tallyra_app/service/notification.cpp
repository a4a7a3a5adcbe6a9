#include "tallyra_app/service/notification.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotifier, "tallyra.notifier")

namespace tallyra {

QCoro::Task<> DesktopNotifier::initLocal() {
    m_ready = true;
    co_return;
}

void DesktopNotifier::show(const QString& title, const QString& body) {
    if (!m_ready)
        return;
    qCInfo(lcNotifier).noquote() << appName << title << body;
}

} // namespace tallyra
