#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::receipt_payment {

// Voucher types: money in and money out.
inline constexpr int kReceipt = 0;
inline constexpr int kPayment = 1;

// One entry of the cash book.
struct ReceiptPaymentItem {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(QString no MEMBER no)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString businessTypeName READ qmlBusinessTypeName)
public:
    qint64 id = 0;
    int type = kReceipt;
    QString typeDesc;
    // "yyyy-MM-dd HH:mm..."; its first ten characters are the day.
    QString date;
    QString no;
    double amount = 0.0;
    QString customerName;
    qint64 customerId = 0;
    QString note;
    std::optional<qint64> businessTypeId;
    std::optional<qint64> billId;
    std::optional<qint64> rsInOutWardId;
    std::optional<QString> businessTypeName;

    static constexpr auto fields() {
        using M = ReceiptPaymentItem;
        return std::tuple{field("id", &M::id),
                          field("type", &M::type),
                          field("typeDesc", &M::typeDesc),
                          field("date", &M::date),
                          field("no", &M::no),
                          field("amount", &M::amount),
                          field("customerName", &M::customerName),
                          field("customerId", &M::customerId),
                          field("note", &M::note),
                          field("businessTypeId", &M::businessTypeId),
                          field("billId", &M::billId),
                          field("rsInOutWardId", &M::rsInOutWardId),
                          field("businessTypeName", &M::businessTypeName)};
    }
    static ReceiptPaymentItem fromJson(const QJsonObject& json) {
        return json::readModel<ReceiptPaymentItem>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const ReceiptPaymentItem& other) const { return fields::equal(*this, other); }

    QString qmlBusinessTypeName() const { return businessTypeName.value_or(QString()); }
};

// One page of the cash book with the totals of the whole range.
struct ReceiptPaymentModel {
    qint64 comId = 0;
    QString fromDate;
    QString toDate;
    double receiptAmount = 0;
    double paymentAmount = 0;
    QList<ReceiptPaymentItem> receiptPaymentList;

    static constexpr auto fields() {
        using M = ReceiptPaymentModel;
        return std::tuple{field("comId", &M::comId),
                          field("fromDate", &M::fromDate),
                          field("toDate", &M::toDate),
                          field("receiptAmount", &M::receiptAmount),
                          field("paymentAmount", &M::paymentAmount),
                          field("receiptPaymentList", &M::receiptPaymentList)};
    }
    static ReceiptPaymentModel fromJson(const QJsonObject& json) {
        return json::readModel<ReceiptPaymentModel>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// One voucher: the by-id reply and the body of create and update. Nothing has a default.
struct CreateReceiptPaymentModel {
    std::optional<qint64> id;
    std::optional<qint64> comId;
    std::optional<qint64> billId;
    std::optional<int> type;
    std::optional<qint64> businessType;
    std::optional<QString> businessTypeName;
    std::optional<QString> typeDesc;
    std::optional<QString> date;
    std::optional<QString> customerName;
    std::optional<qint64> customerId;
    std::optional<double> amount;
    std::optional<QString> note;
    std::optional<qint64> rsInOutWardId;
    std::optional<QString> no;

    static constexpr auto fields() {
        using M = CreateReceiptPaymentModel;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("billId", &M::billId),
                          field("type", &M::type),
                          field("businessType", &M::businessType),
                          field("businessTypeName", &M::businessTypeName),
                          field("typeDesc", &M::typeDesc),
                          field("date", &M::date),
                          field("customerName", &M::customerName),
                          field("customerId", &M::customerId),
                          field("amount", &M::amount),
                          field("note", &M::note),
                          field("rsInOutWardId", &M::rsInOutWardId),
                          field("no", &M::no)};
    }
    static CreateReceiptPaymentModel fromJson(const QJsonObject& json) {
        return json::readModel<CreateReceiptPaymentModel>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const CreateReceiptPaymentModel& other) const { return fields::equal(*this, other); }

    // The create body: every key but "id", absent values as null.
    RequestMap toJsonCreate() const;
    // The update body: every key but "billId", absent values as null.
    RequestMap toJsonUpdate() const;

    // A bill or a stock document made it: its amount and note are fixed and it is never saved.
    bool isLinked() const { return billId.has_value() || rsInOutWardId.has_value(); }
};

// The list query and the delete body.
struct ReceiptPaymentRequest {
    std::optional<qint64> comId;
    std::optional<QString> fromDate;
    std::optional<QString> toDate;
    // None: every voucher type.
    std::optional<int> type;
    std::optional<QString> keyword;
    std::optional<qint64> id;
    int page = 0;
    int size = 10;
    std::optional<QString> no;

