#include "kmt_shared_dep/model/vat_model.h"

namespace kmt::AppCollection {

QList<VatModel> listVATRate() {
    return {
        {.rate = 0, .label = QStringLiteral("0%"), .detail = QStringLiteral("Thuế suất 0%")},
        {.rate = 5, .label = QStringLiteral("5%"), .detail = QStringLiteral("Thuế suất 5%")},
        {.rate = 8, .label = QStringLiteral("8%"), .detail = QStringLiteral("Thuế suất 8%")},
        {.rate = 10, .label = QStringLiteral("10%"), .detail = QStringLiteral("Thuế suất 10%")},
        {.rate = VatModel::notSubject,
         .label = QStringLiteral("KCT"),
         .detail = QStringLiteral("Không chịu thuế")},
        {.rate = VatModel::notComputed,
         .label = QStringLiteral("KTT"),
         .detail = QStringLiteral("Không tính thuế")},
    };
}

std::optional<VatModel> findVATRate(int code) {
    for (const VatModel& vat : listVATRate())
        if (vat.rate == code)
            return vat;
    return std::nullopt;
}

} // namespace kmt::AppCollection
