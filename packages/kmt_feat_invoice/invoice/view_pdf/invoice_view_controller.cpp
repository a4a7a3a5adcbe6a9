/*
 * Shows an invoice's PDF and shares it. The path from the page arguments is published only after a
 * check of the file, and sharing then splits by platform. A phone gives the file itself to the
 * share service and reports the outcome; elsewhere a signal asks for a picture, which is encoded
 * as PNG, saved and opened if possible. The share and launch services come from a registry and are
 * tested before use.
 */
#include "kmt_feat_invoice/invoice/view_pdf/invoice_view_controller.h"

#include "kmt_core/route/registry.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_shared_dep/config/app_config.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QQmlEngine>
#include <QTimer>

namespace kmt::invoice {

namespace {

QString sharedText(const QString& raw) {
    const TrParams params{{QStringLiteral("raw"), raw}};
    return kmt::tr(QStringLiteral("configPrint_shareFor"), params);
}

} // namespace

void InvoiceViewController::keepWhileDrawn(QObject* document, int graceMs) const {
    if (!document)
        return;
    // Out of the page, which deletes its children right after this; the application holds it.
    QQmlEngine::setObjectOwnership(document, QQmlEngine::CppOwnership);
    document->setParent(QCoreApplication::instance());
    // The document is also the timer's context, so if it is destroyed before the grace time ends,
    // the call is dropped and does not reach a dead object.
    QTimer::singleShot(graceMs, document, &QObject::deleteLater);
}

InvoiceSharing InvoiceSharing::from(Registry& registry) {
    InvoiceSharing out;
    out.share = registry.find<FileShare>();
    out.launcher = registry.find<UrlLauncher>();
    // Whatever is not a desktop platform counts as a phone here, tablets included.
    out.phone = !AppConfig::isDesktopPlatform();
    return out;
}

InvoiceViewControllerImp::InvoiceViewControllerImp(BaseRequest* request, InvoicePdfArgs args,
                                                   InvoiceSharing sharing, QObject* parent)
    : InvoiceViewController(request, parent), m_args(std::move(args)), m_sharing(sharing) {}

void InvoiceViewControllerImp::onInit() {
    // Only an existing, readable file is shown; otherwise the page says the invoice was not found.
    const QFileInfo file(m_args.filePath);
    if (!m_args.filePath.isEmpty() && file.isFile() && file.isReadable()) {
        m_pdfFile = file.absoluteFilePath();
        Q_EMIT pdfFileChanged();
    }
    // Runs with or without a file, so a missing invoice does not stop the base class from
    // starting.
    InvoiceViewController::onInit();
}

void InvoiceViewControllerImp::shareInvoice() {
    if (!hasFile())
        return;
    // Off the phone this only asks for a picture; the work goes on in captured() once the image
    // arrives.
    if (m_sharing.phone)
        launchExclusive(QStringLiteral("share"), shareOnPhone());
    else
        Q_EMIT captureRequested();
}

Action<> InvoiceViewControllerImp::shareOnPhone() {
    ShareResult result;
    const QStringList files(m_pdfFile);
    if (m_sharing.share)
        result = co_await m_sharing.share->shareFiles(files);
    // Every status but Success, a failure included, ends in the cancel message.
    if (result.status == ShareResult::Status::Success)
        showSnackBar(sharedText(result.raw));
    else
        showSnackBar(QStringLiteral("configPrint_shareCancel"));
}

void InvoiceViewControllerImp::captured(const QImage& image) {
    // A capture without a picture saves and opens nothing.
    if (image.isNull())
        return;
    // The buffer writes straight into this array, so the array is declared first and outlives it.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty())
        return;
    shareInvoiceWin(png);
}

// An id of "42" gives "invoice_42.png"; the same invoice always gets the same name.
QString InvoiceViewControllerImp::imageFileName(const QString& idInvoice) {
    return QStringLiteral("invoice_") + idInvoice + QStringLiteral(".png");
}

// Returns the path of the saved picture, or an empty string when there are no bytes or the save
// gave no path. A picture that could not be opened still returns its path.
QString InvoiceViewControllerImp::shareInvoiceWin(const QByteArray& png) {
    if (png.isEmpty())
        return {};
    const QString path = Permission::saveFile(imageFileName(m_args.idInvoice), png);
    if (path.isEmpty())
        return {};
    const QUrl url = imageUrl(path);
    // Nothing to say when the system cannot open it: the picture stays saved.
    if (m_sharing.launcher && m_sharing.launcher->canLaunch(url))
        m_sharing.launcher->launch(url);
    return path;
}

} // namespace kmt::invoice

#include "moc_invoice_view_controller.cpp"
