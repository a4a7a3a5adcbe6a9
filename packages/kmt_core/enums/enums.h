#pragma once

#include <QObject>

#include <optional>

namespace kmt {
Q_NAMESPACE

// The verbs of the request service; the HTTP method sent is the member's name.
enum class RequestMethod { GET, POST, PUT, DELETE };
Q_ENUM_NS(RequestMethod)

inline QByteArray methodName(RequestMethod m) {
    switch (m) {
    case RequestMethod::GET:
        return "GET";
    case RequestMethod::POST:
        return "POST";
    case RequestMethod::PUT:
        return "PUT";
    case RequestMethod::DELETE:
        return "DELETE";
    }
    return "GET";
}

// Kinds of promotion programmes and discount codes, by the server's number.
enum class PromotionTypeEnum { t100 = 100, t102 = 102, t200 = 200, t300 = 300 };
Q_ENUM_NS(PromotionTypeEnum)

// A number that names none of the kinds reads as no kind.
inline std::optional<PromotionTypeEnum> promotionTypeFromNumber(qint64 n) {
    switch (n) {
    case 100:
    case 102:
    case 200:
    case 300:
        return static_cast<PromotionTypeEnum>(n);
    default:
        return std::nullopt;
    }
}

// Sent as the type 1 of the discount-code list query.
enum class VoucherTypeEnum { voucher = 1 };
Q_ENUM_NS(VoucherTypeEnum)

} // namespace kmt
