/*
 * Keeps an invoice in editable form and sends the edited values to the server. importInvoice
 * spreads the invoice over text fields, a payment index and a buyer; amounts stay text while
 * edited and become numbers again in saveData, just before the request. The base class holds the
 * fields and derives the payment text, while the Imp class adds the total, the customer and
 * payment sheets, and saving. onInit must run before editing, because it fills the fields and only
 * then ties them to the total.
 */
#include "kmt_feat_invoice/invoice/edit_invoice/invoices_edit_ctrl.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoices_detail_ctrl.h"
#include "kmt_feat_invoice/invoice/list_invoice/invoices_ctrl.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QCoroSignal>

#include <cmath>

namespace kmt::invoice {

namespace {

const QString kSaveKey = QStringLiteral("save");
const QString kDayFormat = QStringLiteral("dd/MM/yyyy");

// The table's keys; their translations are what the server stores and what is sent.
const QString kMoneyKey = QStringLiteral("invoiceEdit_money");
const QString kBankingKey = QStringLiteral("invoiceEdit_banking");
const QString kOtherKey = QStringLiteral("label_other");

double parsed(const TextEditingController* field) {
    return CurrencyUtils::formatNumberCurrency(field->text());
}

QString moneyText(double value) {
    return CurrencyUtils::formatCurrencyForeign(value);
}

} // namespace

// ---- fields ----------------------------------------------------------------------------------

InvoicesEditCtrl::InvoicesEditCtrl(BaseRequest* request, QObject* parent)
    : BaseController(request, parent), m_paymentMethod(new TextEditingController(this)),
      m_amount(new TextEditingController(this)), m_discountAmount(new TextEditingController(this)),
      m_totalPreTax(new TextEditingController(this)), m_vatAmount(new TextEditingController(this)),
      m_totalAmount(new TextEditingController(this)) {
    m_customer.type = 1;
    // The payment text is derived from the index and the free-text field, so a change of either
    // must announce it. Typing counts only while the "other" entry is selected, since the fixed
    // entries ignore that field.
    connect(this, &InvoicesEditCtrl::paymentMethodIndexChanged, this,
            &InvoicesEditCtrl::paymentMethodTextChanged);
    connect(m_paymentMethod, &TextEditingController::textChanged, this, [this] {
        if (paymentMethodIndex() == otherPaymentIndex)
            Q_EMIT paymentMethodTextChanged();
    });
}

QStringList InvoicesEditCtrl::paymentMethodTexts() {
    return {kmt::tr(kMoneyKey), kmt::tr(kBankingKey), kmt::tr(kOtherKey)};
}

QString InvoicesEditCtrl::paymentMethodText() const {
    if (paymentMethodIndex() == otherPaymentIndex)
        return m_paymentMethod->text();
    // value() yields an empty string for an index outside the list, where plain indexing would be
    // invalid.
    return paymentMethodTexts().value(paymentMethodIndex());
}

void InvoicesEditCtrl::setCustomer(CustomerResponse customer) {
    m_customer = std::move(customer);
    Q_EMIT customerChanged();
}

// ---- behaviour -------------------------------------------------------------------------------

InvoicesEditCtrlImp::InvoicesEditCtrlImp(InvoiceServices services, InvoiceResponse invoice, QObject* parent)
    : InvoicesEditCtrl(services.request, parent), m_services(services), m_repository(services.request, this),
      m_argument(std::move(invoice)) {}

void InvoicesEditCtrlImp::onInit() {
    importInvoice(m_argument);
    // Only the user's changes recompute the total: the invoice's own total is shown as it came.
    connect(m_totalPreTax, &TextEditingController::textChanged, this,
            &InvoicesEditCtrlImp::updateTotalAmount);
    connect(m_vatAmount, &TextEditingController::textChanged, this, &InvoicesEditCtrlImp::updateTotalAmount);
    InvoicesEditCtrl::onInit();
}

void InvoicesEditCtrlImp::onClose() {
    // Taken before the base class closes, as a guarded pointer: it turns null if the sheet is
    // destroyed meanwhile, and the dismiss below is then skipped.
    QPointer<SelectCustomerInvoiceController> sheet = m_selectCtrl;
    InvoicesEditCtrl::onClose();
    // The action waiting for the picker resumes on a closed controller and ends.
    if (sheet)
        sheet->dismiss();
    // Does nothing if the resumed picker has already put the sheet away.
    closeSelectSheet();
}

QDateTime InvoicesEditCtrlImp::today() const {
    return m_services.clockOrSystem().now().date().startOfDay();
}

// With a today in 2025 the range runs from 1 January 2015 to 1 January 2026, and selectDay accepts
// both ends.
QDateTime InvoicesEditCtrlImp::minDate() const {
    return QDate(today().date().year() - 10, 1, 1).startOfDay();
}

QDateTime InvoicesEditCtrlImp::maxDate() const {
    return QDate(today().date().year() + 1, 1, 1).startOfDay();
}

void InvoicesEditCtrlImp::importInvoice(const InvoiceResponse& invoice) {
    m_invoice = invoice;
    invoiceEditRequest.customerId = invoice.customerId;
    invoiceEditRequest.id = invoice.id;
    // The stored method is text, so it is matched against the current translations. Text that
    // equals neither fixed entry, an empty one included, selects "other" and is shown from the
    // free-text field filled below.
    if (invoice.paymentMethod == kmt::tr(kMoneyKey))
        setPaymentMethodIndex(0);
    else if (invoice.paymentMethod == kmt::tr(kBankingKey))
        setPaymentMethodIndex(1);
    else
        setPaymentMethodIndex(otherPaymentIndex);
    CustomerResponse buyer;
    buyer.type = 1;
    buyer.id = invoice.customerId;
    buyer.name = invoice.customerName;
    setCustomer(std::move(buyer));
    setArisingDate(invoice.arisingDate);
    m_paymentMethod->setText(invoice.paymentMethod);
    m_amount->setText(moneyText(invoice.amount));
    m_discountAmount->setText(moneyText(invoice.discountAmount));
    m_totalAmount->setText(moneyText(invoice.totalAmount));
    m_totalPreTax->setText(moneyText(invoice.totalPreTax));
    m_vatAmount->setText(moneyText(invoice.vatAmount));
    // The rate is not edited here; only a rate of 0 or more is taken, a negative mark ("not subject
    // to VAT" -1, "not computed" -2) leaves the rate as it stood, 0 for a fresh editor.
    if (invoice.vatRate >= 0)
        m_vatRate = invoice.vatRate;
    // The index was set before the free-text field was filled, so readers are told again once both
    // are in place.
    Q_EMIT paymentMethodTextChanged();
}

void InvoicesEditCtrlImp::updateTotalAmount() {
    // Amounts carry at most six decimals: the sum is taken back to them, so 0.1 + 0.2 shows 0.3
    // and not the binary sum's tail.
    const double sum = parsed(m_totalPreTax) + parsed(m_vatAmount);
    // Writing the total does not call this method again, because only the pre-tax and VAT fields
    // are connected to it. For 0.1 + 0.2 the scaled sum rounds to 300000, which gives 0.3.
    m_totalAmount->setText(moneyText(std::round(sum * 1e6) / 1e6));
}

void InvoicesEditCtrlImp::saveData() {
    invoiceEditRequest.id = m_invoice.id;
    // The buyer comes from m_customer, not from the loaded invoice, so a customer picked in the
    // sheet is the one sent.
    invoiceEditRequest.customerId = m_customer.id;
    invoiceEditRequest.arisingDate = arisingDate();
    invoiceEditRequest.paymentMethod = paymentMethodText();
    invoiceEditRequest.discountAmount = parsed(m_discountAmount);
    invoiceEditRequest.totalPreTax = parsed(m_totalPreTax);
    invoiceEditRequest.vatRate = m_vatRate;
    invoiceEditRequest.vatAmount = parsed(m_vatAmount);
    invoiceEditRequest.totalAmount = parsed(m_totalAmount);
    invoiceEditRequest.amount = parsed(m_amount);
}

void InvoicesEditCtrlImp::editInvoice() {
    launchExclusive(kSaveKey, save(), Loading::Flag);
}

Action<> InvoicesEditCtrlImp::save() {
    saveData();
    // A copy held by the coroutine, so the body stays the same while the reply is awaited, even if
    // the member request is refilled.
    const InvoiceEditRequest body = invoiceEditRequest;
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.editInvoice(body);
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // The editor stays open with its values.
        showRefusalReason(refusal);
        co_return;
    }
    // The editor goes first; then the list comes back from its first page, then the detail that
    // opened the editor (registered without a tag) loads the invoice again, and only then is the
    // save said. Both reload on their own runners: this controller is closed with its page.
    QPointer<InvoicesCtrl> list = m_services.registry ? m_services.registry->find<InvoicesCtrl>() : nullptr;
    // Both controllers are looked up before going back, and held by guarded pointers because
    // either may be destroyed before its reload ends.
    QPointer<InvoicesDetailCtrl> detail =
        m_services.registry ? m_services.registry->find<InvoicesDetailCtrl>() : nullptr;
    if (m_services.navigator)
        m_services.navigator->back();
    const auto sayItBy = [](BaseController* by) {
        by->showSnackBar(QStringLiteral("invoiceEdit_updateStaffSuccess"), defaultSnackBarMs, true);
    };
    // Captures no reference to this editor, so it can run after the editor is gone. The message is
    // said by the detail once its reload ends, or by the list when there is no detail.
    const auto reloadDetail = [list, detail, sayItBy] {
        if (detail)
            detail->reloadInvoice([detail, sayItBy] {
                // Tested again because the detail may have been closed while it was loading;
                // nothing is said then.
                if (detail)
                    sayItBy(detail);
            });
        else if (list)
            sayItBy(list);
    };
    if (list)
        list->refreshThen(reloadDetail);
    else if (detail)
        reloadDetail();
    else
        sayItBy(this);
}

