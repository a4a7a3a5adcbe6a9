#pragma once

#include "kmt_feat_kitchen/kitchen/processing/model/processing_models.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kmt {
class AppInfor;
} // namespace kmt

namespace kmt::kitchen {

// Display-configuration codes of the two columns, and the permissions that move a quantity on.
inline const QString preparationCode = QStringLiteral("CCB");
inline const QString completionCode = QStringLiteral("CCU");
inline const QString preparePermission = QStringLiteral("1302");
inline const QString servePermission = QStringLiteral("1303");

// The actions of an entry card and of a table header.
namespace kitchen_action {
inline constexpr int one = 1;
inline constexpr int all = 2;
inline constexpr int wholeTable = 4;
} // namespace kitchen_action

// The kitchen's constant lists.
struct ListKitchen {
    // The two buttons of an entry card, left to right.
    static QList<int> listProcessingComplete() { return {kitchen_action::one, kitchen_action::all}; }
    // The preparation column's tabs, types 1, 2, 3 in this order, translated.
    static QStringList listTabLabel();
    // The tooltip of an entry button: prepare texts for status 0, serve texts otherwise.
    static QString toolTip(int status, int action);
};

struct KitchenComponent {
    // The copy of `entry` that a status change sends: made through the JSON form (so without the
    // whole-table flag), with the entry's own type, its `localQuantity` set by the action. The
    // entry is unchanged.
    static ProcessingModel itemRequest(const ProcessingModel& entry, int action);
    // The permission that moves the entry on with `action`.
    static QString permissionFor(const ProcessingModel& entry, int action);
    // The success text of a status change sent with `copy` (empty for an unknown status).
    static QString getMessage(const ProcessingModel& copy);
    static QString convertDish(const QString& dish, const QString& key);
    // The columns of the display configuration in position order (ties: preparation first).
    static QList<ProcessingFilterModel> columnsOf(const AppInfor* appInfor);
    // The statuses of the desktop screen, left to right: both columns with the preparation left
    // only when its position is lower (ties put the completion column left); one column alone.
    static QList<int> desktopOrder(const AppInfor* appInfor);
};

} // namespace kmt::kitchen
