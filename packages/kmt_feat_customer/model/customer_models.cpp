/*
 * Turns JSON replies into customer, card and company records, and turns a filled-in customer form
 * into the body of a create or an update. Replies pass hand-written checks first where the generic
 * field reader is not enough, and a refused reply leaves by a thrown JsonError, so no half-read
 * record comes back. A request takes two steps: a map of keys and values is built, then written
 * out as text with the card's map put in by hand. The map's own card entry is a QJsonObject, so
 * only the text form keeps the card's key order.
 */
#include "kmt_feat_customer/model/customer_models.h"

#include "kmt_core/utils/json.h"

#include <cmath>

namespace kmt::customer {

namespace {

// "rank" and "accumValue" are not kept, but a reply that sends them as anything but a whole
// number or null is not a card.
void checkWholeOrNull(const QJsonObject& json, QLatin1StringView key) {
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull())
        return;
    if (!v.isDouble() || std::trunc(v.toDouble()) != v.toDouble())
        throw JsonError(QStringLiteral("\"%1\": not a whole number").arg(key));
}

// Null counts as missing, but 0 passes. Only presence is tested here; the kind of the value is
// left to the model reader that runs afterwards.
void requireKey(const QJsonObject& json, QLatin1StringView key) {
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull())
        throw JsonError(QStringLiteral("\"%1\": missing").arg(key));
}

QJsonValue orNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// A whole number stays a whole number: through a double a 16-digit card code would lose digits.
template <typename T>
QJsonValue optionalValue(const std::optional<T>& v) {
    // An unset value is sent as null, so its key stays in the body.
    if (!v)
        return QJsonValue::Null;
    return QJsonValue(*v);
}

// The body maps and bodyText share this key. Were they to differ, bodyText would not recognise the
// card entry and would write it with sorted keys.
const QString cardKey = QStringLiteral("cardInformation");

// The card part of an update: the customer's card with its name always null.
RequestMap updateCard(const CardInformation& card) {
    RequestMap out = card.toEntries();
    out.insert(QStringLiteral("cardName"), QJsonValue::Null);
    return out;
}

// A body whose card part keeps its key order; a nested QJsonObject would sort its keys.
QByteArray bodyText(const RequestMap& body, const RequestMap& card) {
    // `card` must hold the same entries as the card inside `body`: the one in `body` is skipped
    // unread, and a difference between the two would go out unnoticed.
    JsonText out;
    out.beginObject();
    for (const auto& [key, value] : body.entries()) {
        out.key(key);
        if (key != cardKey) {
            out.value(value);
            continue;
        }
        out.beginObject();
        for (const auto& [cardField, cardValue] : card.entries()) {
            out.key(cardField);
            out.value(cardValue);
        }
        out.endObject();
    }
    out.endObject();
    return out.take();
}

} // namespace

CardInformation CardInformation::fromJson(const QJsonObject& json) {
    // These two keys have no member in the model, so they are checked here by hand. A "rank" of 2
    // or null passes, while 2.5 or "2" throws.
    checkWholeOrNull(json, QLatin1StringView("rank"));
    checkWholeOrNull(json, QLatin1StringView("accumValue"));
    return json::readModel<CardInformation>(json);
}

QJsonObject CardInformation::toJson() const {
    return json::writeModel(*this);
}

RequestMap CardInformation::toEntries() const {
    return RequestMap(json::writeEntries(*this));
}

RequestMap CardInformation::createJson() const {
    // The card id is left out. A card with code 12 and nothing else gives cardCode 12, point null,
    // amount null.
    return {{QStringLiteral("cardCode"), optionalValue(cardCode)},
            {QStringLiteral("point"), optionalValue(point)},
            {QStringLiteral("amount"), optionalValue(amount)}};
}

bool CardInformation::operator==(const CardInformation& o) const {
    return fields::equal(*this, o);
}

// Differs from a default-constructed record, which has type 0 and gender 3.
CustomerResponse CustomerResponse::blank() {
    CustomerResponse c;
    c.type = 1;
    c.gender = 1;
    return c;
}

CustomerResponse CustomerResponse::fromJson(const QJsonObject& json) {
    // Both members start at 0, and an id of 0 means a new customer to the form, so a reply without
    // them must fail instead of passing as one.
    requireKey(json, QLatin1StringView("id"));
    requireKey(json, QLatin1StringView("comId"));
    return json::readModel<CustomerResponse>(json);
}

QJsonObject CustomerResponse::toJson() const {
    return json::writeModel(*this);
}

