#pragma once

#include "kmt_core/route/navigator.h"

namespace kmt::report {

// The report routes, first in the route table: "/report" (the report page and its tabs) and
// "/reportProfit" (the profit of each product: a table on tablets, a list on phones).
struct ReportPageRoute {
    static QList<kmt::Route> route();
};

} // namespace kmt::report
