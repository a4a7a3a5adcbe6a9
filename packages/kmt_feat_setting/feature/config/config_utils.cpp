/*
 * Classifies and splits invoice patterns written with "|" separators, and turns option keys into
 * translation keys for the choice rows. The list of a row and the text of a single key come from
 * the same table, so the two cannot disagree.
 */
#include "kmt_feat_setting/feature/config/config_utils.h"

#include <QList>
#include <QPair>
#include <QVariantMap>

namespace kmt::setting::ConfigUtils {

// The three codes count anywhere in the text and in upper case only, the digit 2 only at the very
// start: "2|1" matches, "1|2" does not.
bool isSaleInv(const QString& pattern) {
    return pattern.contains(u"KPTQ") || pattern.contains(u"BLP") || pattern.contains(u"GTTT") ||
           pattern.startsWith(u'2');
}

QString firstPart(const QString& pattern) {
    const qsizetype bar = pattern.indexOf(u'|');
    return (bar < 0 ? pattern : pattern.left(bar)).trimmed();
}

QString lastPart(const QString& pattern) {
    const qsizetype bar = pattern.lastIndexOf(u'|');
    return (bar < 0 ? pattern : pattern.mid(bar + 1)).trimmed();
}

// "A|B" comes back whole and untrimmed, while "A| " has a blank last part and gives "A".
QString patternString(const QString& pattern) {
    return lastPart(pattern).isEmpty() ? firstPart(pattern) : pattern;
}

namespace {

// Keys are stored values, not row numbers: the reduced invoice table starts at key 1, so its first
// row is 1.
QList<QPair<int, const char*>> table(Options which) {
    switch (which) {
    case Options::InvoiceType:
        return {{0, "config_invSale"}, {1, "config_invVAT"}, {2, "config_prodVAT"}};
    case Options::InvoiceTypeReduced:
        return {{1, "config_invVAT"}, {2, "config_prodVAT"}};
    case Options::DiscountType:
        return {{0, "config_discountByOrderValueShort"},
                {1, "config_discountByProduct"},
                {2, "config_discountByProductAndOderShort"},
                {3, "config_discountNone"}};
    case Options::InvoiceMethod:
        return {{0, "config_invoiceMethodTypeAuto"},
                {1, "config_invoiceMethodTypeManual"},
                {2, "config_invoiceMethodTypeNewly"}};
    case Options::DiscountVat:
        return {{0, "config_noReduction"}, {1, "config_reduce"}};
    case Options::TaxReduction:
        return {{0, "config_general"}, {1, "config_seperate"}};
    }
    return {};
}

} // namespace

QVariantList options(Options which) {
    QVariantList out;
    for (const auto& [key, text] : table(which))
        out.append(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("text"), QLatin1String(text)}});
    return out;
}

QString optionText(Options which, int key) {
    for (const auto& [k, text] : table(which))
        if (k == key)
            return QLatin1String(text);
    return {};
}

} // namespace kmt::setting::ConfigUtils
