#include "kmt_feat_tag/feat/tag/controller/tag_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_feat_tag/feat/tag_detail/controller/tag_detail_ctrl.h"
#include "kmt_feat_tag/feat/tag_sort/controller/tag_sort_ctrl.h"
#include "kmt_feat_tag/routes/route_page_tag.h"

#include <QQmlEngine>

#include <algorithm>

namespace kmt::tag {

namespace {

bool anyDefault(const QList<TagModel>& cards) {
    return std::any_of(cards.begin(), cards.end(), [](const TagModel& c) { return c.isDefault; });
}

} // namespace

TagCtrlImp::TagCtrlImp(TagServices services, QObject* parent)
    : TagCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    m_items = makeListItem<TagModel>();
    // One load gives every card: there is no next page.
    setCanLoadMore(false);
}

void TagCtrlImp::onInit() {
    launch(getAllTag());
    TagCtrl::onInit();
}

void TagCtrlImp::onClose() {
    endSortCtrl();
    TagCtrl::onClose();
}

bool TagCtrlImp::canSort() const {
    if (!m_services.appInfor)
        return false;
    const auto entry = m_services.appInfor->displayConfig(display_codes::reorder);
    return entry && entry->active;
}

Action<> TagCtrlImp::onRefresh() {
    co_await getAllTag();
}

Action<> TagCtrlImp::functionSearch() {
    // The text as typed: the server gets the keyword the user sees.
    setKeyword(searchText());
    co_await getAllTag();
}

Action<> TagCtrlImp::getAllTag() {
    // A newer load (a search typed on, a refresh) makes this one stale: its reply is dropped.
    const PageTicket ticket = beginRefresh();
    const QString word = keyword();
    std::optional<QList<TagModel>> cards = co_await takePage<TagModel>(ticket, m_repository.getAllTag(word));
    if (!cards)
        co_return;
    const bool found = anyDefault(*cards);
    m_items->replace(std::move(*cards));
    if (found || word.isEmpty()) {
        setHasDefault(found);
        co_return;
    }
    // The default card may lie outside the search: a new card's form must know whether the
    // company has one, or it would offer a second default card unasked. The search's cards are
    // already shown; a check that fails leaves what was known of the default card.
    std::optional<bool> outside;
    try {
        const BaseResponseBoList<TagModel> all = co_await m_repository.getAllTag(QString());
        outside = anyDefault(all.dataOrThrow());
    } catch (const ResponseRefused&) {
        // a refused check leaves what was known
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
    }
    if (outside && isCurrentPage(ticket))
        setHasDefault(*outside);
}

Action<> TagCtrlImp::goToDetail(qint64 id) {
    const TagDetailArgument argument{.id = id};
    if (!m_services.pass(permission_codes::tagOpen))
        co_return;
    if (m_services.tablet) {
        // Before the pane exists a tap does nothing.
        if (m_detail)
            co_await m_detail->getDataArgument(argument);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    co_await m_services.navigator->toNamed(RoutePageTag::tagDetail, argument.toArgs());
    co_await getAllTag();
}

void TagCtrlImp::goToSortPage() {
    if (!m_services.pass(permission_codes::tagSort))
        return;
    endSortCtrl();
    auto* sort = new TagSortCtrlImp(m_services, false, this);
    // The sheet reads it through QML; this controller ends it when the sheet closes.
    QQmlEngine::setObjectOwnership(sort, QQmlEngine::CppOwnership);
    sort->setFeedback(feedback());
    sort->onInit();
    m_sortCtrl = sort;
    Q_EMIT sortCtrlChanged();
}

void TagCtrlImp::sortSheetClosed() {
    endSortCtrl();
    // Saved or dismissed, the list shows the server's order again.
    launch(getAllTag());
}

void TagCtrlImp::endSortCtrl() {
    if (!m_sortCtrl)
        return;
    TagSortCtrl* sort = m_sortCtrl;
    m_sortCtrl = nullptr;
    Q_EMIT sortCtrlChanged();
    sort->deleteWhenIdle();
}

} // namespace kmt::tag

#include "moc_tag_ctrl.cpp"
