/*
 * Sends the promotion screens' requests and turns the answers into models. Most calls pass a row
 * or value type to a send helper of the base, while getVouchers and getApplies take the raw answer
 * and decode it themselves, because their rows need a value that is not in the JSON. Calls about
 * promotions, products and groups, apart from the delete, take the company from context() when
 * they start; the apply calls send the request as the caller built it.
 */
#include "kmt_feat_voucher/promotion/repository/promotion_repository.h"

#include <QJsonArray>
#include <QLoggingCategory>

namespace kmt::voucher::promotion {

namespace {

Q_LOGGING_CATEGORY(lcPromotion, "kmt.voucher.promotion")

} // namespace

VoucherRepository::VoucherRepository(BaseRequest* baseRequest, BaseController* controller,
                                     std::function<ReadContext()> context)
    : BaseRepository(baseRequest, controller), m_context(std::move(context)) {}

// Makes sure `now` is a valid time, since it becomes the start of a promotion whose own start does
// not parse. Without a context function the company id is 0.
ReadContext VoucherRepository::context() const {
    ReadContext out = m_context ? m_context() : ReadContext{};
    if (!out.now.isValid())
        out.now = QDateTime::currentDateTime();
    return out;
}

// Carries JSON that is already text, so the key order written by toJsonText is kept; a QJsonObject
// would sort the keys.
SendArgs VoucherRepository::body(const QByteArray& text) {
    SendArgs args;
    args.bodyText = text;
    return args;
}

// Reads the envelope without its rows, then the rows one by one, so that a JsonError costs one row
// and not the page. Of three rows with an unreadable second, the first and third are returned. A
// "data" that is no array gives no rows, and an element that is no object is read as an empty one,
// which lacks "startTime" and is left out.
BaseResponseBoList<VoucherResponse> VoucherRepository::readPage(const QJsonObject& answer,
                                                                const ReadContext& context) {
    QJsonObject envelope = answer;
    envelope.remove(u"data");
    BaseResponseBoList<VoucherResponse> out = BaseResponseBoList<VoucherResponse>::fromJson(
        envelope, [&context](const QJsonObject& o) { return VoucherResponse::fromJson(o, context); });
    for (const QJsonValue& row : answer.value(u"data").toArray()) {
        try {
            out.data.append(VoucherResponse::fromJson(row.toObject(), context));
        } catch (const JsonError& e) {
            qCWarning(lcPromotion) << "promotion row left out:" << e.what();
        }
    }
    return out;
}

QCoro::Task<BaseResponseBoList<VoucherResponse>> VoucherRepository::getVouchers(VoucherRequest request) {
    // Taken once before the wait and captured by value: decode then never calls m_context from the
    // worker, and the rows are read with the same company the query named.
    const ReadContext read = context();
    request.type = VoucherRequest::programmes;
    request.comId = read.comId;
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    BaseRequest::RawAnswer answer =
        co_await baseSendRaw(QString::fromLatin1(pagingPath), RequestMethod::GET, std::move(args));
    const auto decode = [read](const QJsonObject& o) { return readPage(o, read); };
    // A failure is decoded right here with the same function; only a received body is worth the
    // trip to the worker.
    if (answer.failure)
        co_return decodeAnswer(*answer.failure, decode);
    // The HTTP status travels with the body to the worker, for a decoding failure's report.
    const int httpStatus = answer.status;
    co_return co_await decodeOnWorker(std::move(answer.body), httpStatus, decode);
}

QCoro::Task<BaseResponsePos<QJsonValue>> VoucherRepository::createVoucher(VoucherResponse voucher) {
    // The company is only a fallback, used when the voucher has no `comId` of its own.
    const QByteArray text = voucher.toJsonText(context().comId);
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(createPath), RequestMethod::POST, body(text));
}

QCoro::Task<BaseResponsePos<QJsonValue>> VoucherRepository::updateVoucher(VoucherResponse voucher) {
    const QByteArray text = voucher.toJsonText(context().comId);
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(updatePath), RequestMethod::PUT, body(text));
}

QCoro::Task<BaseResponsePos<QJsonValue>> VoucherRepository::deleteVoucher(qint64 id) {
    // The id is the last part of the path and no body is sent: 42 ends the path in "/42".
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(deletePath) + u'/' + QString::number(id),
                                           RequestMethod::PUT);
}

QCoro::Task<BaseResponseBoList<OrderProductMB>> VoucherRepository::getProducts(ProductRequest request) {
    // Overwrites whatever company the caller set; the other product and group queries below do the
    // same.
    request.comId = context().comId;
    const QByteArray text = json::toText(request);
    co_return co_await sendListOnWorker<OrderProductMB>(QString::fromLatin1(productsPath),
                                                        RequestMethod::POST, body(text));
}

QCoro::Task<BaseResponseBoList<ProductGroup>> VoucherRepository::getProductGroups(ProductRequest request) {
    // Goes out as the entries of a GET, whereas getProducts posts the same kind of request as JSON
    // text.
    request.comId = context().comId;
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendListOnWorker<ProductGroup>(QString::fromLatin1(groupsPath), RequestMethod::GET,
                                                      std::move(args));
}

QCoro::Task<BaseResponseBoList<ProductGroup>>
VoucherRepository::getProductGroupsById(ProductRequest request) {
    request.comId = context().comId;
    const QByteArray text = json::toText(request);
    co_return co_await sendListOnWorker<ProductGroup>(QString::fromLatin1(groupsByIdsPath),
                                                      RequestMethod::POST, body(text));
}

QCoro::Task<BaseResponseBoList<OrderProductMB>>
VoucherRepository::getProductUnitsById(ProductRequest request) {
    request.comId = context().comId;
    const QByteArray text = json::toText(request);
    co_return co_await sendListOnWorker<OrderProductMB>(QString::fromLatin1(unitsByIdsPath),
                                                        RequestMethod::POST, body(text));
}

QCoro::Task<BaseResponseBoList<PromotionApplyRow>> VoucherRepository::getApplies(ApplyRequest request) {
    // Copied out so that decode carries just this number to the worker; each row is read according
    // to the type that was asked for.
    const int type = request.type;
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    BaseRequest::RawAnswer answer =
        co_await baseSendRaw(QString::fromLatin1(appliesPath), RequestMethod::GET, std::move(args));
    const auto decode = [type](const QJsonObject& o) {
        return BaseResponseBoList<PromotionApplyRow>::fromJson(
            o, [type](const QJsonObject& row) { return PromotionApplyRow::fromJson(row, type); });
    };
    if (answer.failure)
        co_return decodeAnswer(*answer.failure, decode);
    const int httpStatus = answer.status;
    co_return co_await decodeOnWorker(std::move(answer.body), httpStatus, decode);
}

// Differs from applyVouchers only in the path; both post the same request type unchanged.
QCoro::Task<BaseResponsePos<QJsonValue>> VoucherRepository::applyVoucher(ApplyResponse request) {
    const QByteArray text = json::toText(request);
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(applyPath), RequestMethod::POST, body(text));
}

QCoro::Task<BaseResponsePos<QJsonValue>> VoucherRepository::applyVouchers(ApplyResponse request) {
    const QByteArray text = json::toText(request);
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(applyAllPath), RequestMethod::POST,
                                           body(text));
}

} // namespace kmt::voucher::promotion
