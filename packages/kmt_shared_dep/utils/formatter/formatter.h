#pragma once

#include <QString>

#include <optional>

// Padded numbers and the MD5 text.
namespace kmt::formatter {

// The decimal text of `value` (none counts as 0), prefixed with "0" up to `width` characters;
// a longer text stays as it is.
QString formatNumber(std::optional<qint64> value, int width);
// Nine characters: formatBillNo(42) is "000000042".
QString formatBillNo(std::optional<qint64> value);
// Three characters: formatDeviceCode(7) is "007".
QString formatDeviceCode(std::optional<qint64> value);
// A device code as the server sends it, as text; "000" when it is not a whole number.
QString formatDeviceCode(const QString& code);
// The MD5 digest of the text's UTF-8 bytes, 32 lower-case hexadecimal digits.
QString converMd5(const QString& text);

} // namespace kmt::formatter
