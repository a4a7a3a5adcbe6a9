#include "kmt_feat_processing_area/processing_area_detail/repository/processing_area_detail_repository.h"

#include "kmt_core/base_repository/worker_decode.h"

namespace kmt::processing_area {

BaseResponsePos<ProcessingAreaDetail>
ProcessingAreaDetailRepository::decodeDetail(const QJsonObject& answer) {
    return BaseResponsePos<ProcessingAreaDetail>::fromJson(
        answer, [](const QJsonObject& data) { return ProcessingAreaDetail::fromJson(data); });
}

QCoro::Task<BaseResponsePos<ProcessingAreaDetail>>
ProcessingAreaDetailRepository::getProcessingAreaDetail(qint64 id) {
    BaseRequest::RawAnswer answer = co_await baseSendRaw(
        ProcessingAreaUrl::find + QLatin1Char('/') + QString::number(id), RequestMethod::GET);
    if (answer.failure)
        co_return decodeAnswer(*answer.failure, &ProcessingAreaDetailRepository::decodeDetail);
    const int httpStatus = answer.status;
    co_return co_await decodeOnWorker(std::move(answer.body), httpStatus,
                                      &ProcessingAreaDetailRepository::decodeDetail);
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ProcessingAreaDetailRepository::createArea(CreateUpdateAreaRequest request) {
    SendArgs args;
    args.jsonMap = request.toBody();
    co_return co_await sendPos<QJsonValue>(ProcessingAreaUrl::create, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ProcessingAreaDetailRepository::updateArea(CreateUpdateAreaRequest request) {
    SendArgs args;
    args.jsonMap = request.toBody();
    co_return co_await sendPos<QJsonValue>(ProcessingAreaUrl::update, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> ProcessingAreaDetailRepository::deleteArea(qint64 id) {
    co_return co_await sendPos<QJsonValue>(ProcessingAreaUrl::remove + QLatin1Char('/') + QString::number(id),
                                           RequestMethod::POST);
}

QCoro::Task<BaseResponseBoList<ProductAreaModel>>
ProcessingAreaDetailRepository::getListProductToAdd(ProductAreaRequest request) {
    SendArgs args;
    args.jsonMap = request.toQuery();
    co_return co_await sendListOnWorker<ProductAreaModel>(ProcessingAreaUrl::products, RequestMethod::GET,
                                                          std::move(args));
}

} // namespace kmt::processing_area
