#pragma once

#include <QString>

// The hidden doors (the environment switcher, the HTTP log) open only when the clipboard's whole
// text is the door's access code: a gesture made by chance then does nothing. The codes are build
// settings (TALLYRA_ENV_SWITCHER_CODE, TALLYRA_HTTP_LOG_CODE).
namespace kmt::access_code {

QString envSwitcher();
QString httpLog();

// True when the clipboard holds exactly `code`: case, blanks and line breaks count. An empty code
// never matches.
bool clipboardHolds(const QString& code);

} // namespace kmt::access_code
