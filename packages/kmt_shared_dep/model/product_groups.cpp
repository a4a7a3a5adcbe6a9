/*
 * Reads, writes and compares a product group through its fields() list; a member left out there
 * takes part in none of these.
 */
#include "kmt_shared_dep/model/product_groups.h"

namespace kmt {

ProductGroups ProductGroups::fromJson(const QJsonObject& json) {
    return json::readModel<ProductGroups>(json);
}

QJsonObject ProductGroups::toJson() const {
    return json::writeModel(*this);
}

bool ProductGroups::operator==(const ProductGroups& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
