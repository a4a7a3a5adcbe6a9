#include "kmt_core/utils/access_code.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kmt::access_code {

QString envSwitcher() {
    return QStringLiteral(TALLYRA_ENV_SWITCHER_CODE);
}

QString httpLog() {
    return QStringLiteral(TALLYRA_HTTP_LOG_CODE);
}

bool clipboardHolds(const QString& code) {
    // Without a GUI application there is no clipboard, and nothing opens.
    if (code.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && clipboard->text() == code;
}

} // namespace kmt::access_code
