#pragma once

#include "kmt_core/base_controller/base_refresh_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_customer/model/customer_point_models.h"
#include "kmt_feat_customer/repository/customer_repository.h"
#include "kmt_feat_customer/values/customer_services.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::customer {

// A customer's card history, the third tab of the customer form: point movements (view 0) or
// money movements (view 1), further pages appended on pull-up. One controller per customer.
class TabHistoryCtrl : public kmt::BaseRefreshController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the customer detail")
    // 0 the points view, 1 the money view.
    KMT_PROPERTY(int, currentTab, setCurrentTab)
public:
    explicit TabHistoryCtrl(BaseRequest* request, qint64 customerId, QObject* parent = nullptr);

    qint64 customerId() const { return m_customerId; }
    const HistoryCardRequestParam& param() const { return m_param; }
    GadgetListModel<HistoryCardResponse>* listHistory() const { return m_listHistory; }

    // The second line's left part: the type name, with the bill code in brackets when there is one.
    static QString typeLine(const QString& typeName, const QString& billCode);
    // The value's colour: "blue" for type 5, "red" for 2 and 3, "green" for any other.
    Q_INVOKABLE static QString tone(int type);
    // The row's points on the points view, its money on the money view, with grouped thousands.
    Q_INVOKABLE QString valueText(double point, double amount) const;
    Q_INVOKABLE QString typeText(const QString& typeName, const QString& billCode) const {
        return typeLine(typeName, billCode);
    }

    // The switch between the views; the shown view's button reloads it.
    Q_INVOKABLE virtual void onPageViewChange(int index) { Q_UNUSED(index) }

protected:
    qint64 m_customerId = 0;
    HistoryCardRequestParam m_param;
    GadgetListModel<HistoryCardResponse>* m_listHistory = nullptr;
};

class TabHistoryCtrlImp : public TabHistoryCtrl {
    Q_OBJECT
public:
    TabHistoryCtrlImp(CustomerServices services, qint64 customerId, QObject* parent = nullptr);

    void onInit() override;
    Q_INVOKABLE void onPageViewChange(int index) override;

private:
    CustomerServices m_services;
    CustomerRepository m_repository;
};

} // namespace kmt::customer
