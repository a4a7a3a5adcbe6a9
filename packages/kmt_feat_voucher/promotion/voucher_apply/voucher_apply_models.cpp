/*
 * Reads and writes a list row that holds either a card or a customer, with `card` deciding which
 * side every access goes to.
 */
#include "kmt_feat_voucher/promotion/voucher_apply/voucher_apply_models.h"

namespace kmt::voucher::promotion {

void PromotionApplyRow::setVoucherId(std::optional<qint64> value) {
    if (card)
        card->voucherId = value;
    else
        customer.voucherId = value;
}

QString PromotionApplyRow::taxCodeText() const {
    if (card)
        return {};
    if (customer.taxCode.isString())
        return customer.taxCode.toString();
    // Format 'f' with no decimals keeps a long code out of exponent notation: 312345678 gives
    // "312345678", not "3.12346e+08".
    if (customer.taxCode.isDouble())
        return QString::number(customer.taxCode.toDouble(), 'f', 0);
    return {};
}

PromotionApplyRow PromotionApplyRow::fromJson(const QJsonObject& json, int applyType) {
    PromotionApplyRow row;
    if (applyType == int(ApplyType::card))
        row.card = ApplyCard::fromJson(json);
    else
        row.customer = ApplyCustomer::fromJson(json);
    return row;
}

} // namespace kmt::voucher::promotion

#include "moc_voucher_apply_models.cpp"
