#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_invoice/invoice/model/invoice_models.h"
#include "kmt_feat_invoice/invoice/repository/invoice_repository.h"
#include "kmt_feat_invoice/invoice/select_customer_invoice/select_customer_invoice_controller.h"
#include "kmt_feat_invoice/values/invoice_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kmt::invoice {

// The editor of an invoice not published yet: its buyer (from the picker), arising date, payment
// method and amounts, saved with one modify request. The total follows the total before tax plus
// the VAT amount whenever either changes; a total typed afterwards stays.
class InvoicesEditCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::TextEditingController* paymentMethodController READ paymentMethodController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* totalPreTaxController READ totalPreTaxController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* vatAmountController READ vatAmountController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* totalAmountController READ totalAmountController CONSTANT)
    Q_PROPERTY(QString customerName READ customerName NOTIFY customerChanged)
    // The method shown beside the change button: the typed text for "other", else the table's.
    Q_PROPERTY(QString paymentMethodText READ paymentMethodText NOTIFY paymentMethodTextChanged)
    // The payment method table in sheet order: cash, transfer, other.
    Q_PROPERTY(QStringList paymentMethodTexts READ paymentMethodTexts CONSTANT)
    Q_PROPERTY(QDateTime minDate READ minDate CONSTANT)
    Q_PROPERTY(QDateTime maxDate READ maxDate CONSTANT)
    Q_PROPERTY(QDateTime today READ today CONSTANT)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    Q_PROPERTY(int otherPaymentIndex READ otherIndex CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    // The buyer picker while it is open, else null.
    Q_PROPERTY(
        kmt::invoice::SelectCustomerInvoiceController* selectCtrl READ selectCtrl NOTIFY selectCtrlChanged)
    // 0, 1 or 2: an entry of paymentMethodTexts.
    KMT_READONLY_PROPERTY(int, paymentMethodIndex, setPaymentMethodIndex)
    // "dd/MM/yyyy", as shown and sent.
    KMT_READONLY_PROPERTY(QString, arisingDate, setArisingDate)
    // The payment method sheet is open, with its own choice until accepted.
    KMT_READONLY_PROPERTY(bool, showPaymentSheet, setShowPaymentSheet)
    KMT_READONLY_PROPERTY(int, sheetPaymentIndex, setSheetPaymentIndex)
public:
    explicit InvoicesEditCtrl(BaseRequest* request, QObject* parent = nullptr);

    // The entry of the table that sends the typed text.
    static constexpr int otherPaymentIndex = 2;
    int otherIndex() const { return otherPaymentIndex; }

    TextEditingController* paymentMethodController() const { return m_paymentMethod; }
    TextEditingController* amountController() const { return m_amount; }
    TextEditingController* discountAmountController() const { return m_discountAmount; }
    TextEditingController* totalPreTaxController() const { return m_totalPreTax; }
    TextEditingController* vatAmountController() const { return m_vatAmount; }
    TextEditingController* totalAmountController() const { return m_totalAmount; }
    const CustomerResponse& customer() const { return m_customer; }
    QString customerName() const { return m_customer.name; }
    QString paymentMethodText() const;
    static QStringList paymentMethodTexts();
    virtual QDateTime minDate() const { return {}; }
    virtual QDateTime maxDate() const { return {}; }
    virtual QDateTime today() const { return {}; }
    virtual bool tablet() const { return false; }
    bool saving() const { return isBusy(QStringLiteral("save")); }
    SelectCustomerInvoiceController* selectCtrl() const { return m_selectCtrl; }
    int vatRate() const { return m_vatRate; }
    const InvoiceResponse& invoice() const { return m_invoice; }

    // The buyer button: opens the picker.
    Q_INVOKABLE virtual void getCustomerItem() {}
    Q_INVOKABLE virtual void openPaymentSheet() {}
    Q_INVOKABLE virtual void choosePayment(int index) { Q_UNUSED(index) }
    // The sheet's accept button: false (and why) when "other" has no text.
    Q_INVOKABLE virtual bool acceptPayment() { return false; }
    Q_INVOKABLE virtual void cancelPaymentSheet() {}
    // A day picked in the date picker.
    Q_INVOKABLE virtual void selectDay(const QDate& day) { Q_UNUSED(day) }
    // The update button.
    Q_INVOKABLE virtual void editInvoice() {}

    // The body the save sends.
    InvoiceEditRequest invoiceEditRequest;

Q_SIGNALS:
    void customerChanged();
    void paymentMethodTextChanged();
    void selectCtrlChanged();

protected:
    void setCustomer(CustomerResponse customer);

    TextEditingController* m_paymentMethod;
    TextEditingController* m_amount;
    TextEditingController* m_discountAmount;
    TextEditingController* m_totalPreTax;
    TextEditingController* m_vatAmount;
    TextEditingController* m_totalAmount;
    CustomerResponse m_customer;
    int m_vatRate = 0;
    InvoiceResponse m_invoice;
    QPointer<SelectCustomerInvoiceController> m_selectCtrl;
};

class InvoicesEditCtrlImp : public InvoicesEditCtrl {
    Q_OBJECT
public:
    InvoicesEditCtrlImp(InvoiceServices services, InvoiceResponse invoice, QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;
    QDateTime minDate() const override;
    QDateTime maxDate() const override;
    QDateTime today() const override;
    bool tablet() const override { return m_services.tablet; }

    // Fills the fields from the invoice.
    void importInvoice(const InvoiceResponse& invoice);
    // Total := total before tax + VAT amount, as money text.
    void updateTotalAmount();
    // Copies the fields into invoiceEditRequest.
    void saveData();
    Action<> save();
    Action<> pickCustomer();

    void getCustomerItem() override;
    void openPaymentSheet() override;
    void choosePayment(int index) override;
    bool acceptPayment() override;
    void cancelPaymentSheet() override;
    void selectDay(const QDate& day) override;
    void editInvoice() override;

private:
    void closeSelectSheet();

    InvoiceServices m_services;
    InvoiceRepository m_repository;
    const InvoiceResponse m_argument;
};

} // namespace kmt::invoice
