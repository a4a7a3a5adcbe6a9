/*
 * Runs the form of one receipt or payment voucher: loading it, editing it, saving and deleting it.
 * `m_model` holds the voucher, while amount, note and date are edited outside it; `fillData`
 * copies the model out to them and `voucherToSave` merges them back, so a load has to be followed
 * by `fillData`. A create or delete whose answer was lost is remembered, and the next try looks in
 * the cash book before sending again. Successful writes end in `afterWrite`, which empties the
 * form and then refreshes the tablet list or leaves the phone page.
 */
#include "kmt_feat_receipt_payment/feat/controller/create_receipt_payment_ctrl.h"

#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_receipt_payment/feat/controller/receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/feat/sub_controller/type_receipt_payment_ctrl.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/utils/validate/validate.h"

#include <QCoroSignal>

#include <cmath>

namespace kmt::receipt_payment {

namespace {

const QString kFormDate = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kMinuteDate = QStringLiteral("yyyy-MM-dd HH:mm");
// Has to stay the same text as the key `saving()` asks about. Delete runs under it too, so the
// form also reads as saving during a delete.
const QString kSaveKey = QStringLiteral("save");

// "yyyy-MM-dd HH:mm" and whatever follows: the minutes, the seconds dropped.
QDateTime readToMinute(const QString& text) {
    // "2024-03-05 14:30:45" is cut to "2024-03-05 14:30". Text in another layout, such as one with
    // a "T" in the middle, gives an invalid date, which the callers test for.
    return QDateTime::fromString(text.left(16), kMinuteDate);
}

// A day busier than this many pages of the cash book is not read to its end: the voucher is
// neither found nor ruled out.
constexpr int kMaxLookupPages = 25;
// Thrown by `findSentVoucher` when the page limit is reached, so that "not seen so far" is never
// taken for "not there".
struct LookupIncomplete {};

bool sameMoney(double a, double b) {
    // Amounts are doubles, so equality allows less than half a hundredth: 0.1 + 0.2 matches 0.3,
    // while 10.00 and 10.01 differ.
    return std::abs(a - b) < 0.005;
}

// What the form sent and what the cash book lists of it: type, business type, amount, note and
// date to the minute. What the server adds (id, number) does not count; an entry a bill or a stock
// document made is not the form's.
bool listsSentVoucher(const ReceiptPaymentItem& entry, const CreateReceiptPaymentModel& sent) {
    // Fields left unset in the sent voucher are compared by their defaults: no type counts as a
    // receipt, no business type as 0, no note as empty text.
    return entry.type == sent.type.value_or(kReceipt) &&
           entry.businessTypeId.value_or(0) == sent.businessType.value_or(0) &&
           sameMoney(entry.amount, sent.amount.value_or(0)) &&
           entry.note.trimmed() == sent.note.value_or(QString()).trimmed() &&
           entry.date.left(16) == sent.date.value_or(QString()).left(16) && !entry.billId &&
           !entry.rsInOutWardId;
}

// The form still holds the voucher that was sent: the same fields, whatever was typed between.
bool sameVoucher(const CreateReceiptPaymentModel& a, const CreateReceiptPaymentModel& b) {
    // The types are compared as optionals, so an unset type differs from a receipt here, unlike in
    // `listsSentVoucher`.
    return a.type == b.type && a.businessType.value_or(0) == b.businessType.value_or(0) &&
           sameMoney(a.amount.value_or(0), b.amount.value_or(0)) &&
           a.note.value_or(QString()) == b.note.value_or(QString()) &&
           a.date.value_or(QString()).left(16) == b.date.value_or(QString()).left(16);
}

} // namespace

CreateReceiptPaymentCtrl::CreateReceiptPaymentCtrl(QObject* parent)
    : BaseController(nullptr, parent), m_amount(new TextEditingController(this)),
      m_note(new TextEditingController(this)) {}

QString CreateReceiptPaymentCtrl::title() const {
    // An unset type is not equal to `kReceipt`, so a form without a type carries the payment
    // title.
    const bool receipt = m_model.type == kReceipt;
    if (isEdit())
        return receipt ? QStringLiteral("receiptPayment_detailReceiveTitle")
                       : QStringLiteral("receiptPayment_detailPaymentTitle");
    return receipt ? QStringLiteral("receiptPayment_createReceive")
                   : QStringLiteral("receiptPayment_createPayment");
}

QString CreateReceiptPaymentCtrl::dateLabel() const {
    const QDateTime date = QDateTime::fromString(dateText(), kFormDate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void CreateReceiptPaymentCtrl::setReceiptPaymentModel(CreateReceiptPaymentModel model) {
    // Methods that change the voucher edit a copy of `m_model` and pass it in here, because title,
    // id, link and business type name are read again only on this signal.
    m_model = std::move(model);
    Q_EMIT receiptPaymentModelChanged();
}

CreateReceiptPaymentCtrlImp::CreateReceiptPaymentCtrlImp(ReceiptPaymentServices services,
                                                         std::optional<ReceiptPaymentByIdRequest> argument,
                                                         QObject* parent)
    : CreateReceiptPaymentCtrl(parent), m_services(services), m_repository(services.request, this),
      m_argument(argument) {
    // A new voucher starts at the present moment; a loaded one replaces this in `fillData` if its
    // date can be read.
    setDateText(m_services.clockOrSystem().now().toString(kFormDate));
    // The title depends on `isEdit` as well as on the model, but its property announces changes
    // only through the model's signal, so a change of `isEdit` is passed on as one.
    connect(this, &CreateReceiptPaymentCtrl::isEditChanged, this,
            &CreateReceiptPaymentCtrl::receiptPaymentModelChanged);
}

void CreateReceiptPaymentCtrlImp::setListPane(ReceiptPaymentCtrl* list) {
    m_list = list;
}

void CreateReceiptPaymentCtrlImp::onInit() {
    launch(firstLoad(), Loading::Flag);
    CreateReceiptPaymentCtrl::onInit();
}

void CreateReceiptPaymentCtrlImp::onClose() {
    QPointer<TypeReceiptPaymentCtrl> sheet = m_typeCtrl;
    CreateReceiptPaymentCtrl::onClose();
    // The action waiting for the sheet resumes on a closed controller and ends.
    if (sheet)
        sheet->dismiss();
    // Does nothing if the resumed action has already closed the sheet, since `m_typeCtrl` is null
    // by then.
    closeTypeSheet();
}

Action<> CreateReceiptPaymentCtrlImp::firstLoad() {
    // The fields are filled from `m_model`, so the load has to end first. A request error on a
    // phone leaves through here and skips `fillData`.
    co_await getReceiptPaymentDetail(std::nullopt);
    fillData();
}

QDate CreateReceiptPaymentCtrlImp::minDate() const {
    // With today at 2024-06-15 the allowed days run from 2023-01-01 to 2024-06-15, both included.
    return QDate(m_services.clockOrSystem().now().date().year() - 1, 1, 1);
}

QDate CreateReceiptPaymentCtrlImp::maxDate() const {
    return m_services.clockOrSystem().now().date();
}

Action<>
CreateReceiptPaymentCtrlImp::getReceiptPaymentDetail(std::optional<ReceiptPaymentByIdRequest> receipPayment) {
    // Each call takes its own number and compares it after the wait. If call 1 is still waiting
    // when call 2 starts, `m_detailRun` is 2, and the late answer of call 1 is dropped.
    const quint64 run = ++m_detailRun;
    // The parameter counts only on tablets; a phone page uses the argument it was built with. A
    // request without an id asks for a new voucher of its type.
    const std::optional<ReceiptPaymentByIdRequest> asked = m_services.tablet ? receipPayment : m_argument;
    const std::optional<qint64> id = asked ? asked->id : std::nullopt;
    setIsEdit(id.has_value());
    if (m_services.tablet)
        setIsEmpty(!receipPayment.has_value());
    setEmptyReason({});
    setAmountError({});
    if (!id) {
        // Only the type is replaced. The other fields of the model stay as they are; clearing them
        // is the work of `resetData`.
        CreateReceiptPaymentModel voucher = m_model;
        voucher.type = asked ? std::optional(asked->type) : std::nullopt;
        setReceiptPaymentModel(std::move(voucher));
        co_return;
    }
    const ReceiptPaymentByIdRequest query = *asked;
    std::optional<CreateReceiptPaymentModel> loaded;
    QString reason;
    try {
        BaseResponsePos<CreateReceiptPaymentModel> reply = co_await m_repository.getReceiptPaymentById(query);
        // Checked before the reply is opened, so a refusal meant for an outdated request is not
        // reported.
        if (run != m_detailRun)
            co_return;
        loaded = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused& refused) {
        reason = failureTextOf(refused.text().isEmpty() ? refused.reason() : refused.text());
    } catch (const RequestError& error) {
        // Shown as every request failure is; the pane below must not keep another voucher.
        reason = errorMessageFor(error);
        if (!m_services.tablet)
            throw;
    }
    // A request that threw has jumped past the check inside the try. Without this one, a late
    // failure would empty a pane that already shows another voucher.
    if (run != m_detailRun)
        co_return;
    if (loaded) {
        setReceiptPaymentModel(std::move(*loaded));
        co_return;
    }
    if (!m_services.tablet)
        co_return;
    // A tablet pane whose voucher did not load is empty and says why: keeping the previous
    // voucher as "being edited" would let a save overwrite it.
    CreateReceiptPaymentModel empty;
    empty.type = query.type;
    setReceiptPaymentModel(std::move(empty));
    // With `isEdit` false, a save from this state would go out as a create and not as an update.
    setIsEdit(false);
    setIsEmpty(true);
    setEmptyReason(reason);
}

void CreateReceiptPaymentCtrlImp::fillData() {
    // A voucher without an amount shows as 0.
    m_amount->setText(CurrencyUtils::formatCurrencyForeign(
        m_model.amount ? QVariant(*m_model.amount) : QVariant(0), std::nullopt, amountScale()));
    m_note->setText(m_model.note.value_or(QString()));
    // A missing or unreadable date leaves `dateText` as it was. A readable one loses its seconds:
    // 14:30:45 is held as 14:30:00.
    if (m_model.date) {
        const QDateTime date = readToMinute(*m_model.date);
        if (date.isValid())
            setDateText(date.toString(kFormDate));
    }
}

void CreateReceiptPaymentCtrlImp::resetData() {
    m_amount->setText(QStringLiteral("0"));
    m_note->setText({});
    setDateText(m_services.clockOrSystem().now().toString(kFormDate));
    setAmountError({});
    // Only the type survives; id, number and business type go. `isEdit` is not touched here, so
    // `afterWrite` sets it separately on tablets.
    CreateReceiptPaymentModel fresh;
    fresh.type = m_model.type;
    setReceiptPaymentModel(std::move(fresh));
}

QString CreateReceiptPaymentCtrlImp::validateAmount() const {
    return validate::numberFieldError(m_amount->text().trimmed(),
                                      kmt::tr(QStringLiteral("receiptPayment_labelAmount")), true);
}

CreateReceiptPaymentModel CreateReceiptPaymentCtrlImp::voucherToSave() const {
    // Starting from the model carries along what the form has no field for, such as the id and the
    // number an update needs.
    CreateReceiptPaymentModel voucher = m_model;
    voucher.comId = m_services.companyId();
    // If the form's date cannot be read, the voucher keeps the date the model already had.
    const QDateTime date = readToMinute(dateText());
    if (date.isValid())
        voucher.date = date.toString(kFormDate);
    voucher.note = m_note->text().trimmed();
    voucher.amount = CurrencyUtils::formatNumberCurrency(m_amount->text().trimmed());
    return voucher;
}

void CreateReceiptPaymentCtrlImp::save() {
    launchExclusive(kSaveKey, createReceiptPayment(), Loading::Overlay);
}

Action<> CreateReceiptPaymentCtrlImp::createReceiptPayment() {
    // A linked voucher belongs to its bill or stock document.
    if (isLinked())
        co_return;
    const QString error = validateAmount();
    // Set even when empty, which clears the message of an earlier try.
    setAmountError(error);
    if (!error.isEmpty())
        co_return;
    // Voucher and mode are fixed before the first wait, so the lookup and the request work on the
    // same values even if the form changes meanwhile.
    const CreateReceiptPaymentModel voucher = voucherToSave();
    const bool isUpdate = isEdit();
    if (!isUpdate && m_unanswered) {
        const bool settled = co_await settleUnansweredCreate(voucher);
        if (settled)
            co_return;
    }
    BaseResponsePos<QJsonValue> reply;
    try {
        // One co_await per branch: g++ 12 destroys a conditional's awaited temporary twice.
        if (isUpdate)
            reply = co_await m_repository.updateReceiptPayment(voucher);
        else
            reply = co_await m_repository.createReceiptPayment(voucher);
    } catch (const RequestError& error) {
        // Sent, and maybe taken: only a closed form or a refused login leave no doubt. An update
        // sent twice changes the voucher to the same values; a create makes a second one.
        if (!isUpdate && error.mayHaveBeenTaken())
            m_unanswered = voucher;
        // The error goes on to the caller, but `m_unanswered` stays behind and makes the next
        // create begin with `settleUnansweredCreate`.
        throw;
    }
    // Kept apart from the request's own try: a refusal is an answer, so nothing is remembered as
    // unanswered, and the form keeps what was typed.
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refused) {
        showRefusalReason(refused);
        co_return;
    }
    showSnackBar(reply.reason.isEmpty() ? QStringLiteral("label_success") : reply.reason, defaultSnackBarMs,
                 true);
    afterWrite();
}

Action<bool> CreateReceiptPaymentCtrlImp::settleUnansweredCreate(CreateReceiptPaymentModel current) {
    // Copied, because the member is cleared below while the sent voucher is still needed for the
    // comparison.
    const CreateReceiptPaymentModel sent = *m_unanswered;
    bool found = false;
    try {
        found = co_await findSentVoucher(sent);
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        // `m_unanswered` stays set on this and the two paths below, so the next create asks the
        // cash book again, and none is sent until the lookup gives a clear result.
        showSnackBar(kmt::tr(QStringLiteral("receiptPayment_saveStateUnknown")), defaultSnackBarMs, false);
        co_return true;
    } catch (const ResponseRefused&) {
        showSnackBar(kmt::tr(QStringLiteral("receiptPayment_saveStateUnknown")), defaultSnackBarMs, false);
        co_return true;
    } catch (const LookupIncomplete&) {
        showSnackBar(kmt::tr(QStringLiteral("receiptPayment_saveStateUnknown")), defaultSnackBarMs, false);
        co_return true;
    }
    // The lookup has answered, so the doubt is over either way. If 500 was sent and found but the
    // form now says 700, the result is false and the 700 goes out as a voucher of its own.
    m_unanswered.reset();
    // Not taken, or taken while the form now holds another voucher: what the form holds is sent.
    if (!found || !sameVoucher(current, sent))
        co_return false;
    showSnackBar(kmt::tr(QStringLiteral("receiptPayment_saveFoundOnServer")), defaultSnackBarMs, true);
    afterWrite();
    co_return true;
}

Action<bool> CreateReceiptPaymentCtrlImp::findSentVoucher(CreateReceiptPaymentModel sent) {
    ReceiptPaymentRequest query;
    query.comId = sent.comId;
    query.type = sent.type;
    const QDateTime date = readToMinute(sent.date.value_or(QString()));
    // Without a readable date the query gets no day, and the search is bounded only by the page
    // limit.
    if (date.isValid()) {
        const QString day = date.date().startOfDay().toString(kMinuteDate);
        query.fromDate = day;
        query.toDate = day;
    }
    query.size = ReceiptPaymentCtrlImp::pageSize;
    for (int page = 0; page < kMaxLookupPages; ++page) {
        query.page = page;
        BaseResponsePos<ReceiptPaymentModel> reply = co_await m_repository.getAllTransactions(query);
        const QList<ReceiptPaymentItem> entries = std::move(reply).dataOrThrow().receiptPaymentList;
        for (const ReceiptPaymentItem& entry : entries)
            if (listsSentVoucher(entry, sent))
                co_return true;
        // A page with fewer entries than asked for is the last one. When the last entries exactly
        // fill a page, one more request is needed to learn that.
        if (entries.size() < query.size)
            co_return false;
    }
    throw LookupIncomplete{};
}

void CreateReceiptPaymentCtrlImp::askDelete() {
    if (!hasId() || !feedback())
        return;
    // The dialog's callback may run after this controller is gone; the guarded pointer is then
    // null and nothing is deleted.
    QPointer<CreateReceiptPaymentCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("receiptPayment_deleleContent"), QStringLiteral("receiptPayment_delete"),
        [self] {
            if (self)
                self->launchExclusive(kSaveKey, self->deleteReceiptPayment(), Loading::Overlay);
        },
        {}, QStringLiteral("receiptPayment_return"));
}

Action<> CreateReceiptPaymentCtrlImp::deleteReceiptPayment() {
    ReceiptPaymentRequest request;
    request.comId = m_services.companyId();
    request.id = m_model.id;
    request.type = m_model.type;
    request.no = m_model.no;
    const ReceiptPaymentRequest body = request;
    // One key per voucher, such as "delete:42", so a lost delete of one voucher does not hold up
    // the delete of another.
    const QString key = QStringLiteral("delete:%1").arg(m_model.id.value_or(0));
    // Sent before and never answered: a voucher its day no longer lists is deleted, and sent
    // again the delete would be refused for it ("Không tìm thấy phiếu thu chi").
    if (const std::optional<SentDelete> lost = m_unansweredDeletes.pending(key)) {
        // Three ways on: an unknown fate ends here without a second delete, a delete that was
        // taken is treated as a success, and otherwise the request is sent again below.
        const WriteFate fate = co_await m_unansweredDeletes.settle(key, deleteFateOf(*lost));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("receiptPayment_deleteStateUnknown")), defaultSnackBarMs,
                         false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            showSnackBar(kmt::tr(QStringLiteral("receiptPayment_deleteFoundOnServer")), defaultSnackBarMs,
                         true);
            afterWrite();
            co_return;
        }
    }
    // The date comes from the model and not from the form's `dateText`, which may have been moved
    // to a day where the cash book does not list this voucher.
    const SentDelete sent{body, m_model.date.value_or(QString())};
    BaseResponsePos<QJsonValue> reply =
        co_await m_unansweredDeletes.send(key, sent, m_repository.deleteReceiptPayment(body));
    // As with a save, a refusal is shown and the form stays as it is; only an accepted delete
    // reaches `afterWrite`.
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refused) {
        showRefusalReason(refused);
        co_return;
    }
    showSnackBar(reply.reason.isEmpty() ? QStringLiteral("label_success") : reply.reason, defaultSnackBarMs,
                 true);
    afterWrite();
}

