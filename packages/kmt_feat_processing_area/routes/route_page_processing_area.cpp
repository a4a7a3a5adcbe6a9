#include "kmt_feat_processing_area/routes/route_page_processing_area.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_processing_area/processing_area/controller/processing_area_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/processing_area_detail_ctrl.h"

#include <QUrl>

namespace kmt::processing_area {

namespace {

QUrl listPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/ProcessingArea/processing_area/ui/") + QLatin1String(file));
}

QUrl detailPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/ProcessingArea/processing_area_detail/ui/") +
                QLatin1String(file));
}

} // namespace

QVariantMap ProcessingAreaDetailArgs::toArgs() const {
    QVariantMap encoded{{QStringLiteral("id"), area.id}, {QStringLiteral("comId"), area.comId}};
    if (area.name)
        encoded.insert(QStringLiteral("name"), *area.name);
    if (area.setting)
        encoded.insert(QStringLiteral("setting"), int(*area.setting));
    if (area.active)
        encoded.insert(QStringLiteral("active"), int(*area.active));
    return {{areaKey, encoded}};
}

std::optional<AreaModel> ProcessingAreaDetailArgs::fromArgs(const QVariantMap& args) {
    if (!args.contains(areaKey))
        return std::nullopt;
    const QVariantMap encoded = args.value(areaKey).toMap();
    AreaModel area;
    area.id = encoded.value(QStringLiteral("id")).toLongLong();
    area.comId = encoded.value(QStringLiteral("comId")).toLongLong();
    if (encoded.contains(QStringLiteral("name")))
        area.name = encoded.value(QStringLiteral("name")).toString();
    if (encoded.contains(QStringLiteral("setting")))
        area.setting = AreaSettingEnum(encoded.value(QStringLiteral("setting")).toInt());
    if (encoded.contains(QStringLiteral("active")))
        area.active = AreaStatusEnum(encoded.value(QStringLiteral("active")).toInt());
    return area;
}

QList<kmt::Route> RoutePageProcessingArea::route() {
    return {
        {processingAreaList, listPage("ProcessingAreaPage.qml"), listPage("ProcessingAreaPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new ProcessingAreaCtrlImp(ProcessingAreaServices::from(registry),
                                              ProcessingAreaListArgs::fromArgs(args).showDefaultScreen);
         },
         kmt::registerAs<ProcessingAreaCtrl>()},
        {processingAreaDetail, detailPage("ProcessingAreaDetailPage.qml"),
         detailPage("ProcessingAreaDetailPage.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new ProcessingAreaDetailCtrlImp(ProcessingAreaServices::from(registry),
                                                    ProcessingAreaDetailArgs::fromArgs(args), false);
         },
         kmt::registerAs<ProcessingAreaDetailCtrl>()},
    };
}

} // namespace kmt::processing_area

KMT_PACKAGE(kmt_feat_processing_area) {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_processing_area` logs in with the account
    // of the environment and opens the area list.
    routes.append(kmt::standaloneRoute(kmt::processing_area::RoutePageProcessingArea::processingAreaList));
#endif
    routes.append(kmt::processing_area::RoutePageProcessingArea::route());
    context.addRoutes(routes);
}
