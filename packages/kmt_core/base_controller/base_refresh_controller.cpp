#include "kmt_core/base_controller/base_refresh_controller.h"

#include <QPointer>

namespace kmt {

namespace {

// Lowers a flag when the wrapped action ends (finished, failed or cancelled), unless a newer run
// of the same flag has started since.
Action<> withFlag(QPointer<BaseRefreshController> self, void (BaseRefreshController::*setter)(const bool&),
                  const quint64* currentRun, quint64 run, Action<> action) {
    struct Lower {
        QPointer<BaseRefreshController> self;
        void (BaseRefreshController::*setter)(const bool&);
        const quint64* currentRun;
        quint64 run;
        ~Lower() {
            if (self && !self->isClosed() && *currentRun == run)
                ((*self).*setter)(false);
        }
    } lower{self, setter, currentRun, run};
    co_await std::move(action);
}

} // namespace

BaseRefreshController::BaseRefreshController(BaseRequest* baseRequest, QObject* parent)
    : BaseController(baseRequest, parent) {
    setCanLoadMore(true);
}

void BaseRefreshController::refresh() {
    if (isClosed())
        return;
    const quint64 run = ++m_refreshRun;
    // A load-more in flight is stale from here on: its page will be dropped, its flag goes now.
    ++m_loadMoreRun;
    setIsLoadingMore(false);
    setIsRefreshing(true);
    launch(withFlag(this, &BaseRefreshController::setIsRefreshing, &m_refreshRun, run, onRefresh()));
}

void BaseRefreshController::loadMore() {
    // One load at a time: a second call while the first waits would ask for the same page.
    // Past the end of the list there is nothing to ask until a refresh, unless each pull asks.
    if (isClosed() || isLoadingMore() || isRefreshing() || !canLoadMore() ||
        (isEndOfList() && !m_eachPullAsksNextPage))
        return;
    const quint64 run = ++m_loadMoreRun;
    setIsLoadingMore(true);
    launch(withFlag(this, &BaseRefreshController::setIsLoadingMore, &m_loadMoreRun, run, onLoadMore()));
}

void BaseRefreshController::fillView() {
    if (!m_hasPage || isEndOfList() || isLoadingMore() || isRefreshing())
        return;
    // Each page once: a page that failed or changed nothing waits for the user's pull, so a
    // refusal never turns into a loop of requests.
    const PageTicket next = beginLoadMore();
    if (m_filled && m_filled->generation == next.generation && m_filled->page == next.page)
        return;
    m_filled = next;
    loadMore();
}

Action<> BaseRefreshController::onRefresh() {
    if (m_loadPage)
        co_await m_loadPage(beginRefresh());
}

Action<> BaseRefreshController::onLoadMore() {
    if (m_loadPage)
        co_await m_loadPage(beginLoadMore());
}

void BaseRefreshController::onClose() {
    // Nothing that arrives after the close may touch the list.
    ++m_generation;
    BaseController::onClose();
}

BaseRefreshController::PageTicket BaseRefreshController::beginRefresh() {
    return {++m_generation, 0};
}

BaseRefreshController::PageTicket BaseRefreshController::beginLoadMore() const {
    return {m_generation, pageIndex() + 1};
}

bool BaseRefreshController::isCurrentPage(const PageTicket& ticket) const {
    if (isClosed() || ticket.generation != m_generation)
        return false;
    // A next page counts only on top of the page it follows.
    return ticket.page == 0 || ticket.page == pageIndex() + 1;
}

bool BaseRefreshController::acceptPage(const PageTicket& ticket) {
    if (!isCurrentPage(ticket))
        return false;
    setPageIndex(ticket.page);
    m_hasPage = true;
    return true;
}

bool BaseRefreshController::takeRows(const PageTicket& ticket, qsizetype rows) {
    if (ticket.page > 0 && rows == 0) {
        // The index moves only where each pull asks the page after the empty one.
        if (m_eachPullAsksNextPage)
            acceptPage(ticket);
        setIsEndOfList(true);
        return false;
    }
    if (!acceptPage(ticket))
        return false;
    setIsEndOfList(rows == 0);
    return true;
}

} // namespace kmt

#include "moc_base_refresh_controller.cpp"
