#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_core/wiring/home_charts.h"
#include "kmt_feat_report/model/report_params_request.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace kmt {
class BaseController;
class Clock;
class ConfigTY;
class DateFilterManager;
class DateFilterModel;
class SharedDateFilter;
} // namespace kmt

namespace kmt::report {

class ChartSession;

// What the chart controllers use of the program, found once in the registry.
struct ReportServices : FeatureServices {
    const Clock* clock = nullptr;
    DateFilterManager* dateFilterManager = nullptr;
    // The chosen range, shared by every chart and report of the run.
    SharedDateFilter* selectedDateFilter = nullptr;
    ChartSession* session = nullptr;
    // The link to the server; none in tests that do without it.
    ConfigTY* connectivity = nullptr;

    static ReportServices from(Registry& registry);

    // The signed-in company, 0 before a login.
    qint64 companyId() const;
    QDate today() const;
    bool isOffline() const;
    // The query of the range `model` ("dd/MM/yyyy" texts) for the current company.
    ReportParamsRequest paramsFor(const DateFilterModel* model) const;
    // The action gate without a right: false (and the no-connection dialog) offline.
    bool passOnline() const;
};

// The shared query of the run: every chart controller holds the same object, so a grouping one
// writes into it is what the next call of any other sends. A new value always counts as a
// change, also with the same dates: it makes every subscribed controller fetch again.
class ReportQuery : public QObject {
    Q_OBJECT
public:
    explicit ReportQuery(ReportParamsRequest value, QObject* parent = nullptr)
        : QObject(parent), m_value(std::make_shared<ReportParamsRequest>(std::move(value))) {}
    std::shared_ptr<ReportParamsRequest> value() const { return m_value; }
    void setValue(ReportParamsRequest value) {
        m_value = std::make_shared<ReportParamsRequest>(std::move(value));
        Q_EMIT changed();
    }
Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<ReportParamsRequest> m_value;
};

// What the host gave a chart block: the host's refresh keeper and its create-order action. It is
// kept for the run (the session owns it); once its host has gone it does nothing.
class ChartCallback : public QObject {
    Q_OBJECT
public:
    ChartCallback(ChartHost* host, QObject* hostObject, QObject* parent = nullptr)
        : QObject(parent), m_host(host), m_hostObject(hostObject) {}
    void onReportCallback(std::function<void()> refresh) {
        if (m_hostObject)
            m_host->onReportCallback(std::move(refresh));
    }
    void onCreateBill() {
        if (m_hostObject)
            m_host->onCreateBill();
    }

private:
    ChartHost* m_host;
    QPointer<QObject> m_hostObject;
};

// The callbacks put by the chart blocks, newest last; none is taken out while the run lasts.
class ChartCallbackManagement {
public:
    // Registers `callback` in the registry under the current time in microseconds as its tag.
    void putCallback(ChartCallback* callback, Registry* registry, qint64 nowMicros);
    // The callback put last (passing over one already deleted), or null.
    ChartCallback* getCallback() const;
    void clear() { m_callbacks.clear(); }

private:
    QList<QPair<QString, QPointer<ChartCallback>>> m_callbacks;
};

// The run-wide state of the charts: the shared query, the five chart controllers of the home
// block and the callbacks. A change of company empties the charts and moves the shared query to
// the new company (the controllers stay: a page still on screen keeps its bindings), so no figure
// of the old company is ever shown under the new one.
class ChartSession : public QObject {
    Q_OBJECT
public:
    explicit ChartSession(Registry* registry, QObject* parent = nullptr);
    ~ChartSession() override;

    // The shared query, registered on first use with `initial` (the first registration is kept).
    ReportQuery* query(const ReportParamsRequest& initial);
    // The chart controller registered under C, made by `make` (and kept for the company) when
    // there is none.
    template <typename C, typename Make>
    C* subController(Make&& make) {
        if (C* found = m_registry->find<C>())
            return found;
        C* made = make();
        m_subControllers.append(made);
        return static_cast<C*>(m_registry->put<C>(made));
    }
    // Empties the charts and moves the query when `comId` is another company.
    void ensureCompany(qint64 comId);
    ChartCallbackManagement& callbacks() { return m_callbacks; }
    Registry* registry() const { return m_registry; }

private:
    void dropAll();

    Registry* m_registry;
    std::optional<qint64> m_comId;
    QPointer<ReportQuery> m_query;
    QList<QPointer<BaseController>> m_subControllers;
    ChartCallbackManagement m_callbacks;
};

} // namespace kmt::report
