#pragma once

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

    static InvoicePattern fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const InvoicePattern&) const = default;
};

// The owner information of a company: tax registration, rounding scales and the e-invoice account.
struct OwnerInfoResponse {
    // The answer may leave it out; then it reads as 0.
    qint64 comId = 0;
    QString name;
    QString taxCode;
    QString taxRegisterCode;
    QString taxRegisterTime;
    QString taxRegisterMessage;
    int roundScaleAmount = 0;
    int roundScaleUnitPrice = 6;
    int roundScaleQuantity = 6;
    std::optional<QString> bilvantoInvoiceUrl;
    std::optional<QString> bilvantoInvoiceAccount;
    std::optional<QString> bilvantoInvoicePass;
    QList<InvoicePattern> patterns;

    static OwnerInfoResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const OwnerInfoResponse&) const = default;
};

} // namespace kmt
