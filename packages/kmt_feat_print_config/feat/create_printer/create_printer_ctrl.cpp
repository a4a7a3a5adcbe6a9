/*
 * Drives a three-step wizard that collects a printer's connection, address, name and paper size
 * and sends them to the server as one create. The base class holds the form state and its change
 * signals; the derived class moves between the steps, and nextStep is the gate: it checks step 2
 * before leaving it and launches the create from the last step. A create that got no answer is
 * remembered in m_unanswered, so the next try first asks the server whether it holds that printer.
 * Success reloads the list, shows a message and goes back, while a failed check or a refusal
 * leaves the wizard open.
 */
#include "kmt_feat_print_config/feat/create_printer/create_printer_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/list_printer/list_printer_ctrl.h"
#include "kmt_shared_dep/utils/validate/validate.h"

namespace kmt::print {

CreatePrinterCtrl::CreatePrinterCtrl(BaseRequest* request, QObject* parent)
    : BaseController(request, parent), m_name(new TextEditingController(this)),
      m_ipAddress(new TextEditingController(this)) {}

void CreatePrinterCtrl::selectPrinterType(int type) {
    // Every number other than the Bluetooth one counts as LAN, so an out-of-range value from a
    // page never ends up in the enum.
    const auto kind =
        type == int(PrinterTypeEnum::bluetooth) ? PrinterTypeEnum::bluetooth : PrinterTypeEnum::lan;
    // Desktops make LAN printers only, whatever a page asks.
    if (kind == PrinterTypeEnum::bluetooth && !bluetoothOffered())
        return;
    if (m_printerType == kind)
        return;
    m_printerType = kind;
    Q_EMIT printerTypeChanged();
}

void CreatePrinterCtrl::changePaperSize(int size) {
    const auto chosen = size == int(PageSizeEnum::size80) ? PageSizeEnum::size80 : PageSizeEnum::size58;
    if (m_pageSize == chosen)
        return;
    m_pageSize = chosen;
    Q_EMIT pageSizeChanged();
}

void CreatePrinterCtrl::selectBluetoothPrinter(std::optional<BluetoothPrinter> printer) {
    // There is no equality check: each call emits, also when a new scan clears the choice with
    // nullopt.
    m_selectedBluetooth = std::move(printer);
    Q_EMIT selectedBluetoothPrinterChanged();
}

void CreatePrinterCtrl::setCurrentStep(CreatePrinterStepEnum step) {
    if (m_currentStep == step)
        return;
    m_currentStep = step;
    Q_EMIT currentStepChanged();
}

CreatePrinterCtrlImp::CreatePrinterCtrlImp(Services services, QObject* parent)
    : CreatePrinterCtrl(services.request, parent), m_s(services), m_repository(services.request, this),
      m_printers(services.request, this), m_list(services.listPrinterCtrl) {}

void CreatePrinterCtrlImp::onInit() {
    CreatePrinterCtrl::onInit();
    // Without an application box, or without a company in it, the id is 0 and the create request
    // carries that 0.
    m_comId = m_s.appBox ? m_s.appBox->comId().value_or(0) : 0;
}

void CreatePrinterCtrlImp::ensureScan() {
    // With LAN chosen nothing is made; a later pass into step 2 with Bluetooth chosen still makes
    // the controller.
    if (m_scan || m_printerType != PrinterTypeEnum::bluetooth)
        return;
    m_scan = adoptPane(new ScanBluetoothCtrlImp(m_s.transport, this));
    Q_EMIT scanCtrlChanged();
}

void CreatePrinterCtrlImp::nextStep() {
    if (m_currentStep == CreatePrinterStepEnum::step2) {
        if (!validatePrinter())
            return;
        // The device's name is offered on every pass, over whatever was typed before.
        if (m_printerType == PrinterTypeEnum::bluetooth)
            m_name->setText(m_selectedBluetooth ? m_selectedBluetooth->name : QString());
    }
    if (isLastStep()) {
        // One create at a time: a tap while one waits for its answer would make the printer twice.
        if (!creating())
            launchExclusive(QString::fromLatin1(createKey), createPrinter());
        return;
    }
    // The last step returned above, so the index here is 0 or 1 and the cast gives step2 or step3,
    // never a value past the enum.
    setCurrentStep(CreatePrinterStepEnum(int(m_currentStep) + 1));
    if (m_currentStep == CreatePrinterStepEnum::step2)
        ensureScan();
}

void CreatePrinterCtrlImp::previousStep() {
    if (isFirstStep()) {
        close();
        return;
    }
    setCurrentStep(CreatePrinterStepEnum(int(m_currentStep) - 1));
}

bool CreatePrinterCtrlImp::validatePrinter() {
    if (m_printerType == PrinterTypeEnum::lan && !validate::isIpAddress(m_ipAddress->text())) {
        showSnackBar(QStringLiteral("printerSetting_invalidIpAddress"), defaultSnackBarMs, false);
        return false;
    }
    // The two checks exclude each other by kind, so an address typed before a switch to Bluetooth
    // is not looked at.
    if (m_printerType == PrinterTypeEnum::bluetooth && !m_selectedBluetooth) {
        showSnackBar(QStringLiteral("printerSetting_noPrinterSelected"), defaultSnackBarMs, false);
        return false;
    }
    return true;
}

CreatePrinterRequest CreatePrinterCtrlImp::createRequest() const {
    CreatePrinterRequest request;
    request.comId = m_comId;
    request.printName = m_name->text().trimmed();
    // The address follows the chosen kind, not whichever input happens to be filled. Bluetooth
    // without a device leaves it unset.
    if (m_printerType == PrinterTypeEnum::lan)
        request.ipAddress = m_ipAddress->text().trimmed();
    else if (m_selectedBluetooth)
        request.ipAddress = m_selectedBluetooth->address;
    request.type = int(m_printerType);
    request.pageSize = pageSizeText(m_pageSize);
    return request;
}

Action<> CreatePrinterCtrlImp::createPrinter() {
    const QString nameError = validate::labelFieldError(
        m_name->text(), kmt::tr(QStringLiteral("printerSetting_printerName")), true, 0);
    // Set even when empty, which clears the message of an earlier try once the name passes.
    setNameError(nameError);
    if (!nameError.isEmpty())
        co_return;
    const CreatePrinterRequest request = createRequest();
    const QString key = QStringLiteral("create");
    // The last create got no answer: the server may hold it. Found, and the wizard still holds
    // that printer, it is done; found while the wizard now holds another, this one is sent.
    if (const std::optional<SentPrinter> kept = m_unanswered.pending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, createFateOf(*kept));
        // Sending again without knowing could make the printer twice, so the try ends here and the
        // wizard stays open.
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("printerSetting_stateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        // The JSON texts are compared because the form may have changed since the lost create. If
        // "Bar" with K58 was sent and is found, but the form now says K80, the texts differ and
        // the K80 printer is sent as a new one.
        if (fate == WriteFate::Taken && kept->request.toJsonText() == request.toJsonText()) {
            created(QStringLiteral("printerSetting_createFoundOnServer"));
            co_return;
        }
    }
    // The shown ids are noted before the request goes out, so that createFateOf can tell an older
    // printer with the same data from the one this create made. With no list open the set stays
    // empty.
    SentPrinter sent;
    sent.request = request;
    if (m_list)
        sent.heldBefore = m_list->shownIds();
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, std::move(sent), m_repository.createPrinter(request));
    // A refusal shows its message, else its reason, else a generic text; the wizard stays as typed.
    reply.throwIfRefused();
    const QString shown = reply.failureText();
    created(shown.isEmpty() ? QStringLiteral("label_success") : shown);
}

