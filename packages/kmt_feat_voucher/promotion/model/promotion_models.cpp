/*
 * Turns promotions, their tiers and product groups into the server's JSON and back. Reading goes
 * through a JsonReader into the model types and forgives unreadable dates, while an amount beyond
 * the 64-bit range throws. Writing takes another path: wireOf copies a model into a wire struct
 * whose fields() fixes the keys and their order, and fills in the values that are derived or
 * defaulted. The caller supplies what a record may lack: the current time and company when
 * reading, the company when writing.
 */
#include "kmt_feat_voucher/promotion/model/promotion_models.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace kmt::voucher::promotion {

namespace {

// The wire forms: the fields as the server takes them, in its order.
struct PromotionConditionWire {
    std::optional<int> type;
    QString desc;
    // Written as text, unlike discountValue, which stays a number.
    QString discountPercent;
    std::optional<qint64> discountValue;
    int discountType = 0;
    std::optional<qint64> minValue;
    std::optional<qint64> maxValue;
    std::optional<qint64> buyQuantity;
    std::optional<qint64> getQuantity;
    QList<qint64> getProductProductUnitId;
    QList<qint64> getProductGroupId;
    QList<qint64> buyProductProductUnitId;
    QList<qint64> buyProductGroupId;
    std::optional<QString> conditionGetContent;
    std::optional<QString> conditionBuyContent;
    // These two are worked out in wireOf from the id lists and have no counterpart in the model.
    int conditionGetType = 0;
    int conditionBuyType = 0;

