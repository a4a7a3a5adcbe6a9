/*
 * Sends the product calls and turns their answers into records. Depending on the call, the input
 * travels as a query map, as the last path segment or as a form attached to the send arguments.
 * The list page has two ways in: getListProduct takes the rows unfiltered, while getShownProducts
 * fetches the raw answer and gives its bytes to shownProductPage. That function exists over a
 * QJsonObject and over bytes, and both must keep the same read order, checks and row filter, or
 * one page would give different rows by the route it took.
 */
#include "kmt_feat_product/repository/product_repository.h"

#include "kmt_core/utils/json_bytes.h"

#include "kmt_feat_product/values/product_services.h"
#include "kmt_shared_dep/utils/url/path_segment.h"

#include <QJsonArray>

namespace kmt::product {

BaseResponseBoList<ProductListModel> shownProductPage(const QJsonObject& answer, bool tablet) {
    static const QLatin1StringView defaultKey("isDefault");
    // The envelope is read in the order of BaseResponseBoList::fromJson, so a bad answer fails
    // with the same error.
    const JsonReader r(answer);
    BaseResponseBoList<ProductListModel> out;
    out.message = r.models<Message>(u"message");
    out.status = r.boolean(u"status");
    // The value is thrown away; the read stays so that this key is checked in its turn, as the
    // envelope's order asks.
    r.optText(u"reason");
    const QJsonArray rows = r.array(u"data");
    out.data.reserve(rows.size());
    for (const QJsonValue& item : rows) {
        const QJsonObject o = json::toObject(item, u"data");
        // The list's record declares the answer's keys with the same kinds, and an absent unit
        // reads as 0 and "" in both; only the default flag is the answer's own, read last as it
        // is declared last.
        ProductListModel row = json::readModel<ProductListModel>(o);
        const QJsonValue flag = o.value(defaultKey);
        // A missing flag counts as not default, so a tablet keeps that row; a flag that is there
        // but not a boolean fails the page.
        const bool absent = json::isAbsent(flag);
        if (!absent && !flag.isBool())
            json::failKind(defaultKey, "boolean", flag);
        const bool isDefault = !absent && flag.toBool();
        // The layouts hide different rows. With tablet set, a row with isDefault true is skipped
        // and the hidden code is not looked at; without it, the code alone decides and a default
        // row stays.
        if (tablet ? isDefault : row.code == hiddenProductCode)
            continue;
        out.data.append(std::move(row));
    }
    // The count is the answer's own and is not lowered for skipped rows: 20 rows with one hidden
    // give 19 in data and the same count. Paging must not take the size of data for the number of
    // rows the server sent.
    out.count = r.int64(u"count");
    return out;
}

BaseResponseBoList<ProductListModel> shownProductPage(const QByteArray& body, bool tablet) {
    // Captures the layout by value and mirrors the QJsonObject reader step by step; a change to
    // the filter or to a check belongs in both.
    const auto fromBytes = [tablet](const json::BytesValue& answer) {
        const json::bytes::BytesReader r(answer);
        BaseResponseBoList<ProductListModel> out;
        out.message = r.models<Message>("message");
        out.status = r.boolean("status");
        r.optText("reason");
        // When the reader gives no array, data stays empty and the count is still read.
        if (const json::BytesValue* rows = r.array("data")) {
            out.data.reserve(qsizetype(rows->Size()));
            for (auto item = rows->Begin(), end = rows->End(); item != end; ++item) {
                const json::BytesValue& o = json::bytes::BytesReader::map(*item, "data");
                // ProductListModel::fromJson is its declared fields alone.
                ProductListModel row = json::bytes::readModel<ProductListModel>(o);
                const json::BytesValue* flag = json::bytes::member(o, "isDefault");
                const bool absent = json::bytes::isAbsent(flag);
                // The absent test comes first, so the flag is dereferenced only when it is there.
                if (!absent && !flag->IsBool())
                    json::bytes::failKind(QLatin1StringView("isDefault"), "boolean", flag);
                const bool isDefault = !absent && flag->GetBool();
                if (tablet ? isDefault : row.code == hiddenProductCode)
                    continue;
                out.data.append(std::move(row));
            }
        }
        out.count = r.int64("count");
        return out;
    };
    // Both readers go along, so whichever one decodeBytes uses, the same filter applies with the
    // same layout.
    return json::decodeBytes(body, fromBytes,
                             [tablet](const QJsonObject& o) { return shownProductPage(o, tablet); });
}

QCoro::Task<BaseResponseBoList<ProductItemResponseList>>
ProductRepository::getListProduct(ProductRequestList request) {
    SendArgs args;
    args.jsonMap = RequestMap(request.toJson());
    co_return co_await sendListOnWorker<ProductItemResponseList>(ProductUrl::getWithPaging,
                                                                 RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponseBoList<ProductListModel>>
ProductRepository::getShownProducts(ProductRequestList request, bool tablet) {
    SendArgs args;
    args.jsonMap = RequestMap(request.toJson());
    BaseRequest::RawAnswer answer =
        co_await baseSendRaw(ProductUrl::getWithPaging, RequestMethod::GET, std::move(args));
    // A failure is already an answer of its own and has no body to hand to the worker, so it is
    // decoded here through the QJsonObject reader into the same result type.
    if (answer.failure)
        co_return decodeAnswer(*answer.failure,
                               [tablet](const QJsonObject& o) { return shownProductPage(o, tablet); });
    // The body is moved, so answer.body must not be read after this. The lambda holds its own copy
    // of the layout flag and refers to nothing in this coroutine's frame.
    QCoro::Task<BaseResponseBoList<ProductListModel>> work =
        decodeBodyOnWorker(std::move(answer.body), answer.status,
                           [tablet](const QByteArray& body) { return shownProductPage(body, tablet); });
    co_return co_await std::move(work);
}

QCoro::Task<BaseResponsePos<ProductItemResponseList>> ProductRepository::getProductById(qint64 id) {
    const QString path = ProductUrl::byId + u'/' + QString::number(id);
    co_return co_await sendPos<ProductItemResponseList>(path, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<ProductItemResponseList>>
ProductRepository::getProductByBarCode(QString barcode) {
    // The encoding keeps a barcode such as "12/34" in one segment; joined as it is, its slash
    // would split the path.
    const QString path = ProductUrl::findByBarcode + u'/' + kmt::url::pathSegment(barcode);
    co_return co_await sendPos<ProductItemResponseList>(path, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<QJsonValue>> ProductRepository::checkBarcode(QString barcode) {
    SendArgs args;
    // Here the barcode is a query value, not part of the path, so it is not passed through
    // pathSegment.
    args.jsonMap = RequestMap({{QStringLiteral("barcode"), barcode}});
    co_return co_await sendPos<QJsonValue>(ProductUrl::checkBarcode, RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> ProductRepository::createProductFull(ProductRequest request) {
    SendArgs args;
    // The form attaches itself to args with the help of the base request, so this must come before
    // args is moved into the send.
    request.createForm().attachTo(args, *baseRequest());
    co_return co_await sendPos<QJsonValue>(ProductUrl::create, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<ProductItemResponseList>>
ProductRepository::editProductFull(ProductRequest request) {
    SendArgs args;
    // Same steps as creating, but with the update form, sent as PUT, and the answer is read as a
    // product record.
    request.updateForm().attachTo(args, *baseRequest());
    co_return co_await sendPos<ProductItemResponseList>(ProductUrl::update, RequestMethod::PUT,
                                                        std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> ProductRepository::deleteListProduct(qint64 id) {
    // One id per call despite the method's name: 42 gives ".../delete/42", sent as PUT without a
    // body.
    const QString path = ProductUrl::remove + u'/' + QString::number(id);
    co_return co_await sendPos<QJsonValue>(path, RequestMethod::PUT);
}

QCoro::Task<BaseResponseBoList<UnitResponse>> ProductRepository::getAllProductUnit() {
    co_return co_await sendList<UnitResponse>(ProductUrl::allUnits, RequestMethod::GET);
}

} // namespace kmt::product
