/*
 * Turns the bill list's requests into the maps sent with its calls. The list query and the cancel
 * calls name their keys by hand, because they leave out or swap entries; the completion and debt
 * payments are written from their fields() tables, so a new member there is sent only once it is
 * listed.
 */
#include "kmt_feat_bill/order/models/bill_requests.h"

#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/json.h"

namespace kmt::bill {

namespace {

QJsonValue dateValue(const std::optional<QDateTime>& date) {
    // An unset date and one that cannot be formatted both become null, so the key is still
    // present.
    if (!date)
        return QJsonValue::Null;
    const std::optional<QString> text = date_utils::formatDateTimeToStringBE(*date);
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

RequestMap OrderRequest::toRequestMap() const {
    RequestMap map;
    map.insert(QStringLiteral("page"), page);
    map.insert(QStringLiteral("size"), size);
    // An empty sort adds nothing to the query.
    if (!sort.isEmpty())
        map.insert(QStringLiteral("sort"), sort.join(u','));
    map.insert(QStringLiteral("keyword"), keyword);
    map.insert(QStringLiteral("status"), status ? QJsonValue(*status) : QJsonValue(QJsonValue::Null));
    map.insert(QStringLiteral("fromDate"), dateValue(fromDate));
    map.insert(QStringLiteral("toDate"), dateValue(toDate));
    return map;
}

RequestMap CancelUpdateOrderRequest::toRequestMap() const {
    return {{QStringLiteral("billId"), billId},
            {QStringLiteral("comId"), comId},
            {QStringLiteral("billCode"), billCode}};
}

// Takes the payment method instead of the bill code, so the caller must have filled that member.
RequestMap CancelUpdateOrderRequest::toRequestMapCancelCompletedBill() const {
    return {{QStringLiteral("billId"), billId},
            {QStringLiteral("comId"), comId},
            {QStringLiteral("paymentMethod"), paymentMethod}};
}

RequestMap HandlingOrderRequest::toRequestMap() const {
    return RequestMap(json::writeEntries(*this));
}

RequestMap PayDebt::toRequestMap() const {
    return RequestMap(json::writeEntries(*this));
}

} // namespace kmt::bill

#include "moc_bill_requests.cpp"
