/*
 * Runs the business-type sheet: it loads the types of one voucher kind, lets a tap choose one, and
 * adds or renames types on the server. The shown list is filled by onRefresh, and a search only
 * sets the keyword before calling it. m_selectedId is the mark on screen while m_tapped is what a
 * confirm hands back, so the voucher's own type can be marked without being chosen. Both writes
 * start from a submit method, share one busy key, report through a snack bar and reload the list
 * on success.
 */
#include "kmt_feat_receipt_payment/feat/sub_controller/type_receipt_payment_ctrl.h"

#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/validate/validate.h"

namespace kmt::receipt_payment {

namespace {

// saving() asks isBusy for this same text, so the two must change together. Add and rename share
// the key, which keeps either from starting while the other runs.
const QString kTypeSaveKey = QStringLiteral("save");

// An empty result means the name may be sent; a name of blanks alone gives an error text.
QString nameFieldError(const QString& text) {
    return validate::labelFieldError(text, kmt::tr(QStringLiteral("receiptPayment_typeName")), true, 0);
}

} // namespace

TypeReceiptPaymentCtrl::TypeReceiptPaymentCtrl(BaseRequest* request, QObject* parent)
    : BaseSearchAppbarController(request, parent), m_name(new TextEditingController(this)),
      m_rename(new TextEditingController(this)) {
    m_types = makeListItem<BusinessTypeModelResponse>();
    // The list is loaded whole.
    setCanLoadMore(false);
    // -1 means that no row is being renamed; the rename methods check the index before they touch
    // a row.
    setRenameIndex(-1);
}

TypeReceiptPaymentCtrlImp::TypeReceiptPaymentCtrlImp(ReceiptPaymentServices services,
                                                     ReceiptPaymentArgument argument, QObject* parent)
    : TypeReceiptPaymentCtrl(services.request, parent), m_services(services),
      m_repository(services.request, this), m_argument(argument) {}

void TypeReceiptPaymentCtrlImp::onInit() {
    TypeReceiptPaymentCtrl::onInit();
    refresh();
}

Action<> TypeReceiptPaymentCtrlImp::getListBusinessType() {
    co_await onRefresh();
}

// Company and voucher type are set afresh on each load, but the keyword stays from the last
// search, so a reload after an add or a rename is still filtered by it.
Action<> TypeReceiptPaymentCtrlImp::onRefresh() {
    query.comId = m_services.companyId();
    query.type = voucherType();
    const GetListBusinessTypeModel asked = query;
    const PageTicket ticket = beginRefresh();
    std::optional<QList<BusinessTypeModelResponse>> rows =
        co_await takePage<BusinessTypeModelResponse>(ticket, m_repository.getAllBusinessType(asked));
    // Without rows there is nothing to show, so the list and the mark stay as they were.
    if (!rows)
        co_return;
    // The mark is set on a match and never cleared here: with type 5 marked, a search that returns
    // only type 4 leaves 5 marked. Once a row was tapped, the voucher's own type no longer takes
    // the mark back. The loop has to come before the rows are moved into the model.
    for (const BusinessTypeModelResponse& row : *rows)
        if (row.id && m_argument.businessTypeId && *row.id == *m_argument.businessTypeId && !m_tapped) {
            m_selectedId = row.id;
            Q_EMIT selectedIdChanged();
        }
    m_types->replace(std::move(*rows));
}

Action<> TypeReceiptPaymentCtrlImp::functionSearch() {
    query.keyword = searchText().trimmed();
    co_await onRefresh();
}

void TypeReceiptPaymentCtrlImp::selectBusinessType(int index) {
    if (index < 0 || index >= types().size())
        return;
    const BusinessTypeModelResponse& row = types().at(index);
    // A row without an id is chosen as 0, in the mark and in the record alike.
    m_selectedId = row.id.value_or(0);
    CreateReceiptPaymentModel chosen;
    chosen.businessTypeName = row.businessTypeName.value_or(QString());
    chosen.businessType = row.id.value_or(0);
    m_tapped = chosen;
    Q_EMIT selectedIdChanged();
}

// The caller must tell two empty cases apart: nullopt means dismissed and changes nothing, while a
// record without a type means confirmed with no tap.
std::optional<CreateReceiptPaymentModel> TypeReceiptPaymentCtrlImp::confirmedResult() const {
    if (!m_confirmed)
        return std::nullopt;
    // Only a tap chooses: confirmed without one, the record carries no business type, even when
    // the voucher's own type showed as marked.
    return m_tapped.value_or(CreateReceiptPaymentModel{});
}

void TypeReceiptPaymentCtrlImp::confirm() {
    m_confirmed = true;
    Q_EMIT finished();
}

// m_confirmed stays false, so even a row tapped before is not handed back.
void TypeReceiptPaymentCtrlImp::dismiss() {
    Q_EMIT finished();
}

void TypeReceiptPaymentCtrlImp::openAdd() {
    setNameError({});
    setSheet(AddSheet);
}

void TypeReceiptPaymentCtrlImp::closeAdd() {
    // However the add form closes, the list shows again, and its choice still reaches the form.
    setSheet(ListSheet);
}

void TypeReceiptPaymentCtrlImp::openEditList() {
    setSheet(EditListSheet);
}

void TypeReceiptPaymentCtrlImp::closeEditList() {
    setSheet(ListSheet);
}

void TypeReceiptPaymentCtrlImp::openRename(int index) {
    if (index < 0 || index >= types().size())
        return;
    // The index, the error and the text are set before the sheet switches, so the rename form
    // opens already filled.
    setRenameIndex(index);
    setRenameError({});
    m_rename->setText(types().at(index).businessTypeName.value_or(QString()));
    setSheet(RenameSheet);
}

void TypeReceiptPaymentCtrlImp::closeRename() {
    // The index is checked again because the list may have been replaced since the form opened.
    if (renameIndex() >= 0 && renameIndex() < types().size()) {
        BusinessTypeModelResponse row = types().at(renameIndex());
        row.isEdited = false;
        m_types->update(renameIndex(), row);
    }
    setRenameIndex(-1);
    setSheet(ListSheet);
    // However the rename form closes, the list is read again (the stored names come back).
    refresh();
}

void TypeReceiptPaymentCtrlImp::renameTyped(const QString& text) {
    if (renameIndex() < 0 || renameIndex() >= types().size())
        return;
    BusinessTypeModelResponse row = types().at(renameIndex());
    const bool edited = text != row.businessTypeName.value_or(QString());
    // Runs for each change of the text, so the row is written only when its edited flag flips.
    if (row.isEdited == edited)
        return;
    row.isEdited = edited;
    m_types->update(renameIndex(), row);
}

void TypeReceiptPaymentCtrlImp::submitAdd() {
    // A second submit while the first still runs sends no second request.
    launchExclusive(kTypeSaveKey, createBusinessType(), Loading::Overlay);
}

void TypeReceiptPaymentCtrlImp::submitRename() {
    launchExclusive(kTypeSaveKey, editBusinessType(renameIndex()), Loading::Overlay);
}

QString TypeReceiptPaymentCtrlImp::replyText(const BaseResponsePos<QJsonValue>& reply) {
    // Only the first message counts: if its text is empty, the reason is used even when further
    // messages follow.
    const QString first = reply.message.isEmpty() ? QString() : reply.message.constFirst().message;
    if (!first.isEmpty())
        return first;
    return failureTextOf(reply.reason);
}

Action<> TypeReceiptPaymentCtrlImp::createBusinessType() {
    const QString error = nameFieldError(m_name->text());
    setNameError(error);
    if (!error.isEmpty())
        co_return;
    CreateBusinessTypeRequest request;
    request.comId = m_services.companyId();
    request.type = voucherType();
    // Sent as typed.
    request.name = m_name->text();
    const CreateBusinessTypeRequest body = request;
    const QString key = QStringLiteral("create");
    // The last create got no answer: the server may hold the type (and would refuse this one for
    // its name). Found while the sheet still holds that name, it is done; else this one is sent.
    if (const std::optional<SentType> kept = m_unanswered.pending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, createFateOf(*kept));
        // Sending now could create the type twice, so an unsettled earlier create stops this one.
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("receiptPayment_typeStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        // The earlier create stands for this one only if kind and name agree: " Tiền cọc " and
        // "tiền cọc" count as the same name. For another name the new request goes out below.
        if (fate == WriteFate::Taken && kept->request.type == body.type &&
            kept->request.name.trimmed().compare(body.name.trimmed(), Qt::CaseInsensitive) == 0) {
            co_await created(QStringLiteral("receiptPayment_typeFoundOnServer"));
            co_return;
        }
    }
    SentType sent;
    sent.request = body;
    // Taken before the send, so that createFateOf can later tell a new row from one that was
    // already there.
    for (const BusinessTypeModelResponse& row : types())
        if (row.id)
            sent.heldBefore.insert(*row.id);
    BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, std::move(sent), m_repository.createBusinessType(body));
    const QString text = replyText(reply);
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        showSnackBar(text, defaultSnackBarMs, false);
        co_return;
    }
    co_await created(text);
}

