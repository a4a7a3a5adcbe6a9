#include "kmt_feat_bill/order/create_order/sub_controller/unanswered_save.h"

#include "kmt_core/utils/json.h"
#include "kmt_feat_bill/order/utils/order_utils.h"

#include <cmath>

namespace kmt::bill {

namespace {

bool sameMoney(double a, double b) {
    return std::abs(a - b) < 0.005;
}

bool sameBillDate(const std::optional<QString>& held, const std::optional<QString>& sent) {
    if (!sent || sent->trimmed().isEmpty())
        return !held || held->trimmed().isEmpty();
    if (!held)
        return false;
    const std::optional<QDateTime> a = json::parseDateTime(held->trimmed());
    const std::optional<QDateTime> b = json::parseDateTime(sent->trimmed());
    return a && b && a->toSecsSinceEpoch() == b->toSecsSinceEpoch();
}

bool sameLines(const QList<ProductBE>& held, const QList<ProductBE>& sent) {
    if (held.size() != sent.size())
        return false;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const ProductBE& a = held.at(i);
        const ProductBE& b = sent.at(i);
        if (a.productProductUnitId != b.productProductUnitId || std::abs(a.quantity - b.quantity) > 1e-9)
            return false;
    }
    return true;
}

} // namespace

bool UnansweredSave::holdsSentBill(const OrderModelBE& held, const OrderModelBE& sent) {
    if (held.taxAuthorityCode != sent.taxAuthorityCode || !sameBillDate(held.billDate, sent.billDate))
        return false;
    const bool sameStatus = held.status == sent.status;
    if (!sameStatus || held.customerId != sent.customerId || held.deliveryType != sent.deliveryType ||
        held.areaUnitId.value_or(0) != sent.areaUnitId.value_or(0) || held.description != sent.description)
        return false;
    if (!sameMoney(held.totalAmount, sent.totalAmount))
        return false;
    if (!sameLines(held.products, sent.products))
        return false;
    // A paid bill: the payment sent is the one it holds.
    if (sent.status == 1 && sent.payment) {
        if (!held.payment || !sameMoney(held.payment->amount, sent.payment->amount) ||
            !sameMoney(held.payment->cardAmount, sent.payment->cardAmount))
            return false;
    }
    return true;
}

bool UnansweredSave::mayBeSentBill(const OrderResponse& row, const OrderModelBE& sent) {
    if (!sameMoney(row.totalAmount, sent.totalAmount))
        return false;
    if (row.customerId != 0 && row.customerId != sent.customerId)
        return false;
    if (row.billDate) {
        const std::optional<QDateTime> date =
            json::parseDateTime(sent.billDate.value_or(QString()).trimmed());
        if (date && row.billDate->dateTime.isValid() &&
            row.billDate->dateTime.toSecsSinceEpoch() != date->toSecsSinceEpoch())
            return false;
    }
    return true;
}

bool UnansweredSave::hasOwnCode(const OrderModelBE& sent) {
    return !sent.taxAuthorityCode.trimmed().isEmpty() &&
           sent.taxAuthorityCode != QLatin1String(kDefaultTaxAuthorityCode);
}

namespace {

OrderRequest dayOf(const OrderModelBE& sent) {
    OrderRequest request;
    request.status = sent.status;
    if (const std::optional<QDateTime> date =
            json::parseDateTime(sent.billDate.value_or(QString()).trimmed())) {
        const QDateTime day(date->date(), QTime(0, 0));
        request.fromDate = day;
        request.toDate = day;
    }
    return request;
}

} // namespace

OrderRequest UnansweredSave::codeRequest(const OrderModelBE& sent) {
    OrderRequest request = dayOf(sent);
    request.page = 0;
    request.size = codePageSize;
    request.keyword = sent.taxAuthorityCode;
    return request;
}

OrderRequest UnansweredSave::dayRequest(const OrderModelBE& sent, int page) {
    OrderRequest request = dayOf(sent);
    request.page = page;
    request.size = dayPageSize;
    return request;
}

} // namespace kmt::bill
