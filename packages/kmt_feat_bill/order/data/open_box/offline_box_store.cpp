/*
 * Opens the offline boxes at start-up, hands them out, keeps the highest order number of each
 * company and clears up at logout. Start-up registers the record types first and then opens the
 * boxes, which fills the pointers that the accessors check through open(). The highest numbers are
 * scanned from the order box on first demand, raised as saves note theirs, and dropped at logout
 * so that the next demand scans again.
 */
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"

#include "kmt_feat_bill/order/data/customer/customer_bo.h"
#include "kmt_feat_bill/order/data/order/order_model_offline.h"
#include "kmt_feat_bill/order/data/order_payment/payment_offline.h"
#include "kmt_feat_bill/order/data/order_product/order_product_offline.h"
#include "kmt_feat_bill/order/data/order_utils/order_utils_db.h"
#include "kmt_feat_bill/order/data/product/product_offline.h"
#include "kmt_feat_bill/order/data/repository/order_utils_db_repository.h"

namespace kmt::bill {

OfflineBoxStore::OfflineBoxStore(BoxStore* store, AppBox* appBox, const Clock* clock, QObject* parent)
    : QObject(parent), m_store(store), m_appBox(appBox), m_clock(clock) {}

Box& OfflineBoxStore::open(Box* box) {
    if (!box)
        throw BoxError(QStringLiteral("the offline boxes are not open"));
    return *box;
}

QCoro::Task<> OfflineBoxStore::initOfflineBoxes() {
    try {
        registerAdapters();
        openBox();
    } catch (const std::exception& e) {
        // The start-up shows why; whatever the boxes hold stays as it is for the next start.
        throw BoxError(QStringLiteral("the offline boxes cannot be opened: ") + QString::fromUtf8(e.what()));
    }
    co_return;
}

void OfflineBoxStore::registerAdapters() {
    if (!m_store)
        throw BoxError(QStringLiteral("no box store"));
    m_store->registerAdapter<CustomerBo>();
    m_store->registerAdapter<ProductOffline>();
    m_store->registerAdapter<ProductGroupOffline>();
    m_store->registerAdapter<OrderModelOffline>();
    m_store->registerAdapter<OrderProductOffline>();
    m_store->registerAdapter<PaymentOffline>();
    m_store->registerAdapter<OrderUtilsDb>();
    m_store->registerAdapter<GroupTopping>();
}

void OfflineBoxStore::openBox() {
    // m_store needs no check here as long as registerAdapters() runs first, since that throws when
    // there is no store.
    m_customers = m_store->openBox(boxName(BOX_CUSTOMER_OFFLINE));
    m_products = m_store->openBox(boxName(BOX_PRODUCT_OFFLINE));
    m_productGroups = m_store->openBox(boxName(BOX_PRODUCT_GROUP_OFFLINE));
    m_orders = m_store->openBox(boxName(BOX_ORDER_OFFLINE));
    // An order's lines and payments are found by the order's id.
    m_orderLines = m_store->openBox(boxName(BOX_ORDER_PRODUCT_OFFLINE), OrderProductOffline::kBillIdBoxField);
    m_payments = m_store->openBox(boxName(BOX_ORDER_PAYMENT_OFFLINE), PaymentOffline::kBillIdBoxField);
    // Opened last because isOpen() looks at this pointer alone: if an earlier open throws on the
    // first start, it stays null and isOpen() stays false.
    m_orderNumbers = m_store->openBox(boxName(BOX_ORDER_UTILS_OFFLINE));
}

qint64 OfflineBoxStore::highestStoredNumber(qint64 comId) const {
    // One pass fills in every company found in the box. Codes numbered 3 and 7 leave 7, a code
    // without a number counts as 0, and a company without orders reads as 0.
    if (!m_highestStored) {
        QHash<qint64, qint64> highest;
        for (const OrderModelOffline& order : orders().valuesAs<OrderModelOffline>()) {
            const qint64 n = OrderUtilsDbRepository::numberOfCode(order.code2).value_or(0);
            highest[order.comId] = std::max(highest.value(order.comId), n);
        }
        m_highestStored = std::move(highest);
    }
    return m_highestStored->value(comId);
}

// Before the first scan there is nothing to raise, as that scan reads the box itself. With 12
// kept, noting 9 leaves 12 and noting 13 makes it 13.
void OfflineBoxStore::noteStoredNumber(qint64 comId, qint64 number) const {
    if (m_highestStored)
        (*m_highestStored)[comId] = std::max(m_highestStored->value(comId), number);
}

QCoro::Task<> OfflineBoxStore::deleteBox() {
    // Dropped before any box changes, so the next demand scans what is really left, whether the
    // transaction commits or throws.
    m_highestStored.reset();
    const std::optional<qint64> comId = m_appBox ? m_appBox->comId() : std::nullopt;
    m_store->writeTogether([&] {
        // Without a current company no order is removed, yet the four boxes below are still
        // emptied.
        if (comId) {
            QSet<qint64> synced;
            for (const OrderModelOffline& order : orders().valuesAs<OrderModelOffline>())
                if (order.active == 0 && order.comId == *comId && order.id)
                    synced.insert(*order.id);
            // Lines and payments are found by their order's id, while the order itself goes by its
            // key, the same id as text.
            for (qint64 id : std::as_const(synced)) {
                orderLines().removeWith(id);
                payments().removeWith(id);
                orders().remove(QString::number(id));
            }
        }
        customers().clear();
        products().clear();
        productGroups().clear();
        orderNumbers().clear();
    });
    co_return;
}

} // namespace kmt::bill

#include "moc_offline_box_store.cpp"
