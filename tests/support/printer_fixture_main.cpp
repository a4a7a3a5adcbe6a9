// The loopback receipt printer on its own, for trying prints by hand (scripts/run starts it): it
// listens on 127.0.0.1, decodes each job and writes it as job-<n>.png into the folder given.
//
//     tallyra_printer_fixture [--port N] [--save-dir DIR]
//
// The port is TALLYRA_PRINTER_PORT, else 9100, unless --port names one; 0 takes a free port. The
// first line printed names the port it listens on.

#include "support/printer_fixture.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("The port to listen on."),
                                        QStringLiteral("port"));
    const QCommandLineOption saveOption(QStringLiteral("save-dir"), QStringLiteral("Where the tickets go."),
                                        QStringLiteral("dir"));
    parser.addOption(portOption);
    parser.addOption(saveOption);
    parser.process(app);

    QTextStream out(stdout);
    bool isNumber = false;
    int port = qEnvironmentVariableIntValue("TALLYRA_PRINTER_PORT", &isNumber);
    if (!isNumber)
        port = 9100;
    if (parser.isSet(portOption))
        port = parser.value(portOption).toInt(&isNumber);
    if (!isNumber || port < 0 || port > 65535) {
        QTextStream(stderr) << "printer fixture: no such port\n";
        return 2;
    }
    const QString saveDir = parser.isSet(saveOption) ? parser.value(saveOption)
                                                     : QDir::current().filePath(QStringLiteral("tickets"));

    kmt::test::PrinterFixture printer;
    if (!printer.start(quint16(port))) {
        QTextStream(stderr) << "printer fixture: port " << port << " is taken\n";
        return 1;
    }
    printer.setSaveDir(saveDir);
    out << "printer fixture: 127.0.0.1:" << printer.port() << '\n';
    out << "printer fixture: tickets saved in " << QDir(saveDir).absolutePath() << Qt::endl;
    QObject::connect(&printer, &kmt::test::PrinterFixture::jobFinished, &printer, [&](int index) {
        const kmt::test::PrintedJob& job = printer.jobs().at(index);
        out << "printer fixture: job " << index + 1 << ", " << job.bytes.size() << " bytes, "
            << job.image.width() << " x " << job.image.height() << (job.cut ? ", cut" : "")
            << (job.error.isEmpty() ? QString() : QStringLiteral(", ") + job.error) << Qt::endl;
    });
    return app.exec();
}
