#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"

#include <QPointer>

namespace kmt::bill {

// The controller of a bill-list page opened while a bill list is registered (the offline orders'
// page pushed over the list on phones): the page shows that list, so there is one list, one
// offline queue and one load, and closing the page leaves the list as it was.
class OrderViewPageCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::bill::OrderViewCtrl* list READ list CONSTANT)
public:
    explicit OrderViewPageCtrl(OrderViewCtrl* list, QObject* parent = nullptr)
        : BaseController(nullptr, parent), m_list(list) {}

    OrderViewCtrl* list() const { return m_list; }

private:
    QPointer<OrderViewCtrl> m_list;
};

} // namespace kmt::bill
