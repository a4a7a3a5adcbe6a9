#pragma once

#include <QLibraryInfo>
#include <QList>
#include <QString>

class QCoreApplication;
class QTranslator;

namespace kmt::AppTranslation {

// Installs the program's one translation table, Vietnamese, and makes Vietnamese the default
// locale of dates and texts; Qt's own Vietnamese texts beside it when the system has them. False
// when the program's table is missing from the build.
bool install(QCoreApplication& app);

// Installs Qt's own Vietnamese translations found in `folder` (the standard dialogs' buttons and
// labels: "qtbase", "qtdeclarative", "qtmultimedia"); the translators installed, none when the
// folder holds none.
QList<QTranslator*>
installQtTranslations(QCoreApplication& app,
                      const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace kmt::AppTranslation
