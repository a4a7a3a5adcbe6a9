/*
 * Turns one company's display configuration from the server's JSON into a list of entries and
 * back, and answers ordered queries over that list. The list is flat: an entry without a parent
 * code is top-level, and a child names its parent by code. The queries copy the matching entries
 * and sort the copies, so the list itself keeps its order, and both writers send it in that order.
 */
#include "kmt_feat_setting/feature/display_config/display_config_info.h"

#include "kmt_core/utils/json.h"

#include <algorithm>

namespace kmt::setting {

void sortByPosition(QList<DisplayConfigModel>& list) {
    std::stable_sort(list.begin(), list.end(), [](const DisplayConfigModel& a, const DisplayConfigModel& b) {
        return a.position < b.position;
    });
}

QList<DisplayConfigModel> DisplayConfigInfo::parents() const {
    QList<DisplayConfigModel> out;
    for (const DisplayConfigModel& m : value)
        if (!m.parentCode)
            out.append(m);
    sortByPosition(out);
    return out;
}

QList<DisplayConfigModel> DisplayConfigInfo::getSortedChildren(const QString& code) const {
    QList<DisplayConfigModel> out;
    // A top-level entry has no parent code and so never matches, even when `code` is empty.
    for (const DisplayConfigModel& m : value)
        if (m.parentCode == code)
            out.append(m);
    sortByPosition(out);
    return out;
}

DisplayConfigInfo DisplayConfigInfo::fromJson(const QJsonObject& json) {
    JsonReader r(json);
    DisplayConfigInfo info;
    info.id = r.int64(u"id");
    info.companyId = r.int64(u"companyId");
    info.description = r.text(u"description");
    const QString text = r.text(u"value");
    // Blank text leaves the list empty; the list parser never gets it.
    if (!text.trimmed().isEmpty())
        info.value = DisplayConfigModel::listFromJsonText(text);
    return info;
}

QByteArray DisplayConfigInfo::toJsonText() const {
    // Keys in the order the server documents them; a QJsonObject would sort them.
    JsonText out;
    out.beginObject();
    out.key("id");
    out.value(id);
    out.key("companyId");
    out.value(companyId);
    out.key("value");
    // The list goes out as one string holding JSON, the form fromJson() reads, not as a nested
    // array.
    out.value(DisplayConfigModel::listToJsonText(value));
    out.key("description");
    out.value(description);
    out.endObject();
    return out.take();
}

QJsonObject DisplayConfigInfo::toJson() const {
    QJsonObject out;
    out.insert(u"id", id);
    out.insert(u"companyId", companyId);
    out.insert(u"value", DisplayConfigModel::listToJsonText(value));
    out.insert(u"description", description);
    return out;
}

} // namespace kmt::setting
