#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_receipt_payment/feat/models/receipt_payment_models.h"

#include <QJsonValue>

namespace kmt::receipt_payment {

// The cash book's server calls; every path begins with "/api/page/".
struct ReceiptPaymentUrl {
    static inline const QString getAll = QStringLiteral("/api/page/receipt-payment/get-all-transactions");
    static inline const QString byId = QStringLiteral("/api/page/receipt-payment/by-id");
    static inline const QString create = QStringLiteral("/api/page/receipt-payment/create");
    static inline const QString update = QStringLiteral("/api/page/receipt-payment/update");
    static inline const QString remove = QStringLiteral("/api/page/receipt-payment/delete");
    static inline const QString businessTypes =
        QStringLiteral("/api/page/business-type/get-all-transactions");
    static inline const QString createBusinessType = QStringLiteral("/api/page/business-type/create");
    static inline const QString updateBusinessType = QStringLiteral("/api/page/business-type/update");
};

// Each cash-book controller makes its own, so that its close cancels its requests.
class ReceiptPaymentRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponsePos<ReceiptPaymentModel>> getAllTransactions(ReceiptPaymentRequest request);
    QCoro::Task<BaseResponsePos<CreateReceiptPaymentModel>>
    getReceiptPaymentById(ReceiptPaymentByIdRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> createReceiptPayment(CreateReceiptPaymentModel model);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateReceiptPayment(CreateReceiptPaymentModel model);
    // A PUT with a JSON body, not an HTTP DELETE.
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteReceiptPayment(ReceiptPaymentRequest request);
    QCoro::Task<BaseResponseBoList<BusinessTypeModelResponse>>
    getAllBusinessType(GetListBusinessTypeModel query);
    // Business-type writes go as multipart forms.
    QCoro::Task<BaseResponsePos<QJsonValue>> createBusinessType(CreateBusinessTypeRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> editBusinessType(EditBusinessTypeRequest request);
};

} // namespace kmt::receipt_payment
