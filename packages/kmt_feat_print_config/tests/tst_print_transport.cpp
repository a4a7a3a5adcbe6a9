// The network printer transport against a real listener on loopback: a job that arrives whole,
// a refused port, a printer that never answers, one that drops the job, one that stops reading.

#include "kmt_feat_print_config/feat/printer/esc_pos_raster.h"
#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"
#include "support/await.h"
#include "support/printer_fixture.h"

#include <QElapsedTimer>
#include <QTest>

using namespace kmt::print;
using kmt::test::PrinterFixture;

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

QImage ticketPicture() {
    QImage image(590, 200, QImage::Format_RGB32);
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
    void jobReachesThePrinter() {
        PrinterFixture printer;
        QVERIFY(printer.start());
        SocketPrinterTransport transport;
        QVERIFY(kmt::test::await(
            transport.connect(loopbackPrinter(printer.port()), PrinterConnectionKind::network)));
        const QByteArray bytes = escpos::rasterImage(ticketPicture(), 2) + escpos::cut();
        QVERIFY(kmt::test::await(transport.send(bytes, PrinterConnectionKind::network)));
        QVERIFY(printer.waitForJobs(1));
        const auto& job = printer.jobs().first();
        QCOMPARE(job.bytes, bytes);
        QVERIFY(job.cut);
        QCOMPARE(job.image.copy(0, 0, 590, 200), ticketPicture());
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

    void printerDropsTheJob() {
        PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(PrinterFixture::Mode::closeAfter, 1000);
        SocketPrinterTransport transport;
        QVERIFY(kmt::test::await(
            transport.connect(loopbackPrinter(printer.port()), PrinterConnectionKind::network)));
        // Larger than the socket buffers on both sides, so the sender is still writing when the
        // printer drops the connection.
        const QByteArray bytes(32 * 1024 * 1024, '\0');
        QVERIFY(!kmt::test::await(transport.send(bytes, PrinterConnectionKind::network)));
        QVERIFY(printer.waitForJobs(1));
        QCOMPARE(printer.jobs().first().bytes.size(), 1000);
    }

    void printerStopsReading() {
        PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(PrinterFixture::Mode::stopReading);
        SocketPrinterTransport transport;
        transport.setWriteDeadlineMs(400);
        QVERIFY(kmt::test::await(
            transport.connect(loopbackPrinter(printer.port()), PrinterConnectionKind::network)));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!kmt::test::await(
            transport.send(QByteArray(32 * 1024 * 1024, '\0'), PrinterConnectionKind::network)));
        QVERIFY(clock.elapsed() >= 350);
    }
};

QTEST_MAIN(TestPrintTransport)
#include "tst_print_transport.moc"
