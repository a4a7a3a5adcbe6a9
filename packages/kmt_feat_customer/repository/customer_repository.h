#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_customer/model/customer_models.h"
#include "kmt_feat_customer/model/customer_point_models.h"
#include "kmt_feat_customer/values/customer_services.h"
#include "kmt_shared_dep/model/customer_param.h"

#include <optional>

namespace kmt::customer {

struct UrlApiCustomer {
    static inline const QString getAll = QStringLiteral("/api/client/page/customer/get-all-with-paging");
    static inline const QString create = QStringLiteral("/api/client/page/customer/create");
    static inline const QString update = QStringLiteral("/api/client/page/customer/update");
    static inline const QString cards = QStringLiteral("/api/client/page/card/get-all");
    static inline const QString companyInfo = QStringLiteral("/api/company/info");
    static inline const QString savePoint = QStringLiteral("/api/client/page/card/save-point");
    static inline const QString historyCard = QStringLiteral("/api/client/page/card/history/get-all");
    static QString urlGetDefaultCard(qint64 comId) {
        return QStringLiteral("/api/client/page/card/get-default/") + QString::number(comId);
    }
    static QString byId(qint64 id) {
        return QStringLiteral("/api/client/page/customer/by-id/") + QString::number(id);
    }
    static QString remove(qint64 id) {
        return QStringLiteral("/api/client/page/customer/delete/") + QString::number(id);
    }
};

// Every call of the customer package, each controller with its own.
class CustomerRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<BaseResponseBoList<CustomerResponse>> getCustomers(CustomerParam param);
    // The company's cards as a raw list envelope: only whether it holds any entry matters.
    QCoro::Task<BaseResponsePos<QJsonValue>> haveTag();
    QCoro::Task<BaseResponsePos<InforDefaultCard>> getDefaultCard(qint64 comId);
    QCoro::Task<BaseResponsePos<CustomerResponse>> addCustomer(CreateCusRequest request);
    QCoro::Task<BaseResponsePos<CustomerResponse>> editCustomer(CreateCusRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteCustomerDb(qint64 id);
    // A point or balance change of one customer; only "status" and "reason" are used.
    QCoro::Task<BaseResponsePos<CustomerResponse>> getCardPolicy(SavePointRequest request);
    // One customer as the server holds it now (the order page's customer call).
    QCoro::Task<BaseResponsePos<CustomerResponse>> getCustomerById(qint64 id);
    // One page of a customer's card history.
    QCoro::Task<BaseResponseBoList<HistoryCardResponse>> getHistoryCard(HistoryCardRequestParam param);
    // The company-information service (outside the product's server): only its Authorization
    // header goes there, never the session's token. None when the settings are not usable or the
    // reply is no JSON object; a transport failure throws RequestError.
    QCoro::Task<std::optional<BaseFillInforCus>> getInforCustomer(QString taxCode,
                                                                  CompanyInfoSettings settings);
};

} // namespace kmt::customer
