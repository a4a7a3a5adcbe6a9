#include "kmt_core/values/app_str.h"

#include <QtGlobal>

namespace kmt::AppStr {

QString percentExt() {
    return QStringLiteral(" (") + qtTrId("tag_default") + QStringLiteral(")");
}

QString noteDeleteBillOffline(const QString& orderCode) {
    return QStringLiteral("Đơn hàng ") + orderCode +
           QStringLiteral(" sẽ bị xoá vĩnh viễn và không thể khôi phục. Bạn có tiếp tục?");
}

QString deviceCodeSuccess(const QString& deviceCode) {
    return QStringLiteral("Đăng ký thành công. Mã thiết bị của bạn là ") + deviceCode;
}

} // namespace kmt::AppStr
