/*
 * Turns a captured ticket into the bytes a receipt printer takes. The picture is scaled to the
 * printer's dots, laid on white, reduced to one bit per dot and followed by the cut. A capture
 * that is null or has no usable size passes through these steps as an empty image and ends as no
 * bytes at all, not even a cut.
 */
#include "kmt_feat_print_config/feat/printer/esc_pos_raster.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kmt::print::escpos {

namespace {

// Low byte first: 793 rows (0x0319) go out as 19 03.
void appendWord(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Transparent parts of a capture are paper: lay the picture on white first. A grey capture is
// read as it is.
QImage onWhite(const QImage& image) {
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    // rasterImage reads the scan lines as QRgb, so every format but 8-bit grey has to become
    // RGB32.
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

// Grey 127 gives 128 and prints; grey 128 gives 127 and stays paper.
bool greyPrintsBlack(int grey) {
    return 255 - grey > 127;
}

bool printsBlack(QRgb pixel) {
    return greyPrintsBlack(
        int(std::lround(0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel))));
}

} // namespace

QByteArray rasterImage(const QImage& image, quint8 density) {
    const int width = image.width();
    const int height = image.height();
    // Rounded up to whole bytes: 590 dots take 74 bytes, whose last 2 bits are padding.
    const int rowBytes = (width + 7) / 8;
    if (image.isNull() || rowBytes > 0xFFFF)
        return {};
    const QImage flat = onWhite(image);
    const bool grey = flat.format() == QImage::Format_Grayscale8;

    QByteArray out;
    // 5 bytes for the two opening commands, 8 for the header of each band, then the dots.
    out.reserve(5 + (height / kMaxRowsPerBand + 1) * 8 + rowBytes * height);
    out.append("\x1B\x61\x31", 3);
    out.append("\x1C\x2E", 2);
    // Each band repeats the full header with its own row count: 70000 rows go out as 65535 and
    // 4465.
    for (int top = 0; top < height; top += kMaxRowsPerBand) {
        const int rows = std::min(kMaxRowsPerBand, height - top);
        out.append("\x1D\x76\x30", 3);
        out.append(char(density));
        appendWord(out, rowBytes);
        appendWord(out, rows);
        for (int y = top; y < top + rows; ++y) {
            const uchar* greyLine = flat.constScanLine(y);
            // Valid only for RGB32; for a grey picture this pointer is never read.
            const auto* line = reinterpret_cast<const QRgb*>(greyLine);
            for (int byte = 0; byte < rowBytes; ++byte) {
                uchar bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = byte * 8 + bit;
                    if (x < width && (grey ? greyPrintsBlack(greyLine[x]) : printsBlack(line[x])))
                        bits |= uchar(0x80 >> bit);
                }
                out.append(char(bits));
            }
        }
    }
    return out;
}

QByteArray cut() {
    return QByteArray(5, '\n') + QByteArray("\x1D\x56\x30", 3);
}

QSize fittedSize(QSize capture, PrinterConnectionKind kind, double previewHeight) {
    if (capture.width() <= 0 || capture.height() <= 0)
        return {};
    if (kind == PrinterConnectionKind::bluetooth) {
        // A capture of 1125 by 2400 gives 372 * 2400 / 1125 = 793.6, cut to 793. A very flat one
        // would come to 0, so at least one row is kept.
        const int height = int(kBluetoothWidth * (double(capture.height()) / double(capture.width())));
        return {kBluetoothWidth, std::max(height, 1)};
    }
    const int height = int(previewHeight);
    if (height <= 0)
        return {};
    return {kNetworkWidth, height};
}

QImage fitForPrinter(const QImage& capture, PrinterConnectionKind kind, double previewHeight) {
    if (capture.isNull())
        return {};
    const QSize size = fittedSize(capture.size(), kind, previewHeight);
    if (size.isEmpty())
        return {};
    return capture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QByteArray fittedTicketBytes(const QImage& fitted, PrinterConnectionKind kind) {
    if (fitted.isNull())
        return {};
    const quint8 density = kind == PrinterConnectionKind::bluetooth ? kBluetoothDensity : kNetworkDensity;
    return rasterImage(fitted, density) + cut();
}

QByteArray ticketBytes(const QImage& capture, PrinterConnectionKind kind, double previewHeight) {
    return fittedTicketBytes(fitForPrinter(capture, kind, previewHeight), kind);
}

} // namespace kmt::print::escpos
