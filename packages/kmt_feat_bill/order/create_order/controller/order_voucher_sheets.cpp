/*
 * Sends the voucher argument to the voucher page as route arguments and returns the one it closes
 * with, or nullopt when the result is not exactly a VoucherArgument.
 */
#include "kmt_feat_bill/order/create_order/controller/order_voucher_sheets.h"

#include "kmt_core/route/navigator.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"

namespace kmt::bill {

QCoro::Task<std::optional<VoucherArgument>>
NavigatorOrderVoucherSheets::openVoucherPage(VoucherArgument argument) {
    const QVariantMap args = VoucherPageArgs{std::move(argument)}.toArgs();
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrderVoucher::voucherPage, args);
    if (result.metaType() != QMetaType::fromType<VoucherArgument>())
        co_return std::nullopt;
    co_return result.value<VoucherArgument>();
}

} // namespace kmt::bill
