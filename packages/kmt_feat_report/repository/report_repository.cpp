#include "kmt_feat_report/repository/report_repository.h"

#include "kmt_core/base_repository/worker_decode.h"

namespace kmt::report {

template <typename T>
QCoro::Task<BaseResponsePos<T>> ReportRepository::sendOnWorker(QString path, RequestMap query) {
    SendArgs args;
    args.jsonMap = std::move(query);
    const auto decode = [](const QJsonObject& o) {
        return BaseResponsePos<T>::fromJson(o, [](const QJsonObject& d) { return T::fromJson(d); });
    };
    BaseRequest::RawAnswer answer;
    try {
        answer = co_await baseSendRaw(std::move(path), RequestMethod::GET, std::move(args));
    } catch (const RequestError&) {
        co_return BaseResponsePos<T>{};
    }
    try {
        if (answer.failure)
            co_return decode(*answer.failure);
    } catch (const JsonError&) {
        co_return BaseResponsePos<T>{};
    }
    // decodeOnWorker turns a read that fails into RequestError(Decode).
    BaseResponsePos<T> decoded;
    const int httpStatus = answer.status;
    // An answer whose numbers keep the kind they were written in reads its own text too (a
    // shared copy of the bytes; both stay values on the worker).
    const auto decodeWithText = [decode, text = answer.body](const QJsonObject& o) {
        BaseResponsePos<T> out = decode(o);
        if constexpr (requires(T & t) { t.applyNumberKinds(text); }) {
            if (out.data)
                out.data->applyNumberKinds(text);
        }
        return out;
    };
    try {
        decoded = co_await decodeOnWorker(std::move(answer.body), httpStatus, decodeWithText);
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
    SendArgs args;
    args.jsonMap = RequestMap({{QStringLiteral("comId"), QJsonValue(comId)},
                               {QStringLiteral("keyword"), QJsonValue(QJsonValue::Null)},
                               {QStringLiteral("fromDate"), fromDate},
                               {QStringLiteral("toDate"), toDate},
                               {QStringLiteral("page"), page},
                               {QStringLiteral("size"), size}});
    QJsonObject answer;
    try {
        answer = co_await baseSendRequest(ReportUrl::inventory, RequestMethod::GET, std::move(args));
    } catch (const RequestError&) {
        co_return BaseResponsePos<ReportInventoryCommonStats>{};
    }
    try {
        co_return BaseResponsePos<ReportInventoryCommonStats>::fromJson(
            answer, [](const QJsonObject& d) { return ReportInventoryCommonStats::fromJson(d); });
    } catch (const JsonError&) {
        co_return BaseResponsePos<ReportInventoryCommonStats>{};
    }
}

} // namespace kmt::report
