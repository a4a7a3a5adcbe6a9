#pragma once

#include "kmt_feat_voucher/promotion/model/promotion_models.h"
#include "kmt_shared_dep/model/order_product_mb.h"

#include <QColor>
#include <QStringList>

namespace kmt::voucher::promotion {

// The tabs of a promotion's detail page: detail, conditions, history.
QStringList promotionTabNames();

// What the right half of the tablet promotion page shows: the prompt (status true, no
// promotion), a new promotion's form (false, none), a promotion's detail (true, the promotion) or
// its form (false, the promotion).
struct VoucherMethod {
    bool status = true;
    std::optional<VoucherResponse> voucher;

    static VoucherMethod detail(VoucherResponse voucher) { return {true, std::move(voucher)}; }
    static VoucherMethod update(VoucherResponse voucher) { return {false, std::move(voucher)}; }
};

// The status chip of a promotion card: its text and colours.
struct VoucherStatus {
    QString text;
    QColor textColor;
    QColor background;

    static VoucherStatus create(std::optional<int> status);
};

// The texts the promotion screens show of statuses, types, periods, time conditions and products.
namespace VoucherString {

// 0 "not active", 1 "active", anything else (none included) empty.
QString getStatusVoucher(std::optional<int> status);
// The type's full text ("Khuyến mại theo đơn hàng - Giảm giá theo tổng tiền"); 300 or none: the
// "choose a type" text. `primary` true: the last piece, false: the first.
QString getPromotionType(std::optional<PromotionTypeEnum> type, std::optional<bool> primary = std::nullopt);
// "Từ <start>" and, with an end, " đến <end>", the dates with `pattern`.
QString getApplyTime(const QDateTime& start, const std::optional<QDateTime>& end, const QString& pattern);
// The values of every condition of `type`, each condition's joined by ", ", put together bare.
QString getExtTimeCondition(const QList<PromotionExtTimeCondition>& conditions, const QString& type);
// The labels of the one weekday condition, joined by ", "; none or several: empty. A code without
// a label is shown as it is.
QString getWeekdaysCondition(const QList<PromotionExtTimeCondition>& conditions);
// The excluded dates as "dd/MM/yyyy", joined by ", ", the conditions put together bare.
QString getIgnoreCondition(const QList<PromotionExtTimeCondition>& conditions);
// "yyyy-MM-dd" as "dd/MM/yyyy"; empty stays empty, a text that is no such date is shown as it is.
QString revertDateTime(const QString& text);
// "code - name" of each product, joined by ", ".
QString getProducts(const QList<OrderProductMB>& products);
QString getProductGroups(const QList<ProductGroup>& groups);
// The products when there are any, else the groups, else none.
std::optional<QString> getProductProductGroups(const QList<OrderProductMB>& products,
                                               const QList<ProductGroup>& groups);
// 1 "product", 0 "product group", anything else empty.
QString getProductType(int kind);

} // namespace VoucherString

} // namespace kmt::voucher::promotion
