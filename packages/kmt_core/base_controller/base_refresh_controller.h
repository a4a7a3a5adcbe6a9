#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/gadget_list_model.h"

#include <functional>
#include <optional>

namespace kmt {

// Base of pull-to-refresh pages, and of the searchable lists below.
//
// Paging stays consistent however the replies arrive: every refresh opens a new generation, and
// a page is taken only when its generation is still the current one; a page index advances only
// when its page arrived (a failed load leaves it where it was). The isRefreshing/isLoadingMore
// flags follow the same rule: only the newest refresh (and the newest load-more, which a refresh
// supersedes) lowers them, so a stale load ending late never clears the flag of a newer one.
//
// A paged list is a few lines with the list kit: the controller says how to fetch page N of its
// current query, the kit does the rest (page tickets, dataOrThrow, replace or append, the end of
// the list):
//
//   FooCtrl::FooCtrl(BaseRequest* request, QObject* parent)
//       : BaseSearchAppbarController(request, parent), m_repository(request, this) {
//       m_rows = makePagedList<Foo>([this](int page) {
//           m_query.page = page;
//           m_query.keyword = searchText();
//           return m_repository.list(m_query);
//       });
//   }
//   void FooCtrl::onInit() { refresh(); BaseSearchAppbarController::onInit(); }
class BaseRefreshController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(bool, isShowToTop, setIsShowToTop)
    KMT_READONLY_PROPERTY(int, pageIndex, setPageIndex)
    KMT_READONLY_PROPERTY(bool, isRefreshing, setIsRefreshing)
    KMT_READONLY_PROPERTY(bool, isLoadingMore, setIsLoadingMore)
    // A next page came back empty (or the list says it has no more): filling the view stops, and
    // so does load-more unless each pull asks again (setEachPullAsksNextPage).
    KMT_READONLY_PROPERTY(bool, isEndOfList, setIsEndOfList)
    // Whether reaching the list's end loads the next page (lists of one page switch it off).
    KMT_PROPERTY(bool, canLoadMore, setCanLoadMore)
    // The rows shown, or null for a page without a list.
    Q_PROPERTY(kmt::GadgetListModelBase* listItem READ listItem CONSTANT)
public:
    // The list shows the to-top button from this scroll offset on.
    static constexpr qreal toTopOffset = 100;
    // A list pulled this far past its top and let go refreshes.
    static constexpr qreal pullToRefreshDistance = 64;
    Q_PROPERTY(qreal pullDistance READ pullDistance CONSTANT)

    struct PageTicket {
        quint64 generation = 0;
        int page = 0;
    };

    // How a list controller fetches page `page` (first page 0) of its current query.
    template <typename Row>
    using PageFetch = std::function<QCoro::Task<BaseResponseBoList<Row>>(int page)>;

    explicit BaseRefreshController(BaseRequest* baseRequest = nullptr, QObject* parent = nullptr);

    qreal pullDistance() const { return pullToRefreshDistance; }

    // The list's scroll offset from its top, in logical pixels.
    Q_INVOKABLE void onScrolled(qreal offset) { setIsShowToTop(offset >= toTopOffset); }
    // Pull-to-refresh and the user's pull at the end of the list; each runs under launch().
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadMore();
    // The list does not fill its view: the next page, once a first page is in and until the list
    // has ended (an empty next page stops it, whatever a user's pull would do).
    Q_INVOKABLE void fillView();

    // Lists whose rule is that every pull at the end asks the next page: an empty next page
    // still moves the page index, and the next pull asks the page after it. Only filling the
    // view stops there. By default an empty next page ends the list until the next refresh.
    void setEachPullAsksNextPage(bool on) { m_eachPullAsksNextPage = on; }
    bool eachPullAsksNextPage() const { return m_eachPullAsksNextPage; }

    void onClose() override;

    GadgetListModelBase* listItem() const { return m_listItem; }

protected:
    // A list made with makePagedList() needs neither: the kit loads page 0, or the next page.
    virtual Action<> onRefresh();
    virtual Action<> onLoadMore();

    // Page 0 of a new generation; every older load becomes stale.
    PageTicket beginRefresh();
    // The page after the last one that arrived, in the current generation.
    PageTicket beginLoadMore() const;
    // True when the ticket's page may still be shown (nothing newer started, not closed).
    bool isCurrentPage(const PageTicket& ticket) const;
    // True when the ticket's page may be shown; then the page index becomes its page.
    bool acceptPage(const PageTicket& ticket);

