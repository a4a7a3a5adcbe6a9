#pragma once

#include <QString>
#include <QVariantList>

namespace kmt::setting {

// The invoice-pattern rules and the option tables of the store configuration's choice rows.
namespace ConfigUtils {

// A sales-invoice pattern: its kind cannot be chosen (it is always a sales invoice).
bool isSaleInv(const QString& pattern);
// The text before the first "|" (the whole text without one), trimmed.
QString firstPart(const QString& pattern);
// The text after the last "|" (the whole text without one), trimmed.
QString lastPart(const QString& pattern);
// What the pattern row shows: the whole pattern unless nothing follows its last "|".
QString patternString(const QString& pattern);

// The option tables, key → translation key, as [{key, text}] in key order.
enum class Options {
    InvoiceType,
    InvoiceTypeReduced,
    DiscountType,
    InvoiceMethod,
    DiscountVat,
    TaxReduction
};
QVariantList options(Options table);
// The translation key of `key` in `table`; empty when the table does not hold it.
QString optionText(Options table, int key);

} // namespace ConfigUtils

} // namespace kmt::setting
