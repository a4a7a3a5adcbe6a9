#pragma once

#include "kmt_core/route/navigator.h"

#include <QList>
#include <QStringList>

namespace tallyra {

// One place of the route table: the package whose list goes there and the names of that list,
// in its order.
struct RouteSlot {
    const char* package;
    QStringList names;
};

// The places of the feature packages' route lists, in the table's order.
const QList<RouteSlot>& routeSlots();

// The page shown under a name whose package is not in this build.
kmt::Route unavailableRoute(const QString& name);

// The program's route table: the shell's routes, then every place of routeSlots() in order,
// each name filled by the package route of that name (a package's "/" goes to the place of its
// list's other names) or, when no package gives it, by the page that says the feature is not in
// this version. A package route whose name has no place follows its list's place, or the whole
// table when the list has none, in the packages' order. A name given twice keeps the one of the
// earlier package, except "/", which every package has.
QList<kmt::Route> buildRouteTable(const QList<kmt::Route>& shellRoutes,
                                  const QList<QList<kmt::Route>>& packageLists);

} // namespace tallyra
