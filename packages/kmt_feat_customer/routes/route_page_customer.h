#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_customer/model/customer_models.h"

#include <QList>
#include <QVariantMap>

#include <optional>

namespace kmt::customer {

// The customer form on phones: the customer opened from the list (or a contact row), none for a
// new customer.
struct CustomerDetailArgs {
    static constexpr QLatin1String customerKey{"customer"};

    std::optional<CustomerResponse> customer;

    QVariantMap toArgs() const {
        return customer ? QVariantMap{{customerKey, QVariant::fromValue(*customer)}} : QVariantMap{};
    }
    static CustomerDetailArgs fromArgs(const QVariantMap& args) {
        const QVariant v = args.value(customerKey);
        if (v.metaType() != QMetaType::fromType<CustomerResponse>())
            return {};
        return {.customer = v.value<CustomerResponse>()};
    }
};

// The customer package's routes. "/customer" (the home tile, and the pickers of other features,
// without arguments) is the list beside its detail on tablets; "/customer_detail" is the phone form.
struct RoutePageCustomer {
    static inline const QString customer = kmt::route_names::customer;
    static inline const QString customerDetail = kmt::route_names::customerDetail;
    static QList<kmt::Route> route();
};

} // namespace kmt::customer
