#include "kmt_core/token/models/last_company.h"

#include "kmt_core/utils/json.h"

namespace kmt {

namespace {

std::optional<QDateTime> readTime(const JsonReader& r, QStringView key) {
    const std::optional<QString> text = r.optText(key);
    if (!text)
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!t.isValid())
        throw JsonError(key.toString() + QStringLiteral(": not an ISO 8601 date and time"));
    return t;
}

QJsonValue writeTime(const std::optional<QDateTime>& t) {
    return t ? QJsonValue(t->toString(Qt::ISODateWithMs)) : QJsonValue(QJsonValue::Null);
}

} // namespace

QCborMap LastCompany::toBoxRecord() const {
    // The writing order of the record type: index 21 comes second.
    return BoxRecordWriter()
        .field(0, id)
        .field(21, ownerId)
        .field(1, ownerName)
        .field(2, deviceCode)
        .field(3, name)
        .field(4, phone)
        .field(5, address)
        .field(6, taxCode)
        .field(9, taxAuthCodePrefix)
        .field(10, invoicePattern)
        .field(11, invoiceType)
        .field(12, discountType)
        .field(7, createTime)
        .field(8, updateTime)
        .field(13, deviceName)
        .field(14, roundScaleAmount)
        .field(15, roundScaleUnitPrice)
        .field(16, roundScaleQuantity)
        .field(17, invoiceMethod)
        .field(18, bilvantoInvoiceUrl)
        .field(19, bilvantoInvoiceAccount)
        .field(20, std::optional<QString>()) // the password stays in the secure key store
        .field(22, overStock)
        .field(23, discountVat)
        .field(24, isBuyer)
        .field(25, taxReductionType)
        .field(26, invDynamicDiscountName)
        .field(27, voucherApply)
        .field(28, combineVoucherApply)
        .field(29, businessType)
        .field(30, printWhenDishReady)
        .field(31, printWhenError)
        .field(32, printByArea)
        .field(33, displayConfig)
        .field(34, isParent)
        .map();
}

LastCompany LastCompany::fromBoxRecord(const BoxRecordReader& r) {
    LastCompany c;
    c.id = r.int64(0);
    c.ownerId = r.int64(21);
    c.ownerName = r.text(1);
    c.deviceCode = r.text(2);
    c.name = r.text(3);
    c.phone = r.text(4);
    c.address = r.text(5);
    c.taxCode = r.text(6);
    c.taxAuthCodePrefix = r.text(9);
    c.invoicePattern = r.text(10);
    c.invoiceType = r.int32(11);
    c.discountType = r.int32(12);
    c.createTime = r.dateTime(7);
    c.updateTime = r.dateTime(8);
    c.deviceName = r.text(13);
    c.roundScaleAmount = r.int32(14);
    c.roundScaleUnitPrice = r.int32(15);
    c.roundScaleQuantity = r.int32(16);
    c.invoiceMethod = r.int32(17);
    c.bilvantoInvoiceUrl = r.text(18);
    c.bilvantoInvoiceAccount = r.text(19);
    c.bilvantoInvoicePass = r.text(20); // only records written before the key store held it
    c.overStock = r.int32(22);
    c.discountVat = r.int32(23);
    c.isBuyer = r.int32(24);
    c.taxReductionType = r.int32(25);
    c.invDynamicDiscountName = r.int32(26);
    c.voucherApply = r.int32(27);
    c.combineVoucherApply = r.int32(28);
    c.businessType = r.int32(29);
    c.printWhenDishReady = r.boolean(30);
    c.printWhenError = r.boolean(31);
    c.printByArea = r.boolean(32);
    c.displayConfig = r.text(33);
    c.isParent = r.boolean(34);
    return c;
}

QJsonObject LastCompany::toJson() const {
    return JsonWriter()
        .put("id", id)
        .put("name", name)
        .put("phone", phone)
        .put("address", address)
        .put("taxcode", taxCode)
        .put("device_code", deviceCode)
        .put("owner_name", ownerName)
        .put("owner_id", ownerId)
        .put("tax_auth_code_prefix", taxAuthCodePrefix)
        .put("invoice_pattern", invoicePattern)
        .put("invoice_type", invoiceType)
        .put("discount_type", discountType)
        .put("invoice_method", invoiceMethod)
        .put("create_time", writeTime(createTime))
        .put("update_time", writeTime(updateTime))
        .put("deviceName", deviceName)
        .put("roundScaleAmount", roundScaleAmount)
        .put("roundScaleUnitPrice", roundScaleUnitPrice)
        .put("roundScaleQuantity", roundScaleQuantity)
        .put("bilvantoInvoiceUrl", bilvantoInvoiceUrl)
        .put("bilvantoInvoiceAccount", bilvantoInvoiceAccount)
        .put("overStock", overStock)
        .put("discountVat", discountVat)
        .put("isBuyer", isBuyer)
        .put("taxReductionType", taxReductionType)
        .put("invDynamicDiscountName", invDynamicDiscountName)
        .put("voucherApply", voucherApply)
        .put("combineVoucherApply", combineVoucherApply)
        .put("businessType", businessType)
        .put("printWhenDishReady", printWhenDishReady)
        .put("printWhenError", printWhenError)
        .put("printByArea", printByArea)
        .put("displayConfig", displayConfig)
        .put("isParent", isParent)
        .object();
}

LastCompany LastCompany::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    LastCompany c;
    c.id = r.optInt64(u"id");
    c.name = r.optText(u"name");
    c.phone = r.optText(u"phone");
    c.address = r.optText(u"address");
    c.taxCode = r.optText(u"taxcode");
    c.deviceCode = r.optText(u"device_code");
    c.ownerName = r.optText(u"owner_name");
    c.ownerId = r.optInt64(u"owner_id");
    c.taxAuthCodePrefix = r.optText(u"tax_auth_code_prefix");
    c.invoicePattern = r.optText(u"invoice_pattern");
    c.invoiceType = r.optInt32(u"invoice_type");
    c.discountType = r.optInt32(u"discount_type");
    c.invoiceMethod = r.optInt32(u"invoice_method");
    c.createTime = readTime(r, u"create_time");
    c.updateTime = readTime(r, u"update_time");
    c.deviceName = r.has(u"deviceName") ? r.optText(u"deviceName") : QString();
    c.roundScaleAmount = r.int32(u"roundScaleAmount", 0);
    c.roundScaleUnitPrice = r.int32(u"roundScaleUnitPrice", 6);
    c.roundScaleQuantity = r.int32(u"roundScaleQuantity", 6);
    c.bilvantoInvoiceUrl = r.optText(u"bilvantoInvoiceUrl");
    c.bilvantoInvoiceAccount = r.optText(u"bilvantoInvoiceAccount");
    c.overStock = r.int32(u"overStock");
    c.discountVat = r.int32(u"discountVat");
    c.isBuyer = r.int32(u"isBuyer");
    c.taxReductionType = r.int32(u"taxReductionType");
    c.invDynamicDiscountName = r.int32(u"invDynamicDiscountName");
    c.voucherApply = r.int32(u"voucherApply");
    c.combineVoucherApply = r.int32(u"combineVoucherApply");
    c.businessType = r.int32(u"businessType");
    c.printWhenDishReady = r.optBoolean(u"printWhenDishReady");
    c.printWhenError = r.optBoolean(u"printWhenError");
    c.printByArea = r.optBoolean(u"printByArea");
    c.displayConfig = r.optText(u"displayConfig");
    c.isParent = r.optBoolean(u"isParent");
    return c;
}

} // namespace kmt
