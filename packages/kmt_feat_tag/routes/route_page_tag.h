#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_tag/feat/tag_detail/models/tag_detail_argument.h"

#include <QList>

namespace kmt::tag {

// The card package's routes, in this order. "/tag_setting" (kmt::route_names::tagSetting, the
// home tile) is the management page; "/tag_detail" (argument TagDetailArgument) is the phone's
// card detail; "/tag", "/tag_sort" and "/tag_policy" (the rank policy, with its basis panel on
// tablets) opened alone build their own controllers.
struct RoutePageTag {
    static inline const QString tag = QStringLiteral("/tag");
    static inline const QString tagDetail = QStringLiteral("/tag_detail");
    static inline const QString tagSort = QStringLiteral("/tag_sort");
    static inline const QString tagPolicy = QStringLiteral("/tag_policy");
    static inline const QString tagSetting = kmt::route_names::tagSetting;
    static QList<kmt::Route> route();
};

} // namespace kmt::tag
