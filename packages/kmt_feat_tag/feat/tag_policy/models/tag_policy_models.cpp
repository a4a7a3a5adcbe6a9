/*
 * Converts the rank policy and its card rules to and from JSON and compares them through each
 * struct's field list, so a member missing from that list takes no part. The bases live in one
 * ordered table, which the label lookup searches.
 */
#include "kmt_feat_tag/feat/tag_policy/models/tag_policy_models.h"

namespace kmt::tag {

TagCondition TagCondition::fromJson(const QJsonObject& json) {
    return json::readModel<TagCondition>(json);
}
QJsonObject TagCondition::toJson() const {
    return json::writeModel(*this);
}
bool TagCondition::operator==(const TagCondition& o) const {
    return fields::equal(*this, o);
}

TagPolicyResponse TagPolicyResponse::fromJson(const QJsonObject& json) {
    return json::readModel<TagPolicyResponse>(json);
}
QJsonObject TagPolicyResponse::toJson() const {
    return json::writeModel(*this);
}
bool TagPolicyResponse::operator==(const TagPolicyResponse& o) const {
    return fields::equal(*this, o);
}

const QList<QPair<int, QString>>& TagCollection::mapChangeTagPolicy() {
    // Built on the first call and kept for the rest of the run, so a caller may hold the returned
    // reference.
    static const QList<QPair<int, QString>> bases = {
        {totalTarget, QStringLiteral("tag_policyRank_totalTarget")},
        {totalDeposit, QStringLiteral("tag_policyRank_totalDeposit")},
    };
    return bases;
}

QString TagCollection::labelOf(int basis) {
    for (const auto& [key, label] : mapChangeTagPolicy())
        if (key == basis)
            return label;
    return QStringLiteral("tag_policyRank_totalDeposit");
}

} // namespace kmt::tag

#include "moc_tag_policy_models.cpp"
