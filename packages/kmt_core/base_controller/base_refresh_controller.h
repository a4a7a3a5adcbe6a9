#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/gadget_list_model.h"

namespace kmt {

// Base of pull-to-refresh pages, and of the searchable lists below.
//
// Paging stays consistent however the replies arrive: every refresh opens a new generation, and
// a page is taken only when its generation is still the current one; a page index advances only
// when its page arrived (a failed load leaves it where it was). The isRefreshing/isLoadingMore
// flags follow the same rule: only the newest refresh (and the newest load-more, which a refresh
// supersedes) lowers them, so a stale load ending late never clears the flag of a newer one.
//
//   kmt::Action<> onRefresh() override {
//       const PageTicket ticket = beginRefresh();
//       auto reply = co_await repository.list(ticket.page);
//       if (!acceptPage(ticket))
//           co_return;              // a newer refresh has started, or the page is stale
//       model.replace(reply.data);
//   }
class BaseRefreshController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(bool, isShowToTop, setIsShowToTop)
    KMT_READONLY_PROPERTY(int, pageIndex, setPageIndex)
    KMT_READONLY_PROPERTY(bool, isRefreshing, setIsRefreshing)
    KMT_READONLY_PROPERTY(bool, isLoadingMore, setIsLoadingMore)
    // The rows shown, or null for a page without a list.
    Q_PROPERTY(kmt::GadgetListModelBase* listItem READ listItem CONSTANT)
public:
    // The list shows the to-top button from this scroll offset on.
    static constexpr qreal toTopOffset = 100;

    struct PageTicket {
        quint64 generation = 0;
        int page = 0;
    };

    using BaseController::BaseController;

    // The list's scroll offset from its top, in logical pixels.
    Q_INVOKABLE void onScrolled(qreal offset) { setIsShowToTop(offset >= toTopOffset); }
    // Pull-to-refresh and the end of the list; each runs under launch().
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadMore();

    void onClose() override;

    GadgetListModelBase* listItem() const { return m_listItem; }

protected:
    virtual Action<> onRefresh() = 0;
    // Lists that page override this; the default has nothing more to load.
    virtual Action<> onLoadMore();

    // Page 0 of a new generation; every older load becomes stale.
    PageTicket beginRefresh();
    // The page after the last one that arrived, in the current generation.
    PageTicket beginLoadMore() const;
    // True when the ticket's page may be shown; then the page index becomes its page.
    bool acceptPage(const PageTicket& ticket);

    // A list controller makes its rows' model once, in its constructor.
    template <typename Row>
    GadgetListModel<Row>* makeListItem() {
        auto* model = new GadgetListModel<Row>(this);
        m_listItem = model;
        return model;
    }

private:
    quint64 m_generation = 0;
    // Which refresh and which load-more may still lower their flags.
    quint64 m_refreshRun = 0;
    quint64 m_loadMoreRun = 0;
    GadgetListModelBase* m_listItem = nullptr;
};

} // namespace kmt
