/*
 * Turns promotion data into the translated texts and chip colours of the promotion screens. The
 * card accessors keep no result: each call goes through VoucherStatus::create() or a VoucherString
 * function, which works from its arguments. Input without a text of its own still gives something
 * to show: an unknown status an empty text, an unknown weekday code or an unreadable date the raw
 * value.
 */
#include "kmt_feat_voucher/promotion/util/voucher_string.h"

#include "kmt_core/theme/app_colors.h"
#include "kmt_feat_voucher/promotion/util/date_time_range.h"

#include <QLocale>

namespace kmt::voucher::promotion {

namespace {

const QString kJoin = QStringLiteral(", ");
const QString kTypeJoin = QStringLiteral(" - ");

QLocale dateLocale() {
    // A default-constructed QLocale is the application's default; the C locale, which belongs to
    // no particular language, is replaced by Vietnamese.
    const QLocale current;
    return current.language() == QLocale::C ? QLocale(QStringLiteral("vi_VN")) : current;
}

} // namespace

QStringList promotionTabNames() {
    // Translated on the first call and kept from then on, so the translations must be loaded
    // before anything asks for the tabs.
    static const QStringList names = {qtTrId("promotion_promotionDetail"),
                                      qtTrId("promotion_promotionCondition"),
                                      qtTrId("promotion_promotionHistory")};
    return names;
}

VoucherStatus VoucherStatus::create(std::optional<int> status) {
    const QString text = VoucherString::getStatusVoucher(status);
    // An empty optional equals no number, so a missing status fails both tests and takes the last
    // return: empty text, white on the "other" background.
    if (status == 0)
        return {text, AppColors::failure(), AppColors::promotionInactiveBackground()};
    if (status == 1)
        return {text, AppColors::primary(), AppColors::promotionActiveBackground()};
    return {text, AppColors::white(), AppColors::promotionOtherBackground()};
}

// The card's texts and colours.
QString VoucherResponse::statusText() const {
    return VoucherStatus::create(status).text;
}

QColor VoucherResponse::statusColor() const {
    return VoucherStatus::create(status).textColor;
}

QColor VoucherResponse::statusBackground() const {
    return VoucherStatus::create(status).background;
}

QString VoucherResponse::timeText() const {
    return VoucherString::getApplyTime(startTime, endTime, QStringLiteral("dd/MM"));
}

QString VoucherResponse::typeText() const {
    // True keeps only the piece after the separator; type 300 or none gives the prompt instead.
    return VoucherString::getPromotionType(promotionType(), true);
}

namespace VoucherString {

QString getStatusVoucher(std::optional<int> status) {
    if (status == 0)
        return qtTrId("promotion_notActive");
    if (status == 1)
        return qtTrId("promotion_active");
    return {};
}

QString getPromotionType(std::optional<PromotionTypeEnum> type, std::optional<bool> primary) {
    QString text;
    switch (type.value_or(PromotionTypeEnum::t300)) {
    case PromotionTypeEnum::t100:
        text = qtTrId("promotion_promotionCart") + kTypeJoin + qtTrId("promotion_type100");
        break;
    case PromotionTypeEnum::t102:
        text = qtTrId("promotion_promotionCart") + kTypeJoin + qtTrId("promotion_type102");
        break;
    case PromotionTypeEnum::t200:
        text = qtTrId("promotion_promotionProduct") + kTypeJoin + qtTrId("promotion_type200");
        break;
    case PromotionTypeEnum::t300:
        // Returns before the split, so the prompt stays whole whatever `primary` says.
        return qtTrId("promotion_selectType");
    }
    // Tests whether a choice was given, not its value: false goes on to the split and takes the
    // first piece.
    if (!primary)
        return text;
    // This must be the separator the text was built with. A translation that contains it would add
    // pieces, and last() would then return only its tail.
    const QStringList pieces = text.split(kTypeJoin);
    return *primary ? pieces.last() : pieces.first();
}

QString getApplyTime(const QDateTime& start, const std::optional<QDateTime>& end, const QString& pattern) {
    const QLocale locale = dateLocale();
    QString text = qtTrId("promotion_from") + u' ' + locale.toString(start, pattern);
    if (end)
        text += u' ' + qtTrId("promotion_to") + u' ' + locale.toString(*end, pattern);
    return text;
}

QString getExtTimeCondition(const QList<PromotionExtTimeCondition>& conditions, const QString& type) {
    QString text;
    for (const PromotionExtTimeCondition& c : conditions)
        if (c.type == type)
            text += QStringList(c.values).join(kJoin);
    return text;
}

QString getWeekdaysCondition(const QList<PromotionExtTimeCondition>& conditions) {
    const PromotionExtTimeCondition* found = nullptr;
    for (const PromotionExtTimeCondition& c : conditions) {
        if (c.type != PromotionExtTimeCondition::daysOfTheWeek)
            continue;
        // A second weekday condition empties the text, which is why the loop runs on after the
        // first match.
        if (found)
            return {};
        found = &c;
    }
    if (!found)
        return {};
    QStringList labels;
    for (const QString& code : found->values)
        labels.append(date_time_range::labelOfCode(code).value_or(code));
    return labels.join(kJoin);
}

QString getIgnoreCondition(const QList<PromotionExtTimeCondition>& conditions) {
    QString text;
    for (const PromotionExtTimeCondition& c : conditions) {
        if (c.type != PromotionExtTimeCondition::ignoreDays)
            continue;
        QStringList dates;
        for (const QString& value : c.values)
            dates.append(revertDateTime(value));
        text += dates.join(kJoin);
    }
    return text;
}

QString revertDateTime(const QString& text) {
    if (text.isEmpty())
        return text;
    // The whole text must match: "2024-03-05" becomes "05/03/2024", while an impossible date such
    // as "2024-02-30" is invalid and comes back unchanged.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

QString getProducts(const QList<OrderProductMB>& products) {
    QStringList out;
    for (const OrderProductMB& p : products)
        out.append(p.productCode + kTypeJoin + p.productName);
    return out.join(kJoin);
}

QString getProductGroups(const QList<ProductGroup>& groups) {
    QStringList out;
    for (const ProductGroup& g : groups)
        out.append(g.name);
    return out.join(kJoin);
}

std::optional<QString> getProductProductGroups(const QList<OrderProductMB>& products,
                                               const QList<ProductGroup>& groups) {
    // Products win when both lists are filled; none, unlike an empty text, tells the caller that
    // both lists are empty.
    if (!products.isEmpty())
        return getProducts(products);
    if (!groups.isEmpty())
        return getProductGroups(groups);
    return std::nullopt;
}

QString getProductType(int kind) {
    if (kind == 1)
        return qtTrId("promotion_product");
    if (kind == 0)
        return qtTrId("promotion_productGroup");
    return {};
}

} // namespace VoucherString

} // namespace kmt::voucher::promotion
