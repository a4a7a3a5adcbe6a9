/*
 * Forwards each repository call to the shared request service, passing the controller along so
 * that the request's cancel token is registered with it.
 */
#include "kmt_core/base_repository/base_repository.h"

#include "kmt_core/base_controller/base_controller.h"

namespace kmt {

BaseRepository::BaseRepository(BaseRequest* baseRequest, BaseController* controller)
    : m_baseRequest(baseRequest), m_controller(controller) {}

BaseController* BaseRepository::controller() const {
    return m_controller;
}

QCoro::Task<QJsonObject> BaseRepository::baseSendRequest(QString path, RequestMethod method, SendArgs args) {
    // A controller destroyed earlier reads as null here; the service then still sends the request,
    // but registers its token nowhere.
    return m_baseRequest->sendRequest(std::move(path), method, m_controller.data(), std::move(args));
}

QCoro::Task<BaseRequest::RawAnswer> BaseRepository::baseSendRaw(QString path, RequestMethod method,
                                                                SendArgs args) {
    return m_baseRequest->sendRequestRaw(std::move(path), method, m_controller.data(), std::move(args));
}

} // namespace kmt
