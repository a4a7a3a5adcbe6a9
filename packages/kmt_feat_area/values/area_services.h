#pragma once

#include "kmt_core/wiring/feature_services.h"

#include <QString>

namespace kmt {
class Clock;
} // namespace kmt

namespace kmt::area {

// The display-configuration entry that lets the user shape the floor (add areas, edit mode).
inline const QString floorEditCode = QStringLiteral("KV");
// Permissions: add or rename an area, tap a table, enter edit mode.
inline const QString areaWritePermission = QStringLiteral("1501");
inline const QString tableTapPermission = QStringLiteral("1502");
inline const QString editModePermission = QStringLiteral("1503");

// What the tables page's controller uses of the program, found once in the registry: the
// feature services and the registered clock.
struct AreaServices : FeatureServices {
    const Clock* clock = nullptr;

    static AreaServices from(Registry& registry);
    static AreaServices with(FeatureServices base);

    const Clock& clockOrSystem() const;
    // The application box's "key_com_id"; none before a login.
    std::optional<qint64> comId() const;
    // The reservation the reservations page handed over ("key_reservation_id"); 0 when none.
    qint64 reservationId() const;
    // The "KV" entry is there and active.
    bool floorEditable() const;
    // The permission table's answer, without the gate's connectivity test.
    bool granted(const QString& code) const;
};

} // namespace kmt::area
