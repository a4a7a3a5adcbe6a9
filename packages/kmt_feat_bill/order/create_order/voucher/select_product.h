#pragma once

#include "kmt_core/app_info/app_infor.h"
#include "kmt_feat_bill/order/calc/order_calc_state.h"
#include "kmt_feat_bill/order/models/order_arguments.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

namespace kmt {
class Navigator;
}

namespace kmt::bill {

class CreateOrderCtrl;
class VoucherCtrl;

// The gift product picker of one gift promotion, opened over the voucher page and awaited. It
// closes with the chosen candidates; with none when it was cancelled. The program opens it through
// the navigator by its route name; tests answer it directly.
class GiftProductSheet {
public:
    virtual ~GiftProductSheet() = default;
    virtual QCoro::Task<std::optional<VoucherArgument>> openPickProduct(VoucherArgument argument) = 0;
};

class NavigatorGiftProductSheet : public GiftProductSheet {
public:
    explicit NavigatorGiftProductSheet(Navigator* navigator) : m_navigator(navigator) {}
    QCoro::Task<std::optional<VoucherArgument>> openPickProduct(VoucherArgument argument) override;

private:
    Navigator* m_navigator;
};

// What the voucher page and the gift picker share about the gift candidates of one promotion:
// which products it may give, what was chosen before, and their amounts. A candidate is known by
// its `idOld` (the real product unit of a type-102 copy), else by its product unit.
class SelectProduct {
public:
    virtual ~SelectProduct() = default;

    // The order page the vouchers are chosen for; none when it is not open.
    virtual CreateOrderCtrl* createOrderCtrl() const = 0;

    static qint64 giftKey(const OrderProductMB& product);

    // The candidates of promotion `voucherId` from the voucher page's argument, each a fresh copy
    // pre-filled with the choice made before (quantity, mark, amounts) when there is one.
    QList<OrderProductMB> initData(const VoucherCtrl& voucherPage, qint64 voucherId) const;

    // The products of `list` that a condition of `voucher` gives for a base of `amount` (none:
    // 0), each carrying that condition; a later match of the same key takes the earlier's place.
    static QList<OrderProductMB> listPromotionMulti(const QList<OrderProductMB>& list, const Voucher& voucher,
                                                    std::optional<double> amount);

    // The picker's choice into the voucher page's chosen gift products (by product unit).
    static void updateProdPromotionSelected(const VoucherArgument& result, VoucherCtrl& voucherPage);

    // A candidate's amount (one unit for a quantity of 0), discount and pre-tax amount under its
    // condition.
    void updateDiscountProd(OrderProductMB& product) const;

    // The picker's argument, and its result: the candidates and the promotion, nothing else.
    static VoucherArgument pickerArgument(QList<OrderProductMB> candidates, std::optional<qint64> idVoucher);

protected:
    explicit SelectProduct(const AppInfor* appInfor) : m_giftAppInfor(appInfor) {}

    // The order page's company settings, else the signed-in company's.
    OrderCompany giftCompany() const;

private:
    QPointer<const AppInfor> m_giftAppInfor;
};

} // namespace kmt::bill
