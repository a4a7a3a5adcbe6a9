#pragma once

#include <QString>

// Server paths that end in an id. The id follows the path directly, in decimal.
namespace kmt::ApiUrl {

inline QString withId(const char* path, qint64 id) {
    return QString::fromLatin1(path) + QString::number(id);
}

inline QString urlGetPrintConfig(qint64 id) {
    return withId("/api/client/page/config/get-print-config/", id);
}
inline QString urlGetCompanyInfo(qint64 id) {
    return withId("/api/client/page/config/get-company-configs/", id);
}
inline QString urlGetOwnerInfo(qint64 id) {
    return withId("/api/client/common/get-owner-info/", id);
}
inline QString urlGetInvoice(qint64 id) {
    return withId("/api/client/page/invoice/by-id/", id);
}
inline QString urlEditInvoice(qint64 id) {
    return withId("/api/client/page/invoice/modify/", id);
}
inline QString urlGetWarehouseDetail(qint64 id) {
    return withId("/api/page/rs-inoutward/by-id/", id);
}
inline QString urlDeletePrinter(qint64 id) {
    return withId("/api/client/page/print-setting/delete/", id);
}

// Fixed paths used by the core itself.
inline constexpr auto authenticate = "/api/client/common/authenticate";
inline constexpr auto updateInvoiceConfig = "/api/client/page/config/update-invoice-config";

} // namespace kmt::ApiUrl
