#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"
#include "kmt_shared_dep/model/area_model.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kmt::processing_area {

// "/processing_area_list": the list (tablets and desktops: the list beside the form, 3 : 2; the
// argument {"showDefaultScreen": false} opens the form empty for a new area). "/processing_area_detail":
// the form on phones, with the tapped area as argument or none for a new area.
struct RoutePageProcessingArea {
    static inline const QString processingAreaList = kmt::route_names::processingAreaList;
    static inline const QString processingAreaDetail = kmt::route_names::processingAreaDetail;
    static QList<kmt::Route> route();
};

// The form route's argument: the area of the tapped row.
struct ProcessingAreaDetailArgs {
    static constexpr QLatin1String areaKey{"area"};

    AreaModel area;

    QVariantMap toArgs() const;
    static std::optional<AreaModel> fromArgs(const QVariantMap& args);
};

} // namespace kmt::processing_area
