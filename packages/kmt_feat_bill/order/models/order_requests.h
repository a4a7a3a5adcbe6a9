#pragma once

// What order taking sends with its calls. Each record writes exactly its keys in this order: as
// query parameters for a GET, as the JSON body otherwise. Keywords go out without blanks at
// their ends.

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"

namespace kmt::bill {

// The product paging query; isDefault true asks for the special catalogue lines.
struct ProductRequestList {
    int page = 0;
    int size = 20;
    std::optional<qint64> groupId; // none: all groups
    QString sort;
    QString keyword;
    bool isDefault = false;

    static constexpr auto fields() {
        using M = ProductRequestList;
        return std::tuple{field("page", &M::page),       field("size", &M::size),
                          field("groupId", &M::groupId), field("sort", &M::sort),
                          field("keyword", &M::keyword), field("isDefault", &M::isDefault)};
    }
    RequestMap toRequestMap() const;
};

// The customer paging query, as order taking starts it: page 0, size 10, type 1.
struct CustomerRequest {
    int page = 0;
    int size = 10;
    QString sort;
    QString keyword;
    int type = 1;

    static constexpr auto fields() {
        using M = CustomerRequest;
        return std::tuple{field("page", &M::page), field("size", &M::size), field("sort", &M::sort),
                          field("keyword", &M::keyword), field("type", &M::type)};
    }
    RequestMap toRequestMap() const;
};

// The voucher check of a bill: its customer and the ids of its vouchers, in order.
struct VaildOrderModel {
    qint64 customerId = 0;
    QList<qint64> ids;

    static constexpr auto fields() {
        using M = VaildOrderModel;
        return std::tuple{field("customerId", &M::customerId), field("ids", &M::ids)};
    }
    RequestMap toRequestMap() const;
};

// The vouchers usable on a bill.
struct VoucherRequest {
    qint64 customerId = 0;
    QString keyword;

    static constexpr auto fields() {
        using M = VoucherRequest;
        return std::tuple{field("customerId", &M::customerId), field("keyword", &M::keyword)};
    }
    RequestMap toRequestMap() const;
};

// The products or product groups of a promotion, by id.
struct ProductVoucherRequest {
    QList<qint64> ids;
    qint64 comId = 0;

    static constexpr auto fields() {
        using M = ProductVoucherRequest;
        return std::tuple{field("ids", &M::ids), field("comId", &M::comId)};
    }
    RequestMap toRequestMap() const;
};

// A point exchange on a customer's card.
struct SavePointRequest {
    qint64 comId = 0;
    QList<qint64> customerIds;
    int type = 0;
    double amount = 0;
    qint64 point = 0;

    static constexpr auto fields() {
        using M = SavePointRequest;
        return std::tuple{field("comId", &M::comId), field("customerIds", &M::customerIds),
                          field("type", &M::type), field("amount", &M::amount), field("point", &M::point)};
    }
    RequestMap toRequestMap() const;
};

// A reservation change. After a bill is saved for a reserved table only id, comId and status 2
// are set; every other key goes out as null.
struct ReservationRequest {
    std::optional<qint64> id;
    qint64 comId = 0;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> orderDate;
    std::optional<QString> orderTime;
    int status = 0;
    QJsonValue arrivalTime = QJsonValue::Null;
    QJsonValue peopleCount = QJsonValue::Null;
    QJsonValue note = QJsonValue::Null;

    static constexpr int statusServed = 2;

    static constexpr auto fields() {
        using M = ReservationRequest;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("customerName", &M::customerName),
                          field("customerPhone", &M::customerPhone),
                          field("orderDate", &M::orderDate),
                          field("orderTime", &M::orderTime),
                          field("status", &M::status),
                          field("arrivalTime", &M::arrivalTime),
                          field("peopleCount", &M::peopleCount),
                          field("note", &M::note)};
    }
    RequestMap toRequestMap() const;
};

} // namespace kmt::bill
