#pragma once

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_bill/order/data/open_box/offline_sync_gate.h"

#include <QObject>

namespace kmt::bill {

// The seven boxes of the order domain in the local box store: the catalogue kept for selling
// without the server (customers, products, product groups) and the orders taken meanwhile (orders,
// their lines and payments, the per-company order numbers). Opened once at start-up and open for
// the rest of the run; one instance per run, found in the registry.
class OfflineBoxStore : public QObject, public kmt::OfflineBoxesInit, public kmt::OfflineDataCleanup {
    Q_OBJECT
public:
    // Box names (each followed by kNameSuffix).
    static constexpr auto BOX_CUSTOMER_OFFLINE = "CustomerOfflineAdapter";
    static constexpr auto BOX_PRODUCT_OFFLINE = "ProductOffAdapter";
    static constexpr auto BOX_PRODUCT_GROUP_OFFLINE = "ProductGroupAdapter";
    static constexpr auto BOX_ORDER_OFFLINE = "OrderOfflineAdapter";
    static constexpr auto BOX_ORDER_PRODUCT_OFFLINE = "OrderProductOfflineAdapter";
    static constexpr auto BOX_ORDER_PAYMENT_OFFLINE = "OrderPaymentOfflineAdapter";
    static constexpr auto BOX_ORDER_UTILS_OFFLINE = "OrderUtilsAdapter";
    static constexpr auto kNameSuffix = "Tallyrav.2.7.2";

    static QString boxName(const char* base) { return QLatin1String(base) + QLatin1String(kNameSuffix); }

    OfflineBoxStore(BoxStore* store, AppBox* appBox, const Clock* clock, QObject* parent = nullptr);

    // Registers the record types and opens the seven boxes. A failure reaches the caller as a
    // BoxError that says why; nothing stored is touched by it.
    QCoro::Task<> initOfflineBoxes() override;
    void registerAdapters();
    void openBox();
    bool isOpen() const { return m_orderNumbers != nullptr; }

    // The logout clean-up: the current company's synced orders go with their lines and payments;
    // waiting and failed orders and other companies' orders stay; the customer, product,
    // product-group and order-number boxes are emptied. All in one transaction: a failure
    // (thrown) leaves everything as it was.
    QCoro::Task<> deleteBox();
    QCoro::Task<> deleteDataBox() override { return deleteBox(); }

    // The boxes; each throws BoxError before initOfflineBoxes has opened it.
    Box& customers() const { return open(m_customers); }
    Box& products() const { return open(m_products); }
    Box& productGroups() const { return open(m_productGroups); }
    Box& orders() const { return open(m_orders); }
    Box& orderLines() const { return open(m_orderLines); }
    Box& payments() const { return open(m_payments); }
    Box& orderNumbers() const { return open(m_orderNumbers); }

    // The highest "DH" number among the company's stored orders (0 for none). Read from the order
    // box once per run and then kept: saves note the numbers they commit, the logout clean-up
    // forgets them.
    qint64 highestStoredNumber(qint64 comId) const;
    void noteStoredNumber(qint64 comId, qint64 number) const;

    BoxStore* store() const { return m_store; }
    AppBox* appBox() const { return m_appBox; }
    const Clock* clock() const { return m_clock; }
    // The program's one sync of the waiting orders at a time, whichever bill list starts it.
    OfflineSyncGate* syncGate() const { return m_syncGate; }

private:
    static Box& open(Box* box);

    BoxStore* m_store;
    AppBox* m_appBox;
    const Clock* m_clock;
    OfflineSyncGate* m_syncGate = new OfflineSyncGate(this);
    Box* m_customers = nullptr;
    Box* m_products = nullptr;
    Box* m_productGroups = nullptr;
    Box* m_orders = nullptr;
    Box* m_orderLines = nullptr;
    Box* m_payments = nullptr;
    Box* m_orderNumbers = nullptr;
    mutable std::optional<QHash<qint64, qint64>> m_highestStored;
};

} // namespace kmt::bill
