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
// each name filled by the package list that holds it (a package's "/" goes to the place of its
// other names) or, when no package gives it, by the page that says the feature is not in this
// version. A package route that has no place follows at the end, in the packages' order. A
// name given twice keeps the first, except "/", which every package has.
QList<kmt::Route> buildRouteTable(const QList<kmt::Route>& shellRoutes,
                                  const QList<QList<kmt::Route>>& packageLists);

} // namespace tallyra
