#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_tag/feat/tag_policy/models/tag_policy_models.h"

namespace kmt::tag {

// The rank-policy calls.
class TagPolicyRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static inline const QString getAll = QStringLiteral("/api/client/page/card-policy/get-all");
    static inline const QString update = QStringLiteral("/api/client/page/card-policy/update");

    // The company's policy ("comId" as a query parameter).
    QCoro::Task<BaseResponsePos<TagPolicyResponse>> getAllCard(TagPolicyRequest request);
    // Writes the policy; only the reply's status and messages count.
    QCoro::Task<BaseResponsePos<QJsonValue>> updateCardPolicy(TagPolicyUpdateRequest request);
};

} // namespace kmt::tag
