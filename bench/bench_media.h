#pragma once

// Where a bench's pair of stores runs: the disk of the temporary folder, or a memory file system
// where a sync costs nothing, so that what is left is the store's own work. Both are reported, as
// a shop's phone has the one and a test machine often the other.

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kmt::bench {

enum Medium { Disk = 0, Memory = 1 };

// A fresh folder on `medium`; none when the machine has no writable memory file system.
inline std::unique_ptr<QTemporaryDir> folderOn(Medium medium) {
    if (medium == Disk)
        return std::make_unique<QTemporaryDir>();
    if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return nullptr;
    return std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tallyra-bench-XXXXXX"));
}

} // namespace kmt::bench
