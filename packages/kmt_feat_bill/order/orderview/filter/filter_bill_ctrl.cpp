/*
 * Lets the user choose a from and a to date for the bill list and turns them into the filter
 * page's result. The two date texts are the whole working state: the current query, the presets
 * and the pickers write them, and the pickers' limits and the result are parsed from them again.
 * All of them use one date pattern, so a text written here reads back as the same day. The result
 * holds only these dates; nothing else of the current query is copied into it.
 */
#include "kmt_feat_bill/order/orderview/filter/filter_bill_ctrl.h"

#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_sheets.h"

namespace kmt::bill {

namespace {

QString text(QDate date) {
    return date.toString(FilterBillCtrlImp::datePattern);
}

// An empty text, or one that does not fit the pattern, gives an invalid date, which the callers
// treat as no date chosen.
QDate dateOf(const QString& value) {
    return QDate::fromString(value, FilterBillCtrlImp::datePattern);
}

} // namespace

FilterBillCtrlImp::FilterBillCtrlImp(BaseRequest* request, const Clock* clock, OrderRequest current,
                                     QObject* parent)
    : FilterBillCtrl(request, parent), m_clock(clock ? clock : &Clock::system()),
      m_current(std::move(current)) {}

void FilterBillCtrlImp::onInit() {
    FilterBillCtrl::onInit();
    getDateFromListOrderPage();
}

// Only the day is kept; a time of day in the current query is dropped. A missing bound shows as an
// empty text.
void FilterBillCtrlImp::getDateFromListOrderPage() {
    setFromDateText(m_current.fromDate ? text(m_current.fromDate->date()) : QString());
    setToDateText(m_current.toDate ? text(m_current.toDate->date()) : QString());
}

QDate FilterBillCtrlImp::today() const {
    return m_clock->now().date();
}

// The first of January ten years back: on any day of 2025 this is 2015-01-01.
QDate FilterBillCtrlImp::earliest() const {
    return QDate(today().year() - 10, 1, 1);
}

QList<FilterPreset> FilterBillCtrlImp::presetsOn(QDate now) {
    const QString suggestion = QStringLiteral("bills_suggestion");
    const int y = now.year();
    // `dayOfWeek` runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back 2 days and a
    // Sunday 6, to the Monday before it.
    const QDate monday = now.addDays(1 - now.dayOfWeek());
    const QDate firstOfMonth(y, now.month(), 1);
    QList<FilterPreset> out{
        {suggestion, QStringLiteral("bills_today"), text(now), text(now)},
        {suggestion, QStringLiteral("bills_thisWeek"), text(monday), text(monday.addDays(6))},
        {suggestion, QStringLiteral("bills_thisMonth"), text(firstOfMonth),
         text(firstOfMonth.addMonths(1).addDays(-1))},
        {suggestion, QStringLiteral("bills_thisYear"), text(QDate(y, 1, 1)), text(QDate(y, 12, 31))},
    };
    // All twelve months of the year are offered, later ones too. The last day is the day before
    // the next month's first, which settles leap years: February 2024 ends on the 29th. These
    // labels are already translated, while the other presets carry translation keys.
    for (int m = 1; m <= 12; ++m) {
        const QDate first(y, m, 1);
        out.append(
            {QStringLiteral("bills_month"),
             kmt::tr(QStringLiteral("bills_monthNumber"), {{QStringLiteral("number"), QString::number(m)}}),
             text(first), text(first.addMonths(1).addDays(-1))});
    }
    const char* quarters[] = {"bills_quarterOne", "bills_quarterTwo", "bills_quarterThree",
                              "bills_quarterFour"};
    for (int q = 0; q < 4; ++q) {
        // Quarters start in months 1, 4, 7 and 10: `q` = 2 gives 1 July, and three months on less
        // a day is 30 September.
        const QDate first(y, 3 * q + 1, 1);
        out.append({QStringLiteral("bills_quarter"), QString::fromLatin1(quarters[q]), text(first),
                    text(first.addMonths(3).addDays(-1))});
    }
    return out;
}

// A bound whose text is not a date stays unset. Both bounds are set to the start of their day, the
// upper one too.
OrderRequest FilterBillCtrlImp::requestOf(const QString& fromText, const QString& toText) {
    OrderRequest out;
    const QDate from = dateOf(fromText);
    const QDate to = dateOf(toText);
    if (from.isValid())
        out.fromDate = from.startOfDay();
    if (to.isValid())
        out.toDate = to.startOfDay();
    return out;
}

QVariantList FilterBillCtrlImp::presets() const {
    QVariantList out;
    for (const FilterPreset& p : presetsOn(today()))
        out.append(QVariantMap{{QStringLiteral("group"), p.group},
                               {QStringLiteral("label"), p.label},
                               {QStringLiteral("from"), p.from},
                               {QStringLiteral("to"), p.to}});
    return out;
}

void FilterBillCtrlImp::choosePreset(const QString& from, const QString& to) {
    setFromDateText(from);
    setToDateText(to);
}

void FilterBillCtrlImp::clearDates() {
    setFromDateText(QString());
    setToDateText(QString());
}

// The picker opens on the from date, else the to date, else today. A chosen to date is the latest
// day offered, which keeps the range in order.
QVariantMap FilterBillCtrlImp::fromPicker() const {
    const QDate from = dateOf(fromDateText());
    const QDate to = dateOf(toDateText());
    const QDate initial = from.isValid() ? from : to.isValid() ? to : today();
    return {{QStringLiteral("initial"), initial},
            {QStringLiteral("minimum"), earliest()},
            {QStringLiteral("maximum"), to.isValid() ? to : today()}};
}

QVariantMap FilterBillCtrlImp::toPicker() const {
    const QDate from = dateOf(fromDateText());
    const QDate to = dateOf(toDateText());
    // The lower limit is the from date when there is one. The maximum is an invalid date, so no
    // last day is named here.
    return {{QStringLiteral("initial"), to.isValid() ? to : today()},
            {QStringLiteral("minimum"), from.isValid() ? from : earliest()},
            {QStringLiteral("maximum"), QDate()}};
}

// An invalid date leaves the earlier choice as it was; `clearDates` is what empties it.
void FilterBillCtrlImp::pickFromDate(QDate date) {
    if (date.isValid())
        setFromDateText(text(date));
}

void FilterBillCtrlImp::pickToDate(QDate date) {
    if (date.isValid())
        setToDateText(text(date));
}

// With both texts empty this is still an `OrderRequest`, just without dates, so the list can tell
// it from `removeResult`, which is a text.
QVariant FilterBillCtrlImp::applyResult() const {
    return QVariant::fromValue(requestOf(fromDateText(), toDateText()));
}

QString FilterBillCtrlImp::removeResult() const {
    return OrderViewSheets::filterRemoved;
}

} // namespace kmt::bill

#include "moc_filter_bill_ctrl.cpp"
