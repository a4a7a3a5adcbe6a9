#include "kmt_feat_voucher/voucher/model/voucher_models.h"

#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QVariantMap>

namespace kmt::voucher {

namespace {

qint64 wholeNumber(const JsonReader& reader, QStringView key) {
    const std::optional<double> v = reader.optReal(key);
    return v ? qint64(*v) : 0;
}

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
    if (!number || *number != double(qint64(*number)))
        return PromotionTypeEnum::t300;
    return promotionTypeFromNumber(qint64(*number)).value_or(PromotionTypeEnum::t300);
}

VoucherConditionModel VoucherConditionModel::fromJson(const QJsonObject& json) {
    const JsonReader reader(json);
    VoucherConditionModel m;
    m.type = int(promotionTypeOf(reader.optReal(u"type")));
    m.discountValue = wholeNumber(reader, u"discountValue");
    m.discountPercent = wholeNumber(reader, u"discountPercent");
    m.desc = reader.optText(u"desc");
    const std::optional<double> kind = reader.optReal(u"discountType");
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
    if (tag)
        args.insert(tagKey, *tag);
    return args;
}

ArgumentToVoucherDetail ArgumentToVoucherDetail::fromArgs(const QVariantMap& args) {
    ArgumentToVoucherDetail out;
    if (args.value(voucherKey).canConvert<VoucherModel>())
        out.voucher = args.value(voucherKey).value<VoucherModel>();
    if (args.contains(tagKey))
        out.tag = args.value(tagKey).toString();
    return out;
}

} // namespace kmt::voucher