void InvoicesEditCtrlImp::getCustomerItem() {
    launch(pickCustomer());
}

Action<> InvoicesEditCtrlImp::pickCustomer() {
    // One picker at a time: a second request while a sheet is open ends here.
    if (m_selectCtrl)
        co_return;
    auto* sheet = new SelectCustomerInvoiceControllerImp(m_services, this);
    sheet->setFeedback(feedback());
    // Registered under the base type and announced before onInit, so the sheet can already be
    // found when it starts its work.
    if (m_services.registry)
        m_services.registry->put<SelectCustomerInvoiceController>(sheet);
    m_selectCtrl = sheet;
    Q_EMIT selectCtrlChanged();
    sheet->onInit();
    co_await qCoro(sheet, &SelectCustomerInvoiceController::finished);
    // Copied out before closeSelectSheet hands the sheet over for deletion. An empty choice leaves
    // the current customer as it was.
    const std::optional<CustomerResponse> chosen = sheet->chosen();
    closeSelectSheet();
    if (chosen)
        setCustomer(*chosen);
}

void InvoicesEditCtrlImp::closeSelectSheet() {
    SelectCustomerInvoiceController* sheet = m_selectCtrl;
    if (!sheet)
        return;
    // Cleared before the signal, so listeners read null rather than a sheet being closed, and a
    // nested call returns at the check above.
    m_selectCtrl = nullptr;
    Q_EMIT selectCtrlChanged();
    if (m_services.registry)
        m_services.registry->removeObject(sheet);
    sheet->onClose();
    sheet->deleteWhenIdle();
}

