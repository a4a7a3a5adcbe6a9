#include "kmt_feat_report/route/route_page_report.h"

#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_report/controller/report_page_controllers.h"
#include "kmt_feat_report/home_chart/chart_controller.h"

#include <QUrl>

namespace kmt::report {

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Report/report_page/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> ReportPageRoute::route() {
    return {
        {kmt::route_names::report, page("ReportPage.qml"), page("ReportPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new ReportPageController(ReportServices::from(registry));
         }},
        {kmt::route_names::reportProfit, page("ReportProfitPage.qml"), page("ReportProfitW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new ProductProfitStatsController(ReportServices::from(registry));
         }},
    };
}

} // namespace kmt::report

// The report package: the home page's chart block, the run-wide state of the charts (the shared
// query and the chart controllers of the current company) and the report pages.
KMT_PACKAGE(kmt_feat_report) {
    context.addService<kmt::report::ChartSession>(&context.registry());
    auto* block = context.addService<kmt::report::HomeChartsService>();
    context.registry().put<kmt::HomeChartsBlock>(block);
    context.addRoutes(kmt::report::ReportPageRoute::route());
}
