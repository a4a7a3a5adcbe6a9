/*
 * Turns voucher JSON into models and back, and makes the texts a voucher card shows. Both fromJson
 * methods lean on the helpers at the top, which cut fractions and turn unusable dates into none,
 * while a number beyond 64 bits throws. A voucher reads its conditions through
 * VoucherConditionModel, and the first one decides the discount text. The argument methods pack a
 * voucher and a tag into a QVariantMap and unpack them again.
 */
#include "kmt_feat_voucher/voucher/model/voucher_models.h"

#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QVariantMap>

#include <limits>

namespace kmt::voucher {

namespace {

// A number with its fraction cut off; one beyond the 64-bit range makes the record unreadable.
std::optional<qint64> wholeOrNone(const JsonReader& reader, QStringView key) {
    const std::optional<double> v = reader.optReal(key);
    if (!v)
        return std::nullopt;
    const std::optional<qint64> whole = json::wholePart(*v);
    if (!whole)
        throw JsonError(QStringLiteral("\"%1\": number out of range").arg(key));
    return whole;
}

// A missing amount counts as 0, but one out of range still throws.
qint64 wholeNumber(const JsonReader& reader, QStringView key) {
    return wholeOrNone(reader, key).value_or(0);
}

// An absent key, a null or a number is no string, so each gives none and the record stays
// readable.
std::optional<QDateTime> lenientDateTime(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    std::optional<QDateTime> parsed = json::parseDateTime(value.toString());
    if (parsed && !parsed->isValid())
        return std::nullopt;
    return parsed;
}

} // namespace

PromotionTypeEnum promotionTypeOf(const std::optional<double>& number) {
    // Checked before any conversion: a fraction or a number beyond the integers is no listed type.
    const std::optional<qint64> whole = number ? json::wholePart(*number) : std::nullopt;
    // For example, 100.5 is cut to 100, which differs from 100.5, so it becomes t300.
    if (!whole || double(*whole) != *number)
        return PromotionTypeEnum::t300;
    return promotionTypeFromNumber(*whole).value_or(PromotionTypeEnum::t300);
}

VoucherConditionModel VoucherConditionModel::fromJson(const QJsonObject& json) {
    const JsonReader reader(json);
    VoucherConditionModel m;
    m.type = int(promotionTypeOf(reader.optReal(u"type")));
    m.discountValue = wholeNumber(reader, u"discountValue");
    m.discountPercent = wholeNumber(reader, u"discountPercent");
    m.desc = reader.optText(u"desc");
    const std::optional<qint64> kind = wholeOrNone(reader, u"discountType");
    // Without this check the cast to int would wrap: 4294967296 would become 0 and read as a
    // percentage.
    if (kind && (*kind < std::numeric_limits<int>::min() || *kind > std::numeric_limits<int>::max()))
        throw JsonError(QStringLiteral("\"discountType\": number out of range"));
    // Kept apart because a missing kind is stored as money, which would otherwise look like a 1
    // that was sent.
    m.hasDiscountType = kind.has_value();
    m.discountType = kind ? int(*kind) : money;
    return m;
}

VoucherModel VoucherModel::fromJson(const QJsonObject& json) {
    const JsonReader reader(json);
    VoucherModel m;
    m.id = reader.int64(u"id");
    m.code = reader.text(u"code");
    m.name = reader.text(u"name");
    m.startTime = lenientDateTime(json.value(u"startTime"));
    m.endTime = lenientDateTime(json.value(u"endTime"));
    m.applyType = reader.text(u"applyType");
    m.status = reader.int32(u"status");
    m.type = promotionTypeOf(reader.optReal(u"type"));
    m.conditions = reader.models<VoucherConditionModel>(u"conditions");
    return m;
}

QJsonObject VoucherModel::toJson() const {
    JsonWriter out;
    out.put(QStringLiteral("id"), id)
        .put(QStringLiteral("code"), code)
        .put(QStringLiteral("name"), name)
        .put(QStringLiteral("startTime"), startTime)
        .put(QStringLiteral("endTime"), endTime)
        .put(QStringLiteral("applyType"), applyType)
        .put(QStringLiteral("status"), status)
        .put(QStringLiteral("type"), int(type))
        .put(QStringLiteral("conditions"), conditions);
    return out.object();
}

// Without conditions both numbers are 0, so the text is a zero amount of money.
QString VoucherModel::discountText() const {
    if (isPercent())
        return CurrencyUtils::formatCurrencyForeign(double(discountPercent())) + qtTrId("order_percentSpace");
    return CurrencyUtils::formatCurrencyForeign(double(discountValue())) + qtTrId("order_vnd");
}

QString VoucherModel::expiryText() const {
    return endTime ? endTime->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariantMap ArgumentToVoucherDetail::toArgs() const {
    QVariantMap args;
    if (voucher)
        args.insert(voucherKey, QVariant::fromValue(*voucher));
    // A missing part leaves its key out, so fromArgs gives it back as none.
    if (tag)
        args.insert(tagKey, *tag);
    return args;
}

ArgumentToVoucherDetail ArgumentToVoucherDetail::fromArgs(const QVariantMap& args) {
    ArgumentToVoucherDetail out;
    if (args.value(voucherKey).canConvert<VoucherModel>())
        out.voucher = args.value(voucherKey).value<VoucherModel>();
    // Asks for the key, not the text, so an empty tag stays distinct from no tag.
    if (args.contains(tagKey))
        out.tag = args.value(tagKey).toString();
    return out;
}

} // namespace kmt::voucher

#include "moc_voucher_models.cpp"
