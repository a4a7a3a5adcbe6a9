#pragma once

#include "kmt_feat_bill/order/models/order_arguments.h"

#include <QCoroTask>

#include <optional>

namespace kmt {
class Navigator;
}

namespace kmt::bill {

// The voucher page the order page opens over itself and waits for: the order's vouchers (order
// mode) or one line's buy-and-get promotion (product mode). It answers with the choice when its
// apply button closes it; none when it was dismissed. The program opens it through the navigator
// by its route name; tests answer it directly.
class OrderVoucherSheets {
public:
    virtual ~OrderVoucherSheets() = default;
    virtual QCoro::Task<std::optional<VoucherArgument>> openVoucherPage(VoucherArgument argument) = 0;
};

// The program's: the page by its route name.
class NavigatorOrderVoucherSheets : public OrderVoucherSheets {
public:
    explicit NavigatorOrderVoucherSheets(Navigator* navigator) : m_navigator(navigator) {}

    QCoro::Task<std::optional<VoucherArgument>> openVoucherPage(VoucherArgument argument) override;

private:
    Navigator* m_navigator;
};

} // namespace kmt::bill
