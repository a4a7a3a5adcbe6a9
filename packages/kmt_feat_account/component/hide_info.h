#pragma once

#include <QString>

namespace kmt::account::hide_info {

// An account shown on the code page without giving it away: the second to fourth characters
// become "***" (0912345678 shows as 0***345678), a text of 2 or 3 characters loses only its
// second (abc shows as a*c), and a single character is hidden whole.
QString hideInfor(const QString& text);

// The resend countdown's text: whole minutes and seconds, each modulo 60 and two digits ("01:00").
QString countdownFormatted(int seconds);

} // namespace kmt::account::hide_info