// Compares by the list in fields(). `actionModel` is not in it, so two records that differ only
// there are equal; a new member has to be listed to count.
bool CustomerResponse::operator==(const CustomerResponse& o) const {
    return fields::equal(*this, o);
}

// Name and second code go as they are, even when empty. An empty address goes as null here but as
// "" in an update. The ids pass through a double, which is exact up to 2^53.
RequestMap CreateCusRequest::createJson() const {
    return RequestMap{{QStringLiteral("name"), name},
                      {QStringLiteral("code2"), code2},
                      {QStringLiteral("address"), orNull(address)},
                      {QStringLiteral("phoneNumber"), orNull(phoneNumber)},
                      {QStringLiteral("email"), orNull(email)},
                      {QStringLiteral("taxCode"), orNull(taxCode)},
                      {QStringLiteral("idNumber"), orNull(idNumber)},
                      {QStringLiteral("description"), orNull(description)},
                      {QStringLiteral("comId"), double(comId)},
                      {QStringLiteral("type"), type},
                      {QStringLiteral("city"), orNull(city)},
                      {QStringLiteral("district"), orNull(district)},
                      {QStringLiteral("gender"), gender},
                      {cardKey, cardInformation.createJson().toObject()},
                      {QStringLiteral("birthday"), birthday ? QJsonValue(*birthday) : QJsonValue::Null}};
}

// Empty texts other than the phone go as "", so a field the user cleared reaches the server as an
// empty text.
RequestMap CreateCusRequest::toJson() const {
    return RequestMap{{QStringLiteral("id"), double(id)},
                      {QStringLiteral("name"), name},
                      {QStringLiteral("code2"), code2},
                      {QStringLiteral("address"), address},
                      {QStringLiteral("phoneNumber"), orNull(phoneNumber)},
                      {QStringLiteral("email"), email},
                      {QStringLiteral("taxCode"), taxCode},
                      {QStringLiteral("idNumber"), idNumber},
                      {QStringLiteral("description"), description},
                      {QStringLiteral("comId"), double(comId)},
                      {QStringLiteral("type"), type},
                      {QStringLiteral("city"), city},
                      {QStringLiteral("district"), district},
                      {QStringLiteral("gender"), gender},
                      {cardKey, updateCard(cardInformation).toObject()},
                      {QStringLiteral("birthday"), birthday ? QJsonValue(*birthday) : QJsonValue::Null}};
}

// The card map is built twice from the same unchanged member, which keeps the two arguments in
// step.
QByteArray CreateCusRequest::createJsonText() const {
    return bodyText(createJson(), cardInformation.createJson());
}

QByteArray CreateCusRequest::toJsonText() const {
    return bodyText(toJson(), updateCard(cardInformation));
}

// The name is read from "name", while toJson writes it under "cardName", so the two forms are not
// interchangeable.
InforDefaultCard InforDefaultCard::fromJson(const QJsonObject& json) {
    JsonReader r(json);
    InforDefaultCard card;
    card.id = r.int64(u"id");
    card.name = r.text(u"name");
    return card;
}

QJsonObject InforDefaultCard::toJson() const {
    return {{QStringLiteral("id"), double(id)}, {QStringLiteral("cardName"), name}};
}

BaseFillInforCus BaseFillInforCus::fromJson(const QJsonObject& json) {
    BaseFillInforCus out;
    const QJsonValue success = json.value(QStringLiteral("success"));
    // Absent or null leaves false; a text such as "true" is refused.
    if (success.isBool())
        out.success = success.toBool();
    else if (!success.isUndefined() && !success.isNull())
        throw JsonError(QStringLiteral("\"success\": not a boolean"));
    const QJsonValue data = json.value(QStringLiteral("data"));
    // Read whatever "success" says: a reply with success false and a data object still fills
    // `data`. Absent or null leaves it unset, and an array or a text throws.
    if (data.isObject())
        out.data = CustomerInfor::fromJson(data.toObject());
    else if (!data.isUndefined() && !data.isNull())
        throw JsonError(QStringLiteral("\"data\": not an object"));
    out.error = json.value(QStringLiteral("error"));
    // QJsonObject drops a key whose value is undefined, so null is stored to keep "error" present
    // in toJson. Any other kind of value is kept as it came.
    if (out.error.isUndefined())
        out.error = QJsonValue::Null;
    return out;
}

QJsonObject BaseFillInforCus::toJson() const {
    return {{QStringLiteral("success"), success},
            {QStringLiteral("data"), data ? QJsonValue(data->toJson()) : QJsonValue::Null},
            {QStringLiteral("error"), error}};
}

} // namespace kmt::customer

#include "moc_customer_models.cpp"
