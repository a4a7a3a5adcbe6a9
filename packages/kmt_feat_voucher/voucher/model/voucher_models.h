#pragma once

#include "kmt_core/enums/enums.h"
#include "kmt_core/utils/json.h"
#include "kmt_core/utils/model_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace kmt::voucher {

// The promotion kind of a number as the server writes it; any other number, or none, is a
// discount code (300).
PromotionTypeEnum promotionTypeOf(const std::optional<double>& number);

// The one discount of a code. "discountType" 0 is a percentage, 1 an amount of money.
struct VoucherConditionModel {
    int type = int(PromotionTypeEnum::t300);
    qint64 discountValue = 0;
    qint64 discountPercent = 0;
    std::optional<QString> desc;
    int discountType = 1;
    // Whether the server said which kind the discount is; without it a non-zero percentage
    // makes it a percentage.
    bool hasDiscountType = false;

    static constexpr int percent = 0;
    static constexpr int money = 1;

    static constexpr auto fields() {
        using M = VoucherConditionModel;
        return std::tuple{field("type", &M::type),
                          field("discountValue", &M::discountValue),
                          field("discountPercent", &M::discountPercent),
                          field("desc", &M::desc),
                          field("discountType", &M::discountType),
                          field(&M::hasDiscountType)};
    }
    // Lenient where the server is loose: any number for the amounts (cut to a whole number),
    // an unknown kind read as a discount code.
    static VoucherConditionModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const VoucherConditionModel& other) const { return fields::equal(*this, other); }
};

// One discount code as the list shows it.
struct VoucherModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString applyType MEMBER applyType)
    Q_PROPERTY(int status MEMBER status)
    // The card's texts: the discount ("20%", "50.000 ₫") and the end ("dd/MM/yyyy" or "").
    Q_PROPERTY(QString discountText READ discountText)
    Q_PROPERTY(QString expiryText READ expiryText)

public:
    qint64 id = 0;
    QString code;
    QString name;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    QString applyType;
    int status = 0;
    PromotionTypeEnum type = PromotionTypeEnum::t300;
    QList<VoucherConditionModel> conditions;

    // Of the first condition; 0 without one.
    qint64 discountValue() const { return conditions.isEmpty() ? 0 : conditions.first().discountValue; }
    qint64 discountPercent() const { return conditions.isEmpty() ? 0 : conditions.first().discountPercent; }
    // The card shows a percentage whenever the code holds one, whatever its "discountType" says
    // (the editor saves an amount in both fields, so such a code shows as a percentage too).
    bool isPercent() const { return discountPercent() != 0; }

    QString discountText() const;
    QString expiryText() const;

    static VoucherModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const VoucherModel& other) const = default;
};

// The query of one page of discount codes. "type" always goes out as 1: the server's list of
// codes (the programmes are type 2).
struct VoucherRequest {
    static constexpr int pageSize = 20;

    qint64 comId = 0;
    int page = 0;
    int size = pageSize;
    std::optional<QString> keyword;
    QString fromDate;
    QString toDate;
    int type = int(VoucherTypeEnum::voucher);

    static constexpr auto fields() {
        using M = VoucherRequest;
        return std::tuple{field("comId", &M::comId),       field("page", &M::page),
                          field("size", &M::size),         field("keyword", &M::keyword),
                          field("fromDate", &M::fromDate), field("toDate", &M::toDate),
                          field("type", &M::type)};
    }
};

// The body of a code's create and update.
struct CreateVoucherRequest {
    QString code;
    QString name;
    std::optional<qint64> id;
    QString startTime;
    QString endTime;
    int type = int(PromotionTypeEnum::t300);
    int status = 1;
    qint64 comId = 0;
    QList<VoucherConditionModel> conditions;

    static constexpr auto fields() {
        using M = CreateVoucherRequest;
        return std::tuple{field("code", &M::code),
                          field("name", &M::name),
                          field("id", &M::id),
                          field("startTime", &M::startTime),
                          field("endTime", &M::endTime),
                          field("type", &M::type),
                          field("status", &M::status),
                          field("comId", &M::comId),
                          field("conditions", &M::conditions)};
    }
};

// What the list hands to the editor: the code (none for a new one) and a tag made fresh at every
// tap, which is also the editor controller's registration tag. No tag: the empty pane.
struct ArgumentToVoucherDetail {
    static constexpr QLatin1String voucherKey{"voucher"};
    static constexpr QLatin1String tagKey{"tag"};

    std::optional<VoucherModel> voucher;
    std::optional<QString> tag;

    QVariantMap toArgs() const;
    static ArgumentToVoucherDetail fromArgs(const QVariantMap& args);
};

} // namespace kmt::voucher

Q_DECLARE_METATYPE(kmt::voucher::VoucherModel)
