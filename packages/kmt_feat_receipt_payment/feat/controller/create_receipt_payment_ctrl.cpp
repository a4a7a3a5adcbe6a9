#include "kmt_feat_receipt_payment/feat/controller/create_receipt_payment_ctrl.h"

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

namespace kmt::receipt_payment {

namespace {

const QString kFormDate = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kMinuteDate = QStringLiteral("yyyy-MM-dd HH:mm");
const QString kSaveKey = QStringLiteral("save");

// "yyyy-MM-dd HH:mm" and whatever follows: the minutes, the seconds dropped.
QDateTime readToMinute(const QString& text) {
    return QDateTime::fromString(text.left(16), kMinuteDate);
}

} // namespace

CreateReceiptPaymentCtrl::CreateReceiptPaymentCtrl(QObject* parent)
    : BaseController(nullptr, parent), m_amount(new TextEditingController(this)),
      m_note(new TextEditingController(this)) {}

QString CreateReceiptPaymentCtrl::title() const {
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
    m_model = std::move(model);
    Q_EMIT receiptPaymentModelChanged();
}

CreateReceiptPaymentCtrlImp::CreateReceiptPaymentCtrlImp(ReceiptPaymentServices services,
                                                         std::optional<ReceiptPaymentByIdRequest> argument,
                                                         QObject* parent)
    : CreateReceiptPaymentCtrl(parent), m_services(services), m_repository(services.request, this),
      m_argument(argument) {
    setDateText(m_services.clockOrSystem().now().toString(kFormDate));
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
    closeTypeSheet();
}

Action<> CreateReceiptPaymentCtrlImp::firstLoad() {
    co_await getReceiptPaymentDetail(std::nullopt);
    fillData();
}

QDate CreateReceiptPaymentCtrlImp::minDate() const {
    return QDate(m_services.clockOrSystem().now().date().year() - 1, 1, 1);
}

QDate CreateReceiptPaymentCtrlImp::maxDate() const {
    return m_services.clockOrSystem().now().date();
}

Action<>
CreateReceiptPaymentCtrlImp::getReceiptPaymentDetail(std::optional<ReceiptPaymentByIdRequest> receipPayment) {
    const quint64 run = ++m_detailRun;
    const std::optional<ReceiptPaymentByIdRequest> asked = m_services.tablet ? receipPayment : m_argument;
    const std::optional<qint64> id = asked ? asked->id : std::nullopt;
    setIsEdit(id.has_value());
    if (m_services.tablet)
        setIsEmpty(!receipPayment.has_value());
    setEmptyReason({});
    setAmountError({});
    if (!id) {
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
    setIsEdit(false);
    setIsEmpty(true);
    setEmptyReason(reason);
}

void CreateReceiptPaymentCtrlImp::fillData() {
    m_amount->setText(CurrencyUtils::formatCurrencyForeign(
        m_model.amount ? QVariant(*m_model.amount) : QVariant(0), std::nullopt, amountScale()));
    m_note->setText(m_model.note.value_or(QString()));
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
    CreateReceiptPaymentModel fresh;
    fresh.type = m_model.type;
    setReceiptPaymentModel(std::move(fresh));
}

QString CreateReceiptPaymentCtrlImp::validateAmount() const {
    return validate::numberFieldError(m_amount->text().trimmed(),
                                      kmt::tr(QStringLiteral("receiptPayment_labelAmount")), true);
}

CreateReceiptPaymentModel CreateReceiptPaymentCtrlImp::voucherToSave() const {
    CreateReceiptPaymentModel voucher = m_model;
    voucher.comId = m_services.companyId();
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
    setAmountError(error);
    if (!error.isEmpty())
        co_return;
    const CreateReceiptPaymentModel voucher = voucherToSave();
    BaseResponsePos<QJsonValue> reply;
    // One co_await per branch: g++ 12 destroys a conditional's awaited temporary twice.
    if (isEdit())
        reply = co_await m_repository.updateReceiptPayment(voucher);
    else
        reply = co_await m_repository.createReceiptPayment(voucher);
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

void CreateReceiptPaymentCtrlImp::askDelete() {
    if (!hasId() || !feedback())
        return;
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
    BaseResponsePos<QJsonValue> reply = co_await m_repository.deleteReceiptPayment(body);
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

void CreateReceiptPaymentCtrlImp::afterWrite() {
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
    co_await qCoro(sheet, &TypeReceiptPaymentCtrl::finished);
    const std::optional<CreateReceiptPaymentModel> chosen = sheet->confirmedResult();
    closeTypeSheet();
    if (chosen)
        fillDataBusinessType(*chosen);
}

void CreateReceiptPaymentCtrlImp::closeTypeSheet() {
    TypeReceiptPaymentCtrl* sheet = m_typeCtrl;
    if (!sheet)
        return;
    m_typeCtrl = nullptr;
    Q_EMIT typeCtrlChanged();
    if (m_services.registry)
        m_services.registry->removeObject(sheet);
    sheet->deleteWhenIdle();
}

void CreateReceiptPaymentCtrlImp::fillDataBusinessType(const CreateReceiptPaymentModel& chosen) {
    CreateReceiptPaymentModel voucher = m_model;
    voucher.businessTypeName = chosen.businessTypeName.value_or(QString());
    voucher.businessType = chosen.businessType.value_or(0);
    setReceiptPaymentModel(std::move(voucher));
}

void CreateReceiptPaymentCtrlImp::selectDay(const QDate& day) {
    if (!day.isValid() || day < minDate() || day > maxDate())
        return;
    // The picker gives a day and that day is the date: an old time of day carried onto it would
    // date the voucher at a moment nobody chose.
    setDateText(QDateTime(day, QTime(0, 0)).toString(kFormDate));
}

} // namespace kmt::receipt_payment

#include "moc_create_receipt_payment_ctrl.cpp"
