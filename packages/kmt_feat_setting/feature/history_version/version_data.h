#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace kmt::setting {

// One release of the program.
struct VersionModel {
    QString version;
    QString date; // day/month/year without leading zeros
    QString content;
};

namespace VersionData {
// The release history, newest first, its notes in the installed translation table.
QList<VersionModel> history();
// The same as [{version, date, content}] for the page.
QVariantList historyForPage();
} // namespace VersionData

} // namespace kmt::setting
