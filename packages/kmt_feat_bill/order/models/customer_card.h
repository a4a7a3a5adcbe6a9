/*
 * Holds the loyalty data that comes with a bill and converts it to and from JSON. In both structs
 * the fields() table drives reading, writing and comparison alike, and CustomerCard nests
 * CardInformation through its own table.
 */
#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt::bill {

// A customer's loyalty card.
struct CardInformation {
    qint64 cardId = 0;
    qint64 cardCode = 0;
    QString cardName;
    qint64 point = 0;
    double amount = 0;
    int rank = 0;
    qint64 accumValue = 0;
    qint64 redeemValue = 0;

    // A member missing from this table would be neither read nor written, and two cards differing
    // only in it would compare equal. The strings are the JSON keys, so renaming one changes the
    // exchanged format.
    static constexpr auto fields() {
        using M = CardInformation;
        return std::tuple{field("cardId", &M::cardId),         field("cardCode", &M::cardCode),
                          field("cardName", &M::cardName),     field("point", &M::point),
                          field("amount", &M::amount),         field("rank", &M::rank),
                          field("accumValue", &M::accumValue), field("redeemValue", &M::redeemValue)};
    }

    static CardInformation fromJson(const QJsonObject& json) {
        return json::readModel<CardInformation>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const CardInformation& o) const { return fields::equal(*this, o); }
};

// The loyalty-card summary a bill carries; a bill has a card when `cardInformation` is present.
struct CustomerCard {
    qint64 pointBalance = 0;
    double moneyBalance = 0;
    // Optional so that a bill without a card differs from one whose card holds only zeros; test it
    // before reading card data, since the balances default to 0 either way.
    std::optional<CardInformation> cardInformation;

    static constexpr auto fields() {
        using M = CustomerCard;
        return std::tuple{field("pointBalance", &M::pointBalance), field("moneyBalance", &M::moneyBalance),
                          field("cardInformation", &M::cardInformation)};
    }

    static CustomerCard fromJson(const QJsonObject& json) { return json::readModel<CustomerCard>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const CustomerCard& o) const { return fields::equal(*this, o); }
};

} // namespace kmt::bill
