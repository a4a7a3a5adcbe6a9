/*
 * Fetches a company's print templates and writes changed rows back. Both calls just build the path
 * and the arguments, then leave sending and reading the reply to BaseRepository.
 */
#include "kmt_feat_print_config/feat/config_print/repository/print_config_repository.h"

namespace kmt::print {

QString PrintConfigRepository::urlGetPrintConfig(qint64 companyId) {
    return QLatin1String(getPrintConfigPath) + QString::number(companyId);
}

QCoro::Task<BaseResponseBoList<PrintConfigResponse>> PrintConfigRepository::getPrintConfig(qint64 companyId) {
    SendArgs args;
    args.jsonMap = RequestMap{{QStringLiteral("type"), -1}};
    co_return co_await sendList<PrintConfigResponse>(urlGetPrintConfig(companyId), RequestMethod::GET,
                                                     std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
PrintConfigRepository::updateListPrintConfig(QList<PrintConfigResponse> list) {
    // The body is written as text because a QJsonObject would sort the keys by name and lose the
    // order of the field list. An empty `list` gives an empty JSON list.
    JsonText body;
    body.beginArray();
    for (const PrintConfigResponse& row : std::as_const(list))
        json::writeText(body, row);
    body.endArray();
    SendArgs args;
    args.bodyText = body.take();
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(updateListPrintConfigPath), RequestMethod::PUT,
                                           std::move(args));
}

} // namespace kmt::print
