#include "kmt_feat_report/model/report_responses.h"

#include "kmt_feat_report/utils/money_format.h"

#include <QJsonArray>

#include <algorithm>

namespace kmt::report {

namespace {

// The keys an answer must carry; a missing one fails the whole read.
void requireKeys(const QJsonObject& o, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (!o.contains(QLatin1String(key)) || o.value(QLatin1String(key)).isNull())
            throw JsonError(QStringLiteral("missing required key %1").arg(QLatin1String(key)));
}

// An empty text reads as none.
void emptyAsNone(std::optional<QString>& text) {
    if (text && text->isEmpty())
        text.reset();
}

} // namespace

namespace reading {

qint64 wholeNumber(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return 0;
    const QString clean = MoneyFormatStr::removeSpecialChar(*text);
    bool ok = false;
    const qint64 value = clean.toLongLong(&ok);
    if (!ok)
        throw JsonError(QStringLiteral("not a whole number: %1").arg(*text));
    return value;
}

double real(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return 0;
    bool ok = false;
    const double value = MoneyFormatStr::removeSpecialChar(*text).toDouble(&ok);
    return ok ? value : 0;
}

} // namespace reading

BillReportResponse BillReportResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"comId", "fromDate", "toDate", "createTime"});
    return json::readModel<BillReportResponse>(o);
}
QJsonObject BillReportResponse::toJson() const {
    return json::writeModel(*this);
}

ReportDetailResponse ReportDetailResponse::fromJson(const QJsonObject& o) {
    return json::readModel<ReportDetailResponse>(o);
}
QJsonObject ReportDetailResponse::toJson() const {
    return json::writeModel(*this);
}

ReportResponse ReportResponse::fromJson(const QJsonObject& o) {
    return json::readModel<ReportResponse>(o);
}
QJsonObject ReportResponse::toJson() const {
    return json::writeModel(*this);
}

InvoiceReportResponse InvoiceReportResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"comId", "fromDate", "toDate", "createTime"});
    return json::readModel<InvoiceReportResponse>(o);
}
QJsonObject InvoiceReportResponse::toJson() const {
    return json::writeModel(*this);
}

RevenueByProductDetailResponse RevenueByProductDetailResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"productCode"});
    auto out = json::readModel<RevenueByProductDetailResponse>(o);
    for (auto* text : {&out.revenue, &out.discountAmount, &out.sumProfit, &out.inPrice})
        emptyAsNone(*text);
    out.inPriceInt = reading::wholeNumber(out.inPrice);
    out.revenueInt = reading::wholeNumber(out.revenue);
    out.profitInt = reading::wholeNumber(out.sumProfit);
    out.discountInt = reading::wholeNumber(out.discountAmount);
    out.quantityInt = reading::wholeNumber(out.quantity);
    return out;
}
QJsonObject RevenueByProductDetailResponse::toJson() const {
    return json::writeModel(*this);
}

RevenueByProductResponse RevenueByProductResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"comId", "fromDate", "toDate"});
    return json::readModel<RevenueByProductResponse>(o);
}
QJsonObject RevenueByProductResponse::toJson() const {
    return json::writeModel(*this);
}

StockDetailResponse StockDetailResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"productCode"});
    auto out = json::readModel<StockDetailResponse>(o);
    out.openingQuantityParsed = qint64(reading::real(out.openingQuantity));
    out.openingAmountParsed = reading::real(out.openingAmount);
    out.iwQuantityParsed = qint64(reading::real(out.iwQuantity));
    out.iwAmountParsed = reading::real(out.iwAmount);
    out.owQuantityParsed = qint64(reading::real(out.owQuantity));
    out.owAmountParsed = reading::real(out.owAmount);
    out.closingQuantityParsed = qint64(reading::real(out.closingQuantity));
    out.closingAmountParsed = reading::real(out.closingAmount);
    return out;
}
QJsonObject StockDetailResponse::toJson() const {
    return json::writeModel(*this);
}
QString StockDetailResponse::displayProductName() const {
    return productName ? QString(*productName).remove(QStringLiteral("null")) : QString();
}

StockResponse StockResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"comId", "fromDate", "toDate"});
    auto out = json::readModel<StockResponse>(o);
    out.sumProductOutOfStock = int(std::count_if(out.details.cbegin(), out.details.cend(),
                                                 [](const auto& d) { return d.closingQuantityParsed <= 0; }));
    return out;
}
QJsonObject StockResponse::toJson() const {
    return json::writeModel(*this);
}

ProductHotSalesStats ProductHotSalesStats::fromJson(const QJsonObject& o) {
    requireKeys(o, {"id", "name", "totalAmount", "totalQuantity"});
    return json::readModel<ProductHotSalesStats>(o);
}
QJsonObject ProductHotSalesStats::toJson() const {
    return json::writeModel(*this);
}

ProductHotSalesStatsList ProductHotSalesStatsList::fromJson(const QJsonObject& o) {
    ProductHotSalesStatsList out;
    const QJsonValue detail = o.value(u"detail");
    if (detail.isUndefined() || detail.isNull())
        return out;
    if (!detail.isArray())
        throw JsonError(QStringLiteral("detail is not a list"));
    for (const QJsonValue& v : detail.toArray()) {
        if (!v.isObject())
            throw JsonError(QStringLiteral("detail holds a value that is no object"));
        out.detail.append(ProductHotSalesStats::fromJson(v.toObject()));
    }
    return out;
}
QJsonObject ProductHotSalesStatsList::toJson() const {
    QJsonArray list;
    for (const auto& p : detail)
        list.append(p.toJson());
    return {{QStringLiteral("detail"), list}};
}

} // namespace kmt::report
