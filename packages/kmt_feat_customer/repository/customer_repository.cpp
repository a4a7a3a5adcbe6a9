/*
 * Turns customer actions into HTTP calls and returns the decoded replies as coroutine results. A
 * method packs its arguments into SendArgs, as query values for a GET or as finished JSON text for
 * a body, and awaits a sender of the base class: sendListOnWorker for pages, sendPos for other
 * answers. Arguments come by value, so the coroutine frame keeps its own copy while suspended. The
 * company lookup differs: it goes to a configured host and gives an optional.
 */
#include "kmt_feat_customer/repository/customer_repository.h"

#include "kmt_core/utils/json.h"

namespace kmt::customer {

QCoro::Task<BaseResponseBoList<CustomerResponse>> CustomerRepository::getCustomers(CustomerParam param) {
    SendArgs args;
    args.jsonMap = param.toJson();
    co_return co_await sendListOnWorker<CustomerResponse>(UrlApiCustomer::getAll, RequestMethod::GET,
                                                          std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> CustomerRepository::haveTag() {
    co_return co_await sendPos<QJsonValue>(UrlApiCustomer::cards, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<InforDefaultCard>> CustomerRepository::getDefaultCard(qint64 comId) {
    co_return co_await sendPos<InforDefaultCard>(UrlApiCustomer::urlGetDefaultCard(comId),
                                                 RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<CustomerResponse>> CustomerRepository::addCustomer(CreateCusRequest request) {
    SendArgs args;
    // The create text leaves the id out; the update below uses toJsonText, which leads with it.
    args.bodyText = request.createJsonText();
    co_return co_await sendPos<CustomerResponse>(UrlApiCustomer::create, RequestMethod::POST,
                                                 std::move(args));
}

QCoro::Task<BaseResponsePos<CustomerResponse>> CustomerRepository::editCustomer(CreateCusRequest request) {
    SendArgs args;
    args.bodyText = request.toJsonText();
    co_return co_await sendPos<CustomerResponse>(UrlApiCustomer::update, RequestMethod::PUT, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> CustomerRepository::deleteCustomerDb(qint64 id) {
    // The id is in the path and no body goes along; this delete is a PUT.
    co_return co_await sendPos<QJsonValue>(UrlApiCustomer::remove(id), RequestMethod::PUT);
}

QCoro::Task<BaseResponsePos<CustomerResponse>> CustomerRepository::getCardPolicy(SavePointRequest request) {
    SendArgs args;
    // This call writes: it posts the change to save-point, whatever the method's name suggests.
    args.bodyText = request.toJson().toJsonText();
    co_return co_await sendPos<CustomerResponse>(UrlApiCustomer::savePoint, RequestMethod::POST,
                                                 std::move(args));
}

QCoro::Task<BaseResponsePos<CustomerResponse>> CustomerRepository::getCustomerById(qint64 id) {
    co_return co_await sendPos<CustomerResponse>(UrlApiCustomer::byId(id), RequestMethod::GET);
}

QCoro::Task<BaseResponseBoList<HistoryCardResponse>>
CustomerRepository::getHistoryCard(HistoryCardRequestParam param) {
    SendArgs args;
    args.jsonMap = param.toJson();
    co_return co_await sendListOnWorker<HistoryCardResponse>(UrlApiCustomer::historyCard, RequestMethod::GET,
                                                             std::move(args));
}

QCoro::Task<std::optional<BaseFillInforCus>>
CustomerRepository::getInforCustomer(QString taxCode, CompanyInfoSettings settings) {
    if (!settings.usable())
        co_return std::nullopt;
    // companyInfo starts with a slash, so trailing ones are cut first: "host//" becomes "host",
    // then "host/api/company/info".
    QString base = settings.url.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    SendArgs args;
    args.urlOther = base + UrlApiCustomer::companyInfo;
    args.headersUrlOther = QList<QPair<QByteArray, QByteArray>>{
        {QByteArrayLiteral("Authorization"), settings.authorization.toUtf8()}};
    args.jsonMap = RequestMap{{QStringLiteral("taxCode"), taxCode}};
    const QJsonObject answer =
        co_await baseSendRequest(UrlApiCustomer::companyInfo, RequestMethod::GET, std::move(args));
    // The request is awaited before this try, so a failed transport leaves as an exception, while
    // a reply that cannot be read becomes an empty result.
    try {
        co_return BaseFillInforCus::fromJson(answer);
    } catch (const JsonError&) {
        co_return std::nullopt;
    }
}

} // namespace kmt::customer
