#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/calc/order_calc_state.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/models/order_responses.h"
#include "kmt_feat_bill/order/pick_topping/model/topping_argument.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QPointer>
#include <QQmlEngine>

namespace kmt {
class ConfigTY;
}

namespace kmt::bill {

class CreateOrderCtrl;
class OfflineBoxStore;

// What the topping pages take from the program.
struct PickToppingServices {
    FeatureServices features;
    ConfigTY* connectivity = nullptr;       // none: always online
    const OfflineBoxStore* boxes = nullptr; // the offline product box; none: no groups offline
    QPointer<CreateOrderCtrl> createOrder;  // the order page, which owns the cart
};

// The topping picker's state: a private copy of the product, its topping groups, the picked
// toppings, the product's quantity box and the amount on the add button.
class PickToppingCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::TextEditingController* quantityController READ quantityController CONSTANT)
    KMT_READONLY_PROPERTY(double, totalAmount, setTotalAmount)
    KMT_READONLY_PROPERTY(bool, isRequired, setIsRequired)
    KMT_READONLY_PROPERTY(bool, isUpdateTopping, setIsUpdateTopping)
    KMT_READONLY_PROPERTY(bool, isAddMoreProduct, setIsAddMoreProduct)
    KMT_READONLY_PROPERTY(bool, isUpdateFromCreateOrder, setIsUpdateFromCreateOrder)
    // The copy being configured (an OrderProductMB).
    Q_PROPERTY(QVariant product READ productValue NOTIFY updated)
    // The groups in ascending id order, each {id, name, requiredOptional, toppings: [{productName,
    // salePrice, quantity, quantityText, isSelected, inventoryTracking, inventoryCount}]}; a row
    // is addressed by the group's and the topping's place in that list.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY updated)
public:
    PickToppingCtrl(PickToppingServices services, std::optional<ToppingArgument> argument,
                    QObject* parent = nullptr);

    std::optional<ToppingArgument> toppingArgument;
    QList<ToppingResponse> listToppingGroup;
    OrderProductMB product;
    PickToppingRepository pickToppingRepository;

    TextEditingController* quantityController() const { return m_quantity; }
    QVariant productValue() const { return QVariant::fromValue(product); }
    QVariantList groups() const;
    // The picked toppings, in the order they were picked.
    QList<OrderProductMB> listToppingSelected() const;
    // The groups in which something was picked, by id.
    QList<qint64> listGroupSelected;

Q_SIGNALS:
    void updated();

protected:
    struct Place {
        int group;
        int index;
    };
    QList<Place> m_selected;
    PickToppingServices m_services;
    TextEditingController* m_quantity;
};

// The picker's behaviour: loads the groups (online, or from the offline product box), picks and
// counts toppings, keeps the add button's amount current, and hands the configured product back.
class PickToppingCtrlImp : public kmt::bill::PickToppingCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using PickToppingCtrl::PickToppingCtrl;

    void onInit() override;
    Action<> getProduct();
    Action<> getProductFromBE(qint64 productId);
    void getProductFromBox(qint64 productProductUnitId);
    void checkRequired();
    // The copy's own toppings shown picked with their quantities.
    void getArgumentTopping();
    void addArgPickProductTopping(int groupIndex);

    // A tap on a topping row.
    Q_INVOKABLE void pickProductTopping(int groupIndex, int index);
    void pickTopping(int groupIndex);
    void getProductTopping(int groupIndex, int index);
    void updateAmountProductTopping(OrderProductMB& topping) const;
    // A picked topping's quantity box changed: the text the box shows afterwards (the stock when
    // the stock refused the quantity).
    Q_INVOKABLE QString setQuantityTopping(int groupIndex, int index, const QString& text);
    void removeProduct(int groupIndex, int index);
    void updateProductPrimary(int groupIndex);
    // The product's quantity box changed, and after every pick: the copy's quantity (with the
    // stock check) and the add button's amount.
    Q_INVOKABLE void calculatorCart();
    // The add button.
    Q_INVOKABLE void addCart();
    // The close button.
    Q_INVOKABLE void checkBackButton();

    bool isOffline() const;
    OrderCompany company() const;
    QString formatQuantity(double quantity) const;

Q_SIGNALS:
    // The picker closed: a ToppingArgument, or an invalid value.
    void finished(const QVariant& result);

private:
    // Closes the picker (with `result`) and, over the copies sheet, that sheet too.
    void close(const QVariant& result, int routes);
    OrderProductMB* toppingAt(int groupIndex, int index);
};

// The copies sheet: the cart's lines of one product, each with its own toppings; a further copy,
// a copy's quantity, a copy's toppings edited in the picker.
class ToppingOtherCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The copies shown: quantity above 0 and selected, each {index, totalAmountMax, toppings:
    // [{quantityText, productName}], isKitchenLocked, quantityText}; `index` is its place in the
    // argument's list.
    Q_PROPERTY(QVariantList copies READ copies NOTIFY updated)
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    ToppingOtherCtrl(PickToppingServices services, ToppingArgument argument, QObject* parent = nullptr);

    ToppingArgument toppingArgument;

    QVariantList copies() const;
    QString title() const { return toppingArgument.product.productName; }

Q_SIGNALS:
    void updated();

protected:
    PickToppingServices m_services;
};

class ToppingOtherCtrlImp : public kmt::bill::ToppingOtherCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using ToppingOtherCtrl::ToppingOtherCtrl;

    // The add-more button: a fresh copy without toppings goes to the picker.
    Q_INVOKABLE void addMoreProduct();
    // A copy's quantity box: above 0 its quantity, else it leaves the cart (and the sheet closes
    // with its last copy).
    Q_INVOKABLE void updateTotalPriceQuantity(int index, const QString& text);
    // A copy's edit button: its toppings in the picker.
    Q_INVOKABLE void editCopy(int index);

Q_SIGNALS:
    void closed();
};

} // namespace kmt::bill
