#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_voucher/promotion/model/promotion_models.h"

#include <QList>

namespace kmt::voucher {

// The voucher package's routes. "/voucher_create" takes an ArgumentToVoucherDetail (none: a new
// code), "/voucher_apply" its code; the promotion pages take PromotionArgs. The home page's tile opens
// "/voucher_management".
struct RoutePageVoucher {
    static inline const QString voucher = QStringLiteral("/voucher");
    static inline const QString voucherCreate = QStringLiteral("/voucher_create");
    static inline const QString voucherManagement = kmt::route_names::voucherManagement;
    // A code's assignment sheet (ArgumentToVoucherDetail's code; none: nothing loads) and a
    // promotion's (PromotionArgs).
    static inline const QString voucherApply = kmt::route_names::voucherApply;
    static inline const QString promotionApply = kmt::route_names::promotionApply;
    // The promotion pages: a new promotion's form; on phones a promotion's detail and its form
    // (PromotionArgs); the product picker of a tier (promotion::ProductListArgs).
    static inline const QString promotionCreate = kmt::route_names::promotionCreate;
    static inline const QString promotionDetail = kmt::route_names::promotionDetail;
    static inline const QString promotionEdit = QStringLiteral("/promotion_edit");
    static inline const QString promotionProductList = QStringLiteral("/promotion_product_list");
    static QList<kmt::Route> route();
};

// The promotion a promotion page shows or edits (none: a new one).
struct PromotionArgs {
    std::optional<promotion::VoucherResponse> voucher;

    QVariantMap toArgs() const;
    static PromotionArgs fromArgs(const QVariantMap& args);
};

} // namespace kmt::voucher
