#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kmt {

// One e-invoice pattern of the owner information.
struct InvoicePattern {
    QString pattern;
    QString startDate;
    // The answer may leave it out; then it reads as 0.
    int status = 0;

    static constexpr auto fields() {
        using M = InvoicePattern;
        return std::tuple{field("pattern", &M::pattern), field("startDate", &M::startDate),
                          field("status", &M::status)};
    }

    static InvoicePattern fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const InvoicePattern&) const;
};

// The owner information of a company: tax registration, rounding scales and the e-invoice account.
struct OwnerInfoResponse {
    // The answer may leave it out; then it reads as 0.
    qint64 comId = 0;
    QString name;
    QString taxCode;
    // Absent when the answer does not carry it; the company's tax-authority prefix is then cleared,
    // as every field the owner information sets takes the answer's value.
    std::optional<QString> taxRegisterCode;
    QString taxRegisterTime;
    QString taxRegisterMessage;
    int roundScaleAmount = 0;
    int roundScaleUnitPrice = 6;
    int roundScaleQuantity = 6;
    std::optional<QString> bilvantoInvoiceUrl;
    std::optional<QString> bilvantoInvoiceAccount;
    std::optional<QString> bilvantoInvoicePass;
    QList<InvoicePattern> patterns;

    static constexpr auto fields() {
        using M = OwnerInfoResponse;
        return std::tuple{field("comId", &M::comId),
                          field("name", &M::name),
                          field("taxCode", &M::taxCode),
                          field("taxRegisterCode", &M::taxRegisterCode),
                          field("taxRegisterTime", &M::taxRegisterTime),
                          field("taxRegisterMessage", &M::taxRegisterMessage),
                          field("roundScaleAmount", &M::roundScaleAmount),
                          field("roundScaleUnitPrice", &M::roundScaleUnitPrice),
                          field("roundScaleQuantity", &M::roundScaleQuantity),
                          field("bilvantoInvoiceUrl", &M::bilvantoInvoiceUrl),
                          field("bilvantoInvoiceAccount", &M::bilvantoInvoiceAccount),
                          field("bilvantoInvoicePass", &M::bilvantoInvoicePass),
                          field("patterns", &M::patterns)};
    }

    static OwnerInfoResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const OwnerInfoResponse&) const;
};

} // namespace kmt
