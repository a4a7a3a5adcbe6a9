#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_feat_bill/order/models/order_arguments.h"

#include <QVariantMap>

namespace kmt::bill {

// The voucher page's argument: what the order page hands it.
struct VoucherPageArgs {
    static constexpr QLatin1String argumentKey{"argument"};
    VoucherArgument argument;
    QVariantMap toArgs() const { return {{argumentKey, QVariant::fromValue(argument)}}; }
    static VoucherPageArgs fromArgs(const QVariantMap& args) {
        return {args.value(argumentKey).value<VoucherArgument>()};
    }
};

// The order page's voucher page, a bottom sheet over the order page, and its gift picker.
class RoutePageOrderVoucher {
public:
    static constexpr QLatin1String voucherPage{"/voucherOrder"};
    // The gift picker over the voucher page: takes a VoucherArgument with the candidates and the
    // promotion; closes with one holding the chosen candidates, or nothing.
    static constexpr QLatin1String pickProductPromotion{"/pickProductPromotion"};

    static QList<kmt::Route> route();
};

} // namespace kmt::bill