    // The order of this tuple is the order of the keys in the written text, so moving a line
    // changes what is sent.
    static constexpr auto fields() {
        using M = PromotionConditionWire;
        return std::tuple{field("type", &M::type),
                          field("desc", &M::desc),
                          field("discountPercent", &M::discountPercent),
                          field("discountValue", &M::discountValue),
                          field("discountType", &M::discountType),
                          field("minValue", &M::minValue),
                          field("maxValue", &M::maxValue),
                          field("buyQuantity", &M::buyQuantity),
                          field("getQuantity", &M::getQuantity),
                          field("getProductProductUnitId", &M::getProductProductUnitId),
                          field("getProductGroupId", &M::getProductGroupId),
                          field("buyProductProductUnitId", &M::buyProductProductUnitId),
                          field("buyProductGroupId", &M::buyProductGroupId),
                          field("conditionGetContent", &M::conditionGetContent),
                          field("conditionBuyContent", &M::conditionBuyContent),
                          field("conditionGetType", &M::conditionGetType),
                          field("conditionBuyType", &M::conditionBuyType)};
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// The tiers are held in their wire form, so they go through wireOf before the voucher is written;
// the usage and the extra conditions are written as the models they are.
struct VoucherResponseWire {
    std::optional<qint64> id;
    std::optional<QString> code;
    QString name;
    QString startTime;
    std::optional<QString> endTime;
    QString applyType;
    std::optional<int> status;
    std::optional<int> type;
    // Kept as raw JSON, so whatever kind of value was read is written back unchanged.
    QJsonValue voucherValue;
    QList<PromotionConditionWire> conditions;
    std::optional<QList<HistoryUsage>> historyUsage;
    QList<PromotionExtTimeCondition> extTimeConditions;
    std::optional<PromotionDiffExtCondition> differentExtConditions;
    qint64 comId = 0;

    static constexpr auto fields() {
        using M = VoucherResponseWire;
        return std::tuple{field("id", &M::id),
                          field("code", &M::code),
                          field("name", &M::name),
                          field("startTime", &M::startTime),
                          field("endTime", &M::endTime),
                          field("applyType", &M::applyType),
                          field("status", &M::status),
                          field("type", &M::type),
                          field("voucherValue", &M::voucherValue),
                          field("conditions", &M::conditions),
                          field("historyUsage", &M::historyUsage),
                          field("extTimeConditions", &M::extTimeConditions),
                          field("differentExtConditions", &M::differentExtConditions),
                          field("comId", &M::comId)};
    }
};

// Besides copying, this settles what the server expects in place of absent values: an empty desc
// for none, and a percent of "0" for none.
PromotionConditionWire wireOf(const PromotionCondition& c) {
    PromotionConditionWire w;
    w.type = c.type;
    w.desc = c.desc.value_or(QString());
    w.discountPercent = QString::number(c.discountPercent.value_or(0));
    // A percent tier carries its percent in "discountValue" too: the server reads the amount there.
    w.discountValue = c.discountValue && *c.discountValue != 0 ? c.discountValue : c.discountPercent;
    w.discountType = c.discountType;
    w.minValue = c.minValue;
    w.maxValue = c.maxValue;
    w.buyQuantity = c.buyQuantity;
    w.getQuantity = c.getQuantity;
    w.getProductProductUnitId = c.getProductProductUnitId;
    w.getProductGroupId = c.getProductGroupId;
    w.buyProductProductUnitId = c.buyProductProductUnitId;
    w.buyProductGroupId = c.buyProductGroupId;
    w.conditionGetContent = c.conditionGetContent;
    w.conditionBuyContent = c.conditionBuyContent;
    // 1 when single products are listed, otherwise 0, which covers both a list of groups and no
    // list at all.
    w.conditionGetType = c.getProductProductUnitId.isEmpty() ? 0 : 1;
    w.conditionBuyType = c.buyProductProductUnitId.isEmpty() ? 0 : 1;
    return w;
}

// Both dates lose their time of day here. A voucher keeps its own comId; companyId is used only
// when it has none.
VoucherResponseWire wireOf(const VoucherResponse& v, qint64 companyId) {
    VoucherResponseWire w;
    w.id = v.id;
    w.code = v.code;
    w.name = v.name;
    w.startTime = writtenDate(v.startTime);
    // A voucher without an end keeps the key with no value, so "no end" is not mistaken for a
    // date.
    if (v.endTime)
        w.endTime = writtenDate(*v.endTime);
    w.applyType = v.applyType.value_or(QString());
    w.status = v.status;
    w.type = v.type;
    // An undefined value put into a QJsonObject leaves the key out, so it is turned into null and
    // the key stays.
    w.voucherValue = v.voucherValue.isUndefined() ? QJsonValue() : v.voucherValue;
    for (const PromotionCondition& c : v.conditions)
        w.conditions.append(wireOf(c));
    w.historyUsage = v.historyUsage;
    w.extTimeConditions = v.extTimeConditions;
    w.differentExtConditions = v.differentExtConditions;
    w.comId = v.comId.value_or(companyId);
    return w;
}

// A number with its fraction cut off (toward zero); none when absent. One beyond the 64-bit range
// makes the record unreadable.
std::optional<qint64> wholeNumber(const JsonReader& reader, QStringView key) {
    // Read as a real number because an amount may come with a fraction: 12.9 gives 12 and -12.9
    // gives -12.
    const std::optional<double> v = reader.optReal(key);
    if (!v)
        return std::nullopt;
    const std::optional<qint64> whole = json::wholePart(*v);
    // Returning none here would make a number that is too large look like an absent one, so the
    // record is refused instead.
    if (!whole)
        throw JsonError(QStringLiteral("\"%1\": number out of range").arg(key));
    return whole;
}

} // namespace

std::optional<PromotionTypeEnum> promotionTypeOf(std::optional<qint64> number) {
    if (!number)
        return std::nullopt;
    return promotionTypeFromNumber(*number);
}

// Takes a year-first date, optionally followed by a clock time, a fraction and a zone. Text of
// another shape, such as "05/03/2024", or an empty text gives none and never throws, so each
// caller decides what an unreadable date means.
std::optional<QDateTime> readLenientDate(const QString& text) {
    // Group 1 is the date, 2 the clock with or without seconds, 3 the fraction and 4 the zone. The
    // pattern is static, so it is built only once.
    static const QRegularExpression shape(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})(?:[T ](\d{2}:\d{2}(?::\d{2})?)(?:[.,](\d+))?)?\s*(Z|[+-]\d{2}:?\d{2})?$)"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks digits only. "2024-02-30" matches it but gives an invalid date, which the
    // validity check further down turns into none.
    const QDate date = QDate::fromString(m.captured(1), Qt::ISODate);
    // A date without a clock means midnight.
    QTime time(0, 0);
    if (m.hasCaptured(2)) {
        const QString clock = m.captured(2);
        // The pattern lets through two lengths: five characters are hours and minutes, eight have
        // seconds too.
        time = QTime::fromString(clock,
                                 clock.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
        // The fraction is cut or filled up to three digits to become milliseconds: "5" becomes
        // "500" and "123456" becomes "123". Without the filling, ".5" would count as 5 ms.
        if (m.hasCaptured(3))
            time = time.addMSecs(m.captured(3).left(3).leftJustified(3, u'0').toInt());
    }
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Without a zone the text is taken as local time as it stands.
    if (!m.hasCaptured(4))
        return QDateTime(date, time);
    const QString zone = m.captured(4);
    int offset = 0;
    if (zone != u'Z') {
        // Without the colon both spellings have the same positions: "-05:30" becomes "-0530",
        // hours 05 and minutes 30, so 19800 seconds, made negative by the sign.
        const QString digits = QString(zone).remove(u':');
        offset = (digits.mid(1, 2).toInt() * 3600 + digits.mid(3, 2).toInt() * 60) *
                 (zone.startsWith(u'-') ? -1 : 1);
    }
    // Every result is local time, so the day can change: 20:00Z on 5 March is 03:00 on 6 March
    // where the clock is seven hours ahead, and writtenDate then gives the 6th.
    return QDateTime(date, time, Qt::OffsetFromUTC, offset).toLocalTime();
}

// Gives the day only. The locale is fixed so that the machine's own settings do not change the
// digits.
QString writtenDate(const QDateTime& at) {
    return QLocale(QStringLiteral("vi_VN")).toString(at.date(), QStringLiteral("yyyy-MM-dd"));
}

// A new tier starts as a percent discount with no amounts and no products.
PromotionCondition PromotionCondition::fromType(PromotionTypeEnum type) {
    PromotionCondition c;
    c.type = int(type);
    c.discountType = percent;
    return c;
}

PromotionCondition PromotionCondition::fromJson(const QJsonObject& json) {
    const JsonReader reader(json);
    PromotionCondition c;
    c.type = reader.optInt32(u"type");
    c.desc = reader.optText(u"desc");
    c.discountPercent = reader.optInt64(u"discountPercent");
    // Has to be read before the discount type, which falls back on it.
    c.discountValue = wholeNumber(reader, u"discountValue");
    // Without a stated type the amount decides: exactly 0 means a percent tier, while another
    // amount, or none, means money.
    if (const std::optional<bool> kind = reader.optBoolean(u"discountType"))
        c.discountType = *kind ? percent : money;
    else
        c.discountType = c.discountValue == std::optional<qint64>(0) ? percent : money;
    c.minValue = wholeNumber(reader, u"minValue");
    c.maxValue = wholeNumber(reader, u"maxValue");
    c.getQuantity = reader.optInt64(u"getQuantity");
    c.buyQuantity = reader.optInt64(u"buyQuantity");
    c.getProductProductUnitId = reader.int64s(u"getProductProductUnitId");
    c.getProductGroupId = reader.int64s(u"getProductGroupId");
    c.buyProductProductUnitId = reader.int64s(u"buyProductProductUnitId");
    c.buyProductGroupId = reader.int64s(u"buyProductGroupId");
    c.conditionGetContent = reader.optText(u"conditionGetContent");
    c.conditionBuyContent = reader.optText(u"conditionBuyContent");
    // Written by the client from the id lists; only their kind is checked.
    reader.optInt64(u"conditionGetType");
    reader.optInt64(u"conditionBuyType");
    return c;
}

// Goes through the wire form, so a single tier is written with the same derived values as one
// inside a voucher.
QJsonObject PromotionCondition::toJson() const {
    return json::writeModel(wireOf(*this));
}

// True only when there is exactly one condition of the days type and it has the birthday mark set.
bool VoucherResponse::birthday() const {
    const PromotionExtTimeCondition* found = nullptr;
    for (const PromotionExtTimeCondition& c : extTimeConditions) {
        if (c.type != PromotionExtTimeCondition::days)
            continue;
        // A second days condition makes the answer false, even if both carry the mark.
        if (found)
            return false;
        found = &c;
    }
    return found && found->birthday.value_or(false);
}

// context fills the gaps: its time stands in for a start that cannot be read, its company for an
// absent comId.
VoucherResponse VoucherResponse::fromJson(const QJsonObject& json, const ReadContext& context) {
    const JsonReader reader(json);
    VoucherResponse v;
    v.id = reader.optInt64(u"id");
    v.code = reader.optText(u"code");
    v.name = reader.text(u"name");
    // A missing start makes the record unreadable, whereas one that is there but is no readable
    // date becomes context.now.
    if (!reader.has(u"startTime"))
        throw JsonError(QStringLiteral("\"startTime\": missing"));
    v.startTime = readLenientDate(reader.text(u"startTime")).value_or(context.now);
    // An end that cannot be read is dropped, which leaves the voucher the same as one that has no
    // end.
    const std::optional<QString> end = reader.optText(u"endTime");
    if (end)
        v.endTime = readLenientDate(*end);
    v.applyType = reader.optText(u"applyType");
    v.status = reader.optInt32(u"status");
    v.type = reader.optInt32(u"type");
    // Taken over as it is, an explicit null included, so that it can be written back the same.
    if (json.contains(u"voucherValue"))
        v.voucherValue = json.value(u"voucherValue");
    v.conditions = reader.models<PromotionCondition>(u"conditions");
    // The list is optional, so a voucher without usage data stays apart from one whose usage is an
    // empty list.
    if (reader.has(u"historyUsage"))
        v.historyUsage = reader.models<HistoryUsage>(u"historyUsage");
    v.extTimeConditions = reader.models<PromotionExtTimeCondition>(u"extTimeConditions");
    if (reader.has(u"differentExtConditions"))
        v.differentExtConditions =
            PromotionDiffExtCondition::fromJson(reader.object(u"differentExtConditions"));
    // A voucher read here therefore has a comId, and the companyId given on writing does not
    // replace it.
    v.comId = reader.optInt64(u"comId").value_or(context.comId);
    return v;
}

// Use this where the order of the keys counts: the text follows fields().
QByteArray VoucherResponse::toJsonText(qint64 companyId) const {
    return json::toText(wireOf(*this, companyId));
}

// The same content as an object; QJsonObject sorts its keys by name, so the server's order is
// lost.
QJsonObject VoucherResponse::toJson(qint64 companyId) const {
    return json::writeModel(wireOf(*this, companyId));
}

namespace {

// A group as written, in the server's key order; the times as ISO-8601 texts or null.
struct ProductGroupWire {
    qint64 id = 0;
    std::optional<qint64> comId;
    QString name;
    std::optional<QString> description;
    std::optional<qint64> productCount;
    QJsonValue createTime;
    QJsonValue updateTime;
    QList<qint64> productIds;

