#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_feat_invoice/routes/route_page_invoice.h"
#include "kmt_shared_dep/platform/file_share.h"

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kmt::invoice {

// The PDF of a published invoice, shown in a viewer, and its one action: sharing. Phones hand the
// file to the system's share sheet; desktops capture the viewer as a picture, save it in the
// documents folder and open it with the system's picture viewer.
class InvoiceViewController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The PDF's address, empty without a readable file. The navigator builds the page before it
    // starts the controller, so both follow the file taken in onInit.
    Q_PROPERTY(QUrl pdfUrl READ pdfUrl NOTIFY pdfFileChanged)
    // A readable file was handed over: the viewer and the share action show.
    Q_PROPERTY(bool hasFile READ hasFile NOTIFY pdfFileChanged)
public:
    using BaseController::BaseController;

    // The PDF's path; empty without a readable file.
    const QString& pdfFile() const { return m_pdfFile; }
    QUrl pdfUrl() const { return m_pdfFile.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_pdfFile); }
    bool hasFile() const { return !m_pdfFile.isEmpty(); }

    Q_INVOKABLE virtual void shareInvoice() {}
    // Takes the page's PDF document from the page that is going and deletes it `graceMs` later.
    // Qt Pdf draws the pages on the engine's picture thread straight from the document, and a
    // picture it is still drawing, or one it starts while the page's items go, would read the freed
    // document and bring the program down.
    Q_INVOKABLE void keepWhileDrawn(QObject* document, int graceMs = 10000) const;
    // The page's capture of the viewer, asked for by captureRequested; a null image when the
    // capture failed.
    Q_INVOKABLE virtual void captured(const QImage& image) { Q_UNUSED(image) }

Q_SIGNALS:
    void pdfFileChanged();
    // Desktops: the page captures the viewer and hands the picture to captured().
    void captureRequested();

protected:
    QString m_pdfFile;
};

// Where the viewer's sharing goes, found once in the registry: the phone's share sheet or, on a
// desktop, the address launcher.
struct InvoiceSharing {
    FileShare* share = nullptr;
    UrlLauncher* launcher = nullptr;
    // The system has a share sheet (phones); otherwise the picture is saved and opened.
    bool phone = false;

    static InvoiceSharing from(Registry& registry);
};

class InvoiceViewControllerImp : public InvoiceViewController {
    Q_OBJECT
public:
    InvoiceViewControllerImp(BaseRequest* request, InvoicePdfArgs args, InvoiceSharing sharing,
                             QObject* parent = nullptr);

    void onInit() override;
    void shareInvoice() override;
    void captured(const QImage& image) override;

    Action<> shareOnPhone();
    // Saves the picture as "invoice_<id>.png" in the documents folder (replacing an earlier one)
    // and opens it; the saved path, or empty when nothing was written.
    QString shareInvoiceWin(const QByteArray& png);

    // The saved picture's file name.
    static QString imageFileName(const QString& idInvoice);
    // The address a saved file opens at: a local-file URL, whatever the path holds.
    static QUrl imageUrl(const QString& path) { return QUrl::fromLocalFile(path); }

    const InvoicePdfArgs& args() const { return m_args; }

private:
    InvoicePdfArgs m_args;
    InvoiceSharing m_sharing;
};

} // namespace kmt::invoice
