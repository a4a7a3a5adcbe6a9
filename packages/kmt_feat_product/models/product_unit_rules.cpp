#include "kmt_feat_product/models/product_unit_rules.h"

#include "kmt_shared_dep/utils/currency/currency_utils.h"

namespace kmt::product {

bool unitNameMatches(const QString& unitName, const QString& text) {
    const QString name = unitName.toLower();
    const QString typed = text.toLower();
    return name.contains(typed) || typed.contains(name);
}

QString normalizedRateText(const QString& rateText) {
    return rateText.isEmpty() ? QStringLiteral("0") : rateText;
}

QString unitDescription(const QString& unitName, const QString& rateText, int formula,
                        const QString& baseUnit) {
    const QString rate = normalizedRateText(rateText);
    const QString shown = formula == formulaMultiply ? rate : QStringLiteral("1/") + rate;
    return QStringLiteral("1 ") + unitName + QStringLiteral(" = ") + shown + u' ' + baseUnit + u' ';
}

std::optional<QString> derivedUnitPrice(const QString& basePriceText, const QString& rateText, int formula) {
    if (basePriceText.trimmed().isEmpty())
        return std::nullopt;
    const double base = CurrencyUtils::formatNumberCurrency(basePriceText);
    const double rate = CurrencyUtils::formatNumberCurrency(normalizedRateText(rateText));
    // A rate of 0 multiplies to 0; it divides to nothing a price could show.
    if (rate == 0 && formula != formulaMultiply)
        return std::nullopt;
    const double price = formula == formulaMultiply ? base * rate : base / rate;
    return CurrencyUtils::formatCurrencyForeign(price);
}

BarcodeCheck checkUnitBarcode(const QString& barcode, const QString& productBarcode,
                              const QList<ConversionUnit>& units, std::optional<qsizetype> editingIndex) {
    // The typed code is trimmed; the stored ones are compared as they were stored.
    const QString code = barcode.trimmed();
    std::optional<qsizetype> found;
    for (qsizetype i = 0; i < units.size(); ++i)
        if (units.at(i).barcode && *units.at(i).barcode == code) {
            found = i;
            break;
        }
    // A unit keeps its own code without asking anyone.
    if (found && editingIndex && *found == *editingIndex)
        return BarcodeCheck::Free;
    if (code != productBarcode && !found)
        return BarcodeCheck::AskServer;
    // The product's code or another unit's: a duplicate, unless it is empty, which the server
    // judges like any other.
    return code.isEmpty() ? BarcodeCheck::AskServer : BarcodeCheck::Duplicate;
}

} // namespace kmt::product
