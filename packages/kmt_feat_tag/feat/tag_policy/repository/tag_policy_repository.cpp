/*
 * Sends the rank policy's two calls: the load turns its request into the query parameters of a
 * GET, the update sends its request as JSON text in a PUT.
 */
#include "kmt_feat_tag/feat/tag_policy/repository/tag_policy_repository.h"

namespace kmt::tag {

QCoro::Task<BaseResponsePos<TagPolicyResponse>> TagPolicyRepository::getAllCard(TagPolicyRequest request) {
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendPos<TagPolicyResponse>(getAll, RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
TagPolicyRepository::updateCardPolicy(TagPolicyUpdateRequest request) {
    SendArgs args;
    args.bodyText = request.toJsonText();
    co_return co_await sendPos<QJsonValue>(update, RequestMethod::PUT, std::move(args));
}

} // namespace kmt::tag
