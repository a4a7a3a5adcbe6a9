#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/pickers/order_picker_rows.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"

#include <QQmlEngine>

namespace kmt {
class ConfigTY;
}

namespace kmt::bill {

// The phone's product-group picker: the company's groups from the server, ten a page with each
// page in descending name order, or offline the first ten of the box in ascending order; a tap
// marks a group, apply closes with the marked group (the one chosen on the order page when
// nothing was tapped), skip closes without a result.
class CategoryCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The marked group's id; undefined: none.
    Q_PROPERTY(QVariant groupIdSelected READ groupIdSelectedValue NOTIFY groupIdSelectedChanged)
public:
    static constexpr int kPageSize = 10;

    CategoryCtrl(FeatureServices services, ConfigTY* connectivity, const OfflineBoxStore* boxes,
                 std::optional<qint64> groupIdInit, QObject* parent = nullptr);

    QList<ProductGroups> listCategory;
    BaseRequestList requestList;
    CreateOrderRepository createOrderRepository;
    std::optional<OfflineRepository> offlineRepository;
    BaseRequestWithItem itemRequest;
    std::optional<qint64> groupIdSelected;
    std::optional<qint64> groupIdInit;

    QVariant groupIdSelectedValue() const {
        return groupIdSelected ? QVariant(*groupIdSelected) : QVariant();
    }
    bool isOffline() const;

    void onInit() override;
    void getArguments();
    Action<> getListProductGroupFromBE(PageTicket ticket, bool isLoadmore = false);
    void getListProductGroupFromBox();

    // A tile tapped: marks its group.
    Q_INVOKABLE void selectGroup(int row);
    // "promotion_apply": closes with the marked group; "label_skip": closes without a result.
    Q_INVOKABLE void apply();
    Q_INVOKABLE void skip();

Q_SIGNALS:
    void groupIdSelectedChanged();
    // The picker closed: {"groupId": id or null} after apply, an invalid value after skip.
    void closed(const QVariant& result);

protected:
    Action<> functionSearch() override;
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    void setGroupIdSelected(std::optional<qint64> id);
    void publishRows();
    void close(const QVariant& result);

    FeatureServices m_services;
    ConfigTY* m_connectivity;
    GadgetListModel<CategoryPickRow>* m_rows;
    bool m_closing = false;
};

} // namespace kmt::bill
