/*
 * Turns the data collected by the wizard into JSON text and posts it to the server's create path,
 * handing the reply back unjudged, so that the caller decides about refusals.
 */
#include "kmt_feat_print_config/feat/create_printer/create_printer_repository.h"

#include "kmt_core/utils/json.h"

namespace kmt::print {

QByteArray CreatePrinterRequest::toJsonText() const {
    return json::toText(*this);
}

QCoro::Task<BaseResponsePos<QJsonValue>>
CreatePrinterRepository::createPrinter(CreatePrinterRequest request) {
    SendArgs args;
    args.bodyText = request.toJsonText();
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(createPrinterPath), RequestMethod::POST,
                                           std::move(args));
}

} // namespace kmt::print

#include "moc_create_printer_repository.cpp"
