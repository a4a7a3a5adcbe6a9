#pragma once

#include "kmt_core/base_repository/base_box_repository.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/data/order_utils/order_utils_db.h"

namespace kmt::bill {

// The per-company offline order numbers: an order is numbered "DH" followed by a number above
// every one the company has used, so no two of its orders share a number.
class OrderUtilsDbRepository : public kmt::BaseBoxRepository {
public:
    explicit OrderUtilsDbRepository(const OfflineBoxStore* boxes);

    // The company's latest number: the greater of its counter and the highest "DH" number among
    // its stored orders (the counter is emptied at logout while waiting orders stay); 0 for none.
    BaseResponseBox<qint64> getOrderLatestCode2(qint64 comId) const;
    // Raises the company's counter to `counter.latestCode2` (never lowers it). Written before it
    // answers; a failure is status 5.
    BaseResponseBox<QString> importOrderLatestCode2(const OrderUtilsDb& counter) const;

    // The same two steps without the envelope, for a caller inside a store transaction, and both
    // at once: the next number, with the counter raised to it.
    qint64 latestNumber(qint64 comId) const;
    void storeLatestNumber(qint64 comId, qint64 number) const;
    qint64 takeNextNumber(qint64 comId) const;

    static QString orderCode(qint64 number) { return QStringLiteral("DH") + QString::number(number); }
    // The number of a code "DH<n>"; none for any other code.
    static std::optional<qint64> numberOfCode(const QString& code);

private:
    const OfflineBoxStore* m_boxes;
};

} // namespace kmt::bill
