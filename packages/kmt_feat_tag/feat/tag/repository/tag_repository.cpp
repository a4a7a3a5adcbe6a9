/*
 * Sends each card request and returns the reply envelope unopened. A server refusal is not raised
 * here, so callers use throwIfRefused or dataOrThrow before acting on the result.
 */
#include "kmt_feat_tag/feat/tag/repository/tag_repository.h"

namespace kmt::tag {

QCoro::Task<BaseResponseBoList<TagModel>> TagRepository::getAllTag(QString keyword) {
    SendArgs args;
    // The detail form also searches by a card's name here, to learn whether an unanswered create
    // reached the server.
    args.jsonMap = RequestMap({{QStringLiteral("keyword"), keyword}});
    co_return co_await sendListOnWorker<TagModel>(TagUrl::getAll(), RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<TagModel>> TagRepository::getTagById(qint64 id) {
    co_return co_await sendPos<TagModel>(TagUrl::getTagById(id), RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<QJsonValue>> TagRepository::createUpdateTag(TagRequest request, bool isUpdate) {
    SendArgs args;
    args.bodyText = json::toText(request);
    // Path and method follow isUpdate, not request.id, so the two must agree: true with the loaded
    // card's id, false with a null id.
    const QString path = isUpdate ? update : create;
    const RequestMethod method = isUpdate ? RequestMethod::PUT : RequestMethod::POST;
    co_return co_await sendPos<QJsonValue>(path, method, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> TagRepository::deleteTag(qint64 id) {
    co_return co_await sendPos<QJsonValue>(TagUrl::deleteTag(id), RequestMethod::PUT);
}

QCoro::Task<BaseResponsePos<QJsonValue>> TagRepository::sortTag(QList<TagSortRequest> rows) {
    SendArgs args;
    args.bodyText = TagSortRequest::listText(rows);
    co_return co_await sendPos<QJsonValue>(sort, RequestMethod::POST, std::move(args));
}

} // namespace kmt::tag
