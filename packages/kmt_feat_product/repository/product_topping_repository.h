/*
 * Declares the topping-group endpoints next to the repository that calls them. Fixed paths are
 * constants, and paths that end in an id are built by functions. Its methods are coroutines, so a
 * caller has to co_await the task to get the answer: list calls resolve to BaseResponseBoList,
 * single calls to BaseResponsePos.
 */
#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/models/base_response.h"
#include "kmt_feat_product/models/topping_group_models.h"

namespace kmt::product {

struct ToppingGroupUrl {
    // The inline keyword lets the header define the strings without a duplicate definition in the
    // sources that include it.
    static inline const QString getWithPaging =
        QStringLiteral("/api/client/page/topping-group/get-with-paging");
    static inline const QString create = QStringLiteral("/api/client/page/topping-group/create");
    static inline const QString update = QStringLiteral("/api/client/page/topping-group/update");
    static inline const QString allProductTopping =
        QStringLiteral("/api/client/page/product/get-all-product-topping");

    // "/api/client/page/topping-group/by-id/<id>" and ".../delete/<id>".
    static QString urlGetToppingGroupById(qint64 id);
    static QString urlDeleteToppingGroup(qint64 id);
};

// The topping-group calls, and the toppings a product may be offered with.
class ProductToppingRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<ToppingGroupGetAllResponse>>
    getListToppingWithPaging(ToppingGroupGetAllRequest request);
    QCoro::Task<BaseResponsePos<ToppingGroupModelResponse>> getToppingGroupById(qint64 id);
    // Create, edit and delete answer with a plain QJsonValue, so their data is not parsed into a
    // model.
    QCoro::Task<BaseResponsePos<QJsonValue>> createToppingGroup(ToppingGroupModelRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> editToppingGroup(ToppingGroupModelRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteToppingGroup(qint64 id);
    QCoro::Task<BaseResponseBoList<ToppingOfProductResponseList>>
    getListTopping(ToppingOfProductRequestList request);
};

} // namespace kmt::product
