#pragma once

#include <QString>

namespace kmt::product {

// The checks of the product editor's inputs, as plain functions the controller and its tests
// share. A problem is a translated message for under the input; "" when the input is fine.

// The longest product name the form takes (its input stops there).
inline constexpr int productNameMaxLength = 255;

// The text without the characters no product text needs and that harm what others read: control
// characters (a NUL cuts the name on its way to the server) and the marks that turn or isolate
// the writing direction (a name that shows reversed on receipts and in lists).
QString withoutControlCharacters(const QString& text);

// A name: empty or blank is refused as required, longer than productNameMaxLength as too long.
// `label` is the input's label key.
QString nameProblem(const QString& name, const QString& label);

// An amount as typed (grouped digits): empty is refused when `required`; the overload text
// ("bills_error") as too large; a negative amount, and one above the 10^12 cap of money, with a
// message that names the input by its label key.
QString amountProblem(const QString& text, bool required, const QString& label);

} // namespace kmt::product