Action<WriteFate> CreateReceiptPaymentCtrlImp::deleteFateOf(SentDelete sent) {
    const QDateTime date = readToMinute(sent.date);
    if (!date.isValid())
        throw FateNotLearnt{};
    ReceiptPaymentRequest query;
    query.comId = sent.request.comId;
    query.type = sent.request.type;
    // The voucher's number narrows the list further, so fewer pages have to be read.
    query.keyword = sent.request.no;
    const QString day = date.date().startOfDay().toString(kMinuteDate);
    query.fromDate = day;
    query.toDate = day;
    query.size = ReceiptPaymentCtrlImp::pageSize;
    QList<ReceiptPaymentItem> listed;
    for (int page = 0; page < kMaxLookupPages; ++page) {
        query.page = page;
        BaseResponsePos<ReceiptPaymentModel> reply = co_await m_repository.getAllTransactions(query);
        const QList<ReceiptPaymentItem> entries = std::move(reply).dataOrThrow().receiptPaymentList;
        // Pages are gathered and judged only once the last one is in, because an entry missing
        // from a part of the list proves nothing.
        listed.append(entries);
        if (entries.size() < query.size)
            co_return deleteFateAmong(listed, sent.request.id.value_or(0));
    }
    // The page limit was reached with every page full, so absence cannot be shown and no fate is
    // returned.
    throw FateNotLearnt{};
}

