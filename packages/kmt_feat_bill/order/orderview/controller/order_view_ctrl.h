#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_bill/order/models/bill_requests.h"
#include "kmt_feat_bill/order/models/order_response.h"
#include "kmt_feat_bill/order/models/order_responses.h"

#include <memory>

namespace kmt::bill {

class OrderViewOfflineCtrl;
class OrderDetailCtrl;
class UnansweredBillActions;

// The bill list's state: its status tabs, its query, its list mode (server bills, offline orders,
// or the offline pane of the side-by-side page) and the bill shown beside it. One at a time,
// registered under this type; the bill detail and the filter find it there.
class OrderViewCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(QVariantList statusTabs READ statusTabsValue NOTIFY statusTabsChanged)
    // The status of the selected tab; undefined for the tab of every status.
    KMT_PROPERTY(QVariant, selectedStatus, setSelectedStatus)
    KMT_PROPERTY(bool, isShowListOffline, setIsShowListOffline)
    KMT_PROPERTY(bool, isKitchen, setIsKitchen)
    KMT_PROPERTY(bool, isExpandOfflineBar, setIsExpandOfflineBar)
    KMT_PROPERTY(bool, isShowOfflinePane, setIsShowOfflinePane)
    KMT_PROPERTY(bool, isFilter, setIsFilter)
    KMT_PROPERTY(int, quantityOfDay, setQuantityOfDay)
    // The bill of the detail pane (side-by-side page); 0 for none.
    KMT_PROPERTY(qint64, detailBillId, setDetailBillId)
    KMT_PROPERTY(bool, detailIsOrderOffline, setDetailIsOrderOffline)
    Q_PROPERTY(
        kmt::bill::OrderViewOfflineCtrl* offlineCtrl READ orderViewOfflineCtrl NOTIFY offlineCtrlChanged)
    // The detail beside the list (side-by-side page only); null on phones.
    Q_PROPERTY(kmt::bill::OrderDetailCtrl* detailCtrl READ detailCtrl NOTIFY offlineCtrlChanged)
    // A bill is chosen for the detail pane.
    Q_PROPERTY(bool hasDetailBill READ hasDetailBill NOTIFY detailBillIdChanged)
    Q_MOC_INCLUDE("kmt_feat_bill/order/orderview/controller/order_view_offline_ctrl.h")
    Q_MOC_INCLUDE("kmt_feat_bill/order/orderview/controller/order_detail_ctrl.h")
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    const QList<StatusBill>& statusTabs() const { return m_statusTabs; }
    QVariantList statusTabsValue() const;
    const OrderRequest& orderRequest() const { return m_orderRequest; }

    virtual GadgetListModel<OrderResponse>* rows() const = 0;
    virtual OrderViewOfflineCtrl* orderViewOfflineCtrl() const = 0;
    virtual OrderDetailCtrl* detailCtrl() const { return nullptr; }
    bool hasDetailBill() const { return detailBillId() != 0; }
    // Whether the program works without the server now.
    virtual bool isOffline() const = 0;
    // Back one page (the offline bills page on phones closes).
    virtual void goBack() = 0;

    // What the bill detail asks of the list it was opened from.
    // Whether the bill may be changed; a refusal is shown.
    virtual Action<bool> checkUpdateOrder(qint64 billId, bool isDoneOrder = false) = 0;
    // The bill's vouchers that are no longer valid (shown); empty when all are.
    virtual Action<QList<VoucherErrorModel>> checkValidOrder(OrderResponse row) = 0;
    // The bills' actions that got no answer, for the list and the details opened from it alike: a
    // completion lost in the detail is looked for when it is tapped again on the list's row.
    virtual std::shared_ptr<UnansweredBillActions> billActions() const { return nullptr; }
    virtual Action<> printOrder(qint64 billId) = 0;
    // The list from its first page, awaited.
    virtual Action<> reloadList() = 0;

    Q_INVOKABLE virtual void onChangePage(const QVariant& status) = 0;
    Q_INVOKABLE virtual void showListOffline(bool isShowOffline = true) = 0;
    Q_INVOKABLE virtual void showFilterPage() = 0;
    Q_INVOKABLE virtual void addNewOrder() = 0;
    Q_INVOKABLE virtual void goToOrderDetail(qint64 billId, bool isOrderOnline = false,
                                             const QVariant& item = {}) = 0;
    Q_INVOKABLE virtual void handlingOrder(const QVariant& row) = 0;
    Q_INVOKABLE virtual void cancelOrder(const QVariant& row) = 0;
    Q_INVOKABLE virtual void getQuantity(const QVariant& row) = 0;
    // How many of the rows loaded so far fall on the day ("yyyy-MM-dd"): a day header's count.
    Q_INVOKABLE int quantityOf(const QString& day) const;
    // The day ("yyyy-MM-dd") of the row at `index`; empty outside the rows.
    Q_INVOKABLE QString dayAt(int index) const;
    // The waiting-orders banner: its "details" shows the offline orders (the left pane on tablets,
    // their own page on phones); its "sync all" syncs them and reloads the server bills.
    Q_INVOKABLE virtual void showOfflineOrders() {}
    Q_INVOKABLE virtual void syncAllFromBanner() {}
    // The offline page's back button on tablets: the list again.
    Q_INVOKABLE virtual void closeOfflinePane() {}

Q_SIGNALS:
    void statusTabsChanged();
    void offlineCtrlChanged();

protected:
    QList<StatusBill> m_statusTabs;
    OrderRequest m_orderRequest;
};

} // namespace kmt::bill