    RequestMap toJsonGetAll() const;
    RequestMap toJsonDelete() const;
};

// The by-id query, and the argument the voucher form opens with: the type alone for a new
// voucher, the company, type and id for an existing one.
struct ReceiptPaymentByIdRequest {
    static constexpr QLatin1String comIdKey{"comId"};
    static constexpr QLatin1String typeKey{"type"};
    static constexpr QLatin1String idKey{"id"};

    std::optional<qint64> comId;
    int type = kReceipt;
    std::optional<qint64> id;

    RequestMap toJson() const;
    QVariantMap toArgs() const;
    static ReceiptPaymentByIdRequest fromArgs(const QVariantMap& args);
};

// The business-type list query.
struct GetListBusinessTypeModel {
    std::optional<qint64> comId;
    std::optional<int> type;
    std::optional<QString> keyword;

    RequestMap toJson() const;
};

// One business type. `type` is the voucher type as the server writes it, as text.
struct BusinessTypeModelResponse {
    Q_GADGET
    Q_PROPERTY(QVariant id READ qmlId)
    Q_PROPERTY(QString businessTypeName READ qmlName)
    Q_PROPERTY(bool isEdited MEMBER isEdited)
public:
    std::optional<qint64> id;
    std::optional<qint64> comId;
    std::optional<QString> businessTypeCode;
    std::optional<QString> businessTypeName;
    std::optional<QString> type;
    // Written with the record, never read from a reply.
    bool isSelected = false;
    // A rename is being typed that differs from the stored name.
    bool isEdited = false;

    static constexpr auto fields() {
        using M = BusinessTypeModelResponse;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("businessTypeCode", &M::businessTypeCode),
                          field("businessTypeName", &M::businessTypeName),
                          field("type", &M::type),
                          field("isSelected", &M::isSelected).writeOnly(),
                          field(&M::isEdited)};
    }
    static BusinessTypeModelResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const BusinessTypeModelResponse& other) const { return fields::equal(*this, other); }

    QVariant qmlId() const { return id ? QVariant(*id) : QVariant(); }
    QString qmlName() const { return businessTypeName.value_or(QString()); }
};

struct CreateBusinessTypeRequest {
    std::optional<qint64> comId;
    int type = kReceipt;
    QString name;

    RequestMap toJson() const;
};

struct EditBusinessTypeRequest {
    std::optional<qint64> comId;
    std::optional<qint64> id;
    QString name;
    int type = kReceipt;

    RequestMap toJson() const;
};

// One tab of the cash book: a voucher type (none: every voucher), its name and its place.
struct ReceiptFilterMode {
    Q_GADGET
    Q_PROPERTY(QVariant type READ qmlType)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int position MEMBER position)
public:
    std::optional<int> type;
    QString name;
    int position = 0;

    QVariant qmlType() const { return type ? QVariant(*type) : QVariant(); }
    bool operator==(const ReceiptFilterMode&) const = default;
};

// What the voucher form hands to the business-type page.
struct ReceiptPaymentArgument {
    std::optional<int> type;
    std::optional<qint64> businessTypeId;
};

} // namespace kmt::receipt_payment

Q_DECLARE_METATYPE(kmt::receipt_payment::ReceiptPaymentItem)
Q_DECLARE_METATYPE(kmt::receipt_payment::BusinessTypeModelResponse)
Q_DECLARE_METATYPE(kmt::receipt_payment::ReceiptFilterMode)
