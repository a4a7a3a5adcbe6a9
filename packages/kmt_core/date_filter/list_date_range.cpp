/*
 * Keeps one list's date range and derives its texts and days. pick() passes the current range to
 * the sheet, and apply() sorts the answer through DateRangeAnswer::of() before replacing m_chosen.
 * The label and texts are read from m_chosen, and firstDay() and lastDay() parse those texts.
 */
#include "kmt_core/date_filter/list_date_range.h"

#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/utils/clock.h"

#include <QVariantMap>

namespace kmt {

namespace {
const QString kShownDate = QStringLiteral("dd/MM/yyyy");
} // namespace

DateRangeAnswer DateRangeAnswer::of(const QVariant& sheetResult) {
    const QVariantMap map = sheetResult.toMap();
    const QVariant chosen = map.value(QLatin1String(DateFilterManager::resultKey));
    if (chosen.typeId() == QMetaType::QString &&
        chosen.toString() == QLatin1String(DateFilterManager::resetResult))
        return {Kind::Reset, nullptr};
    if (auto* model = chosen.value<DateFilterModel*>())
        return {Kind::Chosen, model};
    // A result that is no map converts to an empty one, so a missing key or an unknown value ends
    // here as Dismissed.
    return {};
}

ListDateRange::ListDateRange(DateFilterManager* presets, const Clock& clock)
    : m_presets(presets), m_clock(clock) {}

DateFilterModel* ListDateRange::thisMonth() const {
    if (!m_presets)
        return nullptr;
    m_presets->init();
    return m_presets->suggestTimeFilterModels().value(DateFilterManager::thisMonthIndex);
}

QCoro::Task<bool> ListDateRange::pick() {
    if (!m_presets)
        co_return false;
    // m_chosen is a QPointer: if its model has been destroyed it reads null, and the sheet opens
    // on this month.
    DateFilterModel* current = m_chosen ? m_chosen.data() : thisMonth();
    QVariantMap args;
    if (current)
        args.insert(QLatin1String(DateFilterManager::resultKey), QVariant::fromValue(current));
    const QVariant result = co_await m_presets->pickTime(args);
    co_return apply(result);
}

bool ListDateRange::apply(const QVariant& sheetResult) {
    const DateRangeAnswer answer = DateRangeAnswer::of(sheetResult);
    switch (answer.kind) {
    case DateRangeAnswer::Kind::Dismissed:
        return false;
    case DateRangeAnswer::Kind::Reset:
        // Without presets this is null, which sends the label back to its key and the days back to
        // the clock.
        m_chosen = thisMonth();
        m_owned.reset();
        return true;
    case DateRangeAnswer::Kind::Chosen: {
        // Null for a model with a parent, so the assignment to m_owned then only frees the earlier
        // range.
        std::unique_ptr<DateFilterModel> taken(answer.model->parent() ? nullptr : answer.model);
        m_chosen = answer.model;
        m_owned = std::move(taken); // the range held before goes
        return true;
    }
    }
    return false;
}

QString ListDateRange::label(const QString& thisMonthKey) const {
    return m_chosen ? m_chosen->name() : thisMonthKey;
}

QString ListDateRange::fromText() const {
    return m_chosen ? m_chosen->fromDate() : QString();
}

QString ListDateRange::toText() const {
    return m_chosen ? m_chosen->toDate() : QString();
}

QDate ListDateRange::firstDay() const {
    // Both texts must be empty for the clock to step in; a single empty one parses to an invalid
    // date.
    if (fromText().isEmpty() && toText().isEmpty()) {
        const QDate today = m_clock.now().date();
        return QDate(today.year(), today.month(), 1);
    }
    return QDate::fromString(fromText(), kShownDate);
}

QDate ListDateRange::lastDay() const {
    // Stepping back from the next month's first day fits any month length: 1 February 2024 becomes
    // 1 March, then 29 February.
    if (fromText().isEmpty() && toText().isEmpty())
        return firstDay().addMonths(1).addDays(-1);
    return QDate::fromString(toText(), kShownDate);
}

} // namespace kmt
