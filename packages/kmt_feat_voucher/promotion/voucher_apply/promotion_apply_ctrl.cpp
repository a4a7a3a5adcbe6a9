#include "kmt_feat_voucher/promotion/voucher_apply/promotion_apply_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/feedback.h"

#include <QPointer>

namespace kmt::voucher::promotion {

PromotionApplyControllerImp::PromotionApplyControllerImp(FeatureServices services, VoucherResponse voucher,
                                                         QObject* parent)
    : PromotionApplyController(services.request, parent), m_services(services), m_voucher(std::move(voucher)),
      m_repository(services.request, this, [this] {
          return ReadContext{m_services.appBox ? m_services.appBox->comId().value_or(0) : 0, {}};
      }) {
    m_rows = makeListItem<PromotionApplyRow>();
    m_applyRequest.voucherId = promotionId();
}

void PromotionApplyControllerImp::onInit() {
    refresh();
    PromotionApplyController::onInit();
}

qint64 PromotionApplyControllerImp::companyId() const {
    return m_services.appInfor ? m_services.appInfor->lastCompany.id.value_or(0) : 0;
}

Action<> PromotionApplyControllerImp::onRefresh() {
    co_await fetchApplies(beginRefresh());
}

Action<> PromotionApplyControllerImp::onLoadMore() {
    co_await fetchApplies(beginLoadMore());
}

bool PromotionApplyControllerImp::isHandToggled(qint64 applyId) const {
    return std::any_of(m_applyItems.cbegin(), m_applyItems.cend(),
                       [applyId](const ApplyItem& item) { return item.applyId == applyId; });
}

Action<> PromotionApplyControllerImp::fetchApplies(PageTicket ticket) {
    m_applyRequest.page = ticket.page;
    m_applyRequest.type = applyType();
    m_applyRequest.keyword = searchText().trimmed();
    m_applyRequest.comId = companyId();
    m_applyRequest.voucherId = promotionId();
    auto pending = m_repository.getApplies(m_applyRequest);
    std::optional<QList<PromotionApplyRow>> rows =
        co_await takePage<PromotionApplyRow>(ticket, std::move(pending));
    if (!rows)
        co_return;
    for (PromotionApplyRow& row : *rows) {
        if (m_isCheckAll) {
            // After select-all the rows that arrive follow the choice, as the ones on screen did.
            row.setVoucherId(isAllSelected() ? std::optional<qint64>(applyType()) : std::nullopt);
        } else if (isHandToggled(row.applyId())) {
            // A row tapped before it was loaded again shows the change that will be sent.
            row.setVoucherId(row.ticked() ? std::nullopt : std::optional<qint64>(promotionId()));
        }
    }
    if (ticket.page == 0)
        m_rows->replace(std::move(*rows));
    else
        m_rows->append(*rows);
    // Select-all keeps its choice until the type changes; otherwise the tile says whether every
    // row on screen is assigned.
    if (!m_isCheckAll) {
        const QList<PromotionApplyRow>& all = m_rows->rows();
        setIsAllSelected(
            !all.isEmpty() &&
            std::all_of(all.cbegin(), all.cend(), [](const PromotionApplyRow& r) { return r.ticked(); }));
    }
}

void PromotionApplyControllerImp::toggleRow(int row) {
    if (row < 0 || row >= m_rows->rows().size())
        return;
    PromotionApplyRow item = m_rows->at(row);
    item.setVoucherId(item.ticked() ? std::nullopt : std::optional<qint64>(promotionId()));
    m_isUnchanged = false;
    m_rows->update(row, item);
    const qint64 applyId = item.applyId();
    if (isHandToggled(applyId))
        m_applyItems.removeIf([applyId](const ApplyItem& i) { return i.applyId == applyId; });
    else
        m_applyItems.append(ApplyItem{item.id(), applyId});
}

void PromotionApplyControllerImp::checkAll() {
    setIsAllSelected(!isAllSelected());
    m_isCheckAll = true;
    m_isUnchanged = false;
    // The marker only says "ticked": 1 on cards, 2 on customers.
    const std::optional<qint64> marker = isAllSelected() ? std::optional<qint64>(applyType()) : std::nullopt;
    for (qsizetype i = 0; i < m_rows->rows().size(); ++i) {
        PromotionApplyRow row = m_rows->at(i);
        row.setVoucherId(marker);
        m_rows->update(i, row);
    }
}

void PromotionApplyControllerImp::switchType() {
    m_applyItems.clear();
    m_isCheckAll = false;
    m_isUnchanged = true;
    setIsAllSelected(false);
    setApplyType(applyType() == int(ApplyType::card) ? int(ApplyType::customer) : int(ApplyType::card));
    refresh();
}

void PromotionApplyControllerImp::toggleApplies() {
    if (m_isUnchanged) {
        switchType();
        return;
    }
    if (!feedback())
        return;
    QPointer<PromotionApplyControllerImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("voucher_changeApplyTypeMessage"), QStringLiteral("label_confirm"),
        [self] {
            if (self && !self->isClosed())
                self->switchType();
        },
        {}, QStringLiteral("label_cancel"), QStringLiteral("voucher_changeApplyType"));
}

