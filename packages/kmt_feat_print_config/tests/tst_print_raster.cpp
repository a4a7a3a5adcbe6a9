// The raster bytes a receipt printer receives: header, widths, the black/white threshold, the bit
// order, the tall-picture bands and the scaling of a capture for each kind of printer. Each job is
// read back by the printer fixture's decoder, which follows the byte format and not the encoder.

#include "kmt_feat_print_config/feat/printer/esc_pos_raster.h"
#include "support/printer_fixture.h"

#include <QTest>

using namespace kmt::print;

namespace {

// A new QImage holds undefined pixels until it is filled, so the fill cannot be left out. RGB32
// has no alpha, so these pictures test colour alone.
QImage solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it runs first, and its namesake then runs once for each row it adds.
class TestPrintRaster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headerAndRowBytes_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("rowBytes");
        // A row of dots takes width / 8 bytes, rounded up: 372 / 8 = 46.5 gives 47, and 590 / 8 =
        // 73.75 gives 74.
        QTest::newRow("bluetooth 372") << 372 << 992 << 0 << 47;
        QTest::newRow("network 590") << 590 << 1000 << 2 << 74;
        QTest::newRow("one dot") << 1 << 3 << 0 << 1;
        QTest::newRow("nine dots") << 9 << 2 << 2 << 2;
    }
    void headerAndRowBytes() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, density);
        QFETCH(int, rowBytes);
        const QByteArray bytes = escpos::rasterImage(solid(width, height, Qt::black), quint8(density));
        // The 13 bytes are ESC a '1' (centre), FS . (leave Kanji mode), GS v 0 (raster picture),
        // the density, then the bytes per row and the rows, each low byte first. For 590 x 1000
        // the last four are 4A 00 E8 03. The other tests rely on this length when they read
        // picture data from byte 13.
        const QByteArray header = QByteArray("\x1B\x61\x31\x1C\x2E\x1D\x76\x30", 8) + char(density) +
                                  char(rowBytes & 0xFF) + char(rowBytes >> 8) + char(height & 0xFF) +
                                  char(height >> 8);
        QCOMPARE(bytes.left(header.size()), header);
        // The sum has room for one header only, so a picture of up to 1000 rows must go out as a
        // single band.
        QCOMPARE(bytes.size(), header.size() + rowBytes * height);

        // Black everywhere but the padding, which stays white.
        const auto job = kmt::test::PrintedJob::decode(bytes);
        QVERIFY2(job.error.isEmpty(), qPrintable(job.error));
        QCOMPARE(job.image.size(), QSize(rowBytes * 8, height));
        QCOMPARE(job.image.pixel(width - 1, height - 1), qRgb(0, 0, 0));
        // The first padding dot exists only when the width is not a multiple of 8; otherwise x =
        // width would lie outside the decoded picture.
        if (width % 8 != 0)
            QCOMPARE(job.image.pixel(width, 0), qRgb(255, 255, 255));
    }

    void greyThreshold_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("black");
        QTest::newRow("grey 127 prints") << QColor(127, 127, 127) << true;
        QTest::newRow("grey 128 stays white") << QColor(128, 128, 128) << false;
        // 0.299 * 255 = 76.2: pure red is dark enough to print, pure green (149.7) is not.
        QTest::newRow("red") << QColor(255, 0, 0) << true;
        QTest::newRow("green") << QColor(0, 255, 0) << false;
        // The colour's red, green and blue are those of black, so only its alpha can keep it from
        // printing.
        QTest::newRow("transparent is paper") << QColor(0, 0, 0, 0) << false;
    }
    void greyThreshold() {
        QFETCH(QColor, colour);
        QFETCH(bool, black);
        // The format must carry alpha, or the transparent row would arrive as opaque black.
        QImage image(8, 1, QImage::Format_ARGB32);
        image.fill(colour);
        const QByteArray bytes = escpos::rasterImage(image, 0);
        QCOMPARE(uchar(bytes.at(13)), black ? uchar(0xFF) : uchar(0x00));
    }

    // The ticket capture is grey, one byte a dot: it prints at the same threshold as colour.
    void greyCaptureThreshold_data() {
        QTest::addColumn<int>("grey");
        QTest::addColumn<bool>("black");
        QTest::newRow("0 prints") << 0 << true;
        QTest::newRow("127 prints") << 127 << true;
        QTest::newRow("128 stays white") << 128 << false;
        QTest::newRow("255 stays white") << 255 << false;
    }
    void greyCaptureThreshold() {
        QFETCH(int, grey);
        QFETCH(bool, black);
        // Nine dots spill into a second byte. Dots 0 and 8 are each the first of their byte, so a
        // dark one gives 0x80 in both.
        QImage image(9, 1, QImage::Format_Grayscale8);
        image.fill(255);
        for (int x : {0, 8})
            image.scanLine(0)[x] = uchar(grey);
        const QByteArray bytes = escpos::rasterImage(image, 0);
        QCOMPARE(bytes.size(), 13 + 2);
        QCOMPARE(uchar(bytes.at(13)), black ? uchar(0x80) : uchar(0x00));
        QCOMPARE(uchar(bytes.at(14)), black ? uchar(0x80) : uchar(0x00));
        // The same picture in colour must give identical bytes, header included.
        QCOMPARE(bytes, escpos::rasterImage(image.convertToFormat(QImage::Format_RGB32), 0));
    }

    void leftmostPixelIsHighestBit() {
        QImage image = solid(16, 1, Qt::white);
        image.setPixel(0, 0, qRgb(0, 0, 0));
        image.setPixel(9, 0, qRgb(0, 0, 0));
        image.setPixel(15, 0, qRgb(0, 0, 0));
        const QByteArray bytes = escpos::rasterImage(image, 0);
        QCOMPARE(bytes.size(), 13 + 2);
        QCOMPARE(uchar(bytes.at(13)), uchar(0x80));
        // Dot 9 is the second of its byte (0x40) and dot 15 the last (0x01), together 0x41.
        QCOMPARE(uchar(bytes.at(14)), uchar(0x41));
    }

    // Five line feeds, then GS V '0', the full cut: 5 + 3 = 8 bytes.
    void cutIsFiveFeedsAndFullCut() { QCOMPARE(escpos::cut(), QByteArray("\n\n\n\n\n\x1D\x56\x30", 8)); }

    void tallPictureGoesOutInBands() {
        const int rows = escpos::kMaxRowsPerBand + 10;
        QImage image = solid(8, rows, Qt::white);
        // The only black dot lies in the last row of the second band, so a band that is lost or
        // shifted moves it.
        image.setPixel(3, rows - 1, qRgb(0, 0, 0));
        const auto job = kmt::test::PrintedJob::decode(escpos::rasterImage(image, 2));
        QVERIFY2(job.error.isEmpty(), qPrintable(job.error));
        QCOMPARE(job.bandRows, (QList<int>{escpos::kMaxRowsPerBand, 10}));
        // Each band repeats the density in its own header, hence two entries for one picture.
        QCOMPARE(job.densities, (QList<int>{2, 2}));
        QCOMPARE(job.image.height(), rows);
        QCOMPARE(job.image.pixel(3, rows - 1), qRgb(0, 0, 0));
        QCOMPARE(job.image.pixel(3, rows - 2), qRgb(255, 255, 255));
    }

    void captureFitsEachPrinter_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("previewHeight");
        QTest::addColumn<QSize>("printed");
        QTest::addColumn<int>("density");
        // 3000 * 372 / 1125 = 992 rows keeps the proportions; the 372 dots are padded to 47 bytes,
        // which decode as 376.
        QTest::newRow("bluetooth keeps the proportions")
            << int(PrinterConnectionKind::bluetooth) << 1000.0 << QSize(376, 992) << 0;
        // The height is the preview's, with 1000.7 cut down to 1000, and not the 1573 that the
        // proportions would give at 590 dots. Those 590 are padded to 592.
        QTest::newRow("network takes the ticket's height")
            << int(PrinterConnectionKind::network) << 1000.7 << QSize(592, 1000) << 2;
    }
    void captureFitsEachPrinter() {
        QFETCH(int, kind);
        QFETCH(double, previewHeight);
        QFETCH(QSize, printed);
        QFETCH(int, density);
        // A 375 x 1000 ticket captured at ratio 3, with a black band over its top third.
        QImage capture = solid(1125, 3000, Qt::white);
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1125; ++x)
                capture.setPixel(x, y, qRgb(0, 0, 0));
        const auto job = kmt::test::PrintedJob::decode(
            escpos::ticketBytes(capture, PrinterConnectionKind(kind), previewHeight));
        QVERIFY2(job.error.isEmpty(), qPrintable(job.error));
        QCOMPARE(job.image.size(), printed);
        // A single entry also shows that the ticket went out in one band.
        QCOMPARE(job.densities, QList<int>{density});
        QCOMPARE(job.justification, 1);
        QVERIFY(job.pictureMode);
        QCOMPARE(job.lineFeeds, 5);
        QVERIFY(job.cut);
        // The black third covers about 330 rows of either print, so row 5 is well inside it and
        // the fifth row from the bottom well outside.
        QCOMPARE(job.image.pixel(10, 5), qRgb(0, 0, 0));
        QCOMPARE(job.image.pixel(10, printed.height() - 5), qRgb(255, 255, 255));
    }

    void emptyCaptureGivesNoBytes() {
        QVERIFY(escpos::ticketBytes(QImage(), PrinterConnectionKind::network, 100).isEmpty());
        // A good capture with a preview height of 0 has no rows to print, so not even the feeds
        // and the cut are sent.
        QVERIFY(escpos::ticketBytes(solid(10, 10, Qt::white), PrinterConnectionKind::network, 0).isEmpty());
    }
};

QTEST_MAIN(TestPrintRaster)
#include "tst_print_raster.moc"