// The name and the add form are kept until the reload has ended, and only then cleared and closed.
Action<> TypeReceiptPaymentCtrlImp::created(QString text) {
    co_await onRefresh();
    m_name->clear();
    closeAdd();
    showSnackBar(text, defaultSnackBarMs, true);
}

Action<WriteFate> TypeReceiptPaymentCtrlImp::createFateOf(SentType sent) {
    // Asks with the company, kind and name that were sent, not with the sheet's query, which may
    // have changed since.
    GetListBusinessTypeModel named;
    named.comId = sent.request.comId;
    named.type = sent.request.type;
    named.keyword = sent.request.name.trimmed();
    BaseResponseBoList<BusinessTypeModelResponse> reply = co_await m_repository.getAllBusinessType(named);
    // A failed lookup throws here instead of passing for an empty list, which would read as
    // NotTaken.
    const QList<BusinessTypeModelResponse> rows = std::move(reply).dataOrThrow();
    const QString name = sent.request.name.trimmed();
    for (const BusinessTypeModelResponse& row : rows)
        if (row.id && !sent.heldBefore.contains(*row.id) &&
            row.businessTypeName.value_or(QString()).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            co_return WriteFate::Taken;
    co_return WriteFate::NotTaken;
}

Action<> TypeReceiptPaymentCtrlImp::editBusinessType(int index) {
    if (index < 0 || index >= types().size())
        co_return;
    BusinessTypeModelResponse row = types().at(index);
    // The in-memory name follows the trimmed text at once; a refusal leaves it until the next
    // refresh brings back the stored one.
    row.businessTypeName = m_rename->text().trimmed();
    m_types->update(index, row);
    const QString error = nameFieldError(m_rename->text());
    setRenameError(error);
    if (!error.isEmpty())
        co_return;
    EditBusinessTypeRequest request;
    request.comId = m_services.companyId();
    request.id = row.id;
    // A rename sends the trimmed name, whereas an add sends the text as typed.
    request.name = row.businessTypeName.value_or(QString());
    request.type = voucherType();
    const EditBusinessTypeRequest body = request;
    BaseResponsePos<QJsonValue> reply = co_await m_repository.editBusinessType(body);
    const QString text = replyText(reply);
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused&) {
        showSnackBar(text, defaultSnackBarMs, false);
        co_return;
    }
    // closeRename refreshes too, so a successful rename reads the list twice.
    co_await onRefresh();
    showSnackBar(text, defaultSnackBarMs, true);
    closeRename();
}

} // namespace kmt::receipt_payment

#include "moc_type_receipt_payment_ctrl.cpp"
