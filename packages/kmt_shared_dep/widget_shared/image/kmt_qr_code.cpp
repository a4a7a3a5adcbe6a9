/*
 * Encodes a text into a one-bit QR image and paints it as one rectangle per dark module. Encoding
 * runs only when the text changes; repaints and colour changes reuse the cached image. Each setter
 * ignores an equal value, so repeated writes cause no signal or repaint.
 */
#include "kmt_shared_dep/widget_shared/image/kmt_qr_code.h"

#include <QLoggingCategory>
#include <QPainter>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>

namespace kmt {

namespace {
Q_LOGGING_CATEGORY(lcQr, "kmt.qrcode")
}

KMTQrCode::KMTQrCode(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(false);
}

QImage KMTQrCode::encode(const QString& text) {
    if (text.isEmpty())
        return {};
    try {
        // Level M (15 %), the writer's 0..8 scale: 4.
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setEncoding(ZXing::CharacterSet::UTF8).setEccLevel(4).setMargin(0);
        const ZXing::BitMatrix matrix = writer.encode(text.toStdString(), 0, 0);
        // The image has one pixel a module. In this format a pixel holds an index into the
        // two-entry colour table, so setPixel takes 0 or 1, and paint() tests for index 1 and
        // applies its own colours.
        QImage image(matrix.width(), matrix.height(), QImage::Format_Mono);
        image.setColor(0, qRgb(255, 255, 255));
        image.setColor(1, qRgb(0, 0, 0));
        for (int y = 0; y < matrix.height(); ++y)
            for (int x = 0; x < matrix.width(); ++x)
                image.setPixel(x, y, matrix.get(x, y) ? 1 : 0);
        return image;
    } catch (const std::exception& e) {
        // Too long a text for the largest code: nothing is drawn rather than a wrong code.
        qCWarning(lcQr) << "no QR code for a text of" << text.size() << "characters:" << e.what();
        return {};
    }
}

void KMTQrCode::setText(const QString& text) {
    if (m_text == text)
        return;
    m_text = text;
    m_code = encode(text);
    // Both cached values must be updated before textChanged, which is also the notify signal of
    // modules.
    m_modules = m_code.isNull() ? 0 : m_code.width();
    Q_EMIT textChanged();
    update();
}

void KMTQrCode::setColor(const QColor& color) {
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void KMTQrCode::setBackground(const QColor& color) {
    if (m_background == color)
        return;
    m_background = color;
    Q_EMIT backgroundChanged();
    update();
}

void KMTQrCode::paint(QPainter* painter) {
    const qreal side = qMin(width(), height());
    if (side <= 0)
        return;
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    painter->fillRect(square, m_background);
    if (m_code.isNull())
        return;
    // One module of quiet zone on each side; whole pixels per module where the size allows.
    const int cells = m_modules + 2;
    // A 21-module code in a square of side 230 gives 23 cells of 10, so module (0, 0) starts 10 in
    // from the square's corner.
    const qreal module = side / cells;
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    for (int y = 0; y < m_modules; ++y)
        for (int x = 0; x < m_modules; ++x)
            if (m_code.pixelIndex(x, y) == 1)
                painter->drawRect(
                    QRectF(square.x() + (x + 1) * module, square.y() + (y + 1) * module, module, module));
}

} // namespace kmt

#include "moc_kmt_qr_code.cpp"
