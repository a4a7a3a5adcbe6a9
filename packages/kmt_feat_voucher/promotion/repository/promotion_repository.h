#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_voucher/promotion/model/promotion_models.h"
#include "kmt_feat_voucher/promotion/voucher_apply/voucher_apply_models.h"
#include "kmt_shared_dep/model/order_product_mb.h"

#include <functional>

namespace kmt::voucher::promotion {

// Every call of the promotion screens. It checks nothing itself: a refusal comes back as the
// server's envelope, for the calling controller to take with dataOrThrow() / throwIfRefused().
class VoucherRepository : public BaseRepository {
public:
    // `context` gives the current company (sent with every query, and the "comId" of a record
    // without one) and the time an unreadable start falls back to; asked at every call.
    VoucherRepository(BaseRequest* baseRequest, BaseController* controller,
                      std::function<ReadContext()> context);

    static constexpr auto pagingPath = "/api/client/page/voucher/get-with-paging";
    static constexpr auto createPath = "/api/client/page/voucher/create";
    static constexpr auto updatePath = "/api/client/page/voucher/update";
    static constexpr auto deletePath = "/api/client/page/voucher/delete";
    static constexpr auto productsPath = "/api/client/page/product/get-with-paging2";
    static constexpr auto groupsPath = "/api/client/page/product-group/get-with-paging";
    static constexpr auto groupsByIdsPath = "/api/client/page/product-group/get-by-ids";
    static constexpr auto unitsByIdsPath = "/api/client/page/product-unit/get-by-ids";
    static constexpr auto appliesPath = "/api/client/page/voucher/apply/detail";
    static constexpr auto applyPath = "/api/client/page/voucher/apply";
    static constexpr auto applyAllPath = "/api/client/page/voucher/apply-all";

    // One page of promotions: "type" 2 and the current company whatever the caller set. A row
    // that cannot be read (no "startTime", a value of another kind) is left out and logged; the
    // rest of the page is shown.
    QCoro::Task<BaseResponseBoList<VoucherResponse>> getVouchers(VoucherRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> createVoucher(VoucherResponse voucher);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateVoucher(VoucherResponse voucher);
    // PUT ".../delete/<id>" without a body.
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteVoucher(qint64 id);
    QCoro::Task<BaseResponseBoList<OrderProductMB>> getProducts(ProductRequest request);
    QCoro::Task<BaseResponseBoList<ProductGroup>> getProductGroups(ProductRequest request);
    QCoro::Task<BaseResponseBoList<ProductGroup>> getProductGroupsById(ProductRequest request);
    QCoro::Task<BaseResponseBoList<OrderProductMB>> getProductUnitsById(ProductRequest request);

    // One page of a promotion's assignment list, every row read as a card for "type" 1 and as a
    // customer otherwise. The request goes as it is given (its company included).
    QCoro::Task<BaseResponseBoList<PromotionApplyRow>> getApplies(ApplyRequest request);
    // The single changes; the state chosen for every row ("checkAllType") with the changes.
    QCoro::Task<BaseResponsePos<QJsonValue>> applyVoucher(ApplyResponse request);
    QCoro::Task<BaseResponsePos<QJsonValue>> applyVouchers(ApplyResponse request);

    // The page's envelope with its readable rows (the decoder of getVouchers).
    static BaseResponseBoList<VoucherResponse> readPage(const QJsonObject& answer,
                                                        const ReadContext& context);

private:
    ReadContext context() const;
    static SendArgs body(const QByteArray& text);

    std::function<ReadContext()> m_context;
};

} // namespace kmt::voucher::promotion
