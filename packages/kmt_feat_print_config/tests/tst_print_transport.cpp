// The network printer transport against a real listener on loopback: a job that arrives whole,
// a refused port, a printer that never answers, one that closes or resets the connection mid-job,
// one that stops reading, and printers that take the whole job but never close as they should.

#include "kmt_feat_print_config/feat/printer/esc_pos_raster.h"
#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"
#include "support/await.h"
#include "support/printer_fixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace kmt::print;
using kmt::test::PrinterFixture;

Q_DECLARE_METATYPE(PrinterFixture::Mode)
Q_DECLARE_METATYPE(kmt::print::SendResult)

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
        QCOMPARE(kmt::test::await(transport.send(bytes, PrinterConnectionKind::network)),
                 SendResult::printed);
        QVERIFY(printer.waitForJobs(1));
        const auto& job = printer.jobs().first();
        QCOMPARE(job.bytes, bytes);
        QVERIFY(job.cut);
        QCOMPARE(job.image.copy(0, 0, 590, rows), picture);
    }

    void sendWithoutConnectionSendsNothing() {
        SocketPrinterTransport transport;
        QCOMPARE(kmt::test::await(transport.send("\x1D\x56\x30", PrinterConnectionKind::network)),
                 SendResult::failed);
        QCOMPARE(kmt::test::await(transport.send("\x1D\x56\x30", PrinterConnectionKind::bluetooth)),
                 SendResult::failed);
    }

    void noAddressIsNoConnection() {
        SocketPrinterTransport transport;
        PrinterConnectionInput input = loopbackPrinter(9100);
        input.address = QStringLiteral("  ");
        QVERIFY(!kmt::test::await(transport.connect(input, PrinterConnectionKind::network)));
        QVERIFY(!kmt::test::await(transport.connect(input, PrinterConnectionKind::bluetooth)));
    }

    // The system refuses a closed port at once; the cashier hears of it then, not at the end of
    // the 5-second connect time-out.
    void refusedPort() {
        PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(PrinterFixture::Mode::refuse);
        SocketPrinterTransport transport;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!kmt::test::await(
            transport.connect(loopbackPrinter(printer.port()), PrinterConnectionKind::network)));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // Bluetooth through its module, loaded on this first use, on a machine without an adapter the
    // program can use: no connection (and nothing to send), within the time-out; a search ends.
    void bluetoothWithoutAnAdapter() {
        SocketPrinterTransport transport;
        PrinterConnectionInput input = loopbackPrinter(0, 1000);
        input.address = QStringLiteral("00:11:22:33:44:55");
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!kmt::test::await(transport.connect(input, PrinterConnectionKind::bluetooth)));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(kmt::test::await(transport.send("\x1D\x56\x30", PrinterConnectionKind::bluetooth)),
                 SendResult::failed);
        QSignalSpy ended(&transport, &PrinterTransport::discoveryEnded);
        transport.startDiscovery();
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 15000);
        transport.stopDiscovery();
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

    // How each ending of a job is taken. Once the whole job is with the connection (a job that
    // fits the socket buffers), only a clean close confirms it and only a printer that provably
    // did not get it (it closed first, or stopped reading) fails it: a reset says nothing of what
    // the printer read, so it is "sent, not confirmed". A large job that the printer stops taking
    // midway never reaches the connection whole and fails.
    void printerEndsTheJob_data() {
        QTest::addColumn<PrinterFixture::Mode>("mode");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<SendResult>("result");
        QTest::addColumn<bool>("wholeJobTaken");
        const qint64 small = 20 * 1024;
        const qint64 large = 32 * 1024 * 1024;
        const auto failed = SendResult::failed;
        const auto unconfirmed = SendResult::sentNotConfirmed;
        // Closed with bytes left unread: its system resets the connection.
        QTest::newRow("close after 1000 bytes, small job")
            << PrinterFixture::Mode::closeAfter << small << unconfirmed << false;
        QTest::newRow("close after 1000 bytes, large job")
            << PrinterFixture::Mode::closeAfter << large << failed << false;
        QTest::newRow("reset after 1000 bytes, small job")
            << PrinterFixture::Mode::resetAfter << small << unconfirmed << false;
        QTest::newRow("reset after 1000 bytes, large job")
            << PrinterFixture::Mode::resetAfter << large << failed << false;
        QTest::newRow("stops reading, small job")
            << PrinterFixture::Mode::stopReading << small << failed << false;
        QTest::newRow("stops reading, large job")
            << PrinterFixture::Mode::stopReading << large << failed << false;
        QTest::newRow("keeps the connection open")
            << PrinterFixture::Mode::holdOpen << small << unconfirmed << true;
        QTest::newRow("keeps the connection open, large job")
            << PrinterFixture::Mode::holdOpen << large << unconfirmed << true;
        QTest::newRow("reads it all and resets")
            << PrinterFixture::Mode::resetAfterAll << small << unconfirmed << true;
        QTest::newRow("reads it all and resets, large job")
            << PrinterFixture::Mode::resetAfterAll << large << unconfirmed << true;
    }
    // A printer that knows the job's length from its raster reads every byte and resets the
    // connection at once, without waiting for the sender's end of stream: every byte was
    // acknowledged, so the send is "sent, not confirmed" (a second print asks first), whether the
    // job fit the socket buffers or not.
    void printerResetsRightAfterTheWholeJob_data() {
        QTest::addColumn<qint64>("size");
        QTest::newRow("an 18 KB kitchen ticket") << qint64(18 * 1024);
        QTest::newRow("a 133 KB receipt") << qint64(133 * 1024);
        QTest::newRow("a 4 MB receipt") << qint64(4 * 1024 * 1024);
    }
    void printerResetsRightAfterTheWholeJob() {
        QFETCH(qint64, size);
        for (int round = 0; round < 5; ++round) {
            PrinterFixture printer;
            QVERIFY(printer.start());
            printer.setMode(PrinterFixture::Mode::resetAfter, size);
            SocketPrinterTransport transport;
            QVERIFY(kmt::test::await(
                transport.connect(loopbackPrinter(printer.port()), PrinterConnectionKind::network)));
            QCOMPARE(kmt::test::await(transport.send(QByteArray(size, '\0'), PrinterConnectionKind::network)),
                     SendResult::sentNotConfirmed);
            QVERIFY(printer.waitForJobs(1));
            QCOMPARE(printer.jobs().first().bytes.size(), size);
        }
    }

    // A printer that reads the whole job and resets at once, before its system sent the
    // acknowledgement of the last bytes (or of the end of stream): the sender's count says bytes
    // were not taken that the printer did read. After the whole job was handed to the
    // connection, only a clean close confirms a print and only a printer that provably did not
    // get the job fails it: a reset is "sent, not confirmed", so a second print asks first.
    void printerResetsBeforeItsAcknowledgement_data() {
        QTest::addColumn<PrinterFixture::Mode>("mode");
        QTest::addColumn<qint64>("size");
        QTest::newRow("reads to the end of stream, a kitchen ticket")
            << PrinterFixture::Mode::resetAfterAll << qint64(18 * 1024);
        QTest::newRow("reads to the end of stream, a receipt")
            << PrinterFixture::Mode::resetAfterAll << qint64(133 * 1024);
        QTest::newRow("reads the job's length, a kitchen ticket")
            << PrinterFixture::Mode::resetAfter << qint64(18 * 1024);
    }
    void printerResetsBeforeItsAcknowledgement() {
        QFETCH(PrinterFixture::Mode, mode);
        QFETCH(qint64, size);
        for (int round = 0; round < 10; ++round) {
            PrinterFixture printer;
            QVERIFY(printer.start());
            printer.setMode(mode, size, PrinterFixture::Window::holdsTheJob);
            printer.setAcknowledgesBeforeReset(false);
            SocketPrinterTransport transport;
            QVERIFY(kmt::test::await(
                transport.connect(loopbackPrinter(printer.port()), PrinterConnectionKind::network)));
            QCOMPARE(kmt::test::await(transport.send(QByteArray(size, '\0'), PrinterConnectionKind::network)),
                     SendResult::sentNotConfirmed);
            QVERIFY(printer.waitForJobs(1));
            QCOMPARE(printer.jobs().first().bytes.size(), size);
        }
    }

    void printerEndsTheJob() {
        QFETCH(PrinterFixture::Mode, mode);
        QFETCH(qint64, size);
        QFETCH(SendResult, result);
        QFETCH(bool, wholeJobTaken);
        PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(mode, 1000);
        SocketPrinterTransport transport;
        // A failure waits for the write deadline; a printer that took every byte must end within
        // the short wait, long before the program's deadline.
        if (result == SendResult::failed)
            transport.setWriteDeadlineMs(400);
        QVERIFY(kmt::test::await(
            transport.connect(loopbackPrinter(printer.port()), PrinterConnectionKind::network)));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(kmt::test::await(transport.send(QByteArray(size, '\0'), PrinterConnectionKind::network)),
                 result);
        if (result == SendResult::sentNotConfirmed) {
            // Well before the 30 s deadline: the short wait, and the time to write a large job.
            QVERIFY2(clock.elapsed() < SocketPrinterTransport::kConfirmWaitMs + 7000,
                     qPrintable(QString::number(clock.elapsed())));
            // The printer holds the one job, whole or as far as it read.
            QVERIFY(printer.waitForJobs(1));
            QCOMPARE(printer.jobs().size(), 1);
            QCOMPARE(printer.jobs().first().bytes.size(), wholeJobTaken ? size : 1000);
        } else if (mode == PrinterFixture::Mode::stopReading) {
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
