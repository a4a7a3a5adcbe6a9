/*
 * Declares the product group addresses and the coroutine calls that use them. A caller awaits one
 * call and gets back either a list envelope or a single-record envelope; this class adds no fields
 * of its own to what the base repository holds.
 */
#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/models/base_response.h"
#include "kmt_feat_product/models/product_group_models.h"

namespace kmt::product {

struct ProductGroupUrl {
    static inline const QString getWithPaging =
        QStringLiteral("/api/client/page/product-group/get-with-paging");
    static inline const QString getAll = QStringLiteral("/api/client/page/product-group/get-all-for-offline");
    // A prefix only: getProductGroupById adds a slash and the id.
    static inline const QString byId = QStringLiteral("/api/client/page/product-group/by-id");
    static inline const QString create = QStringLiteral("/api/client/page/product-group/create");
    static inline const QString update = QStringLiteral("/api/client/page/product-group/update");
    static inline const QString remove = QStringLiteral("/api/client/page/product-group/delete");
};

// Every group call of the catalogue.
class ProductGroupRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // Requests are taken by value, here and below, because a coroutine copies its parameters into
    // its own frame; a reference could outlive the caller's object while the call is suspended.
    QCoro::Task<BaseResponseBoList<ProductGroupResponse>> getListProductGroup(BaseRequestList request);
    QCoro::Task<BaseResponseBoList<ProductGroupModel>> getListProductGroupModel(BaseRequestList request);
    QCoro::Task<BaseResponseBoList<ProductGroupResponse>> getListAllProductGroup();
    QCoro::Task<BaseResponsePos<ProductGroupResponse>> getProductGroupById(qint64 id);
    QCoro::Task<BaseResponsePos<ProductGroupResponse>> createProductGroup(ProductGroupRequest request);
    QCoro::Task<BaseResponsePos<ProductGroupResponse>> editProductGroup(ProductGroupRequest request);
    QCoro::Task<BaseResponsePos<ProductGroupResponse>> deleteProductGroup(DeleteProductGroupRequest request);
};

} // namespace kmt::product
