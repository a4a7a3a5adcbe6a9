/*
 * Lists the cards or customers a discount code can go to, collects the ticks made on them and
 * saves them in one request. A loaded page passes through keepCount() and takePage() into m_rows;
 * select-all is laid over its rows first and the hand-set ticks of the current type after it. The
 * same m_selectAll later decides what counts as a change and which repository call carries it.
 * Before anything is sent, submit() settles an earlier change whose answer was lost, and a change
 * that went through refreshes the code list and emits finished().
 */
#include "kmt_feat_voucher/voucher/apply_voucher/apply_voucher_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_ctrl.h"
#include "kmt_shared_dep/config/app_config.h"

#include <QGuiApplication>
#include <QInputMethod>

#include <memory>

namespace kmt::voucher {

namespace {

// The page's reply, its "count" kept aside for the counter.
QCoro::Task<BaseResponseBoList<ApplyVoucherModel>>
keepCount(QCoro::Task<BaseResponseBoList<ApplyVoucherModel>> pending, std::shared_ptr<qint64> count) {
    // takePage() hands back the rows alone, so the count leaves through the shared pointer. Both
    // parameters are taken by value: the coroutine can be suspended, and its frame has to own what
    // it uses afterwards.
    BaseResponseBoList<ApplyVoucherModel> reply = co_await std::move(pending);
    *count = reply.count;
    co_return reply;
}

} // namespace

ApplyVoucherCtrlImp::ApplyVoucherCtrlImp(FeatureServices services, AppConfig* appConfig,
                                         std::optional<VoucherModel> voucher, QObject* parent)
    : ApplyVoucherCtrl(services.request, parent), m_services(services), m_appConfig(appConfig),
      m_repository(services.request, this), m_voucher(std::move(voucher)) {
    m_rows = makeListItem<ApplyVoucherModel>();
}

void ApplyVoucherCtrlImp::onInit() {
    // Without a code there is nothing to assign: nothing loads.
    if (m_voucher) {
        m_detailRequest.comId = m_services.appBox ? m_services.appBox->comId().value_or(0) : 0;
        m_detailRequest.voucherId = m_voucher->id;
        m_detailRequest.getDefault = false;
        refresh();
    }
    ApplyVoucherCtrl::onInit();
}

bool ApplyVoucherCtrlImp::isOffline() const {
    // Without a config the sheet counts as online.
    return m_appConfig && m_appConfig->isOffline();
}

Action<> ApplyVoucherCtrlImp::onRefresh() {
    // The check comes before beginRefresh(), so no page ticket is taken for a load that will not
    // happen.
    if (isOffline() || !m_voucher)
        co_return;
    co_await getListApplyVoucher(beginRefresh());
}

Action<> ApplyVoucherCtrlImp::onLoadMore() {
    if (isOffline() || !m_voucher)
        co_return;
    co_await getListApplyVoucher(beginLoadMore());
}

Action<> ApplyVoucherCtrlImp::functionSearch() {
    // From the first search on the keyword is set, even when the text is empty; before that the
    // optional has no value.
    m_detailRequest.keyword = searchText().trimmed();
    co_await onRefresh();
}

Action<> ApplyVoucherCtrlImp::getListApplyVoucher(PageTicket ticket) {
    m_detailRequest.page = ticket.page;
    m_detailRequest.type = applyType();
    // 0 stands for no count given: the total shown then stays as it was.
    auto count = std::make_shared<qint64>(0);
    auto pending = keepCount(m_repository.getListApplyVoucher(m_detailRequest), count);
    // A refused page keeps the rows and says why; an older answer is dropped.
    std::optional<QList<ApplyVoucherModel>> rows =
        co_await takePage<ApplyVoucherModel>(ticket, std::move(pending));
    if (!rows)
        co_return;
    // After select-all the rows that arrive follow it; the hand-set ticks come after.
    if (m_selectAll)
        for (ApplyVoucherModel& row : *rows)
            row.isSelected = *m_selectAll;
    if (*count != 0)
        setTotalCount(int(*count));
    if (ticket.page == 0)
        m_rows->replace(std::move(*rows));
    else
        m_rows->append(*rows);
    // This works on m_rows, so it has to follow the replace or append above.
    loadSavedCache();
}

// The ticks are keyed by id alone, so a card and a customer with the same number would overwrite
// each other in a shared cache.
QHash<qint64, bool>& ApplyVoucherCtrlImp::cache() {
    return applyType() == int(ApplyType::card) ? m_cardCache : m_customerCache;
}

void ApplyVoucherCtrlImp::loadSavedCache() {
    const QHash<qint64, bool>& ticks = cache();
    if (ticks.isEmpty())
        return;
    for (qsizetype i = 0; i < m_rows->rows().size(); ++i) {
        ApplyVoucherModel row = m_rows->at(i);
        const auto it = ticks.constFind(row.applyId(applyType()));
        if (it == ticks.constEnd() || row.isSelected == *it)
            continue;
        row.isSelected = *it;
        m_rows->update(i, row);
    }
}

void ApplyVoucherCtrlImp::clearCache() {
    m_cardCache.clear();
    m_customerCache.clear();
}

// m_selectAll is written nowhere else, which keeps it in step with the state QML reads: no value
// gives 0, true 1, false 2.
void ApplyVoucherCtrlImp::setSelectAll(std::optional<bool> value) {
    m_selectAll = value;
    setSelectAllState(!value ? selectAllNone : *value ? selectAllTrue : selectAllFalse);
}

void ApplyVoucherCtrlImp::toggleItem(int row) {
    if (row < 0 || row >= m_rows->rows().size())
        return;
    ApplyVoucherModel item = m_rows->at(row);
    item.isSelected = !item.isSelected;
    // The entry stays when a second tap restores the old tick, so changeApplyForType() still asks
    // before it drops the ticks.
    cache().insert(item.applyId(applyType()), item.isSelected);
    // The counter does not start from the rows already assigned, so unticking one of them at 0 has
    // to stop at 0.
    setSelectedCount(item.isSelected ? selectedCount() + 1 : std::max(0, selectedCount() - 1));
    m_rows->update(row, item);
}

void ApplyVoucherCtrlImp::toggleSelectAll() {
    // No choice yet or false turns into true, and true into false. The untouched state comes back
    // just through a change of type.
    const bool all = m_selectAll != std::optional<bool>(true);
    setSelectAll(all);
    for (qsizetype i = 0; i < m_rows->rows().size(); ++i) {
        ApplyVoucherModel row = m_rows->at(i);
        if (row.isSelected == all)
            continue;
        row.isSelected = all;
        m_rows->update(i, row);
    }
    // The total is the server's count, so rows not loaded yet are included.
    setSelectedCount(all ? totalCount() : 0);
    // Older hand-set ticks must go, or loadSavedCache() would lay them over the new choice at the
    // next load.
    clearCache();
}

void ApplyVoucherCtrlImp::switchType(int type) {
    setApplyType(type);
    // The type has to be set first, as the load reads applyType() for its query.
    refresh();
}

void ApplyVoucherCtrlImp::changeApplyForType(int type) {
    if (type == applyType() || (type != int(ApplyType::card) && type != int(ApplyType::customer)))
        return;
    // `!m_selectAll` asks whether a choice was made, not which one: select-all set to none also
    // leads to the question below.
    if (m_cardCache.isEmpty() && m_customerCache.isEmpty() && !m_selectAll) {
        switchType(type);
        return;
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::inputMethod()->hide();
    if (!feedback())
        return;
    // The dialog can outlive the sheet, so its callback holds a guarded pointer and checks it
    // before use.
    QPointer<ApplyVoucherCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("voucher_changeApplyTypeMessage"), QStringLiteral("voucher_continue"),
        [self, type] {
            if (!self || self->isClosed())
                return;
            // The counters stay as they were; the ticks and select-all go with the old type.
            self->clearCache();
            // This must come before switchType(), or the rows of the new type would arrive with
            // the old choice applied.
            self->setSelectAll(std::nullopt);
            self->switchType(type);
        },
        {}, QStringLiteral("voucher_cancel"), QStringLiteral("voucher_changeApplyType"));
}

ApplyVoucherRequest ApplyVoucherCtrlImp::applyVoucherRequest() const {
    ApplyVoucherRequest out;
    out.comId = m_services.appBox ? m_services.appBox->comId().value_or(0) : 0;
    out.voucherId = m_voucher ? m_voucher->id : 0;
    out.applyType = applyType();
    for (const ApplyVoucherModel& row : m_rows->rows()) {
        // Before select-all: the rows whose tick differs from the server's state; after it: the
        // rows whose tick differs from the choice for all.
        const bool differs = m_selectAll ? row.isSelected != *m_selectAll : row.isSelected != row.assigned();
        // An assigned row that was unticked goes out with its id, which removes it; a newly ticked
        // one has no id and is added.
        if (differs)
            out.applyItem.append(ApplyItem{row.id, row.applyId(applyType())});
    }
    // An untouched select-all and a choice of none both give checkNone; submit() tells them apart
    // by the call it uses.
    out.checkAllType = m_selectAll == std::optional<bool>(true) ? ApplyVoucherRequest::checkAll
                                                                : ApplyVoucherRequest::checkNone;
    return out;
}

void ApplyVoucherCtrlImp::applyVoucher() {
    launchExclusive(QStringLiteral("save"), submit(), Loading::Overlay);
}

Action<> ApplyVoucherCtrlImp::submit() {
    const QString key = QStringLiteral("apply");
    // A change whose answer was lost: the rows are read back before it is sent again.
    const std::optional<SentApply> lost = m_unanswered.pending(key);
    // Unknown sends nothing and leaves the sheet open, Taken finishes without sending again, and
    // NotTaken goes on to send the ticks as they are now.
    if (lost) {
        const WriteFate fate = co_await m_unanswered.settle(key, findSentApply(*lost));
        if (fate == WriteFate::Unknown) {
            showSnackBar(qtTrId("voucher_applyStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            applied(qtTrId("voucher_applyFoundOnServer"));
            co_return;
        }
    }
    // Built after the wait above, so ticks changed in the meantime are included.
    const ApplyVoucherRequest body = applyVoucherRequest();
    // The rows the change moves, each with the state it is to take.
    SentApply sent{m_detailRequest, {}, m_selectAll};
    for (const ApplyVoucherModel& row : m_rows->rows()) {
        const bool target = m_selectAll ? *m_selectAll : row.isSelected;
        if (target != row.assigned())
            sent.wanted.insert(row.applyId(applyType()), target);
    }
    BaseResponsePos<QJsonValue> reply;
    // One co_await per branch: g++ 12 destroys a conditional's awaited temporary twice.
    if (m_selectAll)
        reply = co_await m_unanswered.send(key, sent, m_repository.applyAllVoucher(body));
    else
        reply = co_await m_unanswered.send(key, sent, m_repository.applyVoucher(body));
    // A refusal stays open with the server's words.
    reply.throwIfRefused();
    const QString text = reply.failureText();
    applied(text.isEmpty() ? qtTrId("promotion_applySuccess") : text);
}

void ApplyVoucherCtrlImp::applied(const QString& text) {
    // The code list shows the change; its pane (the editor this sheet came from) stays.
    if (VoucherManagementCtrl* list = voucherManagementCtrl())
        list->refresh();
    showSnackBar(text, defaultSnackBarMs, true);
    Q_EMIT finished();
}

Action<WriteFate> ApplyVoucherCtrlImp::findSentApply(SentApply sent) {
    // A change that moved none of the rows shown: sending it again changes nothing more.
    if (sent.wanted.isEmpty())
        co_return WriteFate::NotTaken;
    AssignmentsFate fate(sent.wanted);
    ApplyVoucherDetailRequest query = sent.query;
    query.getDefault = false;
    // At most 20 pages are read, 200 rows at the default size of 10. With 23 rows the third page
    // brings 3 and ends the loop early.
    for (query.page = 0; query.page < 20; ++query.page) {
        const BaseResponseBoList<ApplyVoucherModel> reply = co_await m_repository.getListApplyVoucher(query);
        // A refused page throws here, so no verdict is drawn from a partial list.
        const QList<ApplyVoucherModel>& rows = reply.dataOrThrow();
        fate.count(
            rows, [type = query.type](const ApplyVoucherModel& row) { return row.applyId(type); },
            [](const ApplyVoucherModel& row) { return row.assigned(); });
        if (rows.size() < query.size)
            break;
    }
    co_return fate.fate();
}

VoucherManagementCtrl* ApplyVoucherCtrlImp::voucherManagementCtrl() const {
    return m_services.registry ? m_services.registry->find<VoucherManagementCtrl>() : nullptr;
}

} // namespace kmt::voucher

#include "moc_apply_voucher_ctrl.cpp"
