#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

namespace kmt::tag {

// One card's rule of the rank policy: the total a customer must reach to hold the card, the
// upgrade time, and the card's point values. Rows are matched by `cardId`. `checked` (the card
// takes part in the saved policy) and `checkLocal` (edited here since the last load) travel too,
// as the server keeps them.
struct TagCondition {
    Q_GADGET
    Q_PROPERTY(QVariant cardId READ qmlCardId)
    Q_PROPERTY(QString cardName READ qmlCardName)
    Q_PROPERTY(QVariant upgradeValue READ qmlUpgradeValue)
    Q_PROPERTY(bool defaultCard READ defaultCard)
    Q_PROPERTY(bool checked MEMBER checked)
    Q_PROPERTY(bool checkLocal MEMBER checkLocal)
    // The row's tick as drawn: the default card's is fixed on.
    Q_PROPERTY(bool ticked READ ticked)
public:
    std::optional<qint64> cardId;
    std::optional<QString> cardName;
    std::optional<qint64> accumValue;
    std::optional<qint64> redeemValue;
    std::optional<qint64> upgradeValue;
    std::optional<QString> desc;
    std::optional<double> upgradeTime;
    bool checked = false;
    bool checkLocal = false;
    std::optional<bool> isDefault;

    bool defaultCard() const { return isDefault.value_or(false); }
    bool ticked() const { return checked || defaultCard(); }
    QVariant qmlCardId() const { return cardId ? QVariant(*cardId) : QVariant(); }
    QString qmlCardName() const { return cardName.value_or(QString()); }
    QVariant qmlUpgradeValue() const { return upgradeValue ? QVariant(*upgradeValue) : QVariant(); }

    static constexpr auto fields() {
        using M = TagCondition;
        return std::tuple{field("cardId", &M::cardId),
                          field("cardName", &M::cardName),
                          field("accumValue", &M::accumValue),
                          field("redeemValue", &M::redeemValue),
                          field("upgradeValue", &M::upgradeValue),
                          field("desc", &M::desc),
                          field("upgradeTime", &M::upgradeTime),
                          field("checked", &M::checked),
                          field("checkLocal", &M::checkLocal),
                          field("isDefault", &M::isDefault)};
    }
    static TagCondition fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const TagCondition&) const;
};

// The query of the policy's load.
struct TagPolicyRequest {
    qint64 comId = 0;

    static constexpr auto fields() { return std::tuple{field("comId", &TagPolicyRequest::comId)}; }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// The company's rank policy: its basis (1 the total target, 2 the total deposit), the date it
// applies from ("yyyy-MM-dd") and one rule per card.
struct TagPolicyResponse {
    std::optional<qint64> comId;
    std::optional<qint64> id;
    std::optional<int> upgradeType;
    QList<TagCondition> conditions;
    QString fromDate;

    static constexpr auto fields() {
        using M = TagPolicyResponse;
        return std::tuple{field("comId", &M::comId), field("id", &M::id),
                          field("upgradeType", &M::upgradeType), field("conditions", &M::conditions),
                          field("fromDate", &M::fromDate)};
    }
    static TagPolicyResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const TagPolicyResponse&) const;
};

// The body of the policy's update.
struct TagPolicyUpdateRequest {
    qint64 comId = 0;
    std::optional<qint64> id;
    std::optional<int> upgradeType;
    QList<TagCondition> conditions;
    QString fromDate;

    static constexpr auto fields() {
        using M = TagPolicyUpdateRequest;
        return std::tuple{field("comId", &M::comId), field("id", &M::id),
                          field("upgradeType", &M::upgradeType), field("conditions", &M::conditions),
                          field("fromDate", &M::fromDate)};
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    QByteArray toJsonText() const { return json::toText(*this); }
};

// The rank bases the policy offers, in the order the choice lists them.
struct TagCollection {
    static constexpr int totalTarget = 1;
    static constexpr int totalDeposit = 2;
    // Each basis with the key of its label.
    static const QList<QPair<int, QString>>& mapChangeTagPolicy();
    // The label key of `basis`; a basis without an entry (0, none) shows as the total deposit.
    static QString labelOf(int basis);
};

} // namespace kmt::tag

Q_DECLARE_METATYPE(kmt::tag::TagCondition)
