#pragma once

#include "kmt_core/enums/enums.h"
#include "kmt_core/utils/json.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/voucher.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace kmt::voucher::promotion {

// The promotion kind of a type number: 100, 102, 200 and 300; anything else, or none, is no kind.
std::optional<PromotionTypeEnum> promotionTypeOf(std::optional<qint64> number);

// What a read needs of the program: the company a row without "comId" belongs to, and the time a
// start that does not read falls back to.
struct ReadContext {
    qint64 comId = 0;
    QDateTime now;
};

// A date as the server writes it, read leniently: "yyyy-MM-dd" (local midnight), a date-time with
// "T" or a blank, with or without a fraction of any length, with "Z" or an offset (then shown in
// local time). None for anything else.
std::optional<QDateTime> readLenientDate(const QString& text);
// "yyyy-MM-dd", the form every date of a promotion is written in.
QString writtenDate(const QDateTime& at);

// One tier (types 100, 102) or rule (type 200) of a promotion. Amounts are whole numbers.
struct PromotionCondition {
    static constexpr int percent = 0;
    static constexpr int money = 1;

    std::optional<int> type;
    std::optional<QString> desc;
    std::optional<qint64> discountPercent;
    std::optional<qint64> discountValue;
    int discountType = percent;
    std::optional<qint64> minValue;
    std::optional<qint64> maxValue;
    QList<qint64> getProductProductUnitId;
    QList<qint64> getProductGroupId;
    std::optional<qint64> getQuantity;
    QList<qint64> buyProductProductUnitId;
    QList<qint64> buyProductGroupId;
    std::optional<qint64> buyQuantity;
    std::optional<QString> conditionGetContent;
    std::optional<QString> conditionBuyContent;

    // The empty tier of a promotion of `type`: percent, no ids, nothing else set.
    static PromotionCondition fromType(PromotionTypeEnum type);
    // Throws JsonError for a value of another kind (a numeric "discountType", a "discountPercent"
    // as text): such a row is not read.
    static PromotionCondition fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const PromotionCondition&) const = default;
};

// One time condition: "days_of_the_week", "months", "days", "time_slots" or "ignore_days".
struct PromotionExtTimeCondition {
    static inline const QString daysOfTheWeek = QStringLiteral("days_of_the_week");
    static inline const QString months = QStringLiteral("months");
    static inline const QString days = QStringLiteral("days");
    static inline const QString timeSlots = QStringLiteral("time_slots");
    static inline const QString ignoreDays = QStringLiteral("ignore_days");

    std::optional<QString> type;
    QList<QString> values;
    std::optional<bool> birthday;
    QJsonValue priority;
    std::optional<QString> desc;

    static constexpr auto fields() {
        using M = PromotionExtTimeCondition;
        return std::tuple{field("type", &M::type), field("values", &M::values).orEmpty(),
                          field("birthday", &M::birthday), field("priority", &M::priority),
                          field("desc", &M::desc)};
    }
    static PromotionExtTimeCondition fromJson(const QJsonObject& json) {
        return json::readModel<PromotionExtTimeCondition>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const PromotionExtTimeCondition&) const = default;
};

// The two flags of a promotion.
struct PromotionDiffExtCondition {
    std::optional<bool> autoApplyVoucher;
    std::optional<bool> isFixedQuantity;

    static constexpr auto fields() {
        using M = PromotionDiffExtCondition;
        return std::tuple{field("autoApplyVoucher", &M::autoApplyVoucher),
                          field("isFixedQuantity", &M::isFixedQuantity)};
    }
    static PromotionDiffExtCondition fromJson(const QJsonObject& json) {
        return json::readModel<PromotionDiffExtCondition>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const PromotionDiffExtCondition&) const = default;
};

// A promotion programme (types 100, 102, 200) as the promotion screens exchange it.
struct VoucherResponse {
    Q_GADGET
    Q_PROPERTY(qint64 id READ idOrZero)
    Q_PROPERTY(QString code READ codeOrEmpty)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int status READ statusOrNone)
    // The list card: the status chip, "Từ dd/MM đến dd/MM", the type's second half.
    Q_PROPERTY(QString statusText READ statusText)
    Q_PROPERTY(QColor statusColor READ statusColor)
    Q_PROPERTY(QColor statusBackground READ statusBackground)
    Q_PROPERTY(QString timeText READ timeText)
    Q_PROPERTY(QString typeText READ typeText)

