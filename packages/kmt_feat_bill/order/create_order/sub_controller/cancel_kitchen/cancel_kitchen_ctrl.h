#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QQmlEngine>

namespace kmt::bill {

// The cancel-dish dialog's state: the dish the kitchen was told about and how much of it is to
// be cancelled (the quantity box's text and its value).
class CancelKitchenCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_READONLY_PROPERTY(double, quantityCancel, setQuantityCancel)
    Q_PROPERTY(kmt::TextEditingController* quantityController READ quantityController CONSTANT)
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT)
    Q_PROPERTY(double notifiedQuantity READ notifiedQuantity CONSTANT)
public:
    CancelKitchenCtrl(FeatureServices services, OrderProductMB product, double quantityCancel,
                      QObject* parent = nullptr);

    OrderProductMB product;

    TextEditingController* quantityController() const { return m_quantity; }
    QString productName() const { return product.productName; }
    QString imageUrl() const { return product.imageUrl; }
    double notifiedQuantity() const { return product.notifiedQuantity; }

protected:
    FeatureServices m_services;
    TextEditingController* m_quantity;
};

// The dialog's behaviour: the box starts at the quantity offered, is held at what was notified,
// and the confirmation refuses to cancel portions already delivered.
class CancelKitchenCtrlImp : public kmt::bill::CancelKitchenCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using CancelKitchenCtrl::CancelKitchenCtrl;

    void onInit() override;
    // Each change of the quantity box: at most the notified quantity.
    Q_INVOKABLE void calculateQuantity();
    // The line as cancelled, or none when delivered portions would be cancelled (refused).
    std::optional<OrderProductMB> cancelled() const;
    // The confirm button: closes with the changed line, or without a result after a refusal.
    Q_INVOKABLE void submit();
    // "back": closes without a result.
    Q_INVOKABLE void dismiss();
    // The question line: "<cancel>/<notified>" written as quantities.
    Q_INVOKABLE QString questionQuantity() const;
    Q_INVOKABLE QString notifiedText() const;

Q_SIGNALS:
    // The dialog closed: the changed line (an OrderProductMB), or an invalid value.
    void finished(const QVariant& line);

private:
    void close(const QVariant& result);
};

} // namespace kmt::bill
