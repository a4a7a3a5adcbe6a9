#pragma once

#include "kmt_core/base_repository/request_map.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kmt::report {

// The query every chart and report sends: one company over one range of days.
struct ReportParamsRequest {
    qint64 comId = 0;
    // "yyyy-MM-dd", both days included.
    QString fromDate;
    QString toDate;
    // The revenue series' grouping (1 by month, 2 by day, 3 by hour), or none: the bare key.
    std::optional<int> type;

    // "comId", "fromDate", "toDate", "type" in this order; a none "type" goes out as the bare key.
    RequestMap toJson() const;

    // The current company from today to today, no grouping.
    static ReportParamsRequest defaultParams(qint64 comId, const QDate& today);
    // The current company over a range held as "dd/MM/yyyy" texts.
    static ReportParamsRequest fromRange(qint64 comId, const QString& fromDdMmYyyy,
                                         const QString& toDdMmYyyy);
};

// The best sellers' order.
enum class ProductHotSalesStatsOrder { revenueDesc, quantityDesc };

// The translation key that names `order`.
QString displayNameKey(ProductHotSalesStatsOrder order);

// The best-seller query: the shared query with "type" replaced by the order (0 or 1), in the
// fourth place whatever grouping the shared query carries.
struct ProductHotSalesStatsRequestParams {
    ReportParamsRequest params;
    ProductHotSalesStatsOrder type = ProductHotSalesStatsOrder::revenueDesc;

    RequestMap toJson() const;
};

} // namespace kmt::report
