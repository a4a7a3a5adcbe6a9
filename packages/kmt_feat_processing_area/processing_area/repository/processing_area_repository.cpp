/*
 * Fetches one page of processing areas: the request becomes the arguments of a GET, and the base
 * repository's list call returns the rows.
 */
#include "kmt_feat_processing_area/processing_area/repository/processing_area_repository.h"

namespace kmt::processing_area {

QCoro::Task<BaseResponseBoList<AreaRow>>
ProcessingAreaRepository::getProcessingAreaList(AreaListRequest request) {
    SendArgs args;
    args.jsonMap = request.toQuery();
    co_return co_await sendListOnWorker<AreaRow>(ProcessingAreaUrl::list, RequestMethod::GET,
                                                 std::move(args));
}

} // namespace kmt::processing_area
