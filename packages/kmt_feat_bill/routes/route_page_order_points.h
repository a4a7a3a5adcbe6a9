#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_feat_bill/order/models/order_arguments.h"

#include <QVariantMap>

namespace kmt::bill {

// The point-exchange sheet's argument: the chosen customer's card.
struct ExchangePointArgs {
    static constexpr QLatin1String cardKey{"card"};
    CardArgument card;

    QVariantMap toArgs() const { return {{cardKey, card.toJson()}}; }
    // Throws JsonError when the card does not read.
    static ExchangePointArgs fromArgs(const QVariantMap& args) {
        return {json::readModel<CardArgument>(args.value(cardKey).toJsonObject())};
    }
};

// The order page's loyalty-point exchange.
class RoutePageOrderPoints {
public:
    // Takes "card" (the CardArgument's JSON); closes with a SavePointRequest, or nothing.
    static constexpr QLatin1String exchangePoint{"/exchangePoint"};

    static QList<kmt::Route> route();
};

} // namespace kmt::bill
