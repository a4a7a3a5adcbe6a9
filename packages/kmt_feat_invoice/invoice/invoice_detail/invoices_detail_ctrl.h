#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoice_email_list.h"
#include "kmt_feat_invoice/invoice/model/invoice_models.h"
#include "kmt_feat_invoice/invoice/repository/invoice_repository.h"
#include "kmt_feat_invoice/values/invoice_services.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kmt::invoice {

class InvoicesCtrl;

// One invoice: its state at the tax authority, buyer, lines and totals, and the actions of its
// state: edit and release before the issue, e-mail and view after it. On phones a page of its
// own, on tablets the pane beside the list; registered under its id's text.
class InvoicesDetailCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::invoice::InvoiceResponse invoice READ invoice NOTIFY invoiceChanged)
    Q_PROPERTY(bool hasInvoice READ hasInvoice NOTIFY invoiceChanged)
    Q_PROPERTY(QVariantList lines READ linesList NOTIFY invoiceChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY invoiceChanged)
    Q_PROPERTY(kmt::invoice::InvoiceStatus statusChip READ statusChip NOTIFY invoiceChanged)
    // Neither a verdict nor a number: edit and release; otherwise e-mail and view.
    Q_PROPERTY(bool isUnpublished READ isUnpublished NOTIFY invoiceChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY invoiceChanged)
    // The totals card's cut amounts: "-1,234" for a discount of 1234.9 ("0" for none), "99" for
    // VAT 99.99.
    Q_PROPERTY(QString discountText READ discountText NOTIFY invoiceChanged)
    Q_PROPERTY(QString vatText READ vatText NOTIFY invoiceChanged)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    Q_PROPERTY(kmt::invoice::InvoiceEmailList* emails READ emails CONSTANT)
    KMT_READONLY_PROPERTY(bool, showEmailSheet, setShowEmailSheet)
    // Set when the invoice could not be loaded: why, in place of the page.
    KMT_READONLY_PROPERTY(QString, emptyReason, setEmptyReason)
public:
    using BaseController::BaseController;

    // The invoice id the page was opened with.
    virtual qint64 invoiceId() const { return 0; }
    const InvoiceResponse& invoice() const { return m_invoice; }
    bool hasInvoice() const { return m_loaded; }
    QVariantList linesList() const;
    int lineCount() const { return int(m_invoice.invoiceProducts.size()); }
    InvoiceStatus statusChip() const { return statusInvoice(m_invoice); }
    bool isUnpublished() const { return m_invoice.isSelectable(); }
    virtual bool canEdit() const { return true; }
    QString discountText() const;
    QString vatText() const;
    virtual bool tablet() const { return false; }
    virtual InvoiceEmailList* emails() const { return nullptr; }

    // The chip of an invoice's status label.
    static InvoiceStatus statusInvoice(const InvoiceResponse& invoice);

    Q_INVOKABLE virtual void editInvoice() {}
    // Loads the invoice again (after the editor saved it), then `done`; a failed load skips it.
    virtual void reloadInvoice(std::function<void()> done = {}) { Q_UNUSED(done) }
    Q_INVOKABLE virtual void publishInvoice() {}
    Q_INVOKABLE virtual void viewInvoice() {}
    // Opens the e-mail sheet (online only).
    Q_INVOKABLE virtual void sendEmail() {}
    Q_INVOKABLE virtual void closeEmailSheet() { setShowEmailSheet(false); }
    // Enter in the address field; true when the address was added.
    Q_INVOKABLE virtual bool addEmail(const QString& text) {
        Q_UNUSED(text)
        return false;
    }
    // The sheet's send button, with the field's current text.
    Q_INVOKABLE virtual void send(const QString& fieldText) { Q_UNUSED(fieldText) }

Q_SIGNALS:
    void invoiceChanged();

protected:
    void setInvoice(InvoiceResponse invoice);

    InvoiceResponse m_invoice;
    bool m_loaded = false;
};

class InvoicesDetailCtrlImp : public InvoicesDetailCtrl {
    Q_OBJECT
public:
    // `emails` when none is registered: a list of this controller's own.
    InvoicesDetailCtrlImp(InvoiceServices services, qint64 id, QObject* parent = nullptr);

    // How long the success mark stays after a publish.
    static constexpr int successCheckMs = 1000;

    const qint64 id;

    void onInit() override;
    qint64 invoiceId() const override { return id; }
    bool canEdit() const override;
    bool tablet() const override { return m_services.tablet; }
    InvoiceEmailList* emails() const override { return m_emails; }

    Action<> getDataInvoiceDetail();
    Action<> reloadThen(std::function<void()> done);
    Action<> publish();
    Action<> viewPdf();
    Action<> sendMail();

    void editInvoice() override;
    void reloadInvoice(std::function<void()> done = {}) override;
    void publishInvoice() override;
    void viewInvoice() override;
    void sendEmail() override;
    bool addEmail(const QString& text) override;
    void send(const QString& fieldText) override;

    // The file every viewed invoice of `day` is written to.
    static QString pdfFileName(const QDate& day);

private:
    InvoicesCtrl* list() const;
    // Phones close the page after a publish.
    void closeOnPhone();
    // After a publish the server took: the mark, the list from its first page, `reason` said last.
    Action<> afterPublished(QString reason);
    // Reads the invoice back after a publish whose answer was lost: numbered or sent to the tax
    // authority is published (the page then shows it so), still unnumbered is not.
    Action<WriteFate> publishedOnServer(qint64 invoiceId);
    Action<> sendMailAgain();

    InvoiceServices m_services;
    InvoiceRepository m_repository;
    QPointer<InvoiceEmailList> m_emails;
    // The server took the publish: a second one would send the same invoice again.
    bool m_published = false;
    // A publish (by the invoice's id) or an e-mail (the addresses) whose answer was lost.
    UnansweredWrites<bool> m_unansweredPublish;
    UnansweredWrites<QStringList> m_unansweredMail;
};

} // namespace kmt::invoice
