/*
 * Sends the cash book's voucher and business-type requests. Each method is a coroutine that writes
 * its typed argument into a SendArgs, moves that into one send call with a ReceiptPaymentUrl path,
 * and hands the decoded envelope back to the caller. Voucher calls and the business-type list
 * travel as a jsonMap, while the two business-type writes travel as a multipart form. Arguments
 * are taken by value, so the coroutine owns them while it is suspended.
 */
#include "kmt_feat_receipt_payment/feat/repository/receipt_payment_repository.h"

#include "kmt_core/base_repository/multipart_form.h"

namespace kmt::receipt_payment {

QCoro::Task<BaseResponsePos<ReceiptPaymentModel>>
ReceiptPaymentRepository::getAllTransactions(ReceiptPaymentRequest request) {
    SendArgs args;
    args.jsonMap = request.toJsonGetAll();
    co_return co_await sendPos<ReceiptPaymentModel>(ReceiptPaymentUrl::getAll, RequestMethod::GET,
                                                    std::move(args));
}

QCoro::Task<BaseResponsePos<CreateReceiptPaymentModel>>
ReceiptPaymentRepository::getReceiptPaymentById(ReceiptPaymentByIdRequest request) {
    SendArgs args;
    args.jsonMap = request.toJson();
    co_return co_await sendPos<CreateReceiptPaymentModel>(ReceiptPaymentUrl::byId, RequestMethod::GET,
                                                          std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ReceiptPaymentRepository::createReceiptPayment(CreateReceiptPaymentModel model) {
    SendArgs args;
    // Create and update share one model, so the choice between toJsonCreate and toJsonUpdate
    // decides what is sent.
    args.jsonMap = model.toJsonCreate();
    co_return co_await sendPos<QJsonValue>(ReceiptPaymentUrl::create, RequestMethod::POST, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ReceiptPaymentRepository::updateReceiptPayment(CreateReceiptPaymentModel model) {
    SendArgs args;
    args.jsonMap = model.toJsonUpdate();
    co_return co_await sendPos<QJsonValue>(ReceiptPaymentUrl::update, RequestMethod::PUT, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ReceiptPaymentRepository::deleteReceiptPayment(ReceiptPaymentRequest request) {
    SendArgs args;
    // The listing takes the same request type, but a delete must be written with toJsonDelete.
    args.jsonMap = request.toJsonDelete();
    co_return co_await sendPos<QJsonValue>(ReceiptPaymentUrl::remove, RequestMethod::PUT, std::move(args));
}

QCoro::Task<BaseResponseBoList<BusinessTypeModelResponse>>
ReceiptPaymentRepository::getAllBusinessType(GetListBusinessTypeModel query) {
    SendArgs args;
    // This map ends up in the query string: company 2001, type 1 and no keyword go out as
    // comId=2001&type=1&keyword.
    args.jsonMap = query.toJson();
    co_return co_await sendList<BusinessTypeModelResponse>(ReceiptPaymentUrl::businessTypes,
                                                           RequestMethod::GET, std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ReceiptPaymentRepository::createBusinessType(CreateBusinessTypeRequest request) {
    SendArgs args;
    // The form attaches itself to args, so jsonMap stays unset here.
    MultipartForm::fromRequestMap(request.toJson()).attachTo(args, *baseRequest());
    co_return co_await sendPos<QJsonValue>(ReceiptPaymentUrl::createBusinessType, RequestMethod::POST,
                                           std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>>
ReceiptPaymentRepository::editBusinessType(EditBusinessTypeRequest request) {
    SendArgs args;
    MultipartForm::fromRequestMap(request.toJson()).attachTo(args, *baseRequest());
    co_return co_await sendPos<QJsonValue>(ReceiptPaymentUrl::updateBusinessType, RequestMethod::PUT,
                                           std::move(args));
}

} // namespace kmt::receipt_payment
