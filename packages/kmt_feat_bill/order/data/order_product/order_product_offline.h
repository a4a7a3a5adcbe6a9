#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt::bill {

// One line of an offline order (record type 56), keyed by its id in the order-line box; `billId`
// is the order's id. A line's toppings are lines of the same type nested in `toppings`, never
// entries of the box.
struct OrderProductOffline {
    static constexpr int kBoxTypeId = 56;
    // The record index of `billId`, kept indexed in its box to find an order's entries.
    static constexpr int kBillIdBoxField = 2;

    qint64 id = 0;
    qint64 comId = 0;
    qint64 billId = 0;
    std::optional<qint64> productId;
    QString productCode;
    QString productName;
    double quantity = 0;
    std::optional<QString> unit;
    std::optional<double> unitPrice;
    double amount = 0;
    double discountAmount = 0;
    double totalPreTax = 0;
    int vatRate = 0;
    double vatAmount = 0;
    double totalAmount = 0;
    int feature = 0;
    int active = 1;
    int position = 0;
    std::optional<QDateTime> createTime;
    std::optional<QDateTime> updateTime;
    std::optional<QString> imageUrl;
    std::optional<qint64> productProductUnitId;
    std::optional<qint64> unitId;
    bool isTopping = false;
    std::optional<qint64> parentProductId;
    bool haveTopping = false;
    QList<OrderProductOffline> toppings;

    // In JSON order; the product id, `active` and the times never travel in JSON.
    static constexpr auto fields() {
        using M = OrderProductOffline;
        return std::tuple{field("id", &M::id).box(0),
                          field("comId", &M::comId).box(1),
                          field("billId", &M::billId).box(kBillIdBoxField),
                          field("productProductUnitId", &M::productProductUnitId).box(21),
                          field("productCode", &M::productCode).box(19),
                          field("productName", &M::productName).box(4),
                          field("quantity", &M::quantity).box(5),
                          field("unit", &M::unit).box(6),
                          field("unitId", &M::unitId).box(22),
                          field("unitPrice", &M::unitPrice).box(7),
                          field("amount", &M::amount).box(8),
                          field("discountAmount", &M::discountAmount).box(9),
                          field("totalPreTax", &M::totalPreTax).box(10),
                          field("vatRate", &M::vatRate).box(11),
                          field("vatAmount", &M::vatAmount).box(12),
                          field("totalAmount", &M::totalAmount).box(13),
                          field("position", &M::position).box(16),
                          field("imageUrl", &M::imageUrl).box(20).noneAsEmpty(),
                          field("feature", &M::feature).box(14),
                          field("isTopping", &M::isTopping).box(23),
                          field("parentProductId", &M::parentProductId).box(24),
                          field("haveTopping", &M::haveTopping).box(25),
                          field("toppings", &M::toppings).box(26),
                          field(&M::productId).box(3),
                          field(&M::active).box(15),
                          field(&M::createTime).box(17),
                          field(&M::updateTime).box(18)};
    }
    static constexpr std::array<int, 27> kBoxWritingOrder{
        0, 1, 2, 3, 19, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26};

    QCborMap toBoxRecord() const;
    static OrderProductOffline fromBoxRecord(const BoxRecordReader& r);
    QJsonObject toJson() const;
    bool operator==(const OrderProductOffline&) const;
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::OrderProductOffline)
