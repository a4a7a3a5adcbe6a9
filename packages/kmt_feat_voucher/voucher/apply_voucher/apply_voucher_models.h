#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace kmt::voucher {

// Who a code or a promotion is assigned to: loyalty cards or single customers.
enum class ApplyType : int { card = 1, customer = 2 };

// One change of an assignment: with the row's "id" an assignment to remove, without one a new
// assignment of the card or customer `applyId`.
struct ApplyItem {
    std::optional<qint64> id;
    qint64 applyId = 0;

    static constexpr auto fields() {
        using M = ApplyItem;
        return std::tuple{field("id", &M::id), field("applyId", &M::applyId)};
    }
    static ApplyItem fromJson(const QJsonObject& json) { return json::readModel<ApplyItem>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
    // "ApplyItem(id: 3, applyId: 2001)", "null" without an id: for logs and test failures.
    QString toString() const;
    bool operator==(const ApplyItem& other) const = default;
};

// One card or customer of a code's assignment list, as the server lists it; `isSelected` is the
// tick on screen, starting as the server's state (an "id": assigned).
struct ApplyVoucherModel {
    Q_GADGET
    Q_PROPERTY(qint64 id READ idOrZero)
    Q_PROPERTY(bool assigned READ assigned)
    Q_PROPERTY(qint64 cardId MEMBER cardId)
    Q_PROPERTY(QString cardName MEMBER cardName)
    Q_PROPERTY(int totalCustomer MEMBER totalCustomer)
    Q_PROPERTY(qint64 customerId MEMBER customerId)
    Q_PROPERTY(QString customerName MEMBER customerName)
    Q_PROPERTY(QString taxCode MEMBER taxCode)
    Q_PROPERTY(bool isSelected MEMBER isSelected)

public:
    std::optional<qint64> id;
    qint64 cardId = 0;
    QString cardName;
    int totalCustomer = 0;
    qint64 voucherId = 0;
    qint64 customerId = 0;
    QString customerName;
    QString taxCode;
    bool isSelected = false;

    qint64 idOrZero() const { return id.value_or(0); }
    bool assigned() const { return id.has_value(); }
    // The card's id for apply type 1, the customer's otherwise.
    qint64 applyId(int applyType) const { return applyType == int(ApplyType::card) ? cardId : customerId; }

    static constexpr auto fields() {
        using M = ApplyVoucherModel;
        return std::tuple{field("id", &M::id),
                          field("cardId", &M::cardId),
                          field("cardName", &M::cardName),
                          field("totalCustomer", &M::totalCustomer),
                          field("voucherId", &M::voucherId),
                          field("customerId", &M::customerId),
                          field("customerName", &M::customerName),
                          field("taxCode", &M::taxCode),
                          field(&M::isSelected)};
    }
    static ApplyVoucherModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const ApplyVoucherModel& other) const { return fields::equal(*this, other); }
};

// The query of one page of a code's assignment list.
struct ApplyVoucherDetailRequest {
    static constexpr int pageSize = 10;

    qint64 comId = 0;
    qint64 voucherId = 0;
    int type = int(ApplyType::card);
    bool getDefault = true;
    int page = 0;
    int size = pageSize;
    // None until the first search: the bare key.
    std::optional<QString> keyword;

    static constexpr auto fields() {
        using M = ApplyVoucherDetailRequest;
        return std::tuple{field("comId", &M::comId),    field("voucherId", &M::voucherId),
                          field("type", &M::type),      field("getDefault", &M::getDefault),
                          field("page", &M::page),      field("size", &M::size),
                          field("keyword", &M::keyword)};
    }
};

// The body of a code's "apply" and "apply-all": "checkAllType" 1 assigns every row of the type,
// 2 none, with `applyItem` as the rows that differ.
struct ApplyVoucherRequest {
    static constexpr int checkAll = 1;
    static constexpr int checkNone = 2;

    qint64 comId = 0;
    qint64 voucherId = 0;
    int applyType = int(ApplyType::card);
    QList<ApplyItem> applyItem;
    int checkAllType = checkNone;

    static constexpr auto fields() {
        using M = ApplyVoucherRequest;
        return std::tuple{field("comId", &M::comId), field("voucherId", &M::voucherId),
                          field("applyType", &M::applyType), field("applyItem", &M::applyItem),
                          field("checkAllType", &M::checkAllType)};
    }
};

} // namespace kmt::voucher

Q_DECLARE_METATYPE(kmt::voucher::ApplyVoucherModel)
