#pragma once

// Filling a ticket's template rows from an order, just before the ticket is drawn. The rows
// handed in are copies (LastPrintConfig::copy): nothing here touches the template box.

#include "kmt_feat_print_config/feat/config_print/models/last_print_config.h"
#include "kmt_shared_dep/model/order_model_mb.h"

#include <QDateTime>

namespace kmt {
class AppBox;
class Clock;
} // namespace kmt

namespace kmt::print {

// Which product columns a ticket prints: each slot holds the settings of the template's printable
// row of that code, or nothing.
struct ConfigProd {
    std::optional<LastPrintConfigDetail> productName;
    std::optional<LastPrintConfigDetail> productUnit;
    std::optional<LastPrintConfigDetail> productUnitPrice;
    std::optional<LastPrintConfigDetail> productTotalPreTax;
    std::optional<LastPrintConfigDetail> productDiscount;
    std::optional<LastPrintConfigDetail> productVat;
    std::optional<LastPrintConfigDetail> productTotalAmount;

    bool operator==(const ConfigProd&) const = default;
};

// What the filling reads besides the order, taken once per ticket: the e-invoice portal's
// address ("portal_link", "" when absent), whether the order time prints with the hour
// ("key_only_print_date"), the last company's invoice pattern ("" when none) and the time of
// printing.
struct PrintFillValues {
    QString portalLink;
    bool printHour = false;
    QString invoicePattern;
    QDateTime now;

    static PrintFillValues read(const AppBox& appBox, const Clock& clock);
};

// "key_only_print_date" of the application box; false when absent. True: the order time prints
// with the hour.
bool checkPrintHour(const AppBox& appBox);

// Fills `row` from `order` and returns it: its settings' content by its code, and its label for
// "InvTime" (the order's code) and "Area" (the area and table). Money is written whole with
// thousands grouping; codes without a value of the order keep their stored text.
LastPrintConfig& convertSettingDB(LastPrintConfig& row, const OrderModelMB& order,
                                  const PrintFillValues& values);

// The product columns of `rows`; a later row of a code replaces an earlier one, other codes are
// left out.
ConfigProd convertProdDB(const QList<LastPrintConfig>& rows);

// The rows a filled "CusAmount" row is followed by, in its settings: the part of it the customer's
// card paid ("CardAmount") and what the customer still owes ("CusDebt"), each only when not 0. The
// templates have no row for either, and without them a receipt of a bill paid in part by card or
// left in part owing does not add up to its total.
QList<LastPrintConfig> paymentPartRows(const LastPrintConfig& cusAmountRow, const OrderModelMB& order);

// The e-invoice lookup link printed as a QR code: the portal's address,
// "/Invoice/ViewFromFkey?token=" and the Base64 (standard alphabet, with its padding) of the
// invoice pattern, "__0|" and the lookup code.
QString getOrigInvUrl(const QString& portalLink, const QString& fkey, const QString& invoicePattern);

// The order time as "InvTime" prints it: "HH:mm dd/MM/yyyy" with the hour, else "dd/MM/yyyy";
// the time of printing when the order has no bill date; an empty bill date gives "".
QString orderTimeText(const OrderModelMB& order, const PrintFillValues& values);

} // namespace kmt::print
