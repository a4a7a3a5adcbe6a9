/*
 * Turns a fixed list of translation keys into code and label pairs, which labelOf() then searches
 * by code.
 */
#include "kmt_feat_area/features/reservation/values/reservation_collection.h"

#include "kmt_core/utils/translate.h"

namespace kmt::area {

// The position here is the status code: reservation_placeSelected, at index 2, gets code 2.
// Inserting or reordering keys renumbers the statuses after them.
QList<QString> ReservationCollection::labelKeys() {
    return {QStringLiteral("reservation_inProgressing"), QStringLiteral("reservation_customerCame"),
            QStringLiteral("reservation_placeSelected"), QStringLiteral("reservation_cancelReservation")};
}

const QList<ReservationCollection::StatusEntry>& ReservationCollection::listStatusReservation() {
    // Labels keep the language of the first call; a later language change does not reach them.
    static const QList<StatusEntry> entries = [] {
        QList<StatusEntry> out;
        const QList<QString> keys = labelKeys();
        for (qsizetype i = 0; i < keys.size(); ++i)
            out.append({int(i), kmt::tr(keys.at(i))});
        return out;
    }();
    return entries;
}

QString ReservationCollection::labelOf(int code) {
    for (const StatusEntry& entry : listStatusReservation())
        if (entry.code == code)
            return entry.label;
    return {};
}

} // namespace kmt::area
