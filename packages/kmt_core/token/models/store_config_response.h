#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QString>

namespace kmt {

// A company's store configuration; also the body of its update. The values mean what the
// LastCompany fields of the same names mean (`typeDiscount` is `discountType` there).
struct StoreConfigResponse {
    qint64 comId = 0;
    QString taxCode;
    // Read as 0 when the server sends none; absent only when the page takes the last company's
    // kind and that record holds none.
    std::optional<int> invoiceType = 0;
    QString invoicePattern;
    int typeDiscount = 1;
    int invoiceMethod = 1;
    int overStock = 0;
    int discountVat = 0;
    int isBuyer = 0;
    int taxReductionType = 0;
    int invDynamicDiscountName = 0;
    int voucherApply = 0;
    int combineVoucherApply = 0;
    int businessType = 0;
    QString displayConfig; // a JSON list of DisplayConfigModel

    static constexpr auto fields() {
        using M = StoreConfigResponse;
        return std::tuple{field("comId", &M::comId),
                          field("taxCode", &M::taxCode),
                          field("invoiceType", &M::invoiceType),
                          field("invoicePattern", &M::invoicePattern),
                          field("typeDiscount", &M::typeDiscount),
                          field("invoiceMethod", &M::invoiceMethod),
                          field("overStock", &M::overStock),
                          field("discountVat", &M::discountVat),
                          field("isBuyer", &M::isBuyer),
                          field("taxReductionType", &M::taxReductionType),
                          field("invDynamicDiscountName", &M::invDynamicDiscountName),
                          field("voucherApply", &M::voucherApply),
                          field("combineVoucherApply", &M::combineVoucherApply),
                          field("businessType", &M::businessType),
                          field("displayConfig", &M::displayConfig)};
    }

    static StoreConfigResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const StoreConfigResponse&) const;
};

} // namespace kmt
