/*
 * Builds the query maps that report requests send, from a company, a range of days and an optional
 * type. The two factories bring the days to the server's form, and toJson copies them unchanged,
 * so a caller that fills the fields directly must already use that form.
 */
#include "kmt_feat_report/model/report_params_request.h"

#include <QJsonValue>

namespace kmt::report {

namespace {

const QString kParamsServerDay = QStringLiteral("yyyy-MM-dd");
const QString kParamsShownDay = QStringLiteral("dd/MM/yyyy");

// "05/03/2024" becomes "2024-03-05". A text that does not fit the pattern or names no real day,
// such as "31/02/2024", gives an empty text rather than an error.
QString serverDay(const QString& shown) {
    const QDate day = QDate::fromString(shown, kParamsShownDay);
    return day.isValid() ? day.toString(kParamsServerDay) : QString();
}

// `type` comes apart from `p` so that the best-seller query can put its order there; p.type is not
// read here.
RequestMap queryOf(const ReportParamsRequest& p, std::optional<int> type) {
    return RequestMap({{QStringLiteral("comId"), QJsonValue(p.comId)},
                       {QStringLiteral("fromDate"), p.fromDate},
                       {QStringLiteral("toDate"), p.toDate},
                       {QStringLiteral("type"), type ? QJsonValue(*type) : QJsonValue(QJsonValue::Null)}});
}

} // namespace

RequestMap ReportParamsRequest::toJson() const {
    return queryOf(*this, type);
}

ReportParamsRequest ReportParamsRequest::defaultParams(qint64 comId, const QDate& today) {
    ReportParamsRequest out;
    out.comId = comId;
    out.fromDate = today.toString(kParamsServerDay);
    out.toDate = out.fromDate;
    return out;
}

ReportParamsRequest ReportParamsRequest::fromRange(qint64 comId, const QString& fromDdMmYyyy,
                                                   const QString& toDdMmYyyy) {
    ReportParamsRequest out;
    out.comId = comId;
    out.fromDate = serverDay(fromDdMmYyyy);
    out.toDate = serverDay(toDdMmYyyy);
    return out;
}

QString displayNameKey(ProductHotSalesStatsOrder order) {
    return order == ProductHotSalesStatsOrder::revenueDesc
               ? QStringLiteral("report_product_hot_sales_stats_sort_revenue_desc")
               : QStringLiteral("report_product_hot_sales_stats_sort_quantity_desc");
}

RequestMap ProductHotSalesStatsRequestParams::toJson() const {
    // params.type is ignored: revenueDesc sends 0 and quantityDesc 1.
    return queryOf(params, type == ProductHotSalesStatsOrder::revenueDesc ? 0 : 1);
}

} // namespace kmt::report
