/*
 * Runs the filter sheet: the list's current filter seeds the two date texts, each pick is checked
 * against bounds worked out from the other date, and one closing call produces the result. The
 * texts are the only stored dates; bounds and first days shown are parsed from them on every read.
 */
#include "kmt_feat_invoice/invoice/filter_invoice/filter_ctrl.h"

#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"

namespace kmt::invoice {

namespace {

// Empty or unparsable text gives an invalid QDate, which the callers treat as not chosen.
QDate dayOf(const QString& text) {
    return QDate::fromString(text, QLatin1String(date_utils::pattern1));
}

// The shared picker's first day: 1 January ten years before the current year.
QDate defaultFirstDay(const QDate& today) {
    return QDate(today.year() - 10, 1, 1);
}

} // namespace

FilterCtrlImp::FilterCtrlImp(InvoiceServices services, InvoiceParams current, QObject* parent)
    : FilterCtrl(services.request, parent), m_services(services), m_current(std::move(current)) {
    // Each date bounds the other picker, so a change to either text must refresh the values of
    // both.
    connect(this, &FilterCtrl::fromDateStrChanged, this, &FilterCtrl::datesChanged);
    connect(this, &FilterCtrl::toDateStrChanged, this, &FilterCtrl::datesChanged);
}

void FilterCtrlImp::onInit() {
    setCustomerName(m_current.customerName);
    setFromDateStr(m_current.fromDate);
    setToDateStr(m_current.toDate);
    FilterCtrl::onInit();
}

QDate FilterCtrlImp::today() const {
    return m_services.clockOrSystem().now().date();
}

QDate FilterCtrlImp::fromInitial() const {
    if (const QDate from = dayOf(fromDateStr()); from.isValid())
        return from;
    if (const QDate to = dayOf(toDateStr()); to.isValid())
        return to;
    return today();
}

QDate FilterCtrlImp::fromMin() const {
    return defaultFirstDay(today());
}

QDate FilterCtrlImp::fromMax() const {
    const QDate to = dayOf(toDateStr());
    return to.isValid() ? to : today();
}

QDate FilterCtrlImp::toInitial() const {
    const QDate to = dayOf(toDateStr());
    return to.isValid() ? to : today();
}

QDate FilterCtrlImp::toMin() const {
    const QDate from = dayOf(fromDateStr());
    return from.isValid() ? from : defaultFirstDay(today());
}

// With a to-date of 15/03/2024 the limit is 01/01/2025.
QDate FilterCtrlImp::toMax() const {
    // No last day is given: the shared picker's default, 1 January after the first day shown.
    return QDate(toInitial().year() + 1, 1, 1);
}

// Both bounds are inclusive, so from and to may be the same day; a day outside them leaves the
// text unchanged.
void FilterCtrlImp::pickFromDate(const QDateTime& day) {
    const QDate picked = day.date();
    if (!picked.isValid() || picked < fromMin() || picked > fromMax())
        return;
    setFromDateStr(picked.toString(QLatin1String(date_utils::pattern1)));
}

void FilterCtrlImp::pickToDate(const QDateTime& day) {
    const QDate picked = day.date();
    if (!picked.isValid() || picked < toMin() || picked > toMax())
        return;
    setToDateStr(picked.toString(QLatin1String(date_utils::pattern1)));
}

void FilterCtrlImp::cancel() {
    if (!hasBothDates()) {
        finish(std::nullopt);
        return;
    }
    // Clears the list's date range and its search name.
    finish(InvoiceParams{});
}

// Starts from a fresh InvoiceParams, not m_current, so only these three fields carry over.
void FilterCtrlImp::apply() {
    InvoiceParams params;
    params.customerName = customerName();
    params.fromDate = fromDateStr();
    params.toDate = toDateStr();
    finish(params);
}

void FilterCtrlImp::dismiss() {
    finish(std::nullopt);
}

// The first ending wins: a dismiss() that follows apply() changes nothing. The flag and result are
// set before the signal, so a listener can already read result().
void FilterCtrlImp::finish(std::optional<InvoiceParams> result) {
    if (m_finished)
        return;
    m_finished = true;
    m_result = std::move(result);
    Q_EMIT finished();
}

} // namespace kmt::invoice

#include "moc_filter_ctrl.cpp"
