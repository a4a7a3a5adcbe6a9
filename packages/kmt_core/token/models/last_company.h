#pragma once

#include "kmt_core/box_store_controller/box_record.h"

#include <QJsonObject>

namespace kmt {

// The current company and its store settings, stored under "key_last_company" of the application
// box (record type 51). Defaults apply to records built in code; a stored record that lacks a
// field reads it as none.
//
// The e-invoice password (field 20) is never written to the box file: it lives in the secure key
// store and the application box puts it back when the record is loaded.
struct LastCompany {
    static constexpr int kBoxTypeId = 51;
    static constexpr int kFieldCount = 35;

    std::optional<qint64> id;                      // 0
    std::optional<qint64> ownerId;                 // 21
    std::optional<QString> ownerName;              // 1
    std::optional<QString> deviceCode;             // 2
    std::optional<QString> name;                   // 3
    std::optional<QString> phone;                  // 4
    std::optional<QString> address;                // 5
    std::optional<QString> taxCode;                // 6
    std::optional<QString> taxAuthCodePrefix;      // 9
    std::optional<QString> invoicePattern;         // 10
    std::optional<int> invoiceType;                // 11
    std::optional<int> discountType;               // 12
    std::optional<QDateTime> createTime;           // 7
    std::optional<QDateTime> updateTime;           // 8
    std::optional<QString> deviceName = QString(); // 13
    std::optional<int> roundScaleAmount = 0;       // 14
    std::optional<int> roundScaleUnitPrice = 6;    // 15
    std::optional<int> roundScaleQuantity = 6;     // 16
    std::optional<int> invoiceMethod;              // 17
    std::optional<QString> bilvantoInvoiceUrl;     // 18
    std::optional<QString> bilvantoInvoiceAccount; // 19
    std::optional<QString> bilvantoInvoicePass;    // 20
    std::optional<int> overStock = 0;              // 22
    std::optional<int> discountVat = 0;            // 23
    std::optional<int> isBuyer = 0;                // 24
    std::optional<int> taxReductionType = 0;       // 25
    std::optional<int> invDynamicDiscountName = 0; // 26
    std::optional<int> voucherApply = 0;           // 27
    std::optional<int> combineVoucherApply = 0;    // 28
    std::optional<int> businessType = 0;           // 29
    std::optional<bool> printWhenDishReady;        // 30
    std::optional<bool> printWhenError;            // 31
    std::optional<bool> printByArea;               // 32
    std::optional<QString> displayConfig;          // 33
    std::optional<bool> isParent;                  // 34

    // An integer switch of the store configuration is on only when it holds 1.
    static bool isOn(const std::optional<int>& value) { return value == 1; }

    // Field 20 is written as none whatever the record holds.
    QCborMap toBoxRecord() const;
    static LastCompany fromBoxRecord(const BoxRecordReader& r);

    // The JSON form leaves the e-invoice password out.
    QJsonObject toJson() const;
    static LastCompany fromJson(const QJsonObject& json);

    bool operator==(const LastCompany&) const = default;
};

} // namespace kmt

Q_DECLARE_METATYPE(kmt::LastCompany)
