#pragma once

#include <QString>

namespace kmt {

// The text with each accented Latin letter replaced by its plain letter ("Đồ uống" gives
// "Do uong"; "đ" and "Đ", which have no decomposition, give "d" and "D").
QString removeDiacritics(const QString& text);

// The key the catalogue sorts and searches names by: lower-cased, then without diacritics.
QString foldedKey(const QString& text);

} // namespace kmt
