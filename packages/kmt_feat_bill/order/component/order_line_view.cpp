/*
 * Turns order lines into ready-made texts, amounts and visibility flags for display. `lineView`
 * gathers them into one map per line, using the smaller functions for VAT, toppings, gifts,
 * promotion price and kitchen status. Nothing here changes the line or the order, so the figures
 * are only as current as the last calculation.
 */
#include "kmt_feat_bill/order/component/order_line_view.h"

#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

namespace kmt::bill::OrderLineView {

namespace {

// The quantity is formatted into text here, while amount and price stay numbers. The price shown
// is the gift's pre-tax money.
QVariantMap giftRow(const QString& name, double quantity, double amount, double price) {
    return {{QStringLiteral("name"), name},
            {QStringLiteral("quantity"), CurrencyUtils::formatCurrencyForeign(quantity)},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("price"), price}};
}

} // namespace

// A listed rate uses its own description; any other rate is written out from the translated title,
// the number and the percent text.
QString vatText(int vatRate) {
    if (const std::optional<VatModel> listed = AppCollection::findVATRate(vatRate))
        return listed->detail;
    return kmt::tr(QStringLiteral("order_vatTitle")) + QLatin1Char(' ') + QString::number(vatRate) +
           kmt::tr(QStringLiteral("order_percentSpace"));
}

// Delivery takes precedence: a line with anything delivered reads as served even if more is still
// processed. With neither quantity above 0 the status is empty. The result is a translation key,
// which the colour functions compare as it is.
QString processStatus(double processedQuantity, double deliveredQuantity) {
    if (deliveredQuantity > 0)
        return QStringLiteral("order_served");
    if (deliveredQuantity == 0 && processedQuantity > 0)
        return QStringLiteral("order_processed");
    return {};
}

QString toppingsText(const OrderProductMB& line) {
    return toppingsText(line.toppings);
}

QString toppingsText(const QList<ProductToppingMB>& toppings) {
    QStringList parts;
    for (const ProductToppingMB& t : toppings) {
        // Follows the rule of `updateProductTopping`, where a display quantity other than 0 wins.
        // Two toppings read like "x2 A - x1 B".
        const double count = t.displayQuantity != 0 ? t.displayQuantity : t.quantity;
        parts.append(QLatin1Char('x') + CurrencyUtils::formatCurrencyForeign(count) + QLatin1Char(' ') +
                     t.productName);
    }
    return parts.join(QStringLiteral(" - "));
}

// Uses the same base as the per-line VAT of the order, so toppings are included: a maximum of 200
// less a discount of 20 at rate 10 gives 18. Here each line is rounded by itself, while the order
// rounds its sum.
double lineVatAmount(const OrderProductMB& line, const OrderCompany& company) {
    if (line.vatRate <= 0)
        return 0;
    return rounding(exactPercent(exactSub(line.totalAmountMax, line.discountAmount), line.vatRate), company);
}

int promotionPercent(const OrderProductMB& line) {
    return line.conditions ? line.conditions->discountPercent : 0;
}

// An amount of 100 with a promotion percent of 20 gives 80. Without conditions the percent is 0
// and the amount is returned unchanged.
double promotionAmount(const OrderProductMB& line) {
    const int p = promotionPercent(line);
    if (p <= 0)
        return line.amount;
    return exactSub(line.amount, exactPercent(line.amount, p));
}

QVariantList giftRows(const QList<OrderProductMB>& gifts, std::optional<qint64> idVoucher) {
    QVariantList rows;
    for (const OrderProductMB& g : gifts) {
        // Without a voucher id every gift is listed. With one, a gift that has no conditions is
        // left out, as it cannot be matched to the voucher.
        if (idVoucher && !(g.conditions && g.conditions->idVoucher == idVoucher))
            continue;
        rows.append(giftRow(g.productName, g.quantity, g.amount, g.totalPreTax));
    }
    return rows;
}

QVariantList giftRows(const QList<VoucherProductMB>& gifts) {
    QVariantList rows;
    for (const VoucherProductMB& g : gifts)
        rows.append(giftRow(g.productName, g.quantity, g.amount, g.totalPreTax));
    return rows;
}

// Any status other than served, even an empty one, gets the second colour; `kitchenBackground`
// splits the same way, so the two stay paired.
QColor kitchenTextColor(const QString& status) {
    return status == QLatin1String("order_served") ? QColor(0x47, 0x8B, 0x3A) : QColor(0xB3, 0x79, 0x33);
}

