#pragma once

#include "kmt_core/models/base_response.h"
#include "kmt_core/token/models/last_company.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace kmt {
class AppBox;
class Clock;
} // namespace kmt

namespace kmt::bill {

struct VoucherErrorModel;

// The code put on a bill that has no stored company, prefix, device code or invoice pattern.
inline constexpr auto kDefaultTaxAuthorityCode = "00-00-00000-00000000000";

// The part of a text before its first "|", trimmed; the text itself when it has none.
QString getPattern(const QString& text);

// "M" + the invoice pattern's first character ("" when it is "|") + "-" + the year modulo 2000 +
// "-" + the tax-authority prefix + "-" + the device code + `timePart`; the default code when the
// company lacks any of them (a device code "000" counts as none).
QString taxAuthorityCode(const std::optional<LastCompany>& company, int year, const QString& timePart);

// The nine digits of a time in the code: digits 1 to 9 of the decimal milliseconds since the
// epoch, i.e. the seconds with their leading digit dropped.
QString taxAuthorityTimePart(qint64 secondsSinceEpoch);

// Issues the tax-authority code of every bill sent by this device: the company comes from the
// application box, the time from the clock. No two codes issued in the process are the same,
// whichever issuer made them: when a code would repeat (two bills within a second, or a clock set
// back), its time part moves on by a second from the last one issued. The default code is the
// same for every bill that has none.
class TaxAuthorityCodeIssuer {
public:
    TaxAuthorityCodeIssuer(const AppBox* appBox, const Clock* clock);

    QString generateTaxAuthorityCode();

private:
    const AppBox* m_appBox;
    const Clock* m_clock;
};

// The VAT-reduction note for an amount (its absolute value; none counts as 0).
QString convertTaxReduction(std::optional<double> amount);

// The server's message texts joined by "," (no blank).
QString messageNotification(const QList<Message>& messages);
template <typename T>
QString messageNotification(const BaseResponsePos<T>& envelope) {
    return messageNotification(envelope.message);
}

// The refused vouchers' error texts joined by ",", every expiry phrase taken out of them, then the
// expiry phrase once at the end (alone for an empty list).
QString messageVoucherError(const QStringList& errorMessages);
// The same for the server's refusals of a voucher check, by their error texts.
QString messageVoucherError(const QList<VoucherErrorModel>& errors);

} // namespace kmt::bill

namespace kmt::bill::OrderStr {

// " (" + the key's text + ")" when `condition` holds, else "".
QString buildTitleDetail(const QString& key, bool condition = true);

} // namespace kmt::bill::OrderStr
