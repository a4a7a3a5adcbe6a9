#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_report/model/report_page_records.h"
#include "kmt_feat_report/model/report_params_request.h"
#include "kmt_feat_report/model/report_responses.h"

#include <QJsonValue>

namespace kmt::report {

struct ReportUrl {
    static inline const QString bill = QStringLiteral("/api/client/page/home/bill-common-stats");
    static inline const QString revenue = QStringLiteral("/api/client/page/home/revenue-common-stats");
    static inline const QString invoice = QStringLiteral("/api/client/page/home/invoice-common-stats");
    static inline const QString revenueByProduct =
        QStringLiteral("/api/client/page/report/revenue-cost-price-by-product");
    static inline const QString stock =
        QStringLiteral("/api/client/page/report/general-input-output-inventory");
    static inline const QString hotSales = QStringLiteral("/api/client/page/report/product-hot-sales-stats");
    static inline const QString productProfit =
        QStringLiteral("/api/client/page/report/product-profit-stats");
    static inline const QString inventory =
        QStringLiteral("/api/client/page/report/inventory-common-stats-v2");
};

// The report calls, all GET. Each chart controller makes its own, so that its cancel tokens are
// that controller's. No call ends with an error: a request without an answer (no connection, a
// time-out, a cancel) or an answer that does not decode gives the empty envelope (status false,
// no data), which the charts take as "keep what is shown". The first seven answers are decoded
// on a worker thread; only values cross threads.
class ReportRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponsePos<BillReportResponse>> getReportBill(ReportParamsRequest params);
    QCoro::Task<BaseResponsePos<ReportResponse>> getRevenue(ReportParamsRequest params);
    QCoro::Task<BaseResponsePos<InvoiceReportResponse>> getReportInvoice(ReportParamsRequest params);
    QCoro::Task<BaseResponsePos<RevenueByProductResponse>>
    getReportRevenueCostPriceByProduct(ReportParamsRequest params);
    QCoro::Task<BaseResponsePos<StockResponse>> getStockReport(ReportParamsRequest params);
    QCoro::Task<BaseResponsePos<ProductHotSalesStatsList>>
    getProductHotSalesStats(ProductHotSalesStatsRequestParams params);
    QCoro::Task<BaseResponsePos<ReportProductProfitStats>> getProductProfitStats(ReportParamsRequest params);
    // The paged inventory answer, read from its bytes on a worker ("keyword" always goes out bare).
    QCoro::Task<BaseResponsePos<ReportInventoryCommonStats>>
    getInventoryCommonStats(qint64 comId, QString fromDate, int page, int size, QString toDate);

private:
    template <typename T>
    QCoro::Task<BaseResponsePos<T>> sendOnWorker(QString path, RequestMap query);
};

} // namespace kmt::report
