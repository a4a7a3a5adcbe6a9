/*
 * Loads the cards, lets a drag change their order in memory and posts the whole order as ranks. A
 * load and a drag both end in setRows, which renumbers the rows before the list model takes them.
 * Nothing of a drag reaches the server until saveOrder, and the ranks sent come from the row
 * positions at that moment.
 */
#include "kmt_feat_tag/feat/tag_sort/controller/tag_sort_ctrl.h"

#include "kmt_core/route/navigator.h"

namespace kmt::tag {

TagSortCtrlImp::TagSortCtrlImp(TagServices services, bool isRoute, QObject* parent)
    : TagSortCtrl(services.request, parent), m_services(services), m_repository(services.request, this),
      m_isRoute(isRoute) {
    m_items = makeListItem<TagModel>();
    setCanLoadMore(false);
}

void TagSortCtrlImp::onInit() {
    launch(getAllTag());
    TagSortCtrl::onInit();
}

Action<> TagSortCtrlImp::onRefresh() {
    co_await getAllTag();
}

Action<> TagSortCtrlImp::getAllTag() {
    const PageTicket ticket = beginRefresh();
    std::optional<QList<TagModel>> cards =
        co_await takePage<TagModel>(ticket, m_repository.getAllTag(QString()));
    // Without a list from takePage the rows on screen stay as they are.
    if (cards)
        setRows(std::move(*cards));
}

void TagSortCtrlImp::setRows(QList<TagModel> rows) {
    for (int i = 0; i < rows.size(); ++i)
        rows[i].index = i;
    m_items->replace(std::move(rows));
}

void TagSortCtrlImp::reOrder(int oldIndex, int newIndex) {
    QList<TagModel> rows = m_items->rows();
    // The first row (the default card) keeps rank 1: it does not move and nothing goes above it.
    if (oldIndex <= 0 || newIndex <= 0 || oldIndex >= rows.size())
        return;
    // The drop position counts the dragged row, so a move down lands one lower once that row is
    // taken out: in four rows, 1 to 4 becomes 3, the last place.
    if (newIndex > oldIndex)
        newIndex -= 1;
    newIndex = std::min<int>(newIndex, int(rows.size()) - 1);
    if (newIndex == oldIndex)
        return;
    TagModel moved = rows.takeAt(oldIndex);
    rows.insert(newIndex, std::move(moved));
    setRows(std::move(rows));
}

TagSortRequest TagSortCtrlImp::getTagSortRequest(const TagModel& card, int rank) {
    TagSortRequest request;
    request.id = card.id;
    request.rank = rank;
    return request;
}

QList<TagSortRequest> TagSortCtrlImp::sortRequest() const {
    QList<TagSortRequest> out;
    const QList<TagModel>& rows = m_items->rows();
    for (int i = 0; i < rows.size(); ++i)
        out.append(getTagSortRequest(rows.at(i), i + 1));
    return out;
}

void TagSortCtrlImp::saveOrder() {
    launchExclusive(QStringLiteral("save"), sendOrder(), Loading::Overlay);
}

Action<> TagSortCtrlImp::sendOrder() {
    const QList<TagSortRequest> body = sortRequest();
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.sortTag(body);
    // A refusal leaves the coroutine here, so the page or sheet stays open and saved is not
    // emitted.
    reply.throwIfRefused();
    if (!reply.message.isEmpty() && !reply.message.constFirst().message.isEmpty())
        showSnackBar(reply.message.constFirst().message, defaultSnackBarMs, true);
    if (m_isRoute) {
        if (m_services.navigator)
            m_services.navigator->back();
        co_return;
    }
    Q_EMIT saved();
}

} // namespace kmt::tag

#include "moc_tag_sort_ctrl.cpp"
