#include "kmt_shared_dep/model/table_to_order_model.h"

namespace kmt {

QJsonObject TableToOrderModel::toJson() const {
    return JsonWriter()
        .put("areaId", areaId)
        .put("areaName", areaName)
        .put("areaUnitId", areaUnitId)
        .put("areaUnitName", areaUnitName)
        .put("reservationId", reservationId)
        .object();
}

} // namespace kmt
