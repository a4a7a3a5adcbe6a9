#pragma once

#include "kmt_core/utils/model_fields.h"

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

    // The record type's writing order: index 21 comes second.
    static constexpr int kBoxWritingOrder[kFieldCount] = {0,  21, 1,  2,  3,  4,  5,  6,  9,  10, 11, 12,
                                                          7,  8,  13, 14, 15, 16, 17, 18, 19, 20, 22, 23,
                                                          24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};

    // JSON order; the box record keys every field by its index.
    static constexpr auto fields() {
        using M = LastCompany;
        return std::tuple{field("id", &M::id).box(0),
                          field("name", &M::name).box(3),
                          field("phone", &M::phone).box(4),
                          field("address", &M::address).box(5),
                          field("taxcode", &M::taxCode).box(6),
                          field("device_code", &M::deviceCode).box(2),
                          field("owner_name", &M::ownerName).box(1),
                          field("owner_id", &M::ownerId).box(21),
                          field("tax_auth_code_prefix", &M::taxAuthCodePrefix).box(9),
                          field("invoice_pattern", &M::invoicePattern).box(10),
                          field("invoice_type", &M::invoiceType).box(11),
                          field("discount_type", &M::discountType).box(12),
                          field("invoice_method", &M::invoiceMethod).box(17),
                          field("create_time", &M::createTime).box(7),
                          field("update_time", &M::updateTime).box(8),
                          field("deviceName", &M::deviceName).box(13),
                          field("roundScaleAmount", &M::roundScaleAmount).box(14),
                          field("roundScaleUnitPrice", &M::roundScaleUnitPrice).box(15),
                          field("roundScaleQuantity", &M::roundScaleQuantity).box(16),
                          field("bilvantoInvoiceUrl", &M::bilvantoInvoiceUrl).box(18),
                          field("bilvantoInvoiceAccount", &M::bilvantoInvoiceAccount).box(19),
                          field(&M::bilvantoInvoicePass).box(20).notStored(),
                          field("overStock", &M::overStock).box(22),
                          field("discountVat", &M::discountVat).box(23),
                          field("isBuyer", &M::isBuyer).box(24),
                          field("taxReductionType", &M::taxReductionType).box(25),
                          field("invDynamicDiscountName", &M::invDynamicDiscountName).box(26),
                          field("voucherApply", &M::voucherApply).box(27),
                          field("combineVoucherApply", &M::combineVoucherApply).box(28),
                          field("businessType", &M::businessType).box(29),
                          field("printWhenDishReady", &M::printWhenDishReady).box(30),
                          field("printWhenError", &M::printWhenError).box(31),
                          field("printByArea", &M::printByArea).box(32),
                          field("displayConfig", &M::displayConfig).box(33),
                          field("isParent", &M::isParent).box(34)};
    }

    // Field 20 is written as none whatever the record holds; a record written before the key
    // store held the password still reads it.
    QCborMap toBoxRecord() const;
    static LastCompany fromBoxRecord(const BoxRecordReader& r);

    // The JSON form leaves the e-invoice password out.
    QJsonObject toJson() const;
    static LastCompany fromJson(const QJsonObject& json);

    bool operator==(const LastCompany&) const;
};

} // namespace kmt

Q_DECLARE_METATYPE(kmt::LastCompany)
