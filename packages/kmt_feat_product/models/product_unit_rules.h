#pragma once

#include "kmt_feat_product/models/product_models.h"

#include <QString>

#include <optional>

namespace kmt::product {

// The rules of a product's units, as plain functions the unit sections and their editor share.

// The conversion formulas: the unit is the base unit multiplied (0) or divided (1) by the rate.
inline constexpr int formulaMultiply = 0;
inline constexpr int formulaDivide = 1;

// A unit name matches a typed text when, both lower-cased, either contains the other. Accents
// are not folded ("lo" finds "Lon" and not "Lọ") and nothing is trimmed.
bool unitNameMatches(const QString& unitName, const QString& text);

// The rate as the editor shows it: "0" once emptied.
QString normalizedRateText(const QString& rateText);

// "1 Thùng = 24 Lon " (multiply) or "1 Thùng = 1/6 Lon " (divide), ending with one blank.
QString unitDescription(const QString& unitName, const QString& rateText, int formula,
                        const QString& baseUnit);

// The unit's sale price text from the product's sale price and the rate, or none when there is
// nothing to derive from: an empty base price, or a rate of 0 to divide by.
std::optional<QString> derivedUnitPrice(const QString& basePriceText, const QString& rateText, int formula);

// What a conversion unit's barcode needs before the unit is kept.
enum class BarcodeCheck {
    Free,      // nothing to check: the edited unit's own
    Duplicate, // the product's barcode or another unit's
    AskServer, // unknown here, or empty: the server knows the other products' codes
};

// `barcode`, trimmed, is compared with the product's barcode and the units' barcodes as they
// are stored; `editingIndex` is the edited unit's place in `units` (none while adding). An empty
// barcode goes to the server like any other.
BarcodeCheck checkUnitBarcode(const QString& barcode, const QString& productBarcode,
                              const QList<ConversionUnit>& units, std::optional<qsizetype> editingIndex);

} // namespace kmt::product
