/*
 * Turns report parameters into GET requests and their replies into typed envelopes. The public
 * calls differ only in query, path and record type; they all end in sendOnWorker, which sends the
 * request, returns early on a failure envelope and otherwise has the body decoded on a worker
 * through readReportAnswer. Arguments are taken by value and moved along, so the coroutines own
 * them while suspended.
 */
#include "kmt_feat_report/repository/report_repository.h"

#include "kmt_core/base_repository/worker_decode.h"
#include "kmt_feat_report/repository/report_answer.h"

namespace kmt::report {

// T alone selects the decoder, so a new report needs a record type with fromJson, a path and a
// short call like those below. The template is defined in this .cpp and instantiated by those
// calls; another unit could not link against it.
template <typename T>
QCoro::Task<BaseResponsePos<T>> ReportRepository::sendOnWorker(QString path, RequestMap query) {
    SendArgs args;
    args.jsonMap = std::move(query);
    BaseRequest::RawAnswer answer;
    try {
        answer = co_await baseSendRaw(std::move(path), RequestMethod::GET, std::move(args));
    } catch (const RequestError&) {
        co_return BaseResponsePos<T>{};
    }
    try {
        // A failure is already parsed JSON, so it is decoded here without a worker and the body is
        // left unread. The caller then gets the failure's own envelope, not the empty one.
        if (answer.failure)
            co_return BaseResponsePos<T>::fromJson(*answer.failure,
                                                   [](const QJsonObject& d) { return T::fromJson(d); });
    } catch (const JsonError&) {
        co_return BaseResponsePos<T>{};
    }
    // decodeBodyOnWorker turns a read that fails into RequestError(Decode).
    BaseResponsePos<T> decoded;
    const int httpStatus = answer.status;
    try {
        // The body is moved in and the lambda captures nothing, so the worker's read does not
        // depend on this suspended frame.
        decoded = co_await decodeBodyOnWorker(std::move(answer.body), httpStatus, [](const QByteArray& body) {
            return readReportAnswer<T>(body);
        });
    } catch (const RequestError&) {
        co_return BaseResponsePos<T>{};
    }
    co_return decoded;
}

QCoro::Task<BaseResponsePos<BillReportResponse>> ReportRepository::getReportBill(ReportParamsRequest params) {
    RequestMap query = params.toJson();
    co_return co_await sendOnWorker<BillReportResponse>(ReportUrl::bill, std::move(query));
}

QCoro::Task<BaseResponsePos<ReportResponse>> ReportRepository::getRevenue(ReportParamsRequest params) {
    RequestMap query = params.toJson();
    co_return co_await sendOnWorker<ReportResponse>(ReportUrl::revenue, std::move(query));
}

QCoro::Task<BaseResponsePos<InvoiceReportResponse>>
ReportRepository::getReportInvoice(ReportParamsRequest params) {
    RequestMap query = params.toJson();
    co_return co_await sendOnWorker<InvoiceReportResponse>(ReportUrl::invoice, std::move(query));
}

QCoro::Task<BaseResponsePos<RevenueByProductResponse>>
ReportRepository::getReportRevenueCostPriceByProduct(ReportParamsRequest params) {
    RequestMap query = params.toJson();
    co_return co_await sendOnWorker<RevenueByProductResponse>(ReportUrl::revenueByProduct, std::move(query));
}

QCoro::Task<BaseResponsePos<StockResponse>> ReportRepository::getStockReport(ReportParamsRequest params) {
    RequestMap query = params.toJson();
    co_return co_await sendOnWorker<StockResponse>(ReportUrl::stock, std::move(query));
}

QCoro::Task<BaseResponsePos<ProductHotSalesStatsList>>
ReportRepository::getProductHotSalesStats(ProductHotSalesStatsRequestParams params) {
    RequestMap query = params.toJson();
    co_return co_await sendOnWorker<ProductHotSalesStatsList>(ReportUrl::hotSales, std::move(query));
}

QCoro::Task<BaseResponsePos<ReportProductProfitStats>>
ReportRepository::getProductProfitStats(ReportParamsRequest params) {
    RequestMap query = params.toJson();
    co_return co_await sendOnWorker<ReportProductProfitStats>(ReportUrl::productProfit, std::move(query));
}

QCoro::Task<BaseResponsePos<ReportInventoryCommonStats>>
ReportRepository::getInventoryCommonStats(qint64 comId, QString fromDate, int page, int size,
                                          QString toDate) {
    // The JSON null keeps "keyword" in the map without a value; leaving the entry out would drop
    // the key from the query.
    RequestMap query({{QStringLiteral("comId"), QJsonValue(comId)},
                      {QStringLiteral("keyword"), QJsonValue(QJsonValue::Null)},
                      {QStringLiteral("fromDate"), fromDate},
                      {QStringLiteral("toDate"), toDate},
                      {QStringLiteral("page"), page},
                      {QStringLiteral("size"), size}});
    co_return co_await sendOnWorker<ReportInventoryCommonStats>(ReportUrl::inventory, std::move(query));
}

} // namespace kmt::report
