#include "kmt_core/base_controller/base_refresh_controller.h"

#include <QPointer>

namespace kmt {

namespace {

// Lowers a flag when the wrapped action ends, whether it finished, failed or was cancelled.
template <typename Setter>
QCoro::Task<> withFlag(QPointer<BaseRefreshController> self, Setter setter, QCoro::Task<> action) {
    struct Lower {
        QPointer<BaseRefreshController> self;
        Setter setter;
        ~Lower() {
            if (self && !self->isClosed())
                ((*self).*setter)(false);
        }
    } lower{self, setter};
    co_await std::move(action);
}

} // namespace

void BaseRefreshController::refresh() {
    setIsRefreshing(true);
    launch(withFlag(this, &BaseRefreshController::setIsRefreshing, onRefresh()));
}

void BaseRefreshController::loadMore() {
    // One load at a time: a second call while the first waits would ask for the same page.
    if (isLoadingMore() || isRefreshing())
        return;
    setIsLoadingMore(true);
    launch(withFlag(this, &BaseRefreshController::setIsLoadingMore, onLoadMore()));
}

QCoro::Task<> BaseRefreshController::onLoadMore() {
    co_return;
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

bool BaseRefreshController::acceptPage(const PageTicket& ticket) {
    if (isClosed() || ticket.generation != m_generation)
        return false;
    // A next page counts only on top of the page it follows.
    if (ticket.page != 0 && ticket.page != pageIndex() + 1)
        return false;
    setPageIndex(ticket.page);
    return true;
}

} // namespace kmt
