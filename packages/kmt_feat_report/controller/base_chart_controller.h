#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_feat_report/controller/chart_frame.h"
#include "kmt_feat_report/repository/report_repository.h"

#include <QCoroTask>

#include <memory>

namespace kmt::report {

// Base of every chart and report controller: its own repository, the shared query it sends
// (the object itself, not a copy) and the shared chosen range. A new shared query makes it
// fetch again.
//
// A fetch cancels the controller's pending call first. The cancelled call still ends, but only
// the newest call's answer is applied (an answer of an older call is dropped even when it was
// decoded), and the spinner stays up while the newest call runs.
class BaseChartController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chart block")
    // The chosen range is not today to today.
    Q_PROPERTY(bool isFilter READ isFilter NOTIFY rangeChanged)
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY rangeChanged)
    // The seven presets of the report cards (quick, then relative) by name; the chosen one follows
    // the shared range: -1 when the range has no name or is none of them.
    Q_PROPERTY(QStringList presetNames READ presetNames CONSTANT)
    Q_PROPERTY(int chosenPreset READ chosenPreset NOTIFY rangeChanged)
    // The range's ends as the date boxes show them ("dd/MM/yyyy").
    Q_PROPERTY(QString fromText READ fromText NOTIFY rangeChanged)
    Q_PROPERTY(QString toText READ toText NOTIFY rangeChanged)
public:
    explicit BaseChartController(ReportServices services, QObject* parent = nullptr);

    // Fetches with `params` (when given it becomes the controller's query); the task ends when
    // the call has ended and its answer, when it is the newest, was applied.
    QCoro::Task<> fetchData(std::shared_ptr<ReportParamsRequest> params = {});
    // The same without waiting, for the views (a title tap in full mode).
    Q_INVOKABLE void refetch();
    void cancelAllRequests();

    std::shared_ptr<ReportParamsRequest> params() const { return m_params; }
    ReportRepository& repository() { return m_repository; }
    const ReportServices& services() const { return m_s; }

    bool isFilter() const;
    // The range as the filter button shows it: its name (or its dates) when filtered, else
    // today's label in upper case.
    QString filterLabel() const;
    // Makes `model` the chosen range and the shared query its query: every chart fetches again.
    void setDateFilterMode(DateFilterModel* model);
    Q_INVOKABLE void resetDateTime();
    // The date picker of the range's from (or to) date: {initial, min, max} as dates.
    Q_INVOKABLE QVariantMap fromDatePicker() const;
    Q_INVOKABLE QVariantMap toDatePicker() const;
    // A day picked there: a range without a name with the other end kept becomes the range.
    Q_INVOKABLE void pickFromDate(const QDate& day);
    Q_INVOKABLE void pickToDate(const QDate& day);

    QList<DateFilterModel*> presets() const;
    QStringList presetNames() const;
    int chosenPreset() const;
    // Makes preset `index` the shared range: every chart and report loads it.
    Q_INVOKABLE void choosePreset(int index);
    QString fromText() const;
    QString toText() const;

    void onClose() override;
    // Forgets the figures (another company's): the views show no data until the next answer.
    virtual void clearData() {}

Q_SIGNALS:
    // The controller's data changed (the views redraw).
    void dataChanged();
    void rangeChanged();
    void fetchEnded();

protected:
    // One call of the subclass: send it with `params` and apply a good answer. Runs guarded as
    // an action; `isCurrent()` tells whether a newer call has started since.
    virtual kmt::Action<> load(ReportParamsRequest params, int generation) = 0;
    bool isCurrent(int generation) const { return generation == m_generation; }
    int generation() const { return m_generation; }

private:
    // Starts one call; the flag turns true when it has ended.
    std::shared_ptr<bool> startFetch();
    kmt::Action<> runLoad(int generation, std::shared_ptr<bool> ended);

    ReportServices m_s;
    ReportRepository m_repository;
    QPointer<ReportQuery> m_query;
    std::shared_ptr<ReportParamsRequest> m_params;
    int m_generation = 0;
};

} // namespace kmt::report
