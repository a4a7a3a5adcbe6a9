/*
 * Builds the history anew from the release table and translated notes whenever the property is
 * read.
 */
#include "kmt_feat_setting/feature/history_version/history_version_ctrl.h"

#include "kmt_feat_setting/feature/history_version/version_data.h"

namespace kmt::setting {

QVariantList HistoryVersionCtrl::history() const {
    return VersionData::historyForPage();
}

} // namespace kmt::setting

#include "moc_history_version_ctrl.cpp"