    // A list controller makes its rows' model once, in its constructor.
    template <typename Row>
    GadgetListModel<Row>* makeListItem() {
        auto* model = new GadgetListModel<Row>(this);
        m_listItem = model;
        return model;
    }

    // The list kit: makes the rows' model and loads its pages with `fetch` from then on. A
    // refresh (and a search) replaces the rows with page 0; a load-more appends the next page
    // as inserted rows. A refused page leaves the rows and the page index as they were and shows
    // the server's text; a reply to a superseded load is dropped whatever it holds; an empty next
    // page ends the list without moving the page index.
    template <typename Row>
    GadgetListModel<Row>* makePagedList(PageFetch<Row> fetch) {
        GadgetListModel<Row>* model = makeListItem<Row>();
        m_loadPage = [this, model, fetch = std::move(fetch)](PageTicket ticket) {
            return fillPage(model, ticket, fetch(ticket.page));
        };
        return model;
    }

    // The kit's step for lists that keep their rows their own way: awaits `pending`, the reply to
    // the ticket's page, and gives its rows when they may be shown; none when the load was
    // superseded or the next page was empty (the end of the list). A refusal throws
    // ResponseRefused (the runner shows it); a request failure of a current load propagates.
    template <typename Row>
    Action<std::optional<QList<Row>>> takePage(PageTicket ticket,
                                               QCoro::Task<BaseResponseBoList<Row>> pending) {
        std::optional<BaseResponseBoList<Row>> reply = co_await currentReply(ticket, std::move(pending));
        if (!reply)
            co_return std::nullopt;
        QList<Row> rows = std::move(*reply).dataOrThrow();
        if (!takeRows(ticket, rows.size()))
            co_return std::nullopt;
        co_return rows;
    }

    // The same step for a page that comes with its header (totals, counts): `rowsOn` counts the
    // page's rows that will be shown, which decides whether a next page was empty. Gives the
    // page when it may be shown.
    template <typename Page, typename RowsOn>
    Action<std::optional<Page>> takePage(PageTicket ticket, QCoro::Task<BaseResponsePos<Page>> pending,
                                         RowsOn rowsOn) {
        std::optional<BaseResponsePos<Page>> reply = co_await currentReply(ticket, std::move(pending));
        if (!reply)
            co_return std::nullopt;
        Page page = std::move(*reply).dataOrThrow();
        if (!takeRows(ticket, qsizetype(rowsOn(page))))
            co_return std::nullopt;
        co_return page;
    }

    // The count of a page's rows that arrived for `ticket`: moves the page index and the end of
    // the list by the kit's rules; false when the rows are not to be shown (an empty next page).
    bool takeRows(const PageTicket& ticket, qsizetype rows);

private:
    // The reply to the ticket's load while it is still current; none when it was superseded
    // (a request failure of a superseded load ends quietly: the newer load reports its own).
    template <typename Reply>
    Action<std::optional<Reply>> currentReply(PageTicket ticket, QCoro::Task<Reply> pending) {
        Reply reply;
        bool failed = false;
        try {
            reply = co_await std::move(pending);
        } catch (const RequestError&) {
            if (isCurrentPage(ticket))
                throw;
            failed = true;
        }
        if (failed || !isCurrentPage(ticket))
            co_return std::nullopt;
        co_return reply;
    }

    template <typename Row>
    Action<> fillPage(GadgetListModel<Row>* model, PageTicket ticket,
                      QCoro::Task<BaseResponseBoList<Row>> pending) {
        std::optional<QList<Row>> rows = co_await takePage<Row>(ticket, std::move(pending));
        if (!rows)
            co_return;
        if (ticket.page == 0)
            model->replace(std::move(*rows));
        else
            model->append(*rows);
    }

    quint64 m_generation = 0;
    // Which refresh and which load-more may still lower their flags.
    quint64 m_refreshRun = 0;
    quint64 m_loadMoreRun = 0;
    GadgetListModelBase* m_listItem = nullptr;
    // A page of the list is in: filling the view may ask the next one.
    bool m_hasPage = false;
    bool m_eachPullAsksNextPage = false;
    // The page that filling the view asked last: it does not ask it twice.
    std::optional<PageTicket> m_filled;
    std::function<Action<>(PageTicket)> m_loadPage;
};

} // namespace kmt
