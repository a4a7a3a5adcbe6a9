/*
 * Builds made-up product data for the benches, with no server or file behind it. productJson
 * computes each varying field from the row number alone, so the same number gives the same row in
 * every run and two benches that use it measure the same input. The nested units, group, topping
 * and area are built into the one returned object, which gives a parser nested arrays, nulls,
 * fractions and non-ASCII text to deal with.
 */
#pragma once

// One row of the product list's page as the server answers it (the list's record's keys, with
// the product's group, two units, a topping and its processing area), the same for every bench
// that reads product pages.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace kmt::bench {

// The caller picks i and keeps it distinct from row to row, since the ids, codes, names and image
// addresses all come from it.
inline QJsonObject productJson(int i) {
    const QJsonObject area{{"id", 2}, {"name", QStringLiteral("Quầy pha chế")}};
    QJsonArray units;
    // Two units per product: u = 0 is the primary one at rate 1, and u = 1 holds twelve of it, so
    // its prices are twelve times as high (300000 and 144006). Doubling i keeps unit ids apart
    // between neighbours: i = 3 gives 700006 and 700007, i = 4 starts at 700008.
    for (int u = 0; u < 2; ++u)
        units.append(QJsonObject{{"barcode", QStringLiteral("893%1%2").arg(i).arg(u)},
                                 {"id", 700000 + i * 2 + u},
                                 {"convertRate", u == 0 ? 1 : 12},
                                 {"formula", 0},
                                 {"purchasePrice", 12000.5 * (u == 0 ? 1 : 12)},
                                 {"salePrice", 25000 * (u == 0 ? 1 : 12)},
                                 {"directSale", true},
                                 {"description", QJsonValue::Null},
                                 {"isPrimary", u == 0},
                                 {"unitName", u == 0 ? QStringLiteral("Ly") : QStringLiteral("Thùng")},
                                 {"productUnitId", 9000000000LL + i * 2 + u},
                                 {"onHand", 42.5},
                                 {"processingArea", area}});
    // Product ids start at 9000000000, beyond 32 bits, so a reader must take them as 64-bit. For i
    // = 9 the code is "SP000009" and the sale price 25000 + 2 * 1000 = 27000; prices repeat every
    // seven rows.
    return QJsonObject{{"id", 9000000000LL + i},
                       {"comId", 2001},
                       {"code", QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'))},
                       {"code2", QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("Cà phê sữa đá %1").arg(i)},
                       {"barcode", QStringLiteral("893%1").arg(i)},
                       {"unitId", 3},
                       {"unit", QStringLiteral("Ly")},
                       {"purchasePrice", 12000.5},
                       {"salePrice", 25000 + i % 7 * 1000},
                       {"vatRate", 8},
                       {"discountVatRate", QJsonValue::Null},
                       {"inventoryTracking", i % 2 == 0},
                       {"inventoryCount", 120},
                       {"groups", QJsonArray{QJsonObject{{"id", 9},
                                                         {"comId", 2001},
                                                         {"name", QStringLiteral("Đồ uống")},
                                                         {"code", "DU"},
                                                         {"description", ""}}}},
                       {"description", QStringLiteral("Pha phin")},
                       {"updateTime", "2025-03-04T17:05:00"},
                       {"createTime", "2025-01-02T08:30:00"},
                       {"imageUrl", QStringLiteral("https://cdn.example.vn/p/%1.jpg").arg(i)},
                       {"conversionUnits", units},
                       {"isTopping", false},
                       {"toppings", QJsonArray{QJsonObject{{"id", 5000},
                                                           {"name", QStringLiteral("Trân châu")},
                                                           {"imageUrl", ""},
                                                           {"salePrice", 5000},
                                                           {"isTopping", true}}}},
                       {"processingArea", area},
                       {"isDefault", false}};
}

} // namespace kmt::bench
