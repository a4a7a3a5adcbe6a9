#include "kmt_feat_report/model/report_responses.h"

#include <QJsonArray>
#include <QVarLengthArray>

#include <algorithm>

namespace kmt::report {

namespace {

// The keys an answer must carry; a missing one fails the whole read.
void requireKeys(const QJsonObject& o, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QJsonValue v = o.value(QLatin1StringView(key));
        if (v.isUndefined() || v.isNull())
            throw JsonError(QStringLiteral("missing required key %1").arg(QLatin1StringView(key)));
    }
}

} // namespace

namespace {

// The text without its ".", ",", "(" and ")", kept on the stack: an answer of 50,000 lines reads
// thirteen amounts a line, and a text made for each would cost more than the reading itself.
class CleanAmount {
public:
    explicit CleanAmount(QStringView text) {
        m_chars.reserve(text.size());
        for (const QChar c : text)
            if (c != u'.' && c != u',' && c != u'(' && c != u')')
                m_chars.append(c);
    }
    QStringView view() const { return QStringView(m_chars.constData(), m_chars.size()); }

private:
    QVarLengthArray<QChar, 48> m_chars;
};

} // namespace

namespace reading {

namespace {

qint64 wholeNumberOf(const QString& text) {
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = CleanAmount(text).view().toLongLong(&ok);
    if (!ok)
        throw JsonError(QStringLiteral("not a whole number: %1").arg(text));
    return value;
}

double realOf(const QString& text) {
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = CleanAmount(text).view().toDouble(&ok);
    return ok ? value : 0;
}

} // namespace

qint64 wholeNumber(const std::optional<QString>& text) {
    return text ? wholeNumberOf(*text) : 0;
}

qint64 wholeNumber(const AmountText& text) {
    // The text is made for the reading and dropped with it.
    return text ? wholeNumberOf(*text) : 0;
}

double real(const std::optional<QString>& text) {
    return text ? realOf(*text) : 0;
}

double real(const AmountText& text) {
    return text ? realOf(*text) : 0;
}

} // namespace reading

namespace {

// The number of an amount, its text made once; an empty text reads as none.
qint64 wholeNumberEmptyAsNone(AmountText& amount) {
    if (!amount)
        return 0;
    const QString text = *amount;
    if (text.isEmpty()) {
        amount.reset();
        return 0;
    }
    return reading::wholeNumber(std::optional<QString>(text));
}

} // namespace

AmountText AmountText::fromJsonValue(const QJsonValue& v, QLatin1StringView key) {
    if (!v.isString())
        json::failKind(key, "text", v);
    AmountText out;
    out.m_value = v;
    return out;
}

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
    // An empty revenue, discount, profit or price is none; an empty quantity stays as sent.
    out.inPriceInt = wholeNumberEmptyAsNone(out.inPrice);
    out.revenueInt = wholeNumberEmptyAsNone(out.revenue);
    out.profitInt = wholeNumberEmptyAsNone(out.sumProfit);
    out.discountInt = wholeNumberEmptyAsNone(out.discountAmount);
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
