/*
 * Decides what the bill screens show for a bill's numbers. Static functions turn sync state,
 * status and debt into translation keys, icon names and tones, and colorOf turns a tone into a
 * colour. For the two labels, shown joins both halves into the map QML reads. The object keeps no
 * state of its own, and an empty key is the sign that there is no text to show.
 */
#include "kmt_feat_bill/order/orderview/component/status_order_component.h"

#include "kmt_core/theme/app_colors.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/data/order/order_model_offline.h"
#include "kmt_feat_bill/order/models/order_response.h"

namespace kmt::bill {

StatusOrderComponent::Label StatusOrderComponent::activeLabel(int active) {
    switch (active) {
    case 1:
        return {QStringLiteral("order_notAsync"), Tone::Blue};
    case 0:
        return {QStringLiteral("bills_synced"), Tone::Green};
    case 2:
        return {QStringLiteral("order_asyncError"), Tone::Red};
    // The value comes from the offline order model and must stay apart from 0, 1 and 2, or the
    // switch no longer compiles.
    case OrderModelOffline::syncNotConfirmed:
        return {QStringLiteral("bills_unconfirmed"), Tone::Orange};
    default:
        return {};
    }
}

StatusOrderComponent::Label StatusOrderComponent::paymentLabel(double debt, bool isAmountZero, int status,
                                                               double totalAmount, bool isDetail) {
    // In the detail this comes before the debt is looked at: a cancelled bill with money taken
    // reads refunded, one without reads not refunded, whatever it owes.
    if (status == 2 && isDetail)
        return isAmountZero ? Label{QStringLiteral("order_notRefund"), Tone::Orange}
                            : Label{QStringLiteral("order_refunded"), Tone::Green};
    // A cancelled bill that took no money and owes none: read by its debt alone, the list would
    // call it paid.
    if (status == 2 && isAmountZero && debt == 0)
        return {QStringLiteral("order_notRefund"), Tone::Orange};
    // Tested before the debt, so a bill still processing with debt 0 reads unpaid and not paid.
    if (status == 0)
        return {QStringLiteral("bills_unPaid"), Tone::Orange};
    if (debt == 0)
        return {QStringLiteral("bills_paidBill"), Tone::Green};
    // Zero was answered above, so the first test catches negative debts. With a total of 100, a
    // debt of 100 or of -5 reads debited, while 30 goes on to part-paid.
    if (debt <= 0 || debt >= totalAmount)
        return {QStringLiteral("bills_debited"), Tone::Red};
    return {QStringLiteral("bills_notPaidFullBill"), Tone::Partial};
}

QString StatusOrderComponent::itemIconName(int status) {
    switch (status) {
    case 0:
        return QStringLiteral("hourglass_empty");
    case 1:
        return QStringLiteral("done");
    case 2:
        return QStringLiteral("block");
    default:
        return QStringLiteral("clear_all");
    }
}

StatusOrderComponent::Tone StatusOrderComponent::itemTone(int status) {
    switch (status) {
    case 0:
        return Tone::Red;
    case 1:
        return Tone::Green;
    case 2:
        return Tone::Muted;
    default:
        return Tone::Grey;
    }
}

QStringList StatusOrderComponent::rowButtons(int status, int active, bool online) {
    // active tells the origin as well as the sync state, so it is compared with serverBill before
    // its other values mean anything.
    const bool server = active == OrderResponse::serverBill;
    // The status matters for a server bill alone: once completed or cancelled it has no buttons,
    // while an offline order goes on whatever its status.
    if (server && status != 0)
        return {};
    // The first button does not depend on the connection; the second needs the server.
    QStringList out{server ? QStringLiteral("bills_cancel") : QStringLiteral("bills_delete")};
    // Only a waiting order is sent again; a failed or unconfirmed one the cashier looks into.
    if (online && active != 0 && active != 2 && active != OrderModelOffline::syncNotConfirmed)
        out.append(server ? QStringLiteral("bills_complete") : QStringLiteral("bills_sync"));
    return out;
}

QString StatusOrderComponent::statusNameKey(int status) {
    switch (status) {
    case 0:
        return QStringLiteral("bills_processing");
    case 1:
        return QStringLiteral("bills_complete");
    case 2:
        return QStringLiteral("bills_cancel");
    case 3:
    case 4:
        return QStringLiteral("bills_statusReturned");
    default:
        // A status this program does not know has no name rather than a neighbour's.
        return {};
    }
}

QColor StatusOrderComponent::colorOf(Tone tone) {
    switch (tone) {
    case Tone::Blue:
        return AppColors::primary();
    case Tone::Partial:
        // Material yellow 700: a bill paid in part.
        return QColor(0xFB, 0xC0, 0x2D);
    case Tone::Green:
        return AppColors::success();
    case Tone::Red:
        return AppColors::failure();
    case Tone::Orange:
        return AppColors::highlightText();
    case Tone::Muted:
        return AppColors::prefixIconColor();
    case Tone::Grey:
        return AppColors::textSecondary();
    // None takes the black below. Without a default case the compiler can warn when a new tone has
    // no colour here.
    case Tone::None:
        break;
    }
    return AppColors::black();
}

QVariantMap StatusOrderComponent::shown(const Label& label) {
    // An empty key is not sent to the translation: the text stays empty, though a colour is still
    // given, black for Tone::None.
    return {{QStringLiteral("text"), label.key.isEmpty() ? QString() : kmt::tr(label.key)},
            {QStringLiteral("color"), colorOf(label.tone)}};
}

QVariantMap StatusOrderComponent::buildActive(int active) const {
    return shown(activeLabel(active));
}

QVariantMap StatusOrderComponent::buildTitleStatusPayment(double debt, bool isAmountZero, int status,
                                                          double totalAmount, bool isDetail) const {
    return shown(paymentLabel(debt, isAmountZero, status, totalAmount, isDetail));
}

QString StatusOrderComponent::statusName(int status) const {
    const QString key = statusNameKey(status);
    return key.isEmpty() ? QString() : kmt::tr(key);
}

} // namespace kmt::bill

#include "moc_status_order_component.cpp"
