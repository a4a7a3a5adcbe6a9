/*
 * Merges the shell's routes and the packages' route lists into one ordered table, matching routes
 * to places by name rather than by the order of the lists. Each list is first given a place and
 * its routes are sorted into one hash per place; the table is then written by walking
 * routeSlots(), so a listed name other than "/" appears even when nothing filled it. "/" is
 * handled apart throughout, because many packages have one. The last two functions find one
 * package's "/" and put it at the head of a finished table.
 */
#include "tallyra_app/routes/route_table.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcRouteTable, "tallyra.routes")

namespace tallyra {

namespace {

const QString kRoot = QStringLiteral("/");

// The place whose names hold `name` ("/" excepted); -1 when none.
int placeHolding(const QString& name) {
    const QList<RouteSlot>& places = routeSlots();
    for (int i = 0; i < places.size(); ++i)
        if (places.at(i).names.contains(name))
            return i;
    return -1;
}

// The place of the package named `package`; -1 when none.
int placeOfPackage(const QString& package) {
    const QList<RouteSlot>& places = routeSlots();
    for (int i = 0; i < places.size(); ++i)
        if (QLatin1String(places.at(i).package) == package)
            return i;
    return -1;
}

// The place of a package list: the place of its first route that has one; -1 when none.
int placeOf(const QList<kmt::Route>& list) {
    // "/" is skipped because many places list it, so it cannot tell which package the list came
    // from.
    for (const kmt::Route& route : list)
        if (route.name != kRoot)
            if (const int place = placeHolding(route.name); place >= 0)
                return place;
    return -1;
}

} // namespace

kmt::Route unavailableRoute(const QString& name) {
    return {name, QUrl(QStringLiteral("qrc:/Tallyra/App/ui/UnavailablePage.qml"))};
}

QList<kmt::Route> buildRouteTable(const QList<kmt::Route>& shellRoutes,
                                  const QList<QList<kmt::Route>>& packageLists,
                                  const QStringList& listPackages) {
    const QList<RouteSlot>& places = routeSlots();
    // What each place received, by name; the routes of a list that has no place, in order.
    QList<QHash<QString, kmt::Route>> filled(places.size());
    QList<QList<kmt::Route>> extraInPlace(places.size());
    QList<kmt::Route> homeless;
    for (qsizetype l = 0; l < packageLists.size(); ++l) {
        const QList<kmt::Route>& list = packageLists.at(l);
        int listPlace = placeOf(list);
        // A kmt_feat_kitchen list holding nothing but "/" gets -1 from placeOf; its package name
        // then finds place 16.
        if (listPlace < 0 && l < listPackages.size())
            listPlace = placeOfPackage(listPackages.at(l));
        for (const kmt::Route& route : list) {
            // A named route goes to the place of its name; "/" and names of no place stay with
            // their list.
            const int place = route.name == kRoot ? listPlace : placeHolding(route.name);
            // Example: a list of "/", "/customer" and "/x" has place 2. The first two are filled
            // there; "/x" has no place of its own and goes to extraInPlace[2], behind that place's
            // listed names.
            if (place >= 0 && !filled.at(place).contains(route.name)) {
                filled[place].insert(route.name, route);
                continue;
            }
            if (place >= 0)
                qCWarning(lcRouteTable) << "route" << route.name << "is given twice; the first one stays";
            else if (listPlace >= 0)
                extraInPlace[listPlace].append(route);
            else
                homeless.append(route);
        }
    }

    QList<kmt::Route> table;
    QSet<QString> taken;
    const auto add = [&table, &taken](const kmt::Route& route) {
        // Several "/" may pass, one for each place. Shell routes are added first, so they win over
        // a package route of the same name.
        if (route.name != kRoot && taken.contains(route.name)) {
            qCWarning(lcRouteTable) << "route" << route.name << "is given twice; the first one stays";
            return;
        }
        taken.insert(route.name);
        table.append(route);
    };
    for (const kmt::Route& route : shellRoutes)
        add(route);
    for (int i = 0; i < places.size(); ++i) {
        for (const QString& name : places.at(i).names) {
            if (name == kRoot && !filled.at(i).contains(name))
                continue;
            add(filled.at(i).value(name, unavailableRoute(name)));
        }
        for (const kmt::Route& route : extraInPlace.at(i))
            add(route);
    }
    for (const kmt::Route& route : homeless)
        add(route);
    return table;
}

std::optional<kmt::Route> standaloneRouteOf(const QList<QList<kmt::Route>>& packageLists,
                                            const QStringList& listPackages, const QString& package) {
    // Lists and package names are paired by index, up to the end of the shorter one. A matching
    // list without "/" does not end the search, so a package may own several lists.
    for (qsizetype i = 0; i < packageLists.size() && i < listPackages.size(); ++i) {
        if (listPackages.at(i) != package)
            continue;
        for (const kmt::Route& route : packageLists.at(i))
            if (route.name == kRoot)
                return route;
    }
    return std::nullopt;
}

QList<kmt::Route> withStandaloneStart(QList<kmt::Route> table, const kmt::Route& start) {
    // The removal comes before the prepend, or it would take out the new start as well.
    table.removeIf([](const kmt::Route& route) { return route.name == kRoot; });
    table.prepend(start);
    return table;
}

} // namespace tallyra
