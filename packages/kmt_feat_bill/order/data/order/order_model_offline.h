#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt::bill {

// An order taken without the server (record type 55), keyed by its id in the order box until the
// bill list has synced it. `active`: 1 waiting for sync, 0 synced, 2 the last sync failed, 3 the
// server took it by its number but the client could not confirm the bill is this order's (kept,
// like a failed one, until the cashier deletes it).
//
// `description` (the note) and `buyerName` are kept under indices 31 and 32, after the ones older
// versions wrote: an order stored by them reads both as empty. Like `isReprint`, neither is in the
// record's JSON, whose keys stay those every version writes.
//
// `offlineKey` (index 33, never in the record's JSON) tells this order apart from every other one,
// whatever its number: numbers start again after a logout and on every device, so the server
// knows a resent order from a new one by this key. Made at the first save and kept through
// re-saves; an order stored before it existed has none and is known by `syncIdentity`.
struct OrderModelOffline {
    static constexpr int kBoxTypeId = 55;
    static constexpr int syncNotConfirmed = 3;

    std::optional<qint64> id;
    qint64 comId = 0;
    qint64 areaId = 0;
    std::optional<qint64> areaUnitId;
    std::optional<qint64> reservationId;
    QString code2;
    qint64 customerId = 0;
    QString customerName;
    QString taxAuthorityCode;
    QString billDate; // "yyyy-MM-dd HH:mm:ss"
    int deliveryType = 1;
    double quantity = 0;
    double amount = 0;
    double discountAmount = 0;
    double totalPreTax = 0;
    int vatRate = 0;
    double vatAmount = 0;
    double totalAmount = 0;
    int status = 0;
    qint64 userId = 0;
    int typeInv = 0;
    int active = 1;
    std::optional<QDateTime> createTime;
    std::optional<QDateTime> updateTime;
    std::optional<QString> errorMessage;
    std::optional<QString> areaName = QString();
    std::optional<QString> areaUnitName = QString();
    std::optional<bool> isReprint;
    std::optional<double> discountVatAmount;
    std::optional<int> discountVatRate;
    std::optional<bool> haveDiscountVat;
    QString description;
    QString buyerName;
    QString offlineKey;

    // The key the sync sends: `offlineKey`, else one made from what an older record holds for
    // good (its company, id and first save time), the same on every retry.
    QString syncIdentity() const;

    static constexpr auto fields() {
        using M = OrderModelOffline;
        return std::tuple{field("id", &M::id).box(0),
                          field("comId", &M::comId).box(1),
                          field("areaId", &M::areaId).box(2),
                          field("areaUnitId", &M::areaUnitId).box(3),
                          field("reservationId", &M::reservationId).box(4),
                          field("code2", &M::code2).box(5),
                          field("customerId", &M::customerId).box(6),
                          field("customerName", &M::customerName).box(7),
                          field("taxAuthorityCode", &M::taxAuthorityCode).box(8),
                          field("billDate", &M::billDate).box(9),
                          field("deliveryType", &M::deliveryType).box(10),
                          field("quantity", &M::quantity).box(11),
                          field("amount", &M::amount).box(12),
                          field("discountAmount", &M::discountAmount).box(13),
                          field("totalPreTax", &M::totalPreTax).box(14),
                          field("vatRate", &M::vatRate).box(15),
                          field("vatAmount", &M::vatAmount).box(16),
                          field("totalAmount", &M::totalAmount).box(17),
                          field("status", &M::status).box(18),
                          field("userId", &M::userId).box(19),
                          field("typeInv", &M::typeInv).box(20),
                          field("active", &M::active).box(21),
                          field("createTime", &M::createTime).box(22),
                          field("updateTime", &M::updateTime).box(23),
                          field("errorMessage", &M::errorMessage).box(24),
                          field("areaName", &M::areaName).box(25),
                          field("areaUnitName", &M::areaUnitName).box(26),
                          field(&M::isReprint).box(27),
                          field("haveDiscountVat", &M::haveDiscountVat).box(30),
                          field("discountVatRate", &M::discountVatRate).box(29),
                          field("discountVatAmount", &M::discountVatAmount).box(28),
                          field(&M::description).box(31),
                          field(&M::buyerName).box(32),
                          field(&M::offlineKey).box(33)};
    }
    // The stored form keeps its indices in ascending order; the JSON form has its own.
    static constexpr std::array<int, 34> kBoxWritingOrder{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                          12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                                          24, 25, 26, 27, 28, 29, 30, 31, 32, 33};

    QCborMap toBoxRecord() const;
    static OrderModelOffline fromBoxRecord(const BoxRecordReader& r);
    QJsonObject toJson() const;
    bool operator==(const OrderModelOffline&) const;
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::OrderModelOffline)
