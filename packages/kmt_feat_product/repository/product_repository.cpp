#include "kmt_feat_product/repository/product_repository.h"

#include "kmt_shared_dep/utils/url/path_segment.h"

namespace kmt::product {

QCoro::Task<BaseResponseBoList<ProductItemResponseList>>
ProductRepository::getListProduct(ProductRequestList request) {
    SendArgs args;
    args.jsonMap = RequestMap(request.toJson());
    co_return co_await sendListOnWorker<ProductItemResponseList>(ProductUrl::getWithPaging,
                                                                 RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<ProductItemResponseList>> ProductRepository::getProductById(qint64 id) {
    const QString path = ProductUrl::byId + u'/' + QString::number(id);
    co_return co_await sendPos<ProductItemResponseList>(path, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<ProductItemResponseList>>
ProductRepository::getProductByBarCode(QString barcode) {
    const QString path = ProductUrl::findByBarcode + u'/' + kmt::url::pathSegment(barcode);
    co_return co_await sendPos<ProductItemResponseList>(path, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<QJsonValue>> ProductRepository::checkBarcode(QString barcode) {
    SendArgs args;
    args.jsonMap = RequestMap({{QStringLiteral("barcode"), barcode}});
    co_return co_await sendPos<QJsonValue>(ProductUrl::checkBarcode, RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> ProductRepository::createProductFull(ProductRequest request) {
    SendArgs args;
    request.createForm().attachTo(args, *baseRequest());
    co_return co_await sendPos<QJsonValue>(ProductUrl::create, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<ProductItemResponseList>>
ProductRepository::editProductFull(ProductRequest request) {
    SendArgs args;
    request.updateForm().attachTo(args, *baseRequest());
    co_return co_await sendPos<ProductItemResponseList>(ProductUrl::update, RequestMethod::PUT,
                                                        std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> ProductRepository::deleteListProduct(qint64 id) {
    const QString path = ProductUrl::remove + u'/' + QString::number(id);
    co_return co_await sendPos<QJsonValue>(path, RequestMethod::PUT);
}

QCoro::Task<BaseResponseBoList<UnitResponse>> ProductRepository::getAllProductUnit() {
    co_return co_await sendList<UnitResponse>(ProductUrl::allUnits, RequestMethod::GET);
}

} // namespace kmt::product
