/*
 * Implements one date range as text: its label, comparison and copying work on the stored strings
 * without parsing dates, so ranges compare equal only when written in the same pattern.
 */
#include "kmt_core/date_filter/date_filter_model.h"

#include "kmt_core/date_filter/date_filter_manager.h"

namespace kmt {

DateFilterModel::DateFilterModel(const QString& name, const QString& fromDate, const QString& toDate,
                                 QObject* parent)
    : QObject(parent) {
    setName(name);
    setFromDate(fromDate);
    setToDate(toDate);
    // Connected after the first values are set; hasData shares this signal, so date changes
    // refresh it too.
    connect(this, &DateFilterModel::nameChanged, this, &DateFilterModel::displayNameChanged);
    connect(this, &DateFilterModel::fromDateChanged, this, &DateFilterModel::displayNameChanged);
    connect(this, &DateFilterModel::toDateChanged, this, &DateFilterModel::displayNameChanged);
}

QString DateFilterModel::displayName() const {
    return name().isEmpty() ? fromDate() + QStringLiteral(" - ") + toDate() : name();
}

bool DateFilterModel::hasData() const {
    return !fromDate().isEmpty() && !toDate().isEmpty();
}

DateFilterModel* DateFilterModel::clone(QObject* parent) const {
    // Copies name(), not displayName(), so an unlabelled range stays unlabelled and its shown text
    // follows later date changes.
    return new DateFilterModel(name(), fromDate(), toDate(), parent);
}

bool DateFilterModel::equals(const DateFilterModel* other) const {
    // A null `other` is unequal.
    return other && fromDate() == other->fromDate() && toDate() == other->toDate() &&
           displayName() == other->displayName() && isSelected() == other->isSelected();
}

DateFilterModel* DateFilterModel::pick(const DateFilterManager& manager) {
    return manager.pickTimeFilterModel(this);
}

} // namespace kmt

#include "moc_date_filter_model.cpp"
