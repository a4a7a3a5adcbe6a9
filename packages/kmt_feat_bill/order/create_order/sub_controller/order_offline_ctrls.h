#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_page_ports.h"
#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"
#include "kmt_feat_bill/order/data/repository/offline_from_be_repository.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"
#include "kmt_feat_bill/order/data/repository/order_utils_db_repository.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_shared_dep/model/payment_mb.h"

#include <QPointer>

namespace kmt::bill {

// The order page's offline data. Each online opening downloads the company's products, groups
// and customers into the offline boxes (one list after the other; a list that came back empty
// stores nothing and the next is still asked for), so that selling without the server starts from
// current data. Offline it fills the grid, the group strip, the special lines and the walk-in
// customer from those boxes, and answers the page's search and group filter.
class GetDataCtrl : public kmt::BaseController {
    Q_OBJECT
public:
    // The application-box key of the walk-in customer's id, written by each customer download.
    static inline const QString buyerDefaultKey = QStringLiteral("key_buyer_default_id");

    // What it fills offline: the grid and the cart, the special lines, the group strip and the
    // walk-in customer.
    struct Ports {
        OrderLines& lines;
        const OrderPageState& state;
        OrderCustomer& customer;
        CartLines& cart;
        CustomerAndGroups& groups;
    };

    GetDataCtrl(Ports ports, const FeatureServices& features, const OfflineBoxStore* boxes,
                QObject* parent = nullptr);

    // The offline query of the grid and the strip: keyword (name or barcode), group (0: all).
    BaseRequestWithItem itemRequest;
    OfflineFromBERepository offlineFromBERepository;
    OfflineRepository offlineRepository;

    void onInit() override;

    // Products, groups and customers, one list after the other; a list that fails (refused, lost
    // on the way, or refused by the box store) says so and the next is still fetched.
    Action<> getAllFromBE();
    Action<> getProductOffFromBE();
    Action<> getProductGroupOffFromBE();
    Action<> getCustomerOffFromBE();

    // The offline fill; each is an immediate box read.
    void getAllFromBox();
    void getListProductFromBox();
    void getListProductGroupFromBox();
    void getProductDefaultFromBox();
    void getProductNoteFromBox();
    void getCustomerDefaultFromBox();

    // Among the products a box search for a scanned code found (in names and barcodes), the
    // first; never a special line; none for none.
    static std::optional<ProductOffline> pickByBarcode(const QList<ProductOffline>& found);

private:
    Ports m_page;
    FeatureServices m_features;
};

// Orders taken without the server: a new one gets its "DH" number in the same transaction that
// stores it with its lines and payment (so no number is given twice and no numbered order is
// lost), an order stored earlier keeps its number, and the prints follow as after an online save.
class CreateOrderOffCtrImp {
public:
    // What a save reads and runs: the order, the cart's bill lines, the page's messages and its
    // print run.
    struct Ports {
        OrderLines& lines;
        CartLines& cart;
        OrderPageMessages& messages;
        OrderPrinting& printing;
    };

    // `dataCtrl` is the page's offline data pane, made with the boxes (none without them).
    CreateOrderOffCtrImp(Ports ports, const FeatureServices& features, const OfflineBoxStore* boxes,
                         GetDataCtrl* dataCtrl);
    ~CreateOrderOffCtrImp();

    // Made with the page and started at once; deleted with the page controller.
    QPointer<GetDataCtrl> dataCtrl;
    std::optional<CreateOrderOfflineRepository> createOrderOfflineRepository;
    std::optional<OrderUtilsDbRepository> orderUtilsDbRepository;
    // Waiting offline orders of the company, recounted after each offline save.
    int numberBillOffline = 0;
    // The number given to the last new offline order.
    qint64 latestCode2 = 1;

    bool hasBoxes() const { return m_boxes != nullptr; }
    // Whether the page's order is one stored offline (and may be saved again offline).
    bool isStoredOffline(std::optional<qint64> id) const;

    // Stores the bill the page built, with `payment` (a save without payment stores an empty
    // one), then prints. A refused store shows why and leaves the order on the page.
    Action<> createOrderOff(OrderModelBE bill, PaymentMB payment, bool save);
    // The code the next new order of the company would get (the save takes it itself); a number
    // that cannot be read shows why and answers the bare counter.
    QString genCode2();
    void getNumberBillOffline();

private:
    Ports m_page;
    FeatureServices m_features;
    const OfflineBoxStore* m_boxes;
};

} // namespace kmt::bill
