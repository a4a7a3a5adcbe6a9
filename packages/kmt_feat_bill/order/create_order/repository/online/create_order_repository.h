#pragma once

// The server calls of order taking, in three repositories as the pages use them. Each answers the
// server's envelope, also when the server refuses (status false with its reason and messages);
// without an envelope (no connection, time-out, a body that does not read) the call throws
// RequestError to the controller that asked.

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/order/models/order_requests.h"
#include "kmt_feat_bill/order/models/order_responses.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "kmt_shared_dep/model/product_groups.h"
#include "kmt_shared_dep/model/voucher.h"

namespace kmt::bill {

class CreateOrderRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<OrderProductMB>> getProducts(ProductRequestList request);
    QCoro::Task<BaseResponseBoList<ProductGroups>> getProductGroups(BaseRequestList request);
    QCoro::Task<BaseResponseBoList<ProductGroups>> getListAllProductGroup();
    QCoro::Task<BaseResponseBoList<CustomerResponse>> getCustomers(CustomerRequest request);
    QCoro::Task<BaseResponsePos<CustomerResponse>> getInfoCustomer(qint64 id);
    // An empty code asks nothing and answers a refusal with "order_barcodeEmpty".
    QCoro::Task<BaseResponsePos<OrderProductMB>> getProductByBarcode(QString barcode);
    // Posts the bill to ".../bill/update" when isUpdate, else to ".../bill/create" (even when the
    // bill has an id); the answer's data is the saved bill.
    QCoro::Task<BaseResponsePos<OrderModelBE>> createUpdateOrder(OrderModelBE bill, bool isUpdate = false);
    // One element per voucher the server refused; empty when all are good.
    QCoro::Task<BaseResponseBoList<VoucherErrorModel>> checkVaid(VaildOrderModel model);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateReservation(ReservationRequest request);
};

class CardVoucherRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<Voucher>> getAllVoucher(VoucherRequest request);
    QCoro::Task<BaseResponseBoList<OrderProductMB>> getProductByIds(ProductVoucherRequest request);
    QCoro::Task<BaseResponseBoList<VoucherProdGroup>> getProductGroupByIds(ProductVoucherRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> exchangePoint(SavePointRequest request);
};

class PickToppingRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<ToppingResponse>> getProductTopping(qint64 productId);
};

} // namespace kmt::bill