void PromotionApplyControllerImp::applyVoucher() {
    if (!m_isCheckAll && m_applyItems.isEmpty()) {
        showSnackBar(qtTrId("promotion_noneApplies"), defaultSnackBarMs, false);
        return;
    }
    launchExclusive(QStringLiteral("save"), submit(), Loading::Overlay);
}

Action<> PromotionApplyControllerImp::submit() {
    const QString key = QStringLiteral("apply");
    // A change whose answer was lost: the rows are read back before it is sent again.
    const std::optional<SentApply> lost = m_unanswered.pending(key);
    if (lost) {
        const WriteFate fate = co_await m_unanswered.settle(key, findSentApply(*lost));
        if (fate == WriteFate::Unknown) {
            showSnackBar(qtTrId("voucher_applyStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            showSnackBar(qtTrId("voucher_applyFoundOnServer"), defaultSnackBarMs, true);
            Q_EMIT finished();
            co_return;
        }
    }
    ApplyResponse body;
    body.comId = companyId();
    body.voucherId = promotionId();
    body.applyType = applyType();
    body.applyItem = m_applyItems;
    if (m_isCheckAll)
        body.checkAllType = isAllSelected() ? ApplyVoucherRequest::checkAll : ApplyVoucherRequest::checkNone;
    const SentApply sent = sentApply(body);
    BaseResponsePos<QJsonValue> reply;
    // One co_await per branch: g++ 12 destroys a conditional's awaited temporary twice.
    if (m_isCheckAll)
        reply = co_await m_unanswered.send(key, sent, m_repository.applyVouchers(body));
    else
        reply = co_await m_unanswered.send(key, sent, m_repository.applyVoucher(body));
    // The sheet closes whatever the answer; the envelope's reason says how it went.
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefusalReason(refusal);
        Q_EMIT finished();
        co_return;
    }
    showSnackBar(reply.reason.isEmpty() ? qtTrId("promotion_applySuccess") : reply.reason, defaultSnackBarMs,
                 true);
    Q_EMIT finished();
}

PromotionApplyControllerImp::SentApply
PromotionApplyControllerImp::sentApply(const ApplyResponse& body) const {
    SentApply sent{m_applyRequest, {}};
    // A row the server holds assigned carries the assignment's id: a change with it removes the
    // assignment, one without it makes one.
    if (!body.checkAllType) {
        for (const ApplyItem& item : body.applyItem)
            sent.wanted.insert(item.applyId, !item.id.has_value());
        return sent;
    }
    // After select-all every row takes the choice, the rows listed the other state.
    const bool all = *body.checkAllType == ApplyVoucherRequest::checkAll;
    QSet<qint64> flipped;
    for (const ApplyItem& item : body.applyItem)
        flipped.insert(item.applyId);
    for (const PromotionApplyRow& row : m_rows->rows()) {
        const bool target = flipped.contains(row.applyId()) ? !all : all;
        if (target != row.id().has_value())
            sent.wanted.insert(row.applyId(), target);
    }
    return sent;
}

Action<WriteFate> PromotionApplyControllerImp::findSentApply(SentApply sent) {
    // A change that moved none of the rows shown: sending it again changes nothing more.
    if (sent.wanted.isEmpty())
        co_return WriteFate::NotTaken;
    AssignmentsFate fate(sent.wanted);
    ApplyRequest query = sent.query;
    // The rows ticked under an earlier search are looked for too.
    query.keyword.clear();
    for (query.page = 0; query.page < 20; ++query.page) {
        const BaseResponseBoList<PromotionApplyRow> reply = co_await m_repository.getApplies(query);
        const QList<PromotionApplyRow>& rows = reply.dataOrThrow();
        fate.count(
            rows, [](const PromotionApplyRow& row) { return row.applyId(); },
            [](const PromotionApplyRow& row) { return row.ticked(); });
        if (rows.size() < query.size)
            break;
    }
    co_return fate.fate();
}

} // namespace kmt::voucher::promotion

#include "moc_promotion_apply_ctrl.cpp"