    static constexpr auto fields() {
        using M = ProductGroupWire;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("name", &M::name),
                          field("description", &M::description),
                          field("productCount", &M::productCount),
                          field("createTime", &M::createTime),
                          field("updateTime", &M::updateTime),
                          field("productIds", &M::productIds)};
    }
};

// Writes the milliseconds as well. A local time is written without an offset, and readLenientDate
// takes such a text as local again, so the time comes back unchanged.
QJsonValue groupTime(const std::optional<QDateTime>& at) {
    return at ? QJsonValue(at->toString(Qt::ISODateWithMs)) : QJsonValue(QJsonValue::Null);
}

// Unlike a voucher's dates, a group's times keep their time of day.
ProductGroupWire wireOf(const ProductGroup& g) {
    ProductGroupWire w;
    w.id = g.id;
    w.comId = g.comId;
    w.name = g.name;
    w.description = g.description;
    w.productCount = g.productCount;
    w.createTime = groupTime(g.createTime);
    w.updateTime = groupTime(g.updateTime);
    w.productIds = g.productIds;
    return w;
}

} // namespace

ProductGroup ProductGroup::fromJson(const QJsonObject& json) {
    const JsonReader reader(json);
    ProductGroup g;
    g.id = reader.int64(u"id");
    g.comId = reader.optInt64(u"comId");
    g.name = reader.text(u"name");
    g.description = reader.optText(u"description");
    g.productCount = reader.optInt64(u"productCount");
    // A time that is empty or not readable leaves the field without a value; the current time is
    // not put in its place, as it is for a voucher's start.
    g.createTime = readLenientDate(reader.text(u"createTime"));
    g.updateTime = readLenientDate(reader.text(u"updateTime"));
    g.productIds = reader.int64s(u"productIds");
    return g;
}

// As with a voucher, the object form sorts the keys; toJsonText keeps them in the order of the
// wire struct.
QJsonObject ProductGroup::toJson() const {
    return json::writeModel(wireOf(*this));
}

QByteArray ProductGroup::toJsonText() const {
    return json::toText(wireOf(*this));
}

} // namespace kmt::voucher::promotion

#include "moc_promotion_models.cpp"
