/*
 * Shows an existing printer in a form and updates or deletes it. A PrinterModel, passed in at the
 * start or picked later, is copied into the fields, and the update builds its request back from
 * those fields, while m_printerModel supplies the id for both writes. Each write is a coroutine
 * launched under its own key and ends in afterSuccess, which reloads the list and then either
 * empties the selection on a tablet or goes back. A delete that got no answer is remembered in
 * m_unanswered, and the next try first looks whether the server still holds the printer.
 */
#include "kmt_feat_print_config/feat/detail_printer/detail_printer_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/json.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/list_printer/list_printer_ctrl.h"
#include "kmt_shared_dep/utils/validate/validate.h"

#include <algorithm>

namespace kmt::print {

QByteArray UpdatePrinterRequest::toJsonText() const {
    return json::toText(*this);
}

QString DetailPrinterRepository::urlDeletePrinter(qint64 id) {
    return QString::fromLatin1(deletePrinterPath) + QString::number(id);
}

QCoro::Task<BaseResponsePos<QJsonValue>>
DetailPrinterRepository::updatePrinter(UpdatePrinterRequest request) {
    SendArgs args;
    args.bodyText = request.toJsonText();
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(updatePrinterPath), RequestMethod::POST,
                                           std::move(args));
}

QCoro::Task<BaseResponsePos<QJsonValue>> DetailPrinterRepository::deletePrinter(qint64 id) {
    // The id travels in the URL, so the request has no body.
    co_return co_await sendPos<QJsonValue>(urlDeletePrinter(id), RequestMethod::PUT);
}

DetailPrinterCtrl::DetailPrinterCtrl(BaseRequest* request, QObject* parent)
    : BaseController(request, parent), m_name(new TextEditingController(this)),
      m_ipAddress(new TextEditingController(this)) {}

bool DetailPrinterCtrl::saving() const {
    // Update and delete have separate keys, so both are asked to cover either write.
    return isBusy(QString::fromLatin1(updateKey)) || isBusy(QString::fromLatin1(deleteKey));
}

void DetailPrinterCtrl::changePaperSize(int size) {
    // Any number other than the one of size80 gives 58 mm, so the enum never holds an unknown
    // value.
    const auto chosen = size == int(PageSizeEnum::size80) ? PageSizeEnum::size80 : PageSizeEnum::size58;
    if (m_pageSize == chosen)
        return;
    m_pageSize = chosen;
    Q_EMIT pageSizeChanged();
}

void DetailPrinterCtrl::setPrinterModel(std::optional<PrinterModel> printer) {
    m_printerModel = std::move(printer);
    Q_EMIT printerModelChanged();
}

void DetailPrinterCtrl::setPrinterType(PrinterTypeEnum type) {
    if (m_printerType == type)
        return;
    m_printerType = type;
    Q_EMIT printerTypeChanged();
}

DetailPrinterCtrlImp::DetailPrinterCtrlImp(Services services, std::optional<PrinterModel> printer,
                                           QObject* parent)
    : DetailPrinterCtrl(services.request, parent), m_s(services), m_repository(services.request, this),
      m_printers(services.request, this), m_argument(std::move(printer)), m_list(services.listPrinterCtrl) {}

ListPrinterCtrl* DetailPrinterCtrlImp::listPrinterCtrl() const {
    return m_list;
}

void DetailPrinterCtrlImp::setListPrinterCtrl(ListPrinterCtrl* list) {
    m_list = list;
}

void DetailPrinterCtrlImp::onInit() {
    DetailPrinterCtrl::onInit();
    m_comId = m_s.appBox ? m_s.appBox->comId().value_or(0) : 0;
    // Opened without a printer, the form keeps its defaults and m_printerModel stays unset until
    // selectPrinter is called.
    if (m_argument) {
        setPrinterModel(m_argument);
        mapPrinterModelToUi(*m_argument);
    }
}

void DetailPrinterCtrlImp::mapPrinterModelToUi(const PrinterModel& printer) {
    m_name->setText(printer.printName);
    // A printer without an address gives an empty field; for a LAN printer the form then does not
    // validate until one is typed.
    m_ipAddress->setText(printer.ipAddress.value_or(QString()));
    // Written straight to the member, so the signal goes out even when the new printer has the
    // same size, unlike in changePaperSize.
    m_pageSize = printer.pageSize;
    Q_EMIT pageSizeChanged();
    setPrinterType(printer.type);
    // The messages of the form that was there before go with it.
    if (formErrors().isEmpty())
        Q_EMIT formErrorsChanged();
    else
        setFormErrors({});
}

void DetailPrinterCtrlImp::selectPrinter(const PrinterModel& printer) {
    // From here on update and delete are meant for this printer, and the mapping below replaces
    // whatever was typed for the one before.
    setPrinterModel(printer);
    mapPrinterModelToUi(printer);
}

UpdatePrinterRequest DetailPrinterCtrlImp::updateRequest() const {
    UpdatePrinterRequest request;
    request.id = m_printerModel ? m_printerModel->id : 0;
    request.comId = m_comId;
    request.printName = m_name->text().trimmed();
    // A Bluetooth printer's address is sent too, although the form does not show it: the field
    // still holds what mapPrinterModelToUi put there.
    request.ipAddress = m_ipAddress->text().trimmed();
    request.type = int(m_printerType);
    request.pageSize = pageSizeText(m_pageSize);
    // The form has no template type: the update sends none, whatever the printer had.
    request.typeTemplate = std::nullopt;
    return request;
}

