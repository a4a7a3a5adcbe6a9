/*
 * Builds the bill the server gets for one stored offline order, tells whether a bill the server
 * already holds under that order's number is the same order, and reads the sync results. The
 * comparison in heldAs goes from the total to the time; writtenTimeOf reads the server's text
 * together with its precision, and sameTime compares no finer than that. The result readers signal
 * bad input with JsonError, which SyncResult::fromJson turns into an empty result.
 */
#include "kmt_feat_bill/order/models/offline_sync_models.h"

#include "kmt_feat_bill/order/data/convert/offline_conversions.h"

#include <QRegularExpression>

#include <cmath>

namespace kmt::bill {

OrderModelBE OrderOfflineDetailResponse::mapToOrderModelBE() const {
    // Checked before anything is mapped, since payments.first() further down needs a non-empty
    // list.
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
    // Only the first payment travels; later ones in the list are left out.
    bill.payment = mapToOrderPaymentBE(payments.first());
    bill.products.reserve(products.size());
    for (const OrderProductOffline& line : products)
        bill.products.append(mapToOrderProductBE(line));
    bill.vouchers.clear();
    bill.customerCard = std::nullopt;
    return bill;
}

namespace {

// A bill time as a server writes it back, with how finely it is written.
struct WrittenTime {
    QDateTime at;
    enum Precision { Second, Minute, Day } precision = Second;
};

// The precision is taken from the text itself, because a parsed QDateTime cannot tell a written
// 00:00 from a time that was left out. No colon means a day. "09:05:07" has seconds, while
// "09:05+07:00" counts as minutes, as its two colons are not separated by exactly two digits. A
// text that fits no form gives nullopt.
std::optional<WrittenTime> writtenTimeOf(const QString& text) {
    const QString trimmed = text.trimmed();
    WrittenTime out;
    static const QRegularExpression withSeconds(QStringLiteral(R"(\d:\d\d:\d\d)"));
    out.precision = !trimmed.contains(u':')                 ? WrittenTime::Day
                    : withSeconds.match(trimmed).hasMatch() ? WrittenTime::Second
                                                            : WrittenTime::Minute;
    if (const std::optional<QDateTime> iso = json::parseDateTime(trimmed)) {
        out.at = *iso;
        return out;
    }
    // The day first, as the shop's screens write it, or ISO without the seconds.
    for (const char* format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm"}) {
        // The whole text must fit the format, so 03/04/2024 is 3 April and trailing text fails.
        // These formats carry no zone, so the result is local time.
        const QDateTime at = QDateTime::fromString(trimmed, QLatin1StringView(format));
        if (at.isValid()) {
            out.at = at;
            return out;
        }
    }
    return std::nullopt;
}

// Compares at the precision of the held time. With minutes, an own time of 10:15:42 equals a held
// 10:15 but not 10:16. Days are compared as local dates, since the two times may carry different
// offsets. Milliseconds never count.
bool sameTime(const QDateTime& own, const WrittenTime& held) {
    switch (held.precision) {
    case WrittenTime::Day:
        return held.at.toLocalTime().date() == own.toLocalTime().date();
    case WrittenTime::Minute:
        return held.at.toSecsSinceEpoch() / 60 == own.toSecsSinceEpoch() / 60;
    case WrittenTime::Second:
        break;
    }
    return held.at.toSecsSinceEpoch() == own.toSecsSinceEpoch();
}

} // namespace

OrderOfflineDetailResponse::Held OrderOfflineDetailResponse::heldAs(const OrderModelBE& bill) const {
    // The tolerance absorbs floating-point noise: 100.004 against 100 passes, 100.01 does not. A
    // differing total decides at once, even when the bill time is missing or unreadable.
    if (std::abs(bill.totalAmount - order.totalAmount) >= 0.005)
        return Held::AnotherOrder;
    const QString held = bill.billDate.value_or(QString());
    if (held.trimmed().isEmpty())
        return Held::ThisOrder;
    const std::optional<WrittenTime> heldTime = writtenTimeOf(held);
    const std::optional<QDateTime> own = json::parseDateTime(order.billDate);
    // The totals agree here, but a time that fails to read on either side leaves the match
    // undecided.
    if (!heldTime || !own)
        return Held::Unknown;
    return sameTime(*own, *heldTime) ? Held::ThisOrder : Held::AnotherOrder;
}

BillInfo BillInfo::fromJson(const QJsonObject& json) {
    // Tested on the raw object, so a null or numeric code is refused as well as a missing one; an
    // empty string passes.
    if (!json.value(u"code").isString())
        throw JsonError(QStringLiteral("billInfo without its code"));
    BillInfo out = json::readModel<BillInfo>(json);
    // offlineKey is not listed in fields(), so readModel does not fill it. A value that is not a
    // string is ignored instead of failing the read.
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
        // Only JsonError is absorbed; any other exception still reaches the caller.
        out.result = OrderSyncResponse::fromJson(json);
    } catch (const JsonError&) {
        out.result = std::nullopt;
    }
    return out;
}

} // namespace kmt::bill
