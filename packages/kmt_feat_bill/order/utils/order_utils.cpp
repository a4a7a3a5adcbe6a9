#include "kmt_feat_bill/order/utils/order_utils.h"

#include "kmt_feat_bill/order/models/order_responses.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QMutex>

#include <cmath>

namespace kmt::bill {

QString getPattern(const QString& text) {
    if (!text.contains(u'|'))
        return text;
    return text.section(u'|', 0, 0).trimmed();
}

QString taxAuthorityCode(const std::optional<LastCompany>& company, int year, const QString& timePart) {
    if (!company || !company->taxAuthCodePrefix || !company->deviceCode ||
        *company->deviceCode == QLatin1String("000") || !company->invoicePattern ||
        company->invoicePattern->trimmed().isEmpty())
        return QString::fromLatin1(kDefaultTaxAuthorityCode);
    return QStringLiteral("M") + getPattern(company->invoicePattern->left(1)) + u'-' +
           QString::number(year % 2000) + u'-' + *company->taxAuthCodePrefix + u'-' + *company->deviceCode +
           timePart;
}

QString taxAuthorityTimePart(qint64 secondsSinceEpoch) {
    return QString::number(secondsSinceEpoch * 1000).mid(1, 9);
}

TaxAuthorityCodeIssuer::TaxAuthorityCodeIssuer(const AppBox* appBox, const Clock* clock)
    : m_appBox(appBox), m_clock(clock) {}

QString TaxAuthorityCodeIssuer::generateTaxAuthorityCode() {
    const std::optional<LastCompany> company =
        m_appBox && m_appBox->isOpen() ? m_appBox->lastCompany() : std::nullopt;
    const QDateTime now = m_clock->now();
    qint64 seconds = now.toMSecsSinceEpoch() / 1000;
    const QString code =
        taxAuthorityCode(company, now.toLocalTime().date().year(), taxAuthorityTimePart(seconds));
    if (code == QLatin1String(kDefaultTaxAuthorityCode))
        return code;
    // Within a second the time part would repeat; it moves on instead, so no two bills of this
    // device share a code. The last time part is the process's, so a save flow that makes a new
    // issuer for each bill is covered too.
    static QMutex mutex;
    static std::optional<qint64> lastSeconds;
    {
        const QMutexLocker lock(&mutex);
        if (lastSeconds && seconds <= *lastSeconds)
            seconds = *lastSeconds + 1;
        lastSeconds = seconds;
    }
    return taxAuthorityCode(company, now.toLocalTime().date().year(), taxAuthorityTimePart(seconds));
}

QString convertTaxReduction(std::optional<double> amount) {
    const double shown = std::abs(amount.value_or(0)) + 0.0; // + 0.0: -0 shows as 0
    return kmt::tr(QStringLiteral("order_taxReductionNote"),
                   {{QStringLiteral("discountAmount"), CurrencyUtils::formatCurrencyForeign(shown)}});
}

QString messageNotification(const QList<Message>& messages) {
    QStringList texts;
    texts.reserve(messages.size());
    for (const Message& m : messages)
        texts.append(m.message);
    return texts.join(u',');
}

QString messageVoucherError(const QStringList& errorMessages) {
    // The expiry phrase, wherever the errors carried it, stands once, at the end; it ends the text
    // even when no error carried it.
    const QString expired = kmt::tr(QStringLiteral("order_voucherExpired"));
    QString joined = errorMessages.join(u',');
    joined.remove(expired);
    return joined + expired;
}

QString messageVoucherError(const QList<VoucherErrorModel>& errors) {
    QStringList texts;
    for (const VoucherErrorModel& error : errors)
        texts.append(error.errorMessage);
    return messageVoucherError(texts);
}

} // namespace kmt::bill

namespace kmt::bill::OrderStr {

QString buildTitleDetail(const QString& key, bool condition) {
    return condition ? QStringLiteral(" (") + kmt::tr(key) + u')' : QString();
}

} // namespace kmt::bill::OrderStr
