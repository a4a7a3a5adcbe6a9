/*
 * Builds the value objects that calculation tests feed in, and a translator holding the message
 * texts. Each builder starts from a default object and sets a handful of fields, so whatever it
 * does not set keeps the struct's own default. The results are independent values that a test may
 * change further before using them.
 */
#pragma once

// Small builders shared by the order arithmetic's tests: lines, toppings, vouchers and the texts
// the arithmetic shows, so each test states only the figures it is about.

#include "kmt_feat_bill/order/calc/order_calc_state.h"
#include "support/map_translator.h"

#include <memory>

namespace kmt::bill::calc_fixture {

inline OrderCompany company(int roundScaleAmount = 0, int roundScaleQuantity = 0) {
    OrderCompany c;
    c.roundScaleAmount = roundScaleAmount;
    c.roundScaleQuantity = roundScaleQuantity;
    return c;
}

// The sale price also fills unitPrice, so a test about a difference between the two must change
// one afterwards. The id makes the name: 7 gives "SP 7".
inline OrderProductMB line(qint64 unitId, double salePrice, double quantity, int vatRate = -1) {
    OrderProductMB l;
    l.productProductUnitId = unitId;
    l.productName = QStringLiteral("SP %1").arg(unitId);
    l.salePrice = salePrice;
    l.unitPrice = salePrice;
    l.quantity = quantity;
    l.vatRate = vatRate;
    l.isSelected = true;
    return l;
}

// The VAT rate defaults to 0 here, while a line's defaults to -1.
inline ProductToppingMB topping(double unitPrice, double quantity, int vatRate = 0, int discountVatRate = 0) {
    ProductToppingMB t;
    t.unitPrice = unitPrice;
    t.quantity = quantity;
    t.vatRate = vatRate;
    t.discountVatRate = discountVatRate;
    t.isTopping = true;
    return t;
}

// The fixed discount comes before the percentage, so a percentage tier has to pass 0 first, as in
// tier(0, 100, 0, 10).
inline Conditions tier(double minValue, double maxValue, qint64 discountValue, int discountPercent = 0,
                       const QString& desc = {}) {
    Conditions c;
    c.minValue = minValue;
    c.maxValue = maxValue;
    c.discountValue = discountValue;
    c.discountPercent = discountPercent;
    c.desc = desc;
    return c;
}

inline Voucher voucher(qint64 id, int type, QList<Conditions> conditions, bool isSelected = true) {
    Voucher v;
    v.id = id;
    v.type = type;
    // The list was taken by value, so it can be moved in without touching the caller's own.
    v.conditions = std::move(conditions);
    v.isSelected = isSelected;
    return v;
}

// The texts of the keys the arithmetic shows, as the program's table has them.
inline std::unique_ptr<kmt::test::MapTranslator> orderTexts() {
    // The texts keep their @ marks; nothing here fills them in.
    return std::make_unique<kmt::test::MapTranslator>(QHash<QString, QString>{
        {QStringLiteral("order_overStockMessage"),
         QStringLiteral("Sản phẩm @name xuất quá số lượng tồn (@stock @unit)")},
        {QStringLiteral("order_warningNotApplyPromotion"),
         QStringLiteral("Đơn hàng đã hủy số tiền khuyến mại là @amount")},
        {QStringLiteral("order_voucherExpired"), QStringLiteral("đã hết hạn")},
        {QStringLiteral("order_taxReductionNote"),
         QStringLiteral(
             "Đã giảm @discountAmount đồng tương ứng 20% mức tỷ lệ % để tính thuế giá trị gia tăng "
             "theo Nghị quyết số 101/2023/QH15")},
        {QStringLiteral("order_addProd"), QStringLiteral("Thêm sản phẩm")},
        {QStringLiteral("order_vatIncluded"), QStringLiteral("Đã bao gồm thuế")},
    });
}

} // namespace kmt::bill::calc_fixture
