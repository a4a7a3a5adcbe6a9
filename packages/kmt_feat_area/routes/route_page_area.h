#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"

#include <QList>
#include <QString>

namespace kmt::area {

// The area package's routes. "/table" is the floor; opened with the order page's argument record
// (bill::CreateOrderArgs, "given" true) it picks a table for the order page and closes with it.
// "/reservation" is the reservation list (on tablets with its form as a pane); "/create_reservation"
// is the form on phones, over the list.
struct RoutePageArea {
    static inline const QString table = kmt::route_names::table;
    static inline const QString reservation = kmt::route_names::reservation;
    // The reservation form on phones, over the reservation list.
    static inline const QString createReservation = QStringLiteral("/create_reservation");
    static QList<kmt::Route> route();
};

} // namespace kmt::area
