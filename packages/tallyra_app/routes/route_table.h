#pragma once

#include "kmt_core/route/navigator.h"
#include "tallyra_app/routes/route_slots.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tallyra {

// The page shown under a name whose package is not in this build.
kmt::Route unavailableRoute(const QString& name);

// The program's route table: the shell's routes, then every place of routeSlots() in order,
// each name filled by the package route of that name (a package's "/" goes to the place of its
// list's other names) or, when no package gives it, by the page that says the feature is not in
// this version; a "/" that no package gives is left out (the packages' stand-alone starts exist
// in development builds only). A package route whose name has no place follows its list's place, or the whole
// table when the list has none, in the packages' order. A name given twice keeps the one of the
// earlier package, except "/", which every package has.
// `listPackages` names the package of each list (PackageContext::routeListPackages): a list whose
// names have no place (a package that gives only its "/") goes to its package's place.
QList<kmt::Route> buildRouteTable(const QList<kmt::Route>& shellRoutes,
                                  const QList<QList<kmt::Route>>& packageLists,
                                  const QStringList& listPackages = {});

// The stand-alone start route "/" of `package` (development builds): the "/" of the list that
// package gave (`listPackages` names the package of each list). None when it gives none.
std::optional<kmt::Route> standaloneRouteOf(const QList<QList<kmt::Route>>& packageLists,
                                            const QStringList& listPackages, const QString& package);

// A table for the stand-alone start: `table` with `start` as its only "/", first.
QList<kmt::Route> withStandaloneStart(QList<kmt::Route> table, const kmt::Route& start);

} // namespace tallyra
