#pragma once

#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_shared_dep/model/order_model_mb.h"
#include "kmt_shared_dep/model/payment_mb.h"

#include <QCoroTask>
#include <QLatin1String>
#include <QVariantMap>

#include <optional>

namespace kmt {
class Navigator;
}

// The two sheets that the order page and the bill pages both open: the payment sheet (served by
// this package, RoutePageOrder::paymentSheet) and the print preview (served by the printing
// package). Their arguments live here, below both halves, so that neither half reaches into the
// other to open them.
namespace kmt::bill {

// The print preview's argument, the one every opener writes (the order save, the bill list's and
// the detail's cancel notice, the detail's reprint, the template editor's example): the order to
// draw, whether it is the template editor's example, and the print type (0 provisional bill, 1
// payment receipt, 2 kitchen ticket, 3 cancel notice, 4 serve ticket). The order travels as a
// value, so the preview works on its own copy; a missing key is the field's default.
struct PreviewArgs {
    static constexpr QLatin1String orderKey{"order"};
    static constexpr QLatin1String isExampleKey{"isExample"};
    static constexpr QLatin1String typePrintKey{"typePrint"};

    static constexpr int provisionalBill = 0;
    static constexpr int paymentReceipt = 1;
    static constexpr int kitchenTicket = 2;
    static constexpr int cancelNotice = 3;

    std::optional<OrderModelMB> order;
    bool isExample = false;
    int typePrint = provisionalBill;

    // A saved bill's cancel notice: an order holding only the bill's id, so that the preview asks
    // the server for the bill's tickets by processing area.
    static PreviewArgs cancelNoticeOf(qint64 billId) {
        OrderModelMB bill;
        bill.id = billId;
        return {.order = bill, .isExample = false, .typePrint = cancelNotice};
    }

    QVariantMap toArgs() const {
        QVariantMap out{{isExampleKey, isExample}, {typePrintKey, typePrint}};
        if (order)
            out.insert(orderKey, QVariant::fromValue(*order));
        return out;
    }
    static PreviewArgs fromArgs(const QVariantMap& args) {
        PreviewArgs out;
        const QVariant order = args.value(orderKey);
        if (order.metaType() == QMetaType::fromType<OrderModelMB>())
            out.order = order.value<OrderModelMB>();
        out.isExample = args.value(isExampleKey, false).toBool();
        out.typePrint = args.value(typePrintKey, provisionalBill).toInt();
        return out;
    }
};

// The payment sheet's argument (the order page's save, the bill list's completion, the bill
// detail's completion, pay-off and refund): what to pay and, for the refund form of a completed
// bill's cancel, the amount to refund. Both travel as values.
struct PaymentSheetArgs {
    static constexpr QLatin1String argumentKey{"argument"};
    static constexpr QLatin1String refundKey{"refundAmount"};

    PaymentArgument argument;
    // Present: the sheet's refund form, prefilled with it.
    std::optional<double> refundAmount;

    QVariantMap toArgs() const {
        QVariantMap out{{argumentKey, QVariant::fromValue(argument)}};
        if (refundAmount)
            out.insert(refundKey, *refundAmount);
        return out;
    }
    static PaymentSheetArgs fromArgs(const QVariantMap& args) {
        PaymentSheetArgs out;
        const QVariant argument = args.value(argumentKey);
        if (argument.metaType() == QMetaType::fromType<PaymentArgument>())
            out.argument = argument.value<PaymentArgument>();
        const QVariant refund = args.value(refundKey);
        if (refund.isValid() && !refund.isNull())
            out.refundAmount = refund.toDouble();
        return out;
    }
};

// Opens the payment sheet and waits for it: the payment, or none when it closed without one. The
// one opener of the order page, the bill list and the bill detail.
QCoro::Task<std::optional<PaymentMB>> openPaymentSheet(Navigator* navigator, PaymentSheetArgs args);

} // namespace kmt::bill