void InvoicesEditCtrlImp::openPaymentSheet() {
    // The sheet works on its own index, seeded from the current one. Only acceptPayment copies it
    // back, so cancelling keeps the chosen method and the next opening starts from it again.
    setSheetPaymentIndex(paymentMethodIndex());
    setShowPaymentSheet(true);
}

void InvoicesEditCtrlImp::choosePayment(int index) {
    if (index >= 0 && index < paymentMethodTexts().size())
        setSheetPaymentIndex(index);
}

bool InvoicesEditCtrlImp::acceptPayment() {
    if (!showPaymentSheet())
        return false;
    // Only "other" needs typed text, and blanks alone do not count. On refusal the sheet stays
    // open and the chosen index is unchanged.
    if (sheetPaymentIndex() == otherPaymentIndex && m_paymentMethod->text().trimmed().isEmpty()) {
        showSnackBar(QStringLiteral("invoiceEdit_paymentMethodValidate"), defaultSnackBarMs, false);
        return false;
    }
    setPaymentMethodIndex(sheetPaymentIndex());
    setShowPaymentSheet(false);
    return true;
}

void InvoicesEditCtrlImp::cancelPaymentSheet() {
    setShowPaymentSheet(false);
}

void InvoicesEditCtrlImp::selectDay(const QDate& day) {
    if (!day.isValid() || day < minDate().date() || day > maxDate().date())
        return;
    // The date is kept as text with two-digit day and month: 5 March 2025 becomes 05/03/2025.
    setArisingDate(day.toString(kDayFormat));
}

} // namespace kmt::invoice

#include "moc_invoices_edit_ctrl.cpp"
