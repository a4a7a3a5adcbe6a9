/*
 * Turns order-taking calls into requests: a method packs its request model into SendArgs, picks a
 * path from OrderApiUrl and awaits a send helper of the base class, whose answer it hands back
 * unchanged. Answers that hold a list go through sendList or sendListOnWorker, single values
 * through sendPos. The barcode lookup is the exception, since it can answer without sending. The
 * methods keep no state between calls, so none has to run before another.
 */
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"

#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"

#include <QUrl>

namespace kmt::bill {

// The trim serves the test alone: " .. " is refused like "..", while "..." and "a.b" pass. The
// caller still sends the code with its blanks.
bool OrderApiUrl::isSendableBarcode(const QString& barcode) {
    const QString code = barcode.trimmed();
    return !code.isEmpty() && code != u"." && code != u"..";
}

// Percent-encoding leaves plain ASCII, so fromLatin1 loses nothing: "12/3 4" ends the path as
// "12%2F3%204". Dots stay as they are, so the code must pass isSendableBarcode() first.
QString OrderApiUrl::urlFindByBarcode(const QString& barcode) {
    return findByBarcode + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(barcode));
}

namespace {

// Leaves jsonMap filled, which getProductGroups relies on when it dereferences it to add the
// keyword.
SendArgs orderRequestArgs(RequestMap map) {
    SendArgs args;
    args.jsonMap = std::move(map);
    return args;
}

} // namespace

// The request comes by value, as in the other calls here: the coroutine's frame owns it, so it
// outlives the caller's copy during the wait. A reference could dangle after the first suspension.
QCoro::Task<BaseResponseBoList<OrderProductMB>>
CreateOrderRepository::getProducts(ProductRequestList request) {
    SendArgs args = orderRequestArgs(request.toRequestMap());
    // A grid page may hold thousands of products: read off the GUI thread.
    co_return co_await sendListOnWorker<OrderProductMB>(OrderApiUrl::getProducts, RequestMethod::GET,
                                                        std::move(args));
}

QCoro::Task<BaseResponseBoList<ProductGroups>>
CreateOrderRepository::getProductGroups(BaseRequestList request) {
    SendArgs args = orderRequestArgs(RequestMap(json::writeEntries(request)));
    // Needs the filled map from the step before. "  tea " is asked for as "tea", and a blank
    // keyword as an empty string.
    args.jsonMap->insert(QStringLiteral("keyword"), request.keyword.trimmed());
    co_return co_await sendList<ProductGroups>(OrderApiUrl::getProductGroups, RequestMethod::GET,
                                               std::move(args));
}

QCoro::Task<BaseResponseBoList<ProductGroups>> CreateOrderRepository::getListAllProductGroup() {
    co_return co_await sendList<ProductGroups>(OrderApiUrl::getAllProductGroups, RequestMethod::GET);
}

QCoro::Task<BaseResponseBoList<CustomerResponse>>
CreateOrderRepository::getCustomers(CustomerRequest request) {
    SendArgs args = orderRequestArgs(request.toRequestMap());
    co_return co_await sendList<CustomerResponse>(OrderApiUrl::getCustomers, RequestMethod::GET,
                                                  std::move(args));
}

QCoro::Task<BaseResponsePos<CustomerResponse>> CreateOrderRepository::getInfoCustomer(qint64 id) {
    // The id travels in the path, so no SendArgs are passed.
    co_return co_await sendPos<CustomerResponse>(OrderApiUrl::urlGetCustomer(id), RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<OrderProductMB>> CreateOrderRepository::getProductByBarcode(QString barcode) {
    if (!OrderApiUrl::isSendableBarcode(barcode)) {
        // Nothing is asked: an empty code would ask for the bare path, and a code of dots would
        // be taken as "this folder" or "the folder above" and reach another path.
        BaseResponsePos<OrderProductMB> refused;
        // The guard refuses two kinds of code, and this second test tells them apart: "  " gets
        // the empty-code text, ".." the not-found text with the code as typed.
        refused.reason = barcode.trimmed().isEmpty() ? kmt::tr(QStringLiteral("order_barcodeEmpty"))
                                                     : kmt::tr(QStringLiteral("order_barcodeNotFound"),
                                                               {{QStringLiteral("code"), barcode}});
        // The same text goes into reason and message, so a caller that reads either one finds it.
        refused.message = {Message{QString(), refused.reason}};
        co_return refused;
    }
    const QString path = OrderApiUrl::urlFindByBarcode(barcode);
    co_return co_await sendPos<OrderProductMB>(path, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<OrderModelBE>> CreateOrderRepository::createUpdateOrder(OrderModelBE bill,
                                                                                    bool isUpdate) {
    SendArgs args;
    // The bill writes its own JSON text, so the body goes as bodyText and jsonMap stays unset.
    args.bodyText = bill.toJsonText();
    // Both choices are namespace-level strings of the same type, so the reference binds to no
    // temporary and stays valid across the co_await.
    const QString& path = isUpdate ? OrderApiUrl::updateBill : OrderApiUrl::createBill;
    co_return co_await sendPos<OrderModelBE>(path, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponseBoList<VoucherErrorModel>> CreateOrderRepository::checkVaid(VaildOrderModel model) {
    SendArgs args = orderRequestArgs(model.toRequestMap());
    co_return co_await sendList<VoucherErrorModel>(OrderApiUrl::checkValid, RequestMethod::POST,
                                                   std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
CreateOrderRepository::updateReservation(ReservationRequest request) {
    SendArgs args = orderRequestArgs(request.toRequestMap());
    // The answer's data stays raw JSON, with no model to read it into; exchangePoint does the
    // same.
    co_return co_await sendPos<QJsonValue>(OrderApiUrl::updateReservation, RequestMethod::PUT,
                                           std::move(args));
}

QCoro::Task<BaseResponseBoList<Voucher>> CardVoucherRepository::getAllVoucher(VoucherRequest request) {
    SendArgs args = orderRequestArgs(request.toRequestMap());
    co_return co_await sendList<Voucher>(OrderApiUrl::getVouchersForBill, RequestMethod::GET,
                                         std::move(args));
}

QCoro::Task<BaseResponseBoList<OrderProductMB>>
CardVoucherRepository::getProductByIds(ProductVoucherRequest request) {
    SendArgs args = orderRequestArgs(request.toRequestMap());
    co_return co_await sendList<OrderProductMB>(OrderApiUrl::getProductUnitsByIds, RequestMethod::POST,
                                                std::move(args));
}

QCoro::Task<BaseResponseBoList<VoucherProdGroup>>
CardVoucherRepository::getProductGroupByIds(ProductVoucherRequest request) {
    SendArgs args = orderRequestArgs(request.toRequestMap());
    co_return co_await sendList<VoucherProdGroup>(OrderApiUrl::getProductGroupsByIds, RequestMethod::POST,
                                                  std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> CardVoucherRepository::exchangePoint(SavePointRequest request) {
    SendArgs args = orderRequestArgs(request.toRequestMap());
    co_return co_await sendPos<QJsonValue>(OrderApiUrl::savePoint, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponseBoList<ToppingResponse>> PickToppingRepository::getProductTopping(qint64 productId) {
    // As with a customer's id, the product id is part of the path and nothing else is sent.
    co_return co_await sendList<ToppingResponse>(OrderApiUrl::urlGetProductTopping(productId),
                                                 RequestMethod::GET);
}

} // namespace kmt::bill
