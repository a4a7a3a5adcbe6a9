/*
 * Turns the request models into server bodies and route arguments. Absence is marked in two ways:
 * a body keeps the key and writes null, while route arguments leave the key out. Voucher bodies
 * are drawn from the model's own field list, so a field added there reaches them too; the other
 * bodies name their keys by hand.
 */
#include "kmt_feat_receipt_payment/feat/models/receipt_payment_models.h"

namespace kmt::receipt_payment {

namespace {

// Only absence gives null. A stored 0 is sent as 0, which keeps the receipt type apart from "every
// type".
QJsonValue orNull(const std::optional<qint64>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
QJsonValue orNull(const std::optional<int>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
// A present but blank text goes out as text: after a search is cleared the keyword is "", while
// before the first search it is null.
QJsonValue orNull(const std::optional<QString>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// The voucher's keys in their order, leaving out `skipped`.
RequestMap voucherBody(const CreateReceiptPaymentModel& model, QLatin1StringView skipped) {
    // The model is left as it is; the key is removed from this list of its entries.
    QList<QPair<QString, QJsonValue>> entries = json::writeEntries(model);
    entries.removeIf([skipped](const auto& entry) { return entry.first == skipped; });
    return RequestMap(std::move(entries));
}

} // namespace

// Keeps "billId": 13 of the 14 fields are sent.
RequestMap CreateReceiptPaymentModel::toJsonCreate() const {
    return voucherBody(*this, QLatin1StringView("id"));
}

// Keeps "id", which tells the voucher to change.
RequestMap CreateReceiptPaymentModel::toJsonUpdate() const {
    return voucherBody(*this, QLatin1StringView("billId"));
}

// The struct also serves deletes, so its id and no are left out here. Pages count from 0.
RequestMap ReceiptPaymentRequest::toJsonGetAll() const {
    return RequestMap({{QStringLiteral("comId"), orNull(comId)},
                       {QStringLiteral("fromDate"), orNull(fromDate)},
                       {QStringLiteral("toDate"), orNull(toDate)},
                       {QStringLiteral("type"), orNull(type)},
                       {QStringLiteral("keyword"), orNull(keyword)},
                       {QStringLiteral("page"), page},
                       {QStringLiteral("size"), size}});
}

// Dates, keyword and paging play no part in a delete, even when set.
RequestMap ReceiptPaymentRequest::toJsonDelete() const {
    return RequestMap({{QStringLiteral("comId"), orNull(comId)},
                       {QStringLiteral("id"), orNull(id)},
                       {QStringLiteral("type"), orNull(type)},
                       {QStringLiteral("no"), orNull(no)}});
}

RequestMap ReceiptPaymentByIdRequest::toJson() const {
    return RequestMap({{QStringLiteral("comId"), orNull(comId)},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("id"), orNull(id)}});
}

// A new payment gives only type 1. Receipt 57 of company 3 gives type 0, comId 3 and id 57.
QVariantMap ReceiptPaymentByIdRequest::toArgs() const {
    QVariantMap out{{typeKey, type}};
    if (comId)
        out.insert(comIdKey, *comId);
    if (id)
        out.insert(idKey, *id);
    return out;
}

// Reverses toArgs(). A missing type reads as a receipt, and a missing id stays empty instead of
// becoming 0.
ReceiptPaymentByIdRequest ReceiptPaymentByIdRequest::fromArgs(const QVariantMap& args) {
    ReceiptPaymentByIdRequest out;
    out.type = args.value(typeKey, kReceipt).toInt();
    if (args.contains(comIdKey))
        out.comId = args.value(comIdKey).toLongLong();
    if (args.contains(idKey))
        out.id = args.value(idKey).toLongLong();
    return out;
}

RequestMap GetListBusinessTypeModel::toJson() const {
    return RequestMap({{QStringLiteral("comId"), orNull(comId)},
                       {QStringLiteral("type"), orNull(type)},
                       {QStringLiteral("keyword"), orNull(keyword)}});
}

BusinessTypeModelResponse BusinessTypeModelResponse::fromJson(const QJsonObject& json) {
    // The marks are the page's own: neither is read from the reply.
    return json::readModel<BusinessTypeModelResponse>(json);
}

// The name is sent as it stands, even when blank.
RequestMap CreateBusinessTypeRequest::toJson() const {
    return RequestMap({{QStringLiteral("comId"), orNull(comId)},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("name"), name}});
}

// Unlike the create body, this one carries the id of the record to rename.
RequestMap EditBusinessTypeRequest::toJson() const {
    return RequestMap({{QStringLiteral("comId"), orNull(comId)},
                       {QStringLiteral("id"), orNull(id)},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("type"), type}});
}

} // namespace kmt::receipt_payment

#include "moc_receipt_payment_models.cpp"
