/*
 * Sends each bill request as one HTTP call and hands the reply envelope back to the awaiting
 * controller. Methods that take a request object turn it into a map, move that map into the send
 * arguments and pick a send helper by the reply's shape, one value or a list. Nothing is stored
 * between calls and nothing is caught, so a RequestError thrown while sending reaches the caller
 * unchanged.
 */
#include "kmt_feat_bill/order/repository/order_repository.h"

namespace kmt::bill {

QCoro::Task<BaseResponseBoList<OrderResponse>> OrderRepository::getListOrderFromBE(OrderRequest request) {
    SendArgs args;
    args.jsonMap = request.toRequestMap();
    co_return co_await sendListOnWorker<OrderResponse>(OrderViewUrl::listBill, RequestMethod::GET,
                                                       std::move(args));
}

QCoro::Task<BaseResponsePos<OrderModelBE>> OrderRepository::getBillDetail(qint64 id) {
    // The id is appended to the path itself, so id 42 asks for "/api/client/page/bill/by-id/42";
    // the constant has to keep its trailing slash.
    const QString path = OrderViewUrl::billById + QString::number(id);
    co_return co_await sendPos<OrderModelBE>(path, RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<QJsonValue>> OrderRepository::updateBillCancel(CancelUpdateOrderRequest request) {
    SendArgs args;
    args.jsonMap = request.toRequestMap();
    co_return co_await sendPos<QJsonValue>(OrderViewUrl::cancelBill, RequestMethod::PUT, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
OrderRepository::cancelCompletedBill(CancelUpdateOrderRequest request) {
    SendArgs args;
    // The request type is the same as for updateBillCancel, but a completed bill has its own map
    // and its own path; the two must be changed together.
    args.jsonMap = request.toRequestMapCancelCompletedBill();
    co_return co_await sendPos<QJsonValue>(OrderViewUrl::cancelCompletedBill, RequestMethod::PUT,
                                           std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> OrderRepository::updateBillDone(HandlingOrderRequest request) {
    SendArgs args;
    args.jsonMap = request.toRequestMap();
    co_return co_await sendPos<QJsonValue>(OrderViewUrl::doneBill, RequestMethod::PUT, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> OrderRepository::checkUpdateOrder(CancelUpdateOrderRequest request) {
    SendArgs args;
    args.jsonMap = request.toRequestMap();
    co_return co_await sendPos<QJsonValue>(OrderViewUrl::checkBillUpdate, RequestMethod::GET,
                                           std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> OrderRepository::payOffDebt(PayDebt payDebt) {
    SendArgs args;
    args.jsonMap = payDebt.toRequestMap();
    co_return co_await sendPos<QJsonValue>(OrderViewUrl::payOffDebt, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponseBoList<VoucherErrorModel>> OrderRepository::checkVaid(VaildOrderModel model) {
    SendArgs args;
    args.jsonMap = model.toRequestMap();
    co_return co_await sendList<VoucherErrorModel>(OrderViewUrl::checkValid, RequestMethod::POST,
                                                   std::move(args));
}

QCoro::Task<BaseResponsePos<int>> OrderRepository::notificationCount() {
    const BaseResponsePos<QJsonValue> reply =
        co_await sendPos<QJsonValue>(OrderViewUrl::countUnread, RequestMethod::GET);
    // The envelope is rebuilt field by field because its payload type changes from QJsonValue to
    // int.
    BaseResponsePos<int> count;
    count.message = reply.message;
    count.reason = reply.reason;
    count.status = reply.status;
    // A number 7 gives 7, while a string "7" or a missing value leaves `data` unset, so a caller
    // can tell "no count" from a count of 0.
    if (reply.data && reply.data->isDouble())
        count.data = reply.data->toInt();
    co_return count;
}

} // namespace kmt::bill
