/*
 * Turns a kitchen entry and the tapped action into the copy to send, the permission it needs and
 * the text shown afterwards, and turns the display configuration into columns and their order. The
 * functions are static and keep no state. itemRequest() fixes the quantity, and getMessage() later
 * words its text from that same copy. columnsOf() and desktopOrder() both go through
 * activeEntry(), so they agree on which columns exist.
 */
#include "kmt_feat_kitchen/kitchen/component/kitchen_component.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/translate.h"

#include <algorithm>

namespace kmt::kitchen {

namespace {

// No app information, a code without an entry and an inactive entry all give the same empty
// result, so callers need a single check.
std::optional<DisplayConfigModel> activeEntry(const AppInfor* appInfor, const QString& code) {
    if (!appInfor)
        return std::nullopt;
    std::optional<DisplayConfigModel> entry = appInfor->displayConfig(code);
    if (!entry || !entry->active)
        return std::nullopt;
    return entry;
}

} // namespace

QStringList ListKitchen::listTabLabel() {
    return {kmt::tr(QStringLiteral("processing_priority")),
            kmt::tr(QStringLiteral("processing_dishPriority")),
            kmt::tr(QStringLiteral("processing_tablePriority"))};
}

// Returns the translation key and not the text, unlike listTabLabel(). Any action other than `one`
// gets the "all" wording.
QString ListKitchen::toolTip(int status, int action) {
    const bool prepare = status == queue_status::waiting;
    if (action == kitchen_action::one)
        return prepare ? QStringLiteral("processing_complete_completeOne")
                       : QStringLiteral("processing_served_servedOne");
    return prepare ? QStringLiteral("processing_complete_completeAll")
                   : QStringLiteral("processing_served_servedAll");
}

ProcessingModel KitchenComponent::itemRequest(const ProcessingModel& entry, int action) {
    ProcessingModel copy = ProcessingModel::fromJson(entry.toJson());
    // The kind of entry does not travel in JSON; the change is of the entry as it was filed, not
    // of whichever tab is selected when the cook taps it.
    copy.type = entry.type;
    const double columnQuantity =
        entry.status == queue_status::waiting ? entry.processingQuantity : entry.processedQuantity;
    switch (action) {
    case kitchen_action::one:
        // A remainder below one unit goes whole: 3 sends 1, but 0.5 sends 0.5, so a tap never asks
        // for more than the column holds.
        copy.localQuantity = columnQuantity < 1 ? columnQuantity : 1;
        break;
    case kitchen_action::all:
        copy.localQuantity = columnQuantity;
        break;
    case kitchen_action::wholeTable:
        // A whole table takes the quantity still in preparation whatever the entry's status, in
        // line with permissionFor(), which asks for the prepare permission in that case too.
        copy.localQuantity = entry.processingQuantity;
        copy.doneWithTable = true;
        break;
    default:
        break;
    }
    return copy;
}

QString KitchenComponent::permissionFor(const ProcessingModel& entry, int action) {
    if (action == kitchen_action::wholeTable || entry.status == queue_status::waiting)
        return preparePermission;
    return servePermission;
}

QString KitchenComponent::getMessage(const ProcessingModel& copy) {
    // The wording follows the quantity and not the action: "all" on an entry with a single unit
    // reads as one, while "one" with 0.5 left reads as all.
    const bool one = copy.localQuantity == 1;
    if (copy.status == queue_status::waiting)
        return convertDish(copy.productName, one ? QStringLiteral("processing_completeNoti_completeOne")
                                                 : QStringLiteral("processing_completeNoti_completeAll"));
    if (copy.status == queue_status::prepared)
        return convertDish(copy.productName, one ? QStringLiteral("processing_servedNoti_servedOne")
                                                 : QStringLiteral("processing_servedNoti_servedAll"));
    return QString();
}

QString KitchenComponent::convertDish(const QString& dish, const QString& key) {
    return kmt::tr(key, {{QStringLiteral("dish"), dish}});
}

QList<ProcessingFilterModel> KitchenComponent::columnsOf(const AppInfor* appInfor) {
    QList<ProcessingFilterModel> out;
    const std::pair<QString, int> codes[] = {{preparationCode, queue_status::waiting},
                                             {completionCode, queue_status::prepared}};
    for (const auto& [code, status] : codes)
        if (const auto entry = activeEntry(appInfor, code))
            out.append({status, entry->displayText(), entry->position});
    // The array above lists preparation first and a stable sort keeps that order for equal
    // positions, which std::sort would not promise.
    std::stable_sort(out.begin(), out.end(),
                     [](const ProcessingFilterModel& a, const ProcessingFilterModel& b) {
                         return a.position < b.position;
                     });
    return out;
}

QList<int> KitchenComponent::desktopOrder(const AppInfor* appInfor) {
    const auto preparation = activeEntry(appInfor, preparationCode);
    const auto completion = activeEntry(appInfor, completionCode);
    // With both positions at 2 the comparison is false and completion comes first, whereas
    // columnsOf() keeps preparation first. The two orders are therefore not interchangeable.
    if (preparation && completion)
        return preparation->position < completion->position
                   ? QList<int>{queue_status::waiting, queue_status::prepared}
                   : QList<int>{queue_status::prepared, queue_status::waiting};
    if (preparation)
        return {queue_status::waiting};
    if (completion)
        return {queue_status::prepared};
    return {};
}

} // namespace kmt::kitchen
