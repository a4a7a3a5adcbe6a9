/*
 * Holds the dialog that asks how many portions of a dish sent to the kitchen to cancel. The text
 * box drives the stored quantity through calculateQuantity(), and submit() turns that quantity
 * into a changed copy of the line. Submitting and dismissing both end in close(), which hands out
 * the copy or an invalid value.
 */
#include "kmt_feat_bill/order/create_order/sub_controller/cancel_kitchen/cancel_kitchen_ctrl.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <cmath>

namespace kmt::bill {

CancelKitchenCtrl::CancelKitchenCtrl(FeatureServices services, OrderProductMB line, double quantityCancel,
                                     QObject* parent)
    : BaseController(services.request, parent), product(std::move(line)), m_services(services),
      m_quantity(new TextEditingController(this)) {
    // A value that is no number offers nothing.
    m_quantityCancel = std::isfinite(quantityCancel) ? quantityCancel : 0;
}

void CancelKitchenCtrlImp::onInit() {
    BaseController::onInit();
    // Nothing offered shows one portion in the box; the value follows once the box changes.
    m_quantity->setText(quantityCancel() == 0 ? QStringLiteral("1")
                                              : CurrencyUtils::formatCurrencyForeign(quantityCancel()));
}

// Caps the entry at what the kitchen has, then reads the box again so that text and value agree:
// with 5 notified, typing 8 leaves 5 in both.
void CancelKitchenCtrlImp::calculateQuantity() {
    if (CurrencyUtils::formatNumberCurrency(m_quantity->text()) >= product.notifiedQuantity)
        m_quantity->setText(CurrencyUtils::formatCurrencyForeign(product.notifiedQuantity));
    setQuantityCancel(CurrencyUtils::formatNumberCurrency(m_quantity->text()));
}

// With 5 notified and 2 to cancel, 3 remain: 4 delivered gives no line, while 3 delivered gives a
// copy with quantity 3 and canceledQuantity 2. The product member itself stays unchanged.
std::optional<OrderProductMB> CancelKitchenCtrlImp::cancelled() const {
    const double remaining = product.notifiedQuantity - quantityCancel();
    // Portions already delivered cannot be cancelled.
    if (product.deliveredQuantity > remaining)
        return std::nullopt;
    OrderProductMB line = product;
    line.quantity = remaining;
    line.canceledQuantity = quantityCancel();
    return line;
}

void CancelKitchenCtrlImp::submit() {
    const std::optional<OrderProductMB> line = cancelled();
    if (!line) {
        // A refusal closes with the same invalid value as dismiss(); only the message tells the
        // user why.
        close(QVariant());
        showSnackBar(kmt::tr(QStringLiteral("order_cannot_cancel_delivered")), defaultSnackBarMs, false);
        return;
    }
    close(QVariant::fromValue(*line));
}

void CancelKitchenCtrlImp::dismiss() {
    close(QVariant());
}

// Listeners of finished get the result before the navigator goes back, and they get it even
// without a navigator.
void CancelKitchenCtrlImp::close(const QVariant& result) {
    Q_EMIT finished(result);
    if (m_services.navigator)
        m_services.navigator->back(result);
}

QString CancelKitchenCtrlImp::questionQuantity() const {
    return CurrencyUtils::formatCurrencyForeign(quantityCancel()) + QLatin1Char('/');
}

QString CancelKitchenCtrlImp::notifiedText() const {
    return CurrencyUtils::formatCurrencyForeign(product.notifiedQuantity);
}

} // namespace kmt::bill

#include "moc_cancel_kitchen_ctrl.cpp"
