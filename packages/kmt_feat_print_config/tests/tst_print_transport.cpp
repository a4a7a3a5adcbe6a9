// The network printer transport against a real listener on loopback: a job that arrives whole,
// a refused port, a printer that never answers, one that closes or resets the connection mid-job,
// one that stops reading.

#include "kmt_feat_print_config/feat/printer/esc_pos_raster.h"
#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"
#include "support/await.h"
#include "support/printer_fixture.h"

#include <QElapsedTimer>
#include <QTest>

using namespace kmt::print;
using kmt::test::PrinterFixture;

Q_DECLARE_METATYPE(PrinterFixture::Mode)

namespace {

PrinterConnectionInput loopbackPrinter(quint16 port,
                                       int timeoutMs = PrinterConnectionInput::kConnectTimeoutMs) {
    PrinterConnectionInput input;
    input.address = QStringLiteral("127.0.0.1");
    input.name = QStringLiteral("Quầy");
    input.port = port;
    input.timeoutMs = timeoutMs;
    return input;
}

QImage ticketPicture(int rows = 200) {
    QImage image(590, rows, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 20; y < 60; ++y)
        for (int x = 100; x < 300; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

} // namespace

class TestPrintTransport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The printer takes the whole job and closes after its end: the send succeeds, for a job that
    // fits the socket buffers and for one that has to wait for the printer to read.
    void jobReachesThePrinter_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("small") << 200;
        QTest::newRow("larger than the socket buffers") << 40000;
    }
    void jobReachesThePrinter() {
        QFETCH(int, rows);
        PrinterFixture printer;
        QVERIFY(printer.start());
        SocketPrinterTransport transport;
        QVERIFY(kmt::test::await(
            transport.connect(loopbackPrinter(printer.port()), PrinterConnectionKind::network)));
        const QImage picture = ticketPicture(rows);
        const QByteArray bytes = escpos::rasterImage(picture, 2) + escpos::cut();
        QVERIFY(kmt::test::await(transport.send(bytes, PrinterConnectionKind::network)));
        QVERIFY(printer.waitForJobs(1));
        const auto& job = printer.jobs().first();
        QCOMPARE(job.bytes, bytes);
        QVERIFY(job.cut);
        QCOMPARE(job.image.copy(0, 0, 590, rows), picture);
    }

    void sendWithoutConnectionSendsNothing() {
        SocketPrinterTransport transport;
        QVERIFY(!kmt::test::await(transport.send("\x1D\x56\x30", PrinterConnectionKind::network)));
        QVERIFY(!kmt::test::await(transport.send("\x1D\x56\x30", PrinterConnectionKind::bluetooth)));
    }

    void noAddressIsNoConnection() {
        SocketPrinterTransport transport;
        PrinterConnectionInput input = loopbackPrinter(9100);
        input.address = QStringLiteral("  ");
        QVERIFY(!kmt::test::await(transport.connect(input, PrinterConnectionKind::network)));
        QVERIFY(!kmt::test::await(transport.connect(input, PrinterConnectionKind::bluetooth)));
    }

    void refusedPort() {
        PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(PrinterFixture::Mode::refuse);
        SocketPrinterTransport transport;
        QVERIFY(!kmt::test::await(
            transport.connect(loopbackPrinter(printer.port()), PrinterConnectionKind::network)));
    }

    void connectTimesOut() {
        PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(PrinterFixture::Mode::neverAnswer);
        SocketPrinterTransport transport;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!kmt::test::await(
            transport.connect(loopbackPrinter(printer.port(), 300), PrinterConnectionKind::network)));
        QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(printer.jobs().isEmpty());
    }

    // A printer that takes part of a job and then closes or resets the connection, or stops
    // reading, has not printed it: the send fails whether the job still sat in the sender's buffers
    // when it happened (larger than the socket buffers) or had all left them (smaller).
    void printerFaultFailsTheJob_data() {
        QTest::addColumn<PrinterFixture::Mode>("mode");
        QTest::addColumn<qint64>("size");
        const qint64 small = 20 * 1024;
        const qint64 large = 32 * 1024 * 1024;
        QTest::newRow("close after 1000 bytes, small job") << PrinterFixture::Mode::closeAfter << small;
        QTest::newRow("close after 1000 bytes, large job") << PrinterFixture::Mode::closeAfter << large;
        QTest::newRow("reset after 1000 bytes, small job") << PrinterFixture::Mode::resetAfter << small;
        QTest::newRow("reset after 1000 bytes, large job") << PrinterFixture::Mode::resetAfter << large;
        QTest::newRow("stops reading, small job") << PrinterFixture::Mode::stopReading << small;
        QTest::newRow("stops reading, large job") << PrinterFixture::Mode::stopReading << large;
    }
    void printerFaultFailsTheJob() {
        QFETCH(PrinterFixture::Mode, mode);
        QFETCH(qint64, size);
        PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(mode, 1000);
        SocketPrinterTransport transport;
        transport.setWriteDeadlineMs(400);
        QVERIFY(kmt::test::await(
            transport.connect(loopbackPrinter(printer.port()), PrinterConnectionKind::network)));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!kmt::test::await(transport.send(QByteArray(size, '\0'), PrinterConnectionKind::network)));
        if (mode == PrinterFixture::Mode::stopReading) {
            // Nothing tells a printer that stopped reading apart from a slow one but the deadline.
            QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
        } else {
            QVERIFY(printer.waitForJobs(1));
            QCOMPARE(printer.jobs().first().bytes.size(), 1000);
        }
    }
};

QTEST_MAIN(TestPrintTransport)
#include "tst_print_transport.moc"
