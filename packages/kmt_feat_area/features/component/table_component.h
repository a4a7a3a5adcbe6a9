#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

namespace kmt {
class Clock;
} // namespace kmt

namespace kmt::area {

// What the tables page and the reservation pages share of their page pieces: the bounds of the
// reservation's date-and-time picker and the side margin of their edit sheets.
struct TableComponent {
    // The picker's moments: it opens on `initial`, or now when `initial` is earlier or none; it
    // offers nothing before now and nothing after 1 January, 00:00 UTC, of the next calendar year.
    struct PickerRange {
        QDateTime initial;
        QDateTime earliest;
        QDateTime latest;
    };
    static PickerRange dateTimePickerRange(const std::optional<QDateTime>& initial, const Clock& clock);
    // The picker's minutes go in steps of 10 (no seconds).
    static constexpr int pickerMinuteStep = 10;
    // The edit sheets' side margin.
    static int sheetSideMargin(bool tablet) { return tablet ? 12 : 4; }
};

} // namespace kmt::area
