/*
 * Moves a product group between struct, box record and JSON and compares two groups through the
 * shared templates; fromJson must stay a bare readModel call, since `kReadsAsDeclared` tells the
 * byte reader so.
 */
#include "kmt_feat_bill/order/data/product_group/product_group_offline.h"

namespace kmt::bill {

QCborMap ProductGroupOffline::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

ProductGroupOffline ProductGroupOffline::fromBoxRecord(const BoxRecordReader& r) {
    return fields::fromBoxRecord<ProductGroupOffline>(r.map());
}

ProductGroupOffline ProductGroupOffline::fromJson(const QJsonObject& json) {
    return json::readModel<ProductGroupOffline>(json);
}
QJsonObject ProductGroupOffline::toJson() const {
    return json::writeModel(*this);
}

bool ProductGroupOffline::operator==(const ProductGroupOffline& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt::bill