bool DetailPrinterCtrlImp::validateForm() {
    QVariantMap errors;
    const QString nameError = validate::labelFieldError(
        m_name->text(), kmt::tr(QStringLiteral("printerSetting_printerName")), true, 0);
    if (!nameError.isEmpty())
        errors.insert(QStringLiteral("name"), nameError);
    // A Bluetooth printer's address is not shown, so it is not checked either.
    if (m_printerType == PrinterTypeEnum::lan) {
        // Empty and malformed get different messages. A field holding only blanks is not empty
        // here, so it goes on to the address check.
        if (m_ipAddress->text().isEmpty())
            errors.insert(QStringLiteral("ipAddress"),
                          kmt::tr(QStringLiteral("printerSetting_ipAddressEmpty")));
        else if (!validate::isIpAddress(m_ipAddress->text()))
            errors.insert(QStringLiteral("ipAddress"),
                          kmt::tr(QStringLiteral("printerSetting_invalidIpAddress")));
    }
    // Set even when no error was found, which clears the messages of an earlier try. runUpdate
    // sends only when this returns true.
    setFormErrors(errors);
    return errors.isEmpty();
}

void DetailPrinterCtrlImp::updatePrinter() {
    launchExclusive(QString::fromLatin1(updateKey), runUpdate());
}

void DetailPrinterCtrlImp::deletePrinter() {
    // An empty form has nothing to delete: no question is asked.
    if (!m_printerModel || !feedback())
        return;
    // The question may be answered after this controller is gone; the QPointer is then null and
    // nothing is launched.
    QPointer<DetailPrinterCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("printerSetting_messageDeletePrinter"),
                                  QStringLiteral("printerSetting_delete"), [self] {
                                      if (self)
                                          self->launchExclusive(QString::fromLatin1(deleteKey),
                                                                self->runDelete());
                                  });
}

void DetailPrinterCtrlImp::close() {
    // On a tablet this does nothing, as the form is not a page to go back from.
    if (m_s.navigator && !m_s.tablet)
        m_s.navigator->back();
}

Action<> DetailPrinterCtrlImp::runUpdate() {
    if (!validateForm())
        co_return;
    // Without a printer shown the update goes out for the id 0.
    const UpdatePrinterRequest request = updateRequest();
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.updatePrinter(request);
    // A refusal shows its message, else its reason, else a generic text; the form stays as typed.
    reply.throwIfRefused();
    afterSuccess(reply);
}

Action<> DetailPrinterCtrlImp::runDelete() {
    if (!m_printerModel)
        co_return;
    // Copied before the first co_await, because selectPrinter may replace m_printerModel while the
    // coroutine waits. The key, the check and the send must all name the same printer.
    const qint64 id = m_printerModel->id;
    // One key per printer: for id 12 it is "delete:12", so an unanswered delete of one printer
    // does not hold up the delete of another.
    const QString key = QStringLiteral("delete:%1").arg(id);
    // Sent before and never answered: a printer already gone is deleted, whatever a second
    // delete would answer for it.
    if (m_unanswered.isPending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, deleteFateOf(id));
        if (fate == WriteFate::Taken) {
            afterSuccess(QStringLiteral("printerSetting_deleteFoundOnServer"));
            co_return;
        }
        // With the fate unknown nothing is sent and the form stays. When the printer turns out to
        // be still there, neither branch is taken and the delete below is sent again.
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("printerSetting_stateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
    }
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, id, m_repository.deletePrinter(id));
    // A refused delete leaves by exception here, so the list is not reloaded and the printer stays
    // selected.
    reply.throwIfRefused();
    afterSuccess(reply);
}

Action<WriteFate> DetailPrinterCtrlImp::deleteFateOf(qint64 id) {
    const QList<PrinterModel> held = co_await m_printers.findAll(QString());
    // Matched by id alone, since the name may have been changed since the delete was sent.
    const bool stillHeld = std::any_of(held.cbegin(), held.cend(),
                                       [id](const PrinterModel& printer) { return printer.id == id; });
    co_return deleteFate(stillHeld);
}

void DetailPrinterCtrlImp::afterSuccess(const BaseResponsePos<QJsonValue>& reply) {
    // Callers have already ruled out a refusal, so a text found here belongs to an accepted reply
    // and is shown in place of the generic success label.
    const QString shown = reply.failureText();
    afterSuccess(shown.isEmpty() ? QStringLiteral("label_success") : shown);
}

void DetailPrinterCtrlImp::afterSuccess(const QString& shown) {
    if (m_list)
        m_list->refresh();
    showSnackBar(shown, defaultSnackBarMs, true);
    // On a tablet the form stays on screen, so the printer is unset and a further deletePrinter
    // returns at once. Elsewhere the page is left and its model needs no clearing.
    if (m_s.tablet)
        setPrinterModel(std::nullopt);
    else if (m_s.navigator)
        m_s.navigator->back();
}

} // namespace kmt::print

#include "moc_detail_printer_ctrl.cpp"
