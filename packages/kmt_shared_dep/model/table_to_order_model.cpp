/*
 * Converts the table passed between pages to and from JSON and compares two of them, using
 * fields() for all three.
 */
#include "kmt_shared_dep/model/table_to_order_model.h"

namespace kmt {

TableToOrderModel TableToOrderModel::fromJson(const QJsonObject& json) {
    return json::readModel<TableToOrderModel>(json);
}

QJsonObject TableToOrderModel::toJson() const {
    return json::writeModel(*this);
}

bool TableToOrderModel::operator==(const TableToOrderModel& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
