/*
 * Loads the promotion list page by page and decides where a promotion opens: in the pane beside
 * the list when the services say tablet, on a route of its own otherwise. Refresh and load-more
 * share one loading coroutine, which fills the row model. The pane's mode and the marked id are
 * derived from the current VoucherMethod, so the pane is changed by setting that, and the change
 * signal goes out only once the new pane controller is in place.
 */
#include "kmt_feat_voucher/promotion/voucher_list/voucher_list_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_feat_voucher/routes/route_page_voucher.h"
#include "kmt_feat_voucher/voucher/create_voucher/create_voucher_ctrl.h"

#include <QTimer>

namespace kmt::voucher::promotion {

// The status flag means "viewing": with a voucher, true gives Detail (2) and false Edit (3);
// without one they give Prompt (0) and Create (1).
int VoucherListController::modeOf(const VoucherMethod& method) {
    const bool viewing = method.status;
    if (viewing)
        return method.voucher ? Detail : Prompt;
    return method.voucher ? Edit : Create;
}

int VoucherListController::paneMode() const {
    return modeOf(m_voucherMethod);
}

// A voucher that has no id yet gives -1 too, the same as no voucher.
qint64 VoucherListController::markedId() const {
    return m_voucherMethod.voucher ? m_voucherMethod.voucher->id.value_or(-1) : -1;
}

VoucherListControllerImp::VoucherListControllerImp(FeatureServices services, const Clock* clock,
                                                   bool loadOnStart, QObject* parent)
    : VoucherListController(services.request, parent), m_services(services),
      m_clock(clock ? clock : &Clock::system()), m_repository(services.request, this, [this] {
          // A callback, so that the company id and the time are read whenever it is called, not
          // fixed at construction. The id falls back to 0 without an app box or a stored value.
          return ReadContext{m_services.appBox ? m_services.appBox->comId().value_or(0) : 0, m_clock->now()};
      }) {
    m_rows = makeListItem<VoucherResponse>();
    // The page index grows with every load-more, an empty page included.
    setEachPullAsksNextPage(true);
    m_loadOnStart = loadOnStart;
}

void VoucherListControllerImp::onInit() {
    VoucherListController::onInit();
    if (m_loadOnStart)
        ensureLoaded();
}

void VoucherListControllerImp::ensureLoaded() {
    // onRefresh() sets the flag as well, so a list already refreshed some other way is not loaded
    // again here.
    if (m_asked)
        return;
    m_asked = true;
    refresh();
}

Action<> VoucherListControllerImp::onRefresh() {
    m_asked = true;
    co_await loadPage(beginRefresh(), true);
}

Action<> VoucherListControllerImp::onLoadMore() {
    co_await loadPage(beginLoadMore(), false);
}

Action<> VoucherListControllerImp::reloadFirstPage() {
    co_await onRefresh();
}

Action<> VoucherListControllerImp::loadPage(PageTicket ticket, bool isRefresh) {
    VoucherRequest request = voucherRequest();
    request.page = ticket.page;
    request.keyword = searchText().trimmed();
    std::optional<QList<VoucherResponse>> page =
        co_await takePage<VoucherResponse>(ticket, m_repository.getVouchers(request));
    // No page came back for this ticket: the rows stay as they were, also on a refresh.
    if (!page)
        co_return;
    // Hidden programmes (status -1) are never listed; a page of them adds nothing, and the next
    // load-more asks the page after it.
    QList<VoucherResponse> shown;
    for (VoucherResponse& row : *page)
        if (row.status != -1)
            shown.append(std::move(row));
    if (isRefresh)
        m_rows->replace(std::move(shown));
    else
        m_rows->append(shown);
}

void VoucherListControllerImp::setVoucherMethod(VoucherMethod method) {
    VoucherDetailControllerImp* previous = m_pane;
    m_pane = nullptr;
    const int mode = modeOf(method);
    if (mode == Create) {
        // One new-promotion form per list: what was typed stays across other panes until the
        // form is cleared (cancel, discard, a save).
        if (!m_creator)
            m_creator = makePane(std::nullopt);
        m_pane = m_creator;
    } else if (mode == Detail || mode == Edit) {
        m_pane = makePane(method.voucher);
    }
    // Going from Detail to Create closes the detail pane; going from Create to Detail closes
    // nothing, because the creator is kept for its next turn.
    if (previous && previous != m_creator) {
        // The pane's page goes with the signal below; the controller after the call that asked
        // for the change has returned (it may be the pane's own).
        previous->onClose();
        // The pane is also the timer's context object, so the call is dropped if the pane is
        // destroyed first.
        QTimer::singleShot(0, previous, [previous] { previous->deleteWhenIdle(); });
    }
    // Last on purpose: the base emits voucherMethodChanged, and whoever reads pane() on that
    // signal must find the new one.
    VoucherListController::setVoucherMethod(std::move(method));
}

VoucherDetailControllerImp* VoucherListControllerImp::makePane(std::optional<VoucherResponse> voucher) {
    auto* pane = new VoucherDetailControllerImp(m_services, m_clock, std::move(voucher));
    // The list owns its panes from here on; feedback is handed over before onInit() so that it is
    // there during start-up.
    pane->setParent(this);
    pane->setFeedback(feedback());
    pane->onInit();
    return pane;
}

void VoucherListControllerImp::addPromotion() {
    if (!m_services.pass(kmt::voucher::permission_codes::voucherAdd))
        return;
    if (m_services.tablet) {
        setVoucherMethod(VoucherMethod{false, std::nullopt});
        return;
    }
    if (m_services.navigator)
        m_services.navigator->open(RoutePageVoucher::promotionCreate);
}

void VoucherListControllerImp::openPromotion(int row) {
    if (row < 0 || row >= m_rows->rows().size())
        return;
    const VoucherResponse& voucher = m_rows->at(row);
    if (m_services.tablet) {
        setVoucherMethod(VoucherMethod::detail(voucher));
        return;
    }
    if (m_services.navigator)
        m_services.navigator->open(RoutePageVoucher::promotionDetail, PromotionArgs{voucher}.toArgs());
}

} // namespace kmt::voucher::promotion

#include "moc_voucher_list_ctrl.cpp"
