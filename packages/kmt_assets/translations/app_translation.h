#pragma once

class QCoreApplication;

namespace kmt::AppTranslation {

// Installs the program's one translation table, Vietnamese, and makes Vietnamese the default
// locale of dates and texts. False when the table is missing from the build.
bool install(QCoreApplication& app);

} // namespace kmt::AppTranslation
