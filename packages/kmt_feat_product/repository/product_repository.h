#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_product/models/product_models.h"

namespace kmt::product {

struct ProductUrl {
    static inline const QString getWithPaging =
        QStringLiteral("/api/client/page/product/category-get-with-paging");
    static inline const QString byId = QStringLiteral("/api/client/page/product/by-id");
    static inline const QString findByBarcode = QStringLiteral("/api/client/page/product/find-by-barcode");
    static inline const QString checkBarcode = QStringLiteral("/api/client/page/product/check-bar-code");
    static inline const QString create = QStringLiteral("/api/client/page/product/create1");
    static inline const QString update = QStringLiteral("/api/client/page/product/update1");
    static inline const QString remove = QStringLiteral("/api/client/page/product/delete");
    static inline const QString allUnits = QStringLiteral("/api/client/page/product/get-all-product-unit");
    static inline const QString createUnit = QStringLiteral("/api/client/page/product/create-product-unit");
    static inline const QString deleteConversionUnit =
        QStringLiteral("/api/client/page/product/delete-product-conversion-unit");
};

// A page of the product list as the list shows it, read from the page's answer: each row straight
// into the record the list holds (the same record mapToProductListModel makes), without the rows
// the layout never lists (on phones the walk-in line "KH1", on tablets and desktops the default
// lines). A row that does not read fails the whole page, shown or not. Safe on a worker thread.
BaseResponseBoList<ProductListModel> shownProductPage(const QJsonObject& answer, bool tablet);
// The same page read straight from the answer's bytes (json_bytes.h), as the list's worker reads
// it: the same rows, the same refusals.
BaseResponseBoList<ProductListModel> shownProductPage(const QByteArray& body, bool tablet);

// Every product call of the catalogue. It keeps no state; each controller builds its own.
class ProductRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<ProductItemResponseList>> getListProduct(ProductRequestList request);
    // The same page read on a worker into the rows the product list shows (shownProductPage).
    QCoro::Task<BaseResponseBoList<ProductListModel>> getShownProducts(ProductRequestList request,
                                                                       bool tablet);
    QCoro::Task<BaseResponsePos<ProductItemResponseList>> getProductById(qint64 id);
    // The code goes as one path segment, percent-encoded; callers send no empty code.
    QCoro::Task<BaseResponsePos<ProductItemResponseList>> getProductByBarCode(QString barcode);
    // Status true: no product holds the code.
    QCoro::Task<BaseResponsePos<QJsonValue>> checkBarcode(QString barcode);
    QCoro::Task<BaseResponsePos<QJsonValue>> createProductFull(ProductRequest request);
    QCoro::Task<BaseResponsePos<ProductItemResponseList>> editProductFull(ProductRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteListProduct(qint64 id);
    QCoro::Task<BaseResponseBoList<UnitResponse>> getAllProductUnit();
};

} // namespace kmt::product
