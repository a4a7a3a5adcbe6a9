#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/calc/order_calc_state.h"
#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QPointer>
#include <QQmlEngine>

#include <memory>

namespace kmt::bill {

class CreateOrderCtrl;
class OrderEditSheets;

// The line editor's state: a copy of one cart line under edit (quantity, unit price, line
// discount, and in VAT mode 2 the line's rate), the quantity box, and the company's settings.
class OrderProductDetailCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::TextEditingController* quantityText READ quantityText CONSTANT)
    KMT_READONLY_PROPERTY(bool, allowLineDiscount, setAllowLineDiscount)
    KMT_READONLY_PROPERTY(int, vatMode, setVatMode)
    // The copy under edit (an OrderProductMB).
    Q_PROPERTY(QVariant editedLine READ editedLineValue NOTIFY editedLineChanged)
    // What the page shows beyond the line's own fields, refreshed with the copy.
    Q_PROPERTY(QVariantMap view READ view NOTIFY editedLineChanged)
    Q_PROPERTY(bool isDiscountVatLine READ isDiscountVatLine CONSTANT)
public:
    OrderProductDetailCtrl(FeatureServices services, OrderProductMB sourceLine,
                           CreateOrderCtrl* createOrderCtrl, QObject* parent = nullptr);
    ~OrderProductDetailCtrl() override;

    const OrderProductMB sourceLine;
    // The order page: its VAT mode, reduction, edit and kitchen flags, the promotion base the
    // editor borrows, and its dish cancellation. None: the company's settings alone.
    QPointer<CreateOrderCtrl> createOrderCtrl;

    TextEditingController* quantityText() const { return m_quantity; }
    const OrderProductMB& editedLine() const { return m_line; }
    QVariant editedLineValue() const { return QVariant::fromValue(m_line); }
    QVariantMap view() const;
    bool isDiscountVatLine() const;

protected:
    // Every change of the copy goes through here, so the page rebuilds after each step.
    void setEditedLine(const OrderProductMB& line);
    OrderProductMB& line() { return m_line; }
    int invoiceType() const;
    OrderCompany company() const;
    // The promotion base of the page, borrowed while the editor is open.
    void setAmountBeforeVoucher(double value);
    double amountBeforeVoucher() const;

    FeatureServices m_services;
    TextEditingController* m_quantity;
    OrderProductMB m_line;
    double m_ownAmountBeforeVoucher = 0;

Q_SIGNALS:
    void editedLineChanged();
};

// The line editor's behaviour: the copy's amounts follow every change (discount, pre-tax, VAT,
// total) and the copy goes back to the cart only through importProduct().
class OrderProductDetailCtrlImp : public kmt::bill::OrderProductDetailCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using OrderProductDetailCtrl::OrderProductDetailCtrl;

    void onInit() override;
    void getConfig();
    // (Re)makes the copy from the cart line; the edits so far are dropped.
    void getArguments();
    // Each change of the quantity box.
    Q_INVOKABLE void updateQuantity();
    void checkOverStock(double quantity);
    // A quantity below what the kitchen already has: the cancel-dish dialog decides.
    void minusQuantity();
    Q_INVOKABLE void updatePrice(double price);
    // The discount line: the money sheet over the line's gross.
    Q_INVOKABLE void changeDiscount();
    Action<> changeDiscountAction();
    void getDiscount(const UpdateMoneyOrderModel& result);
    // The unit-price line: the money sheet without a cap, with the decimal key.
    Q_INVOKABLE void changePrice();
    Action<> changePriceAction();
    // The VAT picker of the line (VAT mode 2).
    Q_INVOKABLE void setVatRate(int rate);

    void updateDiscount();
    void updateTotalPrice();
    void updateVatAmount();
    void updateTotalAmount();
    // The copy's final amounts before it goes back to the cart.
    void updateProduct();
    // The update button: the sheet closes with the copy.
    Q_INVOKABLE void importProduct();
    // The back button: closes without a result.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    // The editor closed: the copy (an OrderProductMB) or an invalid value.
    void finished(const QVariant& result);

private:
    void close(const QVariant& result);
    QString formatQuantity(double quantity) const;
};

} // namespace kmt::bill
