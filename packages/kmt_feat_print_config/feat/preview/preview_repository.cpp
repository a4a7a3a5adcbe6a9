/*
 * Fetches the tickets with one GET that carries only the request's bill id and type, leaving the
 * sending and the list reply to the base class's sendList.
 */
#include "kmt_feat_print_config/feat/preview/preview_repository.h"

namespace kmt::print {

QCoro::Task<BaseResponseBoList<PrintInfoModel>>
PreviewRepository::getListPrintInfo(PrintInfoRequest request) {
    SendArgs args;
    args.jsonMap =
        RequestMap{{QStringLiteral("billId"), request.billId}, {QStringLiteral("type"), request.type}};
    co_return co_await sendList<PrintInfoModel>(QString::fromLatin1(getListPrintInfoPath), RequestMethod::GET,
                                                std::move(args));
}

} // namespace kmt::print
