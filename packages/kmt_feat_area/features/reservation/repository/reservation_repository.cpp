/*
 * Each call follows one path: the request model fills the JSON map, the map is moved into a base
 * repository send helper, and the awaited reply goes back to the caller as it came. The paged read
 * fills the map with toQuery(), the three writes with toBody().
 */
#include "kmt_feat_area/features/reservation/repository/reservation_repository.h"

namespace kmt::area {

QCoro::Task<BaseResponseBoList<ReservationResponse>>
ReservationRepository::getReservationWithPaging(ReservationPagingRequest request) {
    SendArgs args;
    args.jsonMap = request.toQuery();
    co_return co_await sendListOnWorker<ReservationResponse>(ReservationUrl::list, RequestMethod::GET,
                                                             std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ReservationRepository::createReservation(ReservationCreateRequest request) {
    SendArgs args;
    args.jsonMap = request.toBody();
    co_return co_await sendPos<QJsonValue>(ReservationUrl::create, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ReservationRepository::updateReservation(ReservationCreateRequest request) {
    SendArgs args;
    args.jsonMap = request.toBody();
    co_return co_await sendPos<QJsonValue>(ReservationUrl::update, RequestMethod::PUT, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> ReservationRepository::deleteReservation(AreaBaseRequest request) {
    SendArgs args;
    args.jsonMap = request.toBody();
    // Create also fills the map with toBody() and sends a POST, so within the arguments this flag
    // alone sets a delete apart.
    args.isQueryParametersPost = true;
    co_return co_await sendPos<QJsonValue>(ReservationUrl::remove, RequestMethod::POST, std::move(args));
}

} // namespace kmt::area