public:
    std::optional<qint64> id;
    std::optional<QString> code;
    QString name;
    QDateTime startTime;
    std::optional<QDateTime> endTime;
    std::optional<QString> applyType;
    std::optional<int> status;
    std::optional<int> type;
    QJsonValue voucherValue;
    QList<PromotionCondition> conditions;
    std::optional<QList<HistoryUsage>> historyUsage;
    QList<PromotionExtTimeCondition> extTimeConditions;
    std::optional<PromotionDiffExtCondition> differentExtConditions;
    std::optional<qint64> comId;

    qint64 idOrZero() const { return id.value_or(0); }
    QString codeOrEmpty() const { return code.value_or(QString()); }
    // A status the chip cannot show (-2) stands for none.
    int statusOrNone() const { return status.value_or(-2); }

    // The birthday flag of the one "days" condition; false without one, with several, or unset.
    bool birthday() const;
    std::optional<PromotionTypeEnum> promotionType() const { return promotionTypeOf(type); }
    QString statusText() const;
    QColor statusColor() const;
    QColor statusBackground() const;
    QString timeText() const;
    QString typeText() const;

    // Throws JsonError for a row that cannot be read: no "startTime", or a value of another kind.
    // A start that does not parse is `context.now`; no "comId" is `context.comId`.
    static VoucherResponse fromJson(const QJsonObject& json, const ReadContext& context);
    // The body of a create or update, keys in the server's order; `comId` for a record without one.
    QByteArray toJsonText(qint64 companyId) const;
    QJsonObject toJson(qint64 companyId) const;
    bool operator==(const VoucherResponse&) const = default;
};

// The query of one page of promotions. "type" always goes out as 2 (the programmes; the discount
// codes are 1) and "comId" as the current company's.
struct VoucherRequest {
    static constexpr int programmes = 2;
    static constexpr int pageSize = 20;

    int type = programmes;
    int page = 0;
    int size = pageSize;
    qint64 comId = 0;
    QString keyword;

    static constexpr auto fields() {
        using M = VoucherRequest;
        return std::tuple{field("type", &M::type), field("page", &M::page), field("size", &M::size),
                          field("comId", &M::comId), field("keyword", &M::keyword)};
    }
};

// The product picker's query and the load's by-ids query.
struct ProductRequest {
    QList<qint64> ids;
    QList<qint64> groupIds;
    int page = 0;
    int size = 20;
    QString keyword;
    bool isDefault = false;
    qint64 comId = 0;

    static constexpr auto fields() {
        using M = ProductRequest;
        return std::tuple{field("ids", &M::ids),         field("groupIds", &M::groupIds),
                          field("page", &M::page),       field("size", &M::size),
                          field("keyword", &M::keyword), field("isDefault", &M::isDefault),
                          field("comId", &M::comId)};
    }
};

// A product group as the promotion screens see it. The picker tells groups apart by `id` and
// compares their `productIds` with those of the groups another tier holds.
struct ProductGroup {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)

public:
    qint64 id = 0;
    QString name;
    std::optional<qint64> comId;
    std::optional<QString> description;
    std::optional<qint64> productCount;
    std::optional<QDateTime> createTime;
    std::optional<QDateTime> updateTime;
    QList<qint64> productIds;

    static ProductGroup named(qint64 id, QString name) {
        ProductGroup g;
        g.id = id;
        g.name = std::move(name);
        return g;
    }
    // A missing name reads as empty and missing ids as none; the two times are texts read
    // leniently, one that does not read (or is missing) being none.
    static ProductGroup fromJson(const QJsonObject& json);
    // "id", "comId", "name", "description", "productCount", "createTime", "updateTime" (ISO-8601,
    // null when none), "productIds".
    QJsonObject toJson() const;
    QByteArray toJsonText() const;
    bool operator==(const ProductGroup&) const = default;
};

// What the product picker hands back when it is confirmed: the kind shown (0 groups, 1
// products) and both ticked lists, whatever the kind.
struct ProductResponse {
    static constexpr int groupKind = 0;
    static constexpr int productKind = 1;

    int type = groupKind;
    QList<OrderProductMB> products;
    QList<ProductGroup> productGroups;
};

} // namespace kmt::voucher::promotion

Q_DECLARE_METATYPE(kmt::voucher::promotion::VoucherResponse)
Q_DECLARE_METATYPE(kmt::voucher::promotion::ProductResponse)
