#pragma once

#include "kmt_feat_bill/order/models/order_responses.h"
#include "kmt_shared_dep/model/argument_model.h"
#include "kmt_shared_dep/model/order_product_mb.h"

#include <QCoroTask>

#include <optional>

namespace kmt {
class Navigator;
}

namespace kmt::bill {

// The pickers the order page opens and waits for: the customer picker, the phone's product-group
// picker and the barcode sheet. The program opens them through the navigator by their route
// names; tests answer them directly.
class OrderPickerSheets {
public:
    // The group picker's answer: applied with a group, or with none ("all").
    struct GroupChoice {
        std::optional<qint64> groupId;
    };

    virtual ~OrderPickerSheets() = default;
    // The chosen customer; none when the picker closed without one.
    virtual QCoro::Task<std::optional<CustomerResponse>> openCustomerPicker() = 0;
    // The applied group; none when the picker was skipped or dismissed.
    virtual QCoro::Task<std::optional<GroupChoice>> openCategoryPicker(std::optional<qint64> groupId) = 0;
    // The sheet's lines (a cart line set to 0 comes back with quantity 0, to leave the cart);
    // none when it was dismissed.
    virtual QCoro::Task<std::optional<QList<OrderProductMB>>> openBarcode(QList<OrderProductMB> cart) = 0;
    // The tables page in its picking mode: the chosen table (with its area); none when it was
    // left without a choice.
    virtual QCoro::Task<std::optional<ArgumentModel>> openTablePicker() = 0;
};

// The program's: every picker by its route name.
class NavigatorOrderPickerSheets : public OrderPickerSheets {
public:
    explicit NavigatorOrderPickerSheets(Navigator* navigator) : m_navigator(navigator) {}

    QCoro::Task<std::optional<CustomerResponse>> openCustomerPicker() override;
    QCoro::Task<std::optional<GroupChoice>> openCategoryPicker(std::optional<qint64> groupId) override;
    QCoro::Task<std::optional<QList<OrderProductMB>>> openBarcode(QList<OrderProductMB> cart) override;
    QCoro::Task<std::optional<ArgumentModel>> openTablePicker() override;

private:
    Navigator* m_navigator;
};

} // namespace kmt::bill