// The parameter is taken by value: the coroutine keeps its own copy, so the reference to its
// request stays valid across the co_await.
Action<WriteFate> CreatePrinterCtrlImp::createFateOf(SentPrinter sent) {
    const CreatePrinterRequest& asked = sent.request;
    const QList<PrinterModel> named = co_await m_printers.findAll(asked.printName);
    // The name only narrows the search; a match needs name, address, kind and page size all equal.
    // The page size is turned into text first, since the request holds it as text.
    const auto holds = [&asked](const PrinterModel& printer) {
        return printer.printName == asked.printName && printer.ipAddress == asked.ipAddress &&
               int(printer.type) == asked.type && pageSizeText(printer.pageSize) == asked.pageSize;
    };
    co_return recordFate(newRecordHolding(named, sent.heldBefore, holds).has_value());
}

void CreatePrinterCtrlImp::created(const QString& shown) {
    // The list is held by a QPointer, so a list destroyed while the create was waiting reads as
    // null and is skipped.
    if (m_list)
        m_list->refresh();
    showSnackBar(shown, defaultSnackBarMs, true);
    close();
}

void CreatePrinterCtrlImp::close() {
    if (m_s.navigator)
        m_s.navigator->back();
}

} // namespace kmt::print

#include "moc_create_printer_ctrl.cpp"
