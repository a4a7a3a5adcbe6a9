#pragma once

#include <QJsonObject>
#include <QString>

namespace kmt {

// A company's store configuration; also the body of its update. The values mean what the
// LastCompany fields of the same names mean (`typeDiscount` is `discountType` there).
struct StoreConfigResponse {
    qint64 comId = 0;
    QString taxCode;
    int invoiceType = 0;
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

    static StoreConfigResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const StoreConfigResponse&) const = default;
};

} // namespace kmt
