/*
 * Decodes barcodes from camera pictures without holding up the thread that delivers them. offer()
 * hands a picture to a worker, which runs readCode(), and the watcher brings the text back to the
 * reader's own thread. There m_busy is cleared and a code that was found is announced.
 */
#include "kmt_shared_dep/platform/camera/barcode_frame_reader.h"

#include <QtConcurrent/QtConcurrentRun>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

namespace kmt {

BarcodeFrameReader::BarcodeFrameReader(QObject* parent) : QObject(parent) {
    connect(&m_watcher, &QFutureWatcher<QString>::finished, this, [this] {
        // Cleared before the signal, so a slot of codeRead can already offer the next picture.
        m_busy = false;
        const QString code = m_watcher.result();
        if (!code.isEmpty())
            Q_EMIT codeRead(code);
    });
}

BarcodeFrameReader::~BarcodeFrameReader() {
    // A read still running finishes on its worker with its own copy of the picture; nobody waits
    // for its answer any more.
    m_watcher.disconnect(this);
}

bool BarcodeFrameReader::offer(const QImage& frame) {
    if (m_busy || frame.isNull())
        return false;
    m_busy = true;
    // The worker gets its own QImage handle, so the caller may let go of its picture at once.
    m_watcher.setFuture(QtConcurrent::run(&BarcodeFrameReader::readCode, frame));
    return true;
}

QString BarcodeFrameReader::readCode(const QImage& frame) {
    if (frame.isNull())
        return {};
    const QImage grey = frame.convertToFormat(QImage::Format_Grayscale8);
    // The view only points at the pixels of `grey`, which must outlive the read. QImage pads rows
    // to 4 bytes, so the row length is passed too: a 638 pixel wide picture has rows of 640 bytes.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::UPCA |
                     ZXing::BarcodeFormat::UPCE | ZXing::BarcodeFormat::Code128 |
                     ZXing::BarcodeFormat::Code39 | ZXing::BarcodeFormat::Code93 | ZXing::BarcodeFormat::ITF |
                     ZXing::BarcodeFormat::Codabar | ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    return QString::fromStdString(result.text()).trimmed();
}

} // namespace kmt

#include "moc_barcode_frame_reader.cpp"
