#pragma once

#include "kmt_feat_bill/order/calc/order_calc_state.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the line views of the order screens and the bill screens show of one line: texts and
// amounts worked out once here, so the QML views only lay them out.
namespace kmt::bill::OrderLineView {

// The VAT tag: the long name of a listed rate ("Thuế suất 5%", "Không chịu thuế"), else the
// generic VAT title with the rate and a percent sign.
QString vatText(int vatRate);

// The kitchen status key: "order_served" once something was delivered, "order_processed" when
// something was processed and nothing delivered, else empty (no chip).
QString processStatus(double processedQuantity, double deliveredQuantity);

// "x2 Trân châu - x1 Thạch": each topping's shown count (its display quantity, else its quantity).
QString toppingsText(const OrderProductMB& line);
QString toppingsText(const QList<ProductToppingMB>& toppings);

// The VAT amount of the line's VAT row: rounding((totalAmountMax - discountAmount) x rate / 100)
// for a rate above 0, else 0.
double lineVatAmount(const OrderProductMB& line, const OrderCompany& company);

// A promotion line's percent (its condition's, 0 without one) and its amount after it.
int promotionPercent(const OrderProductMB& line);
double promotionAmount(const OrderProductMB& line);

// The gift list under a line or a voucher: one row per gift line ("name", "quantity", "amount",
// "price": its amount before and after the promotion) whose condition belongs to `idVoucher`; every
// gift line when no id is given (a line without a condition is listed only then).
QVariantList giftRows(const QList<OrderProductMB>& gifts, std::optional<qint64> idVoucher = std::nullopt);
// The same rows for a saved bill's gifts (a server line's "voucherProducts").
QVariantList giftRows(const QList<VoucherProductMB>& gifts);

// The kitchen chip's text and ground colours of a status key (served green, processed brown).
QColor kitchenTextColor(const QString& status);
QColor kitchenBackground(const QString& status);

// True when one of the line's conditions is the given customer's.
bool hasCustomerCondition(const OrderProductMB& line, qint64 customerId);

// Everything a cart line's view shows, by name (see the .cpp for the keys).
QVariantMap lineView(const OrderProductMB& line, const OrderCalcState& calc, qint64 customerId,
                     int voucherApply, int businessType);

} // namespace kmt::bill::OrderLineView

namespace kmt::bill {

// The line views' decisions for QML views that are not built from a cart row (the bill screens'
// kitchen chips).
class OrderLineViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString processStatus(double processedQuantity, double deliveredQuantity) const {
        return OrderLineView::processStatus(processedQuantity, deliveredQuantity);
    }
    Q_INVOKABLE QColor kitchenTextColor(const QString& status) const {
        return OrderLineView::kitchenTextColor(status);
    }
    Q_INVOKABLE QColor kitchenBackground(const QString& status) const {
        return OrderLineView::kitchenBackground(status);
    }
    // The order screens' page colour: light grey #D5D8DD at alpha 100 (the thick dividers).
    Q_INVOKABLE QColor pageColour() const { return QColor(0xD5, 0xD8, 0xDD, 100); }
    // The dashed rule's light grey #D5D8DD (the page colour without its alpha).
    Q_INVOKABLE QColor ruleColour() const { return QColor(0xD5, 0xD8, 0xDD); }
    // The light orange ground of the "KM" badge (its text is the theme's deep orange).
    Q_INVOKABLE QColor promotionBadgeBackground() const { return QColor(0xFF, 0xE0, 0xB2); }
};

} // namespace kmt::bill
