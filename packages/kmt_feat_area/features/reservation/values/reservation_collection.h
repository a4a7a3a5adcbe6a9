#pragma once

#include <QList>
#include <QString>

namespace kmt::area {

// The statuses with their translated labels, in code order; built once, at first use (after the
// translations are installed).
struct ReservationCollection {
    struct StatusEntry {
        int code = 0;
        QString label;
    };
    static const QList<StatusEntry>& listStatusReservation();
    // The label of `code`; empty for a code outside the table.
    static QString labelOf(int code);
    // The label keys in code order.
    static QList<QString> labelKeys();
};

} // namespace kmt::area
