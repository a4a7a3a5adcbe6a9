/*
 * Turns queue entries between JSON and the structs and derives the texts and lists the kitchen's
 * cards show. Reading and writing go through each struct's fields() list, so a member left out of
 * that list is neither read nor written, nor compared by operator==. The display methods compute
 * from the current members on every call and cache nothing, so status and type must be set before
 * they are read. The request structs at the end build the page query and the status change's body.
 */
#include "kmt_feat_kitchen/kitchen/processing/model/processing_models.h"

#include "kmt_core/utils/json.h"
#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QVariantMap>

namespace kmt::kitchen {

namespace {

// Case matters here: MM is the month and mm the minutes, while HH counts 24 hours.
const QString shownTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");

QString timeText(const QueueTime& time) {
    return time.at ? time.at->toString(shownTimeFormat) : QString();
}

// A topping's quantity as the kitchen has always printed it: a whole number keeps one decimal
// ("1.0"), a fraction shows its digits ("0.5").
QString plainDecimal(double value) {
    // Fifteen significant digits hide binary rounding noise, so a stored 0.1 + 0.2 prints as
    // "0.3".
    QString text = QString::number(value, 'g', 15);
    // A large value such as 1e15 comes out as "1e+15"; the exponent check keeps ".0" from being
    // added behind it.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

// A value that isn't a string gives an empty time, so one odd entry doesn't fail the page.
// Surrounding blanks are cut before parsing.
QueueTime QueueTime::fromJsonValue(const QJsonValue& value, QLatin1StringView) {
    if (!value.isString())
        return {};
    return {json::parseDateTime(value.toString().trimmed())};
}

// A missing time is written as an explicit null, so the key stays in the object.
QJsonValue QueueTime::toJsonValue() const {
    return at ? QJsonValue(json::dateTimeText(*at)) : QJsonValue(QJsonValue::Null);
}

Toppings Toppings::fromJson(const QJsonObject& json) {
    return json::readModel<Toppings>(json);
}

QJsonObject Toppings::toJson() const {
    return json::writeModel(*this);
}

ProcessingDeletes ProcessingDeletes::fromJson(const QJsonObject& json) {
    return json::readModel<ProcessingDeletes>(json);
}

QJsonObject ProcessingDeletes::toJson() const {
    return json::writeModel(*this);
}

AreaProcessings AreaProcessings::fromJson(const QJsonObject& json) {
    return json::readModel<AreaProcessings>(json);
}

QJsonObject AreaProcessings::toJson() const {
    return json::writeModel(*this);
}

// Members the line lacks keep their defaults. Status is therefore 0 until the caller sets it, and
// columnQuantity() reads processingQuantity until then.
ProcessingModel AreaProcessings::mapToProcessingModel() const {
    ProcessingModel out;
    out.processingRequestId = processingRequestId;
    out.productProductUnitId = productProductUnitId;
    out.productName = productName;
    out.createTime = createTime;
    out.creatorName = creatorName;
    out.processingQuantity = processingQuantity;
    out.processedQuantity = processedQuantity;
    out.canceledQuantity = canceledQuantity;
    out.billId = billId;
    out.toppings = toppings;
    out.id = id;
    return out;
}

// The type has no JSON key and is unset after reading; shownType() answers priority (1) until a
// caller assigns it.
ProcessingModel ProcessingModel::fromJson(const QJsonObject& json) {
    return json::readModel<ProcessingModel>(json);
}

QJsonObject ProcessingModel::toJson() const {
    return json::writeModel(*this);
}

QString ProcessingModel::quantityText() const {
    return CurrencyUtils::formatCurrencyForeign(QVariant(columnQuantity()));
}

QString ProcessingModel::totalQuantityText() const {
    return CurrencyUtils::formatCurrencyForeign(QVariant(totalQuantity));
}

QString ProcessingModel::completeTableText() const {
    return kmt::tr(QStringLiteral("processing_completeTable"),
                   {{QStringLiteral("amount"), CurrencyUtils::convertDoubleToStringSmart(totalQuantity)}});
}

QString ProcessingModel::toppingsText() const {
    // Without this return, an entry with no toppings would show a lone "+ ".
    if (toppings.isEmpty())
        return QString();
    QStringList parts;
    parts.reserve(toppings.size());
    for (const Toppings& topping : toppings)
        parts.append(plainDecimal(topping.quantity) + QLatin1Char(' ') + topping.productName);
    // The separator stands only between parts, so the first needs its own plus: quantities 1 and
    // 0.5 of A and B give "+ 1.0 A + 0.5 B".
    return QStringLiteral("+ ") + parts.join(QStringLiteral(" + "));
}

QString ProcessingModel::createTimeText() const {
    return timeText(createTime);
}

QVariantList ProcessingModel::cancellations() const {
    QVariantList out;
    out.reserve(deletes.size());
    for (const ProcessingDeletes& cancelled : deletes)
        out.append(QVariantMap{{QStringLiteral("quantity"),
                                CurrencyUtils::formatCurrencyForeign(QVariant(cancelled.canceledQuantity))},
                               {QStringLiteral("creatorName"), cancelled.creatorName},
                               {QStringLiteral("timeText"), timeText(cancelled.createTime)}});
    return out;
}

QVariantList ProcessingModel::tableLines() const {
    QVariantList out;
    out.reserve(areaProcessing.size());
    for (const AreaProcessings& line : areaProcessing) {
        // A copy is changed, so the table's own lines stay as they were read. With table status 1,
        // a line with 3 processing and 2 processed shows 2; at the default status it would show 3.
        ProcessingModel entry = line.mapToProcessingModel();
        // The table's lines move on with the table's column and query type.
        entry.status = status;
        entry.type = queue_type::table;
        out.append(QVariant::fromValue(entry));
    }
    return out;
}

ProcessingRequest ProcessingRequest::forLayout(bool tablet) {
    ProcessingRequest out;
    out.size = tablet ? 20 : 10;
    return out;
}

// Uses the same four keys as toJson(); a new query field has to be added to both.
RequestMap ProcessingRequest::toQuery() const {
    return RequestMap({{QStringLiteral("type"), type},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("page"), page},
                       {QStringLiteral("size"), size}});
}

QJsonObject ProcessingRequest::toJson() const {
    return QJsonObject{{QStringLiteral("type"), type},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("page"), page},
                       {QStringLiteral("size"), size}};
}

RequestMap ProcessingUpdateRequest::toBody() const {
    return RequestMap(json::writeEntries(*this));
}

QJsonObject ProcessingUpdateRequest::toJson() const {
    return json::writeModel(*this);
}

} // namespace kmt::kitchen

#include "moc_processing_models.cpp"
