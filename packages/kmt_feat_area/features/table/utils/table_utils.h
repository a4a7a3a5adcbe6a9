#pragma once

#include <QDateTime>
#include <QString>

namespace kmt {
class Clock;
} // namespace kmt

namespace kmt::area {

struct TableUtils {
    // How long a table has been busy, from the opening time of its first open bill to `clock`'s
    // now, in whole days, else hours, else minutes, else seconds (each truncated); under a second,
    // or a time in the future, "table_zeroSecond". Worked out when a cell is drawn.
    static QString countTimeUpToNow(const QDateTime& time, const Clock& clock);
};

} // namespace kmt::area
