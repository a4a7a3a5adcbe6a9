#include "kmt_core/date_filter/date_filter_manager.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"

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
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

DateFilterManager::DateFilterManager(const Clock& clock, Registry* registry, QObject* parent)
    : QObject(parent), m_clock(clock), m_registry(registry) {
    const QDateTime now = today();
    const QDate day = now.date();
    // Days back in seconds, as the presets count them.
    m_past = {make(QStringLiteral("Hôm qua"), now.addSecs(-86400).date(), now.addSecs(-86400).date()),
              make(QStringLiteral("7 ngày trước"), now.addSecs(-604800).date(), day),
              make(QStringLiteral("30 ngày trước"), now.addSecs(-2592000).date(), day)};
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
    if (!m_default) {
        const QDate day = today().date();
        m_default = make(QStringLiteral("Hôm nay"), day, day);
    }
    return m_default;
}

QDate DateFilterManager::theFirstOfMonth(int month) {
    return QDate(today().date().year(), month, 1);
}

QDate DateFilterManager::theLastOfMonth(int month) {
    return theFirstOfMonth(month).addMonths(1).addDays(-1);
}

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
    const QDate monday = day.addDays(-(day.dayOfWeek() - 1));
    const QDate firstOfMonth(day.year(), day.month(), 1);
    const QDate firstOfYear(day.year(), 1, 1);
    m_suggest << make(QStringLiteral("Hôm nay"), day, day)
              << make(QStringLiteral("Tuần này"), monday, monday.addDays(6))
              << make(QStringLiteral("Tháng này"), firstOfMonth, firstOfMonth.addMonths(1).addDays(-1))
              << make(QStringLiteral("Năm nay"), firstOfYear, firstOfYear.addYears(1).addDays(-1));
    for (int q = 1; q <= 4; ++q)
        m_quarter << make(QStringLiteral("Quý %1").arg(q), firstDayOfQuarter(q), lastDayOfQuarter(q));
    for (int m = 1; m <= 12; ++m)
        m_month << make(QStringLiteral("Tháng %1").arg(m), theFirstOfMonth(m), theLastOfMonth(m));
    Q_EMIT initialised();
    putDateFilterModel();
}

void DateFilterManager::putDateFilterModel() {
    if (!m_registry || m_registry->find<SharedDateFilter>())
        return;
    m_registry->put(new SharedDateFilter(defaultTimeFilterModel(), this));
}

DateFilterModel* DateFilterManager::pickTimeFilterModel(DateFilterModel* model) const {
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

QCoro::Task<QVariant> DateFilterManager::pickTime(QVariantMap args) {
    Navigator* navigator = m_registry ? m_registry->find<Navigator>() : nullptr;
    if (!navigator)
        co_return QVariant();
    co_return co_await navigator->toNamed(QLatin1String(routeName), std::move(args));
}

void DateFilterManager::pickTime(const QVariantMap& args, const QJSValue& callback) {
    QPointer<DateFilterManager> self(this);
    pickTime(args).then([self, callback](const QVariant& result) mutable {
        QJSEngine* engine = self ? qjsEngine(self.data()) : nullptr;
        if (engine && callback.isCallable())
            callback.call({engine->toScriptValue(result)});
    });
}

} // namespace kmt
