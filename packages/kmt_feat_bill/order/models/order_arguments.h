#pragma once

// Records handed between the order page and its sheets and pickers; never sent to the server.

#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_bill/order/models/customer_card.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/voucher.h"

namespace kmt::bill {

// The input of the payment sheet.
struct PaymentArgument {
    double totalAmount = 0;          // amount to pay
    bool isPayOff = false;           // the payment settles the open debt of a bill
    bool haveCard = false;           // the customer has a loyalty card
    std::optional<double> cardMoney; // the card's money balance

    static constexpr auto fields() {
        using M = PaymentArgument;
        return std::tuple{field("totalAmount", &M::totalAmount), field("isPayOff", &M::isPayOff),
                          field("haveCard", &M::haveCard), field("cardMoney", &M::cardMoney)};
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// The chosen customer's card, for the point exchange.
struct CardArgument {
    qint64 pointBalance = 0;
    double moneyBalance = 0;
    std::optional<CardInformation> cardInformation;

    static constexpr auto fields() {
        using M = CardArgument;
        return std::tuple{field("pointBalance", &M::pointBalance), field("moneyBalance", &M::moneyBalance),
                          field("cardInformation", &M::cardInformation)};
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// What the promotion handling hands the voucher and promotion pickers, and they hand back.
struct VoucherArgument {
    std::optional<qint64> customerId;
    std::optional<double> orderAmount;
    QString discountContent;
    std::optional<int> vatRateVoucher;
    bool isSelectVat = false;
    std::optional<QList<Voucher>> listVoucherSelected;
    std::optional<QList<OrderProductMB>> listProductPromotion;
    std::optional<QList<OrderProductMB>> listProdPromotionOrder;
    bool isType200 = false;
    std::optional<qint64> idVoucher;
    std::optional<qint64> productProductUnitId;
    std::optional<QList<std::optional<qint64>>> productGroupIds;
    std::optional<double> quantity;
};

// The money, percent and VAT input sheet's opening values and its result.
struct UpdateMoneyOrderModel {
    std::optional<double> discountAmountOrder; // shown on opening, typed on closing
    std::optional<int> discountVatRateOrder;   // the VAT rate of the amount
    bool isDiscount = false;                   // the value-or-percent switch is offered, input capped
    int invoiceType = 0;                       // the order page's VAT mode
    std::optional<double> maxAmount;           // the cap in money mode
    std::optional<int> discountPercent;        // present: percent mode
    bool isShowVat = false;
    bool isPercent = false;
    std::optional<QString> productName;
};

} // namespace kmt::bill

// The voucher page's argument and result travel through the navigator.
Q_DECLARE_METATYPE(kmt::bill::VoucherArgument)
