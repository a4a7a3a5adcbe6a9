/*
 * Computes the preset date ranges, opens the date-filter sheet and holds the shared period. The
 * constructor fixes the day through today() and fills the past presets; init() adds the
 * suggestions, quarters and months from that same day, announces them and then registers a
 * SharedDateFilter. Both pickTime() overloads lead to the navigator, the QML one by wrapping the
 * coroutine. Presets are children of the manager, which is how SharedDateFilter tells them from
 * ranges parented to itself.
 */
#include "kmt_core/date_filter/date_filter_manager.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/translate.h"

#include <QJSEngine>
#include <QLocale>

namespace kmt {

QString toStr(const QDate& date, const QString& pattern) {
    // QLocale() follows QLocale::setDefault, which the start-up sets to Vietnamese.
    return QLocale().toString(date, pattern);
}

SharedDateFilter::SharedDateFilter(DateFilterModel* model, QObject* parent)
    : QObject(parent), m_model(model) {}

void SharedDateFilter::setModel(DateFilterModel* model) {
    // Must come first: setting the current model again would otherwise schedule a range parented
    // here for deletion while it is still in use.
    if (m_model == model)
        return;
    DateFilterModel* before = m_model;
    m_model = model;
    Q_EMIT modelChanged();
    // A range this period owned goes once nothing shows it any more; presets stay the manager's.
    if (before && before->parent() == this)
        before->deleteLater();
}

// On 10/03/2025 yesterday is 09/03 to 09/03, the seven-day preset runs from 03/03 to 10/03 and the
// thirty-day one from 08/02 to 10/03. Today is included in the last two, so they span 8 and 31
// days.
DateFilterManager::DateFilterManager(const Clock& clock, Registry* registry, QObject* parent)
    : QObject(parent), m_clock(clock), m_registry(registry) {
    const QDateTime now = today();
    const QDate day = now.date();
    // Days back in seconds, as the presets count them.
    m_past = {make(kmt::tr(QStringLiteral("home_yesterday")), now.addSecs(-86400).date(),
                   now.addSecs(-86400).date()),
              make(kmt::tr(QStringLiteral("home_sevenDayAgo")), now.addSecs(-604800).date(), day),
              make(kmt::tr(QStringLiteral("home_thirtyDayAgo")), now.addSecs(-2592000).date(), day)};
}

QDateTime DateFilterManager::today() {
    if (!m_today)
        m_today = m_clock.now();
    return *m_today;
}

DateFilterModel* DateFilterManager::make(const QString& name, const QDate& from, const QDate& to) {
    return new DateFilterModel(name, toStr(from), toStr(to), this);
}

DateFilterModel* DateFilterManager::defaultTimeFilterModel() {
    // Made on first use and separate from the today preset in m_suggest, so selecting that chip
    // does not mark this object as selected.
    if (!m_default) {
        const QDate day = today().date();
        m_default = make(kmt::tr(QStringLiteral("home_today")), day, day);
    }
    return m_default;
}

QDate DateFilterManager::theFirstOfMonth(int month) {
    return QDate(today().date().year(), month, 1);
}

// Going through the next month's first day handles month lengths and leap years: for February
// 2024, 1 March less one day is 29 February.
QDate DateFilterManager::theLastOfMonth(int month) {
    return theFirstOfMonth(month).addMonths(1).addDays(-1);
}

// Quarter 2 gives month 4 and quarter 4 gives month 10; lastDayOfQuarter() pairs them with months
// 6 and 12.
QDate DateFilterManager::firstDayOfQuarter(int quarter) {
    return theFirstOfMonth(3 * quarter - 2);
}

QDate DateFilterManager::lastDayOfQuarter(int quarter) {
    return theLastOfMonth(3 * quarter);
}

void DateFilterManager::init() {
    // Presets are made once a run; a second call would list every preset twice.
    if (!m_suggest.isEmpty())
        return;
    const QDate day = today().date();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so Sunday 16/03/2025 goes back six days
    // to 10/03. The week then ends on that Sunday.
    const QDate monday = day.addDays(-(day.dayOfWeek() - 1));
    const QDate firstOfMonth(day.year(), day.month(), 1);
    const QDate firstOfYear(day.year(), 1, 1);
    // The append order is the index callers use: this month must stay third to match
    // thisMonthIndex.
    m_suggest << make(kmt::tr(QStringLiteral("home_today")), day, day)
              << make(kmt::tr(QStringLiteral("home_thisWeek")), monday, monday.addDays(6))
              << make(kmt::tr(QStringLiteral("home_thisMonth")), firstOfMonth,
                      firstOfMonth.addMonths(1).addDays(-1))
              << make(kmt::tr(QStringLiteral("home_thisYear")), firstOfYear,
                      firstOfYear.addYears(1).addDays(-1));
    static const char* const quarters[] = {"home_quarterOne", "home_quarterTwo", "home_quarterThree",
                                           "home_quarterFour"};
    for (int q = 1; q <= 4; ++q)
        m_quarter << make(kmt::tr(QLatin1String(quarters[q - 1])), firstDayOfQuarter(q), lastDayOfQuarter(q));
    static const char* const months[] = {"home_january",   "home_february", "home_march",    "home_april",
                                         "home_may",       "home_june",     "home_july",     "home_august",
                                         "home_september", "home_october",  "home_november", "home_december"};
    for (int m = 1; m <= 12; ++m)
        m_month << make(kmt::tr(QLatin1String(months[m - 1])), theFirstOfMonth(m), theLastOfMonth(m));
    // Emitted once the lists are full, so bindings that read them again see every preset.
    Q_EMIT initialised();
    putDateFilterModel();
}

void DateFilterManager::putDateFilterModel() {
    if (!m_registry || m_registry->find<SharedDateFilter>())
        return;
    m_registry->put(new SharedDateFilter(defaultTimeFilterModel(), this));
}

DateFilterModel* DateFilterManager::pickTimeFilterModel(DateFilterModel* model) const {
    // The caller gets its own pointer back in every case, null included.
    if (!model)
        return model;
    for (const auto* list : {&m_suggest, &m_quarter, &m_month, &m_past}) {
        for (const DateFilterModel* preset : *list) {
            if (preset->equals(model)) {
                model->setName(preset->name());
                return model;
            }
        }
    }
    return model;
}

QDateTime DateFilterManager::now() const {
    return m_clock.now();
}

// `args` is taken by value because the coroutine can outlive the caller's map. Without a navigator
// it completes at once with the same null result as a dismissed sheet.
QCoro::Task<QVariant> DateFilterManager::pickTime(QVariantMap args) {
    Navigator* navigator = m_registry ? m_registry->find<Navigator>() : nullptr;
    if (!navigator)
        co_return QVariant();
    co_return co_await navigator->toNamed(routeName, std::move(args));
}

void DateFilterManager::pickTime(const QVariantMap& args, const QJSValue& callback) {
    // The manager may be gone when the sheet closes; the guarded pointer then yields no engine and
    // the callback is skipped.
    QPointer<DateFilterManager> self(this);
    pickTime(args).then([self, callback](const QVariant& result) mutable {
        QJSEngine* engine = self ? qjsEngine(self.data()) : nullptr;
        if (engine && callback.isCallable())
            callback.call({engine->toScriptValue(result)});
    });
}

} // namespace kmt

#include "moc_date_filter_manager.cpp"
