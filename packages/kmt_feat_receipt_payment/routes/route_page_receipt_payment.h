#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"

#include <QList>
#include <QString>

namespace kmt::receipt_payment {

// The cash book's routes. "/receipt_payment" (the home tile's) takes no argument;
// "/create_receipt_payment" (phones) takes a ReceiptPaymentByIdRequest's toArgs(): the type alone
// for a new voucher, the company, type and id for an existing one. It closes with true after a
// save or a delete.
struct RoutePageReceiptPayment {
    static inline const QString receiptPayment = kmt::route_names::receiptPayment;
    static inline const QString createReceiptPayment = QStringLiteral("/create_receipt_payment");
    static QList<kmt::Route> route();
};

} // namespace kmt::receipt_payment
