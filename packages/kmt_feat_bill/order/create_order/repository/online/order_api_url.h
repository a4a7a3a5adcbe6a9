#pragma once

#include <QString>

namespace kmt::bill {

// The server paths of order taking, relative to the server's base address.
namespace OrderApiUrl {
inline const QString getProducts = QStringLiteral("/api/client/page/product/get-with-paging");
inline const QString getProductGroups = QStringLiteral("/api/client/page/product-group/get-with-paging");
inline const QString getAllProductGroups =
    QStringLiteral("/api/client/page/product-group/get-all-for-offline");
inline const QString getCustomers = QStringLiteral("/api/client/page/customer/get-all-with-paging");
inline const QString getCustomer = QStringLiteral("/api/client/page/customer/by-id/");
inline const QString findByBarcode = QStringLiteral("/api/client/page/product/bill/find-by-barcode");
inline const QString createBill = QStringLiteral("/api/client/page/bill/create");
inline const QString updateBill = QStringLiteral("/api/client/page/bill/update");
inline const QString checkValid = QStringLiteral("/api/client/page/voucher/check-valid");
inline const QString updateReservation = QStringLiteral("/api/client/page/reservation/update");
inline const QString getVouchersForBill = QStringLiteral("/api/client/page/voucher/get-for-bill");
inline const QString getProductUnitsByIds = QStringLiteral("/api/client/page/product-unit/get-by-ids");
inline const QString getProductGroupsByIds = QStringLiteral("/api/client/page/product-group/get-by-ids");
inline const QString savePoint = QStringLiteral("/api/client/page/card/save-point");
inline const QString getProductTopping = QStringLiteral("/api/client/page/product/get-product-topping/");

inline QString urlGetCustomer(qint64 id) {
    return getCustomer + QString::number(id);
}

inline QString urlGetProductTopping(qint64 productId) {
    return getProductTopping + QString::number(productId);
}

// The barcode as one path segment: every character that could end or split it ("/", "?", "#",
// "%", blanks, ...) is percent-encoded, so a code never reaches another path or a query.
QString urlFindByBarcode(const QString& barcode);
// Whether a barcode can be looked up at all: not empty or blank, and not "." or "..", which no
// encoding keeps apart from the path's own segments.
bool isSendableBarcode(const QString& barcode);
} // namespace OrderApiUrl

} // namespace kmt::bill
