#pragma once

#include "kmt_feat_print_config/feat/printer/printer_connection.h"

#include <QByteArray>
#include <QImage>

namespace kmt::print {

// Receipt printers take a ticket as one ESC/POS raster picture followed by a cut. The bytes are
// built here rather than by a general command library: only these few commands are ever sent, and
// a test can read every byte back.
namespace escpos {

// Printer dots across a Bluetooth (58 mm) printer and a network (80 mm) printer.
inline constexpr int kBluetoothWidth = 372;
inline constexpr int kNetworkWidth = 590;
// The density byte of GS v 0: normal for Bluetooth printers, double height for network ones.
inline constexpr quint8 kBluetoothDensity = 0;
inline constexpr quint8 kNetworkDensity = 2;
// GS v 0 counts rows in two bytes: a taller picture goes out in bands of at most this many rows.
inline constexpr int kMaxRowsPerBand = 0xFFFF;

// Centred justification, FS ., then the picture as GS v 0 bands. A pixel prints black when its
// luminance (0.299 R + 0.587 G + 0.114 B, rounded) is below 128; transparent pixels lie on white
// paper. Rows are padded with white to whole bytes, the leftmost pixel in the highest bit. A
// picture wider than two bytes of row bytes cannot be described and gives no bytes.
QByteArray rasterImage(const QImage& image, quint8 density);
// Five line feeds, then GS V 0 (full cut).
QByteArray cut();
// The captured ticket as the printer of `kind` takes it (nearest-neighbour): Bluetooth 372 dots
// wide with the height in proportion; every other kind 590 dots wide and `previewHeight` rows.
QImage fitForPrinter(const QImage& capture, PrinterConnectionKind kind, double previewHeight);
// The size fitForPrinter gives a capture of `capture` dots; empty when it gives nothing.
QSize fittedSize(QSize capture, PrinterConnectionKind kind, double previewHeight);
// rasterImage of a picture already fitted, with the kind's density, and the cut.
QByteArray fittedTicketBytes(const QImage& fitted, PrinterConnectionKind kind);
// fitForPrinter, rasterImage with the kind's density, and the cut.
QByteArray ticketBytes(const QImage& capture, PrinterConnectionKind kind, double previewHeight);

} // namespace escpos

} // namespace kmt::print
