#pragma once

#include "kmt_core/date_filter/date_filter_model.h"
#include "kmt_core/route/route_names.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt {

class Clock;
class Registry;

// The period every list and report filters by, shared by the report pages and the home charts.
// It owns the ranges given to it without a parent, or parented to it, and frees each when another
// replaces it.
class SharedDateFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by DateFilterManager")
    Q_PROPERTY(kmt::DateFilterModel* model READ model WRITE setModel NOTIFY modelChanged)
public:
    explicit SharedDateFilter(DateFilterModel* model, QObject* parent = nullptr);
    DateFilterModel* model() const { return m_model; }
    void setModel(DateFilterModel* model);
Q_SIGNALS:
    void modelChanged();

private:
    DateFilterModel* m_model;
};

// The named date ranges of the date-filter sheet, computed once from the day the program first
// needs them: they keep describing that day when the program stays open past midnight. Callers
// rely on the order of each list ("Tháng này" is suggestTimeFilterModels[2]).
class DateFilterManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<kmt::DateFilterModel*> pastTimeFilterModels READ pastTimeFilterModels CONSTANT)
    Q_PROPERTY(
        QList<kmt::DateFilterModel*> suggestTimeFilterModels READ suggestTimeFilterModels NOTIFY initialised)
    Q_PROPERTY(
        QList<kmt::DateFilterModel*> quarterTimeFilterModels READ quarterTimeFilterModels NOTIFY initialised)
    Q_PROPERTY(
        QList<kmt::DateFilterModel*> monthTimeFilterModels READ monthTimeFilterModels NOTIFY initialised)
    Q_PROPERTY(kmt::DateFilterModel* defaultTimeFilterModel READ defaultTimeFilterModel CONSTANT)

public:
    // The argument and result key of the date-filter sheet, and the result of "Bỏ lọc".
    static constexpr auto resultKey = "date_filter_model";
    static constexpr auto resetResult = "reset";
    static constexpr auto thisMonthIndex = 2;
    // The route of the date-filter sheet.
    static constexpr QLatin1String routeName = route_names::dateFilter;

    DateFilterManager(const Clock& clock, Registry* registry, QObject* parent = nullptr);

    // Fills the suggestions, quarters and months, then registers the shared period. Later calls
    // change nothing.
    void init();
    // Registers the shared period (holding "Hôm nay") unless the registry already has one.
    void putDateFilterModel();

    // The first preset equal to `model` (suggestions, quarters, months, then the past ones)
    // lends it its label. Returns `model`.
    DateFilterModel* pickTimeFilterModel(DateFilterModel* model) const;

    // Opens the date-filter sheet over the current page with `args` ("date_filter_model": the
    // caller's DateFilterModel, or nothing) and completes when it closes with: null (dismissed, or
    // "Áp dụng" on the unchanged range), a map whose "date_filter_model" holds the chosen
    // DateFilterModel (kept by the manager), or one holding the text "reset" ("Bỏ lọc").
    QCoro::Task<QVariant> pickTime(QVariantMap args);
    // The same for QML: `callback(result)` runs when the sheet closes.
    Q_INVOKABLE void pickTime(const QVariantMap& args, const QJSValue& callback);

    // The clock's moment now (not the presets' fixed day).
    QDateTime now() const;

    QList<DateFilterModel*> pastTimeFilterModels() const { return m_past; }
    QList<DateFilterModel*> suggestTimeFilterModels() const { return m_suggest; }
    QList<DateFilterModel*> quarterTimeFilterModels() const { return m_quarter; }
    QList<DateFilterModel*> monthTimeFilterModels() const { return m_month; }
    DateFilterModel* defaultTimeFilterModel();

    // The moment the presets describe: taken from the clock the first time it is needed.
    QDateTime today();
    QDate theFirstOfMonth(int month);
    QDate theLastOfMonth(int month);
    QDate firstDayOfQuarter(int quarter);
    QDate lastDayOfQuarter(int quarter);

Q_SIGNALS:
    void initialised();

private:
    DateFilterModel* make(const QString& name, const QDate& from, const QDate& to);

    const Clock& m_clock;
    Registry* m_registry;
    std::optional<QDateTime> m_today;
    DateFilterModel* m_default = nullptr;
    QList<DateFilterModel*> m_past;
    QList<DateFilterModel*> m_suggest;
    QList<DateFilterModel*> m_quarter;
    QList<DateFilterModel*> m_month;
};

// TimeFilterDateTimeExt.toStr: a date in the application's language, Vietnamese when none is set.
QString toStr(const QDate& date, const QString& pattern = QStringLiteral("dd/MM/yyyy"));

} // namespace kmt
