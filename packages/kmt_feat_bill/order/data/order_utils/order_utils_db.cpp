/*
 * Moves the offline order counter between struct, box record and JSON and compares two counters,
 * each method handing the whole struct to a shared template.
 */
#include "kmt_feat_bill/order/data/order_utils/order_utils_db.h"

namespace kmt::bill {

QCborMap OrderUtilsDb::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

OrderUtilsDb OrderUtilsDb::fromBoxRecord(const BoxRecordReader& r) {
    return fields::fromBoxRecord<OrderUtilsDb>(r.map());
}

QJsonObject OrderUtilsDb::toJson() const {
    return json::writeModel(*this);
}

bool OrderUtilsDb::operator==(const OrderUtilsDb& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt::bill
