#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"

#include <QList>

namespace kmt::voucher {

// The voucher package's routes. "/voucher_create" takes an ArgumentToVoucherDetail (none: a new
// code); the others take no argument. The home page's tile opens "/voucher_management".
struct RoutePageVoucher {
    static inline const QString voucher = QStringLiteral("/voucher");
    static inline const QString voucherCreate = QStringLiteral("/voucher_create");
    static inline const QString voucherManagement = kmt::route_names::voucherManagement;
    static QList<kmt::Route> route();
};

} // namespace kmt::voucher
