/*
 * Fills the rows of a print template with the values of one order. PrintFillValues::read gathers
 * the stored settings and the current time once, and convertSettingDB then picks each row's
 * content by its code. paymentPartRows derives the extra card and debt rows from the "CusAmount"
 * row, and convertProdDB collects the settings of the product columns, which hold no order values.
 * No function here writes to a box.
 */
#include "kmt_feat_print_config/feat/config_print/set_config/set_config.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/config_print/models/print_codes.h"
#include "kmt_feat_print_config/feat/printer/print_keys.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

namespace kmt::print {

namespace {

constexpr auto kPatternWithHour = "HH:mm dd/MM/yyyy";
constexpr auto kPatternDate = "dd/MM/yyyy";

QString money(double value) {
    return CurrencyUtils::formatCurrency(value);
}

// An absent amount reaches the formatter as an invalid QVariant, not as 0, so the formatter
// decides how it looks.
QString money(const std::optional<double>& value) {
    return value ? money(*value) : CurrencyUtils::formatCurrency(QVariant());
}

} // namespace

bool checkPrintHour(const AppBox& appBox) {
    const QVariant v = appBox.get(QString::fromLatin1(app_info::keyOnlyPrintDate));
    // The type test keeps QVariant from converting other values: a stored text "true" or number 1
    // counts as false. A true value makes orderTimeText use the pattern with the hour.
    return v.metaType() == QMetaType::fromType<bool>() && v.toBool();
}

// A missing link, or one that is not a text, leaves `portalLink` at its default, and so does a
// missing company for `invoicePattern`. The time is taken once, so all rows filled from these
// values agree on it.
PrintFillValues PrintFillValues::read(const AppBox& appBox, const Clock& clock) {
    PrintFillValues out;
    if (const QVariant link = appBox.get(QString::fromLatin1(keys::portalLink));
        link.metaType() == QMetaType::fromType<QString>())
        out.portalLink = link.toString();
    out.printHour = checkPrintHour(appBox);
    if (const std::optional<LastCompany> company = appBox.lastCompany())
        out.invoicePattern = company->invoicePattern.value_or(QString());
    out.now = clock.now();
    return out;
}

// An absent bill date prints the current time, while one that is present but empty prints nothing.
// For 14:05 on 3 February 2025 the result is "14:05 03/02/2025" with `printHour` and "03/02/2025"
// without.
QString orderTimeText(const OrderModelMB& order, const PrintFillValues& values) {
    const QString pattern = QLatin1String(values.printHour ? kPatternWithHour : kPatternDate);
    if (!order.billDate)
        return date_utils::convertDateToString(values.now, pattern);
    if (order.billDate->isEmpty())
        return {};
    const QString text = date_utils::convertPatternDefaultToPatternOther(
        *order.billDate, QLatin1String(date_utils::patternDateTimeBE), pattern);
    // A bill date in another of the server's forms (ISO 8601) still prints; anything else prints
    // nothing rather than a wrong date.
    return text.isEmpty() ? date_utils::changeDateString(*order.billDate, pattern) : text;
}

// With the pattern "1/001" and the key "ABC" the token is "1/001__0|ABC" before Base64; the two
// underscores enclose the empty part.
QString getOrigInvUrl(const QString& portalLink, const QString& fkey, const QString& invoicePattern) {
    // The pattern, "_", an empty part, "_", "0", "|" and the lookup code.
    const QString token = invoicePattern + QStringLiteral("_") + QString() + QStringLiteral("_0|") + fkey;
    return portalLink + QLatin1String("/Invoice/ViewFromFkey?token=") +
           QString::fromLatin1(token.toUtf8().toBase64());
}

// Changes `row` in place and returns the same reference. A row without settings can still get a
// new `name`, but its content has nowhere to go and is dropped.
LastPrintConfig& convertSettingDB(LastPrintConfig& row, const OrderModelMB& order,
                                  const PrintFillValues& values) {
    const QString rowCode = row.code();
    const QString stored = row.lastPrintConfigDetail ? row.lastPrintConfigDetail->content : QString();
    const auto is = [&rowCode](const char* c) { return rowCode == QLatin1String(c); };
    const std::optional<PaymentMB>& payment = order.payment;

    // Codes with no branch below, such as the title or the footer, keep this stored text.
    QString content = stored;
    if (is(code::taxAuthorityCode) || is(code::fkey)) {
        content = order.taxAuthorityCode;
    } else if (is(code::customerName)) {
        content = order.customerName;
    } else if (is(code::total)) {
        content = money(order.totalPreTax);
    } else if (is(code::discountInv)) {
        // The minus sign is plain text and appears for a zero discount too.
        content = QStringLiteral("- ") + money(order.discountAmount);
    } else if (is(code::totalAmount)) {
        content = money(order.totalAmount);
    } else if (is(code::cusAmount)) {
        // An order without a payment paid nothing. A reprint reads as its first print did: what
        // the card paid is paid too.
        content = money(payment ? payment->amount + payment->cardAmount : 0);
    } else if (is(code::cardAmount)) {
        content = money(payment ? payment->cardAmount : 0);
    } else if (is(code::cusDebt)) {
        content = money(payment ? payment->debt : 0);
    } else if (is(code::refund)) {
        content = money(payment ? payment->refund : 0);
    } else if (is(code::paymentMethod)) {
        const QString method = payment ? payment->paymentMethod.value_or(QString()) : QString();
        // The label comes from the row: a name "Payment" and the method "cash" give "Payment:
        // CASH". Without a method the text ends after the colon and space.
        content = row.name + QStringLiteral(": ") + method.toUpper();
    } else if (is(code::invTime)) {
        content = orderTimeText(order, values);
        // This row carries two values: the time as its content and the order's code as its name.
        row.name = order.code.value_or(QString());
    } else if (is(code::totalVatAmount)) {
        content = money(order.vatAmount);
    } else if (is(code::totalProd)) {
        // Adds the discount back to show the sum before it: a pre-tax total of 90,000 with a
        // discount of 10,000 prints 100,000, while the "Total" row prints 90,000.
        content = money(order.totalPreTax + order.discountAmount);
    } else if (is(code::discountVat)) {
        content = money(order.discountVatAmount);
    } else if (is(code::description)) {
        // The line break is there even when the description is empty.
        content = QStringLiteral("\n") + order.description;
    } else if (is(code::qrSearch)) {
        // Without a tax authority code there is nothing to look up, and the stored content stays.
        if (!order.taxAuthorityCode.isEmpty())
            content = getOrigInvUrl(values.portalLink, order.taxAuthorityCode, values.invoicePattern);
    } else if (is(code::area)) {
        // The unit decides: without its name the row's name is cleared even if the area has one.
        // Area "Garden" with unit "5" gives "Garden - 5".
        row.name = order.areaUnitName.isEmpty() ? QString()
                                                : order.areaName + QStringLiteral(" - ") + order.areaUnitName;
    }
    if (row.lastPrintConfigDetail)
        row.lastPrintConfigDetail->content = content;
    return row;
}

// Each part starts as a copy of the "CusAmount" row, so it shares that row's type, font, alignment
// and position. The content is formatted here, so the rows need no pass through convertSettingDB.
QList<LastPrintConfig> paymentPartRows(const LastPrintConfig& cusAmountRow, const OrderModelMB& order) {
    QList<LastPrintConfig> out;
    if (!order.payment || !cusAmountRow.lastPrintConfigDetail)
        return out;
    const auto part = [&](const char* partCode, const char* label, double value) {
        LastPrintConfig row = cusAmountRow.copy();
        // The copy must not keep the id of the stored row: updateSettingPrint would write it over
        // the original. Without an id it is refused there.
        row.id.reset();
        row.name = kmt::tr(QString::fromLatin1(label));
        row.lastPrintConfigDetail->code = QString::fromLatin1(partCode);
        row.lastPrintConfigDetail->content = money(value);
        out.append(row);
    };
    // With 50,000 in `amount` and 20,000 by card, the "CusAmount" row shows 70,000 and this one
    // 20,000 of it. A zero part gets no row.
    if (order.payment->cardAmount != 0)
        part(code::cardAmount, "configPrint_ofWhichByCard", order.payment->cardAmount);
    if (order.payment->debt != 0)
        part(code::cusDebt, "bills_customerDebit", order.payment->debt);
    return out;
}

// Matches rows to slots through a table of codes and member pointers, so a new column needs one
// entry here and a member in ConfigProd. A slot stays unset when no row has its code. `isPrint` is
// not looked at, so a column switched off still fills its slot and the user of the result has to
// test it.
ConfigProd convertProdDB(const QList<LastPrintConfig>& rows) {
    ConfigProd out;
    const std::pair<const char*, std::optional<LastPrintConfigDetail> ConfigProd::*> columns[] = {
        {code::productName, &ConfigProd::productName},
        {code::productUnit, &ConfigProd::productUnit},
        {code::productUnitPrice, &ConfigProd::productUnitPrice},
        {code::productTotalPreTax, &ConfigProd::productTotalPreTax},
        {code::productDiscount, &ConfigProd::productDiscount},
        {code::productVat, &ConfigProd::productVat},
        {code::productTotalAmount, &ConfigProd::productTotalAmount},
    };
    for (const LastPrintConfig& row : rows) {
        if (!row.lastPrintConfigDetail)
            continue;
        for (const auto& [columnCode, slot] : columns)
            if (row.lastPrintConfigDetail->code == QLatin1String(columnCode))
                out.*slot = *row.lastPrintConfigDetail;
    }
    return out;
}

} // namespace kmt::print
