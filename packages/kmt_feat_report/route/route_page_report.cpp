#include "kmt_core/package/package_context.h"
#include "kmt_feat_report/home_chart/chart_controller.h"

// The report package: the home page's chart block and the run-wide state of the charts (the
// shared query and the chart controllers of the current company). The report pages open by
// name ("/report") and arrive with their own routes.
KMT_PACKAGE(kmt_feat_report) {
    context.addService<kmt::report::ChartSession>(&context.registry());
    auto* block = context.addService<kmt::report::HomeChartsService>();
    context.registry().put<kmt::HomeChartsBlock>(block);
}
