#pragma once

#include "kmt_feat_voucher/voucher/apply_voucher/apply_voucher_models.h"

#include <QJsonValue>

namespace kmt::voucher::promotion {

using kmt::voucher::ApplyItem;
using kmt::voucher::ApplyType;

// A loyalty card in a promotion's assignment list; assigned while `voucherId` is set.
struct ApplyCard {
    std::optional<qint64> id;
    std::optional<qint64> voucherId;
    std::optional<qint64> cardId;
    std::optional<QString> cardName;
    int totalCustomer = 0;

    static constexpr auto fields() {
        using M = ApplyCard;
        return std::tuple{field("id", &M::id), field("voucherId", &M::voucherId), field("cardId", &M::cardId),
                          field("cardName", &M::cardName), field("totalCustomer", &M::totalCustomer)};
    }
    static ApplyCard fromJson(const QJsonObject& json) { return json::readModel<ApplyCard>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const ApplyCard& other) const { return fields::equal(*this, other); }
};

// A customer in a promotion's assignment list; "taxCode" and "code2" come as any kind of value.
struct ApplyCustomer {
    std::optional<qint64> id;
    std::optional<qint64> voucherId;
    std::optional<qint64> customerId;
    std::optional<QString> customerName;
    QJsonValue taxCode;
    QJsonValue code2;

    static constexpr auto fields() {
        using M = ApplyCustomer;
        return std::tuple{field("id", &M::id),
                          field("voucherId", &M::voucherId),
                          field("customerId", &M::customerId),
                          field("customerName", &M::customerName),
                          field("taxCode", &M::taxCode),
                          field("code2", &M::code2)};
    }
    static ApplyCustomer fromJson(const QJsonObject& json) { return json::readModel<ApplyCustomer>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const ApplyCustomer& other) const { return fields::equal(*this, other); }
};

// One row of the promotion sheet: a card (apply type 1) or a customer, as the list query's type
// said; the properties are what the row shows.
struct PromotionApplyRow {
    Q_GADGET
    Q_PROPERTY(bool isCard READ isCard)
    Q_PROPERTY(bool ticked READ ticked)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString taxCodeText READ taxCodeText)
    Q_PROPERTY(int totalCustomer READ totalCustomer)

public:
    std::optional<ApplyCard> card;
    ApplyCustomer customer;

    bool isCard() const { return card.has_value(); }
    bool ticked() const { return voucherId().has_value(); }
    std::optional<qint64> id() const { return card ? card->id : customer.id; }
    std::optional<qint64> voucherId() const { return card ? card->voucherId : customer.voucherId; }
    void setVoucherId(std::optional<qint64> value);
    // The card's or the customer's id (0 when the server left it out).
    qint64 applyId() const { return (card ? card->cardId : customer.customerId).value_or(0); }
    QString title() const { return (card ? card->cardName : customer.customerName).value_or(QString()); }
    // The tax code as text: a number written as one, anything but text or a number empty.
    QString taxCodeText() const;
    int totalCustomer() const { return card ? card->totalCustomer : 0; }

    static PromotionApplyRow fromJson(const QJsonObject& json, int applyType);
    bool operator==(const PromotionApplyRow& other) const = default;
};

// The query of one page of a promotion's assignment list.
struct ApplyRequest {
    static constexpr int pageSize = 20;

    int type = int(ApplyType::card);
    int page = 0;
    int size = pageSize;
    qint64 comId = 0;
    qint64 voucherId = 0;
    QString keyword;
    bool getDefault = false;

    static constexpr auto fields() {
        using M = ApplyRequest;
        return std::tuple{field("type", &M::type),
                          field("page", &M::page),
                          field("size", &M::size),
                          field("comId", &M::comId),
                          field("voucherId", &M::voucherId),
                          field("keyword", &M::keyword),
                          field("getDefault", &M::getDefault)};
    }
};

// The body of a promotion's "apply" and "apply-all" (named a response, but sent): "checkAllType"
// null for the single changes, 1 all or 2 none after select-all.
struct ApplyResponse {
    qint64 comId = 0;
    qint64 voucherId = 0;
    std::optional<int> checkAllType;
    int applyType = int(ApplyType::card);
    QList<ApplyItem> applyItem;

    static constexpr auto fields() {
        using M = ApplyResponse;
        return std::tuple{field("comId", &M::comId), field("voucherId", &M::voucherId),
                          field("checkAllType", &M::checkAllType), field("applyType", &M::applyType),
                          field("applyItem", &M::applyItem)};
    }
};

} // namespace kmt::voucher::promotion

Q_DECLARE_METATYPE(kmt::voucher::promotion::PromotionApplyRow)
