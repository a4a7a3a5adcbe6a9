#pragma once

#include "kmt_core/base_repository/request_map.h"

#include <QString>

namespace kmt {

// A customer list query: the customer list and the stock documents' supplier choice send the same
// query, written by the same encoder.
struct CustomerParam {
    // From 0.
    int page = 0;
    int size = 10;
    QString sort;
    QString keyword;
    // 0: every type; 1 customer, 2 customer and supplier, 3 supplier.
    int type = 0;

    // "page", "size", "sort", "keyword" without blanks at its ends, and "type" (null for every
    // type), in this order.
    RequestMap toJson() const {
        return RequestMap{
            {QStringLiteral("page"), page},
            {QStringLiteral("size"), size},
            {QStringLiteral("sort"), sort},
            {QStringLiteral("keyword"), keyword.trimmed()},
            {QStringLiteral("type"), type == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(type)}};
    }
};

} // namespace kmt