QColor kitchenBackground(const QString& status) {
    return status == QLatin1String("order_served") ? QColor(0xEC, 0xF9, 0xE7) : QColor(0xFF, 0xF3, 0xE5);
}

// A condition without a customer id does not match, so a general condition alone does not make
// this true.
bool hasCustomerCondition(const OrderProductMB& line, qint64 customerId) {
    if (!line.listCondition)
        return false;
    for (const Conditions& c : *line.listCondition)
        if (c.customerId && *c.customerId == customerId)
            return true;
    return false;
}

QVariantMap lineView(const OrderProductMB& line, const OrderCalcState& calc, qint64 customerId,
                     int voucherApply, int businessType) {
    const OrderCompany& company = calc.company;
    const double vat = lineVatAmount(line, company);
    // Per-line reduction mode adds the line's signed reduction in place of VAT. With 200 less 20,
    // a reduction of -4 gives a total of 176; in the other modes a VAT of 18 gives 198.
    const double extra = calc.isDiscountVatLine ? line.totalDiscount : vat;
    const double total =
        rounding(exactAdd(exactSub(line.totalAmountMax, line.discountAmount), extra), company);
    // Outside reduction mode the total appears only for per-line VAT, and only when it differs
    // from the pre-tax, so an equal figure is not shown twice.
    const bool showTotal = calc.isDiscountVatLine ||
                           (line.totalPreTax != line.totalAmount && calc.invoiceType == VatMode::perLine);
    // A promotion line shows its name with the badge, unit, quantity, struck amount, percent and
    // price only: none of the ordinary line's rows (a gift's discount, VAT, reduction, total).
    const bool plain = !line.isPromotion;
    QString reductionLabel = kmt::tr(QStringLiteral("order_discountVatDetail"));
    // Toppings have reduction rates of their own, so a line with toppings shows the label without
    // a single percent.
    if (!line.haveTopping)
        reductionLabel += QStringLiteral(" (") + QString::number(line.discountVatRate) +
                          kmt::tr(QStringLiteral("order_percentSpace")) + QLatin1Char(')');
    // Every key is present for every line, and the show flags decide what is visible. Promotion
    // lines also get empty toppings and gifts. The kitchen status is filled only for business type
    // 0, and the gift button needs both a condition for this customer and `voucherApply` equal to
    // 1.
    return {
        {QStringLiteral("showVat"), plain && calc.invoiceType == VatMode::perLine},
        {QStringLiteral("vatText"), vatText(line.vatRate)},
        {QStringLiteral("vatAmount"), vat},
        {QStringLiteral("showTotal"), plain && showTotal},
        {QStringLiteral("total"), total},
        {QStringLiteral("showReduction"), plain && line.totalDiscount != 0},
        {QStringLiteral("reductionLabel"), reductionLabel},
        {QStringLiteral("reduction"), std::abs(line.totalDiscount)},
        {QStringLiteral("toppingsText"), plain ? toppingsText(line) : QString()},
        {QStringLiteral("showDiscount"), plain && line.discountAmount != 0},
        {QStringLiteral("promotionPercent"), promotionPercent(line)},
        {QStringLiteral("promotionAmount"), promotionAmount(line)},
        {QStringLiteral("showGift"),
         hasCustomerCondition(line, customerId) && voucherApply == 1 && !line.isPromotion},
        {QStringLiteral("showTopping"), line.haveTopping && !line.isKitchenFlow && !line.isPromotion},
        {QStringLiteral("kitchenStatus"),
         businessType == 0 ? processStatus(line.processedQuantity, line.deliveredQuantity) : QString()},
        {QStringLiteral("gifts"), plain ? giftRows(line.voucherProducts) : QVariantList()},
        // The kitchen detail's figures; its money line is the line's amount.
        {QStringLiteral("productName"), line.productName},
        {QStringLiteral("unit"), line.unit.value_or(QString())},
        {QStringLiteral("imageUrl"), line.imageUrl},
        {QStringLiteral("processingQuantity"), line.processingQuantity},
        {QStringLiteral("processedQuantity"), line.processedQuantity},
        {QStringLiteral("deliveredQuantity"), line.deliveredQuantity},
        {QStringLiteral("kitchenAmount"), line.amount},
    };
}

} // namespace kmt::bill::OrderLineView

#include "moc_order_line_view.cpp"
