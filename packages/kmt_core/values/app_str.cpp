/*
 * Composes short texts at call time, so a text that was kept does not change when the translation
 * does.
 */
#include "kmt_core/values/app_str.h"

#include "kmt_core/utils/translate.h"

#include <QtGlobal>

namespace kmt::AppStr {

// The leading space is part of the result, so it can follow a label directly.
QString percentExt() {
    return QStringLiteral(" (") + qtTrId("tag_default") + QStringLiteral(")");
}

QString noteDeleteBillOffline(const QString& orderCode) {
    return kmt::tr(QStringLiteral("bills_deleteOfflineOrder"), {{QStringLiteral("code"), orderCode}});
}

QString deviceCodeSuccess(const QString& deviceCode) {
    return kmt::tr(QStringLiteral("device_registeredCode"), {{QStringLiteral("code"), deviceCode}});
}

} // namespace kmt::AppStr
