#pragma once

#include "kmt_core/date_filter/date_filter_model.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QVariant>

#include <memory>

namespace kmt {

class Clock;
class DateFilterManager;

// What the date-filter sheet answered: closed without a change, "Bỏ lọc", or a range. A range
// without a parent is the caller's to own (the sheet's answers are); a preset is the manager's.
struct DateRangeAnswer {
    enum class Kind { Dismissed, Reset, Chosen };
    Kind kind = Kind::Dismissed;
    DateFilterModel* model = nullptr;

    static DateRangeAnswer of(const QVariant& sheetResult);
};

// The date range of a list with totals (the cash book, the stock documents): "this month" until
// the user picks another range in the date-filter sheet, and "Bỏ lọc" brings this month back.
// The controller shows label(), fromText() and toText() and asks firstDay()..lastDay().
class ListDateRange {
public:
    // Without the presets (a test, a debug start page) this month comes from the clock.
    ListDateRange(DateFilterManager* presets, const Clock& clock);

    // Opens the sheet on the current range; true when the range changed (then reload).
    QCoro::Task<bool> pick();
    // The sheet's answer applied; true when the range changed.
    bool apply(const QVariant& sheetResult);

    // The chosen preset's name, or `thisMonthKey` while no preset has been taken.
    QString label(const QString& thisMonthKey) const;
    // "dd/MM/yyyy" texts of the range; empty while it is this month by the clock.
    QString fromText() const;
    QString toText() const;
    // The days the range covers (the texts, else this month by the clock); invalid for a text
    // that does not read.
    QDate firstDay() const;
    QDate lastDay() const;

private:
    DateFilterModel* thisMonth() const;

    DateFilterManager* m_presets;
    const Clock& m_clock;
    QPointer<DateFilterModel> m_chosen;
    // The sheet's answer this list took (a preset stays the manager's).
    std::unique_ptr<DateFilterModel> m_owned;
};

} // namespace kmt
