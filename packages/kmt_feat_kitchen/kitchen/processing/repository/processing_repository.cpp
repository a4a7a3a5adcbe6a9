/*
 * Sends the queue's two requests through the base repository: a page is fetched with GET and read
 * into models, a status change is posted.
 */
#include "kmt_feat_kitchen/kitchen/processing/repository/processing_repository.h"

#include "kmt_core/base_repository/bytes_list.h"

namespace kmt::kitchen {

// The request is taken by value, so the coroutine owns its copy whatever the caller does to its
// query meanwhile.
QCoro::Task<BaseResponseBoList<ProcessingModel>> ProcessingRepository::getAll(ProcessingRequest request) {
    SendArgs args;
    args.jsonMap = request.toQuery();
    co_return co_await sendListFromBytes<ProcessingModel>(ProcessingUrl::queue, RequestMethod::GET,
                                                          std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> ProcessingRepository::updateStatus(ProcessingUpdateRequest request) {
    SendArgs args;
    args.jsonMap = request.toBody();
    co_return co_await sendPos<QJsonValue>(ProcessingUrl::updateStatus, RequestMethod::POST, std::move(args));
}

} // namespace kmt::kitchen
