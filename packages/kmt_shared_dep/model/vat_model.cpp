/*
 * Builds the list of VAT choices with translated descriptions and finds one by its rate code.
 */
#include "kmt_shared_dep/model/vat_model.h"

#include "kmt_core/utils/translate.h"

namespace kmt::AppCollection {

// The list is built anew on each call, so its texts are looked up at that moment.
QList<VatModel> listVATRate() {
    // "Thuế suất 0%" ...: the table's word for the rate, then the rate.
    const QString rate = kmt::tr(QStringLiteral("productDetail_vat")) + u' ';
    return {
        {.rate = 0, .label = QStringLiteral("0%"), .detail = rate + QStringLiteral("0%")},
        {.rate = 5, .label = QStringLiteral("5%"), .detail = rate + QStringLiteral("5%")},
        {.rate = 8, .label = QStringLiteral("8%"), .detail = rate + QStringLiteral("8%")},
        {.rate = 10, .label = QStringLiteral("10%"), .detail = rate + QStringLiteral("10%")},
        {.rate = VatModel::notSubject,
         .label = QStringLiteral("KCT"),
         .detail = kmt::tr(QStringLiteral("productDetail_noApplyTaxDetail"))},
        {.rate = VatModel::notComputed,
         .label = QStringLiteral("KTT"),
         .detail = kmt::tr(QStringLiteral("productDetail_noCalcTaxDetail"))},
    };
}

// Code 8 finds the "8%" choice and -1 finds "KCT"; 7, -3 and -4 find none. The match is returned
// as a copy because the list lives only as long as the loop.
std::optional<VatModel> findVATRate(int code) {
    for (const VatModel& vat : listVATRate())
        if (vat.rate == code)
            return vat;
    return std::nullopt;
}

} // namespace kmt::AppCollection

#include "moc_vat_model.cpp"
