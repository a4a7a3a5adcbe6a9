#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/date_filter/date_filter_model.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/property.h"

#include <QDate>
#include <QPointer>
#include <QVariant>

namespace kmt {

// The date-filter sheet's state: the range being chosen, and the model it will return. The sheet
// ends with one of three results (see DateFilterManager::pickTime): none, a map holding the chosen
// DateFilterModel, or a map holding "reset".
class DateFilterController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the date-filter route")
    // "dd/MM/yyyy", "" when not set.
    KMT_PROPERTY(QString, fromDate, setFromDate)
    KMT_PROPERTY(QString, toDate, setToDate)
    Q_PROPERTY(kmt::DateFilterModel* timeFilterModel READ timeFilterModel NOTIFY timeFilterModelChanged)
    Q_PROPERTY(bool hasDate READ hasDate NOTIFY datesChanged)
    // The manager's presets, for the chip groups.
    Q_PROPERTY(QVariantList pastTimeFilterModels READ pastTimeFilterModels CONSTANT)
    Q_PROPERTY(QVariantList suggestTimeFilterModels READ suggestTimeFilterModels CONSTANT)
    Q_PROPERTY(QVariantList quarterTimeFilterModels READ quarterTimeFilterModels CONSTANT)
    Q_PROPERTY(QVariantList monthTimeFilterModels READ monthTimeFilterModels CONSTANT)
    Q_PROPERTY(bool hasAnyDate READ hasAnyDate NOTIFY datesChanged)

public:
    // `initial` is the caller's current range (may be null); it is never changed. The sheet closes
    // through `navigator` (none: only closeRequested tells).
    DateFilterController(DateFilterManager& manager, DateFilterModel* initial, Navigator* navigator = nullptr,
                         QObject* parent = nullptr);

    DateFilterManager* manager() const { return &m_manager; }
    DateFilterModel* timeFilterModel() const { return m_model; }
    QVariantList pastTimeFilterModels() const { return listOf(m_manager.pastTimeFilterModels()); }
    QVariantList suggestTimeFilterModels() const { return listOf(m_manager.suggestTimeFilterModels()); }
    QVariantList quarterTimeFilterModels() const { return listOf(m_manager.quarterTimeFilterModels()); }
    QVariantList monthTimeFilterModels() const { return listOf(m_manager.monthTimeFilterModels()); }
    DateFilterModel* initialTimeFilterModel() const { return m_initial; }
    bool hasFromDate() const { return !fromDate().isEmpty(); }
    bool hasToDate() const { return !toDate().isEmpty(); }
    bool hasDate() const { return hasFromDate() && hasToDate(); }
    bool hasAnyDate() const { return hasFromDate() || hasToDate(); }

    // A chip or the customise sheet chose `model` (null: the customise sheet closed without a
    // choice). Every preset loses its selection; the chosen one shows selected and its clone will be
    // returned.
    Q_INVOKABLE void pickTimeFilterModel(kmt::DateFilterModel* model);
    // "Xóa": both dates emptied, no chip selected.
    Q_INVOKABLE void clearDate();
    void resetDateFilter();

    // A day picked by hand: the range is no preset any more.
    Q_INVOKABLE void pickFromDate(const QDate& date);
    Q_INVOKABLE void pickToDate(const QDate& date);
    // The date pickers' bounds: "Từ ngày" starts at the from date, else the to date, else today,
    // and goes no later than the to date (else today); "Đến ngày" starts at the to date, else
    // today, and goes no earlier than the from date. The earliest day otherwise is 1 January ten
    // years back.
    Q_INVOKABLE QDate fromPickerInitial() const;
    Q_INVOKABLE QDate fromPickerLatest() const;
    Q_INVOKABLE QDate toPickerInitial() const;
    Q_INVOKABLE QDate toPickerEarliest() const;
    Q_INVOKABLE QDate pickerEarliest() const;

    // "Áp dụng": closes with the range, or with none when it is the caller's; stays open while a
    // date is missing.
    Q_INVOKABLE void apply();
    // "Bỏ lọc": closes with "reset".
    Q_INVOKABLE void removeFilter();

Q_SIGNALS:
    void timeFilterModelChanged();
    void datesChanged();
    // The sheet closes with `result` (null: no result).
    void closeRequested(const QVariant& result);

private:
    static QVariantList listOf(const QList<DateFilterModel*>& models);
    void setModel(DateFilterModel* model);
    void popResult();
    void close(const QVariant& result);
    QDate today() const;

    DateFilterManager& m_manager;
    QPointer<Navigator> m_navigator;
    QPointer<DateFilterModel> m_initial;
    QPointer<DateFilterModel> m_model;
    // The sheet answers once: a tap after its answer (a second tap before it has gone) asks
    // nothing more, so it never takes the page under it along.
    bool m_answered = false;
};

// The route of the date-filter sheet; its argument "date_filter_model" holds the caller's
// DateFilterModel, or nothing.
Route dateFilterRoute();

} // namespace kmt
