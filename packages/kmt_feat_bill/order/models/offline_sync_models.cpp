#include "kmt_feat_bill/order/models/offline_sync_models.h"

#include "kmt_feat_bill/order/data/convert/offline_conversions.h"

#include <algorithm>
#include <cmath>

namespace kmt::bill {

OrderModelBE OrderOfflineDetailResponse::mapToOrderModelBE() const {
    if (payments.isEmpty())
        throw JsonError(QStringLiteral("order %1 has no payment").arg(order.code2));
    OrderModelBE bill;
    bill.id = std::nullopt;
    bill.code = QString();
    bill.code2 = order.code2;
    bill.comId = order.comId;
    bill.status = order.status;
    bill.customerId = order.customerId;
    bill.customerName = order.customerName;
    // The note and the buyer the order was taken with go to the server with it; an order stored
    // without them sends the empty note and no buyer.
    if (!order.buyerName.isEmpty())
        bill.buyerName = order.buyerName;
    bill.creatorId = 0;
    bill.creatorName = QString();
    bill.createTime = std::nullopt;
    bill.deliveryType = order.deliveryType;
    bill.quantity = order.quantity;
    bill.amount = 0;
    bill.discountAmount = order.discountAmount;
    bill.totalPreTax = order.totalPreTax;
    bill.vatRate = order.vatRate;
    bill.vatAmount = order.vatAmount;
    bill.totalAmount = order.totalAmount;
    bill.areaUnitId = order.areaUnitId;
    bill.areaName = order.areaName.value_or(QString());
    bill.areaUnitName = order.areaUnitName.value_or(QString());
    bill.taxAuthorityCode = order.taxAuthorityCode;
    bill.reservationId = std::nullopt;
    bill.typeInv = order.typeInv;
    bill.productDiscountAmount = 0;
    bill.description = order.description;
    bill.billDate = order.billDate;
    bill.statusInvoice = std::nullopt;
    bill.haveDiscountVat = order.haveDiscountVat;
    bill.discountVatRate = order.discountVatRate.value_or(0);
    bill.discountVatAmount = order.discountVatAmount;
    bill.payment = mapToOrderPaymentBE(payments.first());
    bill.products.reserve(products.size());
    for (const OrderProductOffline& line : products)
        bill.products.append(mapToOrderProductBE(line));
    bill.vouchers.clear();
    bill.customerCard = std::nullopt;
    return bill;
}

bool OrderOfflineDetailResponse::isHeldAs(const OrderModelBE& bill) const {
    if (!bill.code2.isEmpty() && bill.code2 != order.code2)
        return false;
    if (std::abs(bill.totalAmount - order.totalAmount) >= 0.005)
        return false;
    if (bill.billDate && !bill.billDate->isEmpty()) {
        const std::optional<QDateTime> held = json::parseDateTime(*bill.billDate);
        const std::optional<QDateTime> own = json::parseDateTime(order.billDate);
        if (!held || !own || held->toSecsSinceEpoch() != own->toSecsSinceEpoch())
            return false;
    }
    if (bill.products.isEmpty())
        return true;
    const auto lines = std::count_if(bill.products.cbegin(), bill.products.cend(),
                                     [](const ProductBE& line) { return !line.isTopping; });
    return lines == products.size();
}

BillInfo BillInfo::fromJson(const QJsonObject& json) {
    if (!json.value(u"code").isString())
        throw JsonError(QStringLiteral("billInfo without its code"));
    BillInfo out = json::readModel<BillInfo>(json);
    if (const QJsonValue key = json.value(u"offlineKey"); key.isString())
        out.offlineKey = key.toString();
    return out;
}

OrderSyncResponse OrderSyncResponse::fromJson(const QJsonObject& json) {
    if (!json.value(u"billInfo").isObject())
        throw JsonError(QStringLiteral("a sync result without billInfo"));
    return json::readModel<OrderSyncResponse>(json);
}

SyncResult SyncResult::fromJson(const QJsonObject& json) {
    SyncResult out;
    try {
        out.result = OrderSyncResponse::fromJson(json);
    } catch (const JsonError&) {
        out.result = std::nullopt;
    }
    return out;
}

} // namespace kmt::bill
