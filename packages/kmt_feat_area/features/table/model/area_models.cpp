/*
 * Turns the floor's areas, tables and open bills to and from JSON and builds the parameters of the
 * floor query and of the writes. Reading, writing and comparing go through shared helpers over the
 * members a type lists in fields(), so a member left out there takes no part in them. Only an area
 * adds a check of its own, in both of its readers.
 */
#include "kmt_feat_area/features/table/model/area_models.h"

#include "kmt_core/utils/json_bytes.h"

namespace kmt::area {

// Must stay a plain readModel while kReadsAsDeclared is true: the floor's bytes are read field by
// field, so a check added here would not run for them.
UsingBillResponse UsingBillResponse::fromJson(const QJsonObject& json) {
    return json::readModel<UsingBillResponse>(json);
}

QJsonObject UsingBillResponse::toJson() const {
    return json::writeModel(*this);
}

bool UsingBillResponse::operator==(const UsingBillResponse& other) const {
    return fields::equal(*this, other);
}

TableResponse TableResponse::fromJson(const QJsonObject& json) {
    return json::readModel<TableResponse>(json);
}

QJsonObject TableResponse::toJson() const {
    return json::writeModel(*this);
}

bool TableResponse::operator==(const TableResponse& other) const {
    return fields::equal(*this, other);
}

double TableResponse::totalOfBills() const {
    double sum = 0;
    // Totals of 50, none and 20 give 70; a free table gives 0.
    for (const UsingBillResponse& bill : usingBills)
        sum += bill.totalAmount.value_or(0);
    return sum;
}

AreaResponse AreaResponse::fromJson(const QJsonObject& json) {
    for (const char* key : {"id", "name"}) {
        const QJsonValue value = json.value(QLatin1String(key));
        // Null counts as missing, but an empty name passes.
        if (value.isUndefined() || value.isNull())
            throw JsonError(QStringLiteral("\"%1\": an area needs it").arg(QLatin1String(key)));
    }
    return json::readModel<AreaResponse>(json);
}

AreaResponse AreaResponse::fromJsonBytes(const json::BytesValue& json) {
    return json::bytes::readModel<AreaResponse>(json, {"id", "name"}, [](std::string_view key) {
        // The key is a view with no promised terminator, hence the explicit length.
        throw JsonError(
            QStringLiteral("\"%1\": an area needs it").arg(QLatin1String(key.data(), qsizetype(key.size()))));
    });
}

QJsonObject AreaResponse::toJson() const {
    return json::writeModel(*this);
}

bool AreaResponse::operator==(const AreaResponse& other) const {
    return fields::equal(*this, other);
}

RequestMap AreaPagingRequest::toQuery() const {
    return RequestMap({{QStringLiteral("areaSize"), areaSize},
                       {QStringLiteral("areaUnitSize"), areaUnitSize},
                       {QStringLiteral("reservationId"),
                        reservationId ? QJsonValue(*reservationId) : QJsonValue(QJsonValue::Null)}});
}

RequestMap AreaBaseRequest::toBody() const {
    return RequestMap(json::writeEntries(*this));
}

} // namespace kmt::area