void CreateReceiptPaymentCtrlImp::afterWrite() {
    // Comes first for both layouts and keeps the type, which is how the tablet pane turns into a
    // new voucher of the same kind.
    resetData();
    if (m_services.tablet) {
        // A new voucher of the same type: the emptied pane must not update a voucher without an id.
        setIsEdit(false);
        setIsEmpty(false);
        if (m_list)
            m_list->refreshList();
        return;
    }
    if (m_services.navigator)
        m_services.navigator->back(true);
}

void CreateReceiptPaymentCtrlImp::pickBusinessType() {
    launch(getBusinessType());
}

Action<> CreateReceiptPaymentCtrlImp::getBusinessType() {
    // One sheet at a time: a second request while one is open is ignored.
    if (m_typeCtrl)
        co_return;
    ReceiptPaymentArgument argument;
    argument.type = m_model.type;
    argument.businessTypeId = m_model.businessType;
    auto* sheet = new TypeReceiptPaymentCtrlImp(m_services, argument, this);
    sheet->setFeedback(feedback());
    if (m_services.registry)
        m_services.registry->put<TypeReceiptPaymentCtrl>(sheet);
    m_typeCtrl = sheet;
    Q_EMIT typeCtrlChanged();
    sheet->onInit();
    // The wait starts after `onInit`, so only a `finished` signal emitted from here on resumes
    // this action.
    co_await qCoro(sheet, &TypeReceiptPaymentCtrl::finished);
    // Read before `closeTypeSheet`, which gives the sheet up for deletion. A sheet closed without
    // a choice yields nothing, and the voucher stays unchanged.
    const std::optional<CreateReceiptPaymentModel> chosen = sheet->confirmedResult();
    closeTypeSheet();
    if (chosen)
        fillDataBusinessType(*chosen);
}

