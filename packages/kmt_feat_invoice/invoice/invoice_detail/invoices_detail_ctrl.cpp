#include "kmt_feat_invoice/invoice/invoice_detail/invoices_detail_ctrl.h"

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_invoice/invoice/list_invoice/invoices_ctrl.h"
#include "kmt_feat_invoice/invoice/util/invoice_tct_status.h"
#include "kmt_feat_invoice/routes/route_page_invoice.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QCoroTimer>
#include <QDate>

#include <chrono>
#include <cmath>

namespace kmt::invoice {

// ---- fields ----------------------------------------------------------------------------------

QVariantList InvoicesDetailCtrl::linesList() const {
    QVariantList out;
    for (const ProductInvoice& line : m_invoice.invoiceProducts)
        out.append(QVariant::fromValue(line));
    return out;
}

QString InvoicesDetailCtrl::discountText() const {
    // The money text of "-" and the whole amount, so that no discount reads "0", not "-0".
    const QString signedAmount =
        QStringLiteral("-") + QString::number(std::trunc(m_invoice.discountAmount), 'f', 0);
    return CurrencyUtils::formatCurrencyForeign(signedAmount);
}

QString InvoicesDetailCtrl::vatText() const {
    return CurrencyUtils::formatCurrencyForeign(std::trunc(m_invoice.vatAmount));
}

InvoiceStatus InvoicesDetailCtrl::statusInvoice(const InvoiceResponse& invoice) {
    return InvoiceStatus::from(invoice_tct_status::getInvoiceTCTStatus(invoice.taxCheckStatus, invoice.no));
}

void InvoicesDetailCtrl::setInvoice(InvoiceResponse invoice) {
    // The default product's lines are neither listed nor counted.
    const QString defaultCode = kmt::tr(QStringLiteral("invoice_productCodeDefault"));
    invoice.invoiceProducts.removeIf([&](const ProductInvoice& line) { return line.code == defaultCode; });
    m_invoice = std::move(invoice);
    m_loaded = true;
    Q_EMIT invoiceChanged();
}

// ---- behaviour -------------------------------------------------------------------------------

InvoicesDetailCtrlImp::InvoicesDetailCtrlImp(InvoiceServices services, qint64 id, QObject* parent)
    : InvoicesDetailCtrl(services.request, parent), id(id), m_services(services),
      m_repository(services.request, this), m_emails(services.emails) {
    if (!m_emails)
        m_emails = new InvoiceEmailList(this);
}

void InvoicesDetailCtrlImp::onInit() {
    launch(getDataInvoiceDetail(), Loading::Flag);
    InvoicesDetailCtrl::onInit();
}

bool InvoicesDetailCtrlImp::canEdit() const {
    return m_services.invoiceMethod() != kInvoiceMethodNoEdit;
}

InvoicesCtrl* InvoicesDetailCtrlImp::list() const {
    return m_services.registry ? m_services.registry->find<InvoicesCtrl>() : nullptr;
}

Action<> InvoicesDetailCtrlImp::getDataInvoiceDetail() {
    const BaseResponsePos<InvoiceResponse> reply = co_await m_repository.getInvoiceDetail(id);
    try {
        InvoiceResponse invoice = reply.dataOrThrow();
        setEmptyReason({});
        setInvoice(std::move(invoice));
    } catch (const ResponseRefused& refusal) {
        // Without an invoice the page says why instead of spinning on.
        const QString reason =
            refusal.reason().isEmpty() ? QStringLiteral("invoice_errorInvoiceNotFound") : refusal.reason();
        setEmptyReason(reason);
        showSnackBar(reason, defaultSnackBarMs, false);
    }
}

void InvoicesDetailCtrlImp::editInvoice() {
    if (!m_services.navigator || !hasInvoice())
        return;
    // The editor finds the detail that opened it without a tag.
    if (m_services.registry) {
        m_services.registry->remove<InvoicesDetailCtrl>();
        m_services.registry->put<InvoicesDetailCtrl>(this);
    }
    InvoiceEditArgs args;
    args.invoice = m_invoice;
    m_services.navigator->open(RoutePageInvoice::editInvoice, args.toArgs());
}

void InvoicesDetailCtrlImp::reloadInvoice(std::function<void()> done) {
    launch(reloadThen(std::move(done)));
}

Action<> InvoicesDetailCtrlImp::reloadThen(std::function<void()> done) {
    co_await getDataInvoiceDetail();
    if (done)
        done();
}

void InvoicesDetailCtrlImp::publishInvoice() {
    // Once published, the page only waits for the list to come back before it goes.
    if (hasInvoice() && !m_published)
        launchExclusive(QStringLiteral("publish"), publish(), Loading::Overlay);
}

Action<> InvoicesDetailCtrlImp::publish() {
    const QString key = QString::number(m_invoice.id);
    // A publish whose answer was lost: the invoice is read back before it is sent again.
    const bool afterLoss = m_unansweredPublish.isPending(key);
    if (afterLoss) {
        const WriteFate fate = co_await m_unansweredPublish.settle(key, publishedOnServer(m_invoice.id));
        if (fate == WriteFate::Unknown) {
            showSnackBar(qtTrId("invoice_publishStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            co_await afterPublished(qtTrId("invoice_publishFoundOnServer"));
            co_return;
        }
    }
    QList<InvoiceRequestPublish> items;
    InvoiceRequestPublish item;
    item.invoiceId = m_invoice.id;
    item.invoiceIKey = m_invoice.ikey;
    items.append(item);
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unansweredPublish.send(key, true, m_repository.publishInvoice(items));
    bool published = true;
    bool heldPublished = false;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        published = false;
        // After a lost answer the server saying the invoice is published is its answer to the
        // first send.
        heldPublished = afterLoss && refusedAsPublished(refusal);
    }
    if (heldPublished) {
        co_await afterPublished(qtTrId("invoice_publishFoundOnServer"));
        co_return;
    }
    // The envelope's reason in both cases, said last: after the list is back from its first page
    // (a tablet's pane emptied with it) and a phone's page closed.
    const QString reason = reply.reason;
    if (!published) {
        closeOnPhone();
        showSnackBar(failureTextOf(reason), defaultSnackBarMs, false);
        co_return;
    }
    co_await afterPublished(reason);
}

Action<WriteFate> InvoicesDetailCtrlImp::publishedOnServer(qint64 invoiceId) {
    const BaseResponsePos<InvoiceResponse> reply = co_await m_repository.getInvoiceDetail(invoiceId);
    InvoiceResponse invoice = reply.dataOrThrow();
    const bool published = !invoice.isSelectable();
    if (published && invoice.id == m_invoice.id)
        setInvoice(std::move(invoice));
    co_return stateFate(false, published, true);
}

Action<> InvoicesDetailCtrlImp::afterPublished(QString reason) {
    m_published = true;
    showIssueSuccess();
    co_await QCoro::sleepFor(std::chrono::milliseconds(successCheckMs));
    hideIssueSuccess();
    QPointer<InvoicesCtrl> invoices = list();
    if (!invoices) {
        closeOnPhone();
        if (!reason.isEmpty())
            showSnackBar(reason, defaultSnackBarMs, true);
        co_return;
    }
    // The list outlives this detail (a tablet's pane goes with the reload): it says what was said.
    QPointer<InvoicesDetailCtrlImp> self(this);
    invoices->reloadData([self, invoices, reason] {
        if (self)
            self->closeOnPhone();
        if (invoices && !reason.isEmpty())
            invoices->showSnackBar(reason, defaultSnackBarMs, true);
    });
}

void InvoicesDetailCtrlImp::closeOnPhone() {
    // Only while this page is up: one the user has left takes no other page with it.
    if (!m_services.tablet && m_services.navigator && !isClosed())
        m_services.navigator->back();
}

void InvoicesDetailCtrlImp::viewInvoice() {
    if (hasInvoice())
        launchExclusive(QStringLiteral("view"), viewPdf(), Loading::Overlay);
}

QString InvoicesDetailCtrlImp::pdfFileName(const QDate& day) {
    return QStringLiteral("INV_") + day.toString(QLatin1String(date_utils::patternDefault)) +
           QStringLiteral(".pdf");
}

Action<> InvoicesDetailCtrlImp::viewPdf() {
    const InvoiceResponse shown = m_invoice;
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.getInvoicePdf(shown);
    // A refusal brings no file either: the user hears that the invoice's PDF is not there.
    QByteArray bytes;
    if (reply.data && reply.data->isString()) {
        const auto decoded = QByteArray::fromBase64Encoding(reply.data->toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            bytes = *decoded;
    }
    if (bytes.isEmpty()) {
        if (feedback())
            feedback()->showDialogNotification(QStringLiteral("invoice_errorInvoiceNotFound"));
        co_return;
    }
    // One file a day: a later invoice viewed the same day replaces the earlier.
    const QString path = Permission::saveFile(pdfFileName(m_services.clockOrSystem().now().date()), bytes);
    if (path.isEmpty()) {
        showSnackBar(QStringLiteral("invoice_errorSavePdf"), defaultSnackBarMs, false);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    InvoicePdfArgs args;
    args.filePath = path;
    args.idInvoice = QString::number(shown.id);
    m_services.navigator->open(RoutePageInvoice::invoicePdf, args.toArgs());
}

void InvoicesDetailCtrlImp::sendEmail() {
    if (!hasInvoice())
        return;
    // Offline the tap does nothing: no sheet and no message.
    const ConfigTY* connectivity = m_services.registry && m_services.registry->isRegistered<ConfigTY>()
                                       ? m_services.registry->find<ConfigTY>()
                                       : nullptr;
    if (connectivity && connectivity->isOffline())
        return;
    setShowEmailSheet(true);
}

bool InvoicesDetailCtrlImp::addEmail(const QString& text) {
    switch (m_emails->addEmail(text)) {
    case InvoiceEmailList::AddResult::Added:
        return true;
    case InvoiceEmailList::AddResult::Blank:
        return false;
    case InvoiceEmailList::AddResult::Invalid:
        showSnackBar(QStringLiteral("invoice_errorEmail"), defaultSnackBarMs, false);
        return false;
    case InvoiceEmailList::AddResult::Duplicate:
        showSnackBar(QStringLiteral("invoice_invoiceNotifyEmailExist"), defaultSnackBarMs, false);
        return false;
    }
    return false;
}

void InvoicesDetailCtrlImp::send(const QString& fieldText) {
    if (isBusy(QStringLiteral("send")))
        return;
    if (!fieldText.trimmed().isEmpty()) {
        if (!addEmail(fieldText))
            return;
    } else if (m_emails->listResult().isEmpty()) {
        showSnackBar(QStringLiteral("invoice_customerNotifyEmailNull"), defaultSnackBarMs, false);
        return;
    }
    // An e-mail whose answer was lost may have gone: it cannot be read back, so the user is asked
    // before it goes again.
    if (m_unansweredMail.isPending(QStringLiteral("mail"))) {
        QPointer<InvoicesDetailCtrlImp> self(this);
        confirmSendAgain(*this, feedback(), QStringLiteral("invoice_mailSendAgain"),
                         QStringLiteral("invoice_mailSendAgainConfirm"), [self] {
                             if (self)
                                 self->launchExclusive(QStringLiteral("send"), self->sendMailAgain());
                         });
        return;
    }
    launchExclusive(QStringLiteral("send"), sendMail());
}

Action<> InvoicesDetailCtrlImp::sendMail() {
    struct SendingEnd {
        QPointer<InvoiceEmailList> emails;
        ~SendingEnd() {
            if (emails)
                emails->setLoading(false);
        }
    } sendingEnd{m_emails};
    m_emails->setLoading(true);
    const QStringList addresses = m_emails->listResult();
    const BaseResponsePos<QJsonValue> reply = co_await m_unansweredMail.send(
        QStringLiteral("mail"), addresses, m_repository.sendEmail(m_invoice, addresses));
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // The sheet stays open with its addresses.
        showRefusalReason(refusal);
        co_return;
    }
    setShowEmailSheet(false);
    showSnackBar(QStringLiteral("invoice_invoiceDetailMailSuccess"), defaultSnackBarMs, true);
}

Action<> InvoicesDetailCtrlImp::sendMailAgain() {
    // Asked and confirmed: the next send goes as a first one.
    m_unansweredMail.forget(QStringLiteral("mail"));
    co_await sendMail();
}

} // namespace kmt::invoice

#include "moc_invoices_detail_ctrl.cpp"