void CreateReceiptPaymentCtrlImp::closeTypeSheet() {
    TypeReceiptPaymentCtrl* sheet = m_typeCtrl;
    if (!sheet)
        return;
    // Cleared and announced before the sheet is removed, so bindings on `typeCtrl` let go of it
    // first, and a repeated call returns at the top.
    m_typeCtrl = nullptr;
    Q_EMIT typeCtrlChanged();
    if (m_services.registry)
        m_services.registry->removeObject(sheet);
    sheet->deleteWhenIdle();
}

void CreateReceiptPaymentCtrlImp::fillDataBusinessType(const CreateReceiptPaymentModel& chosen) {
    CreateReceiptPaymentModel voucher = m_model;
    voucher.businessTypeName = chosen.businessTypeName.value_or(QString());
    // A choice without a business type is stored as 0 and an empty name, not as unset;
    // `sameVoucher` treats 0 and unset alike.
    voucher.businessType = chosen.businessType.value_or(0);
    setReceiptPaymentModel(std::move(voucher));
}

void CreateReceiptPaymentCtrlImp::selectDay(const QDate& day) {
    // The limits are checked here as well as offered to the picker; a day outside them is ignored
    // and the old date stays.
    if (!day.isValid() || day < minDate() || day > maxDate())
        return;
    // The picker gives a day and that day is the date: an old time of day carried onto it would
    // date the voucher at a moment nobody chose.
    setDateText(QDateTime(day, QTime(0, 0)).toString(kFormDate));
}

} // namespace kmt::receipt_payment

#include "moc_create_receipt_payment_ctrl.cpp"
