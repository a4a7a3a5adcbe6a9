/*
 * Runs a real mosquitto broker for a test, with a TLS websocket listener and a plain MQTT one,
 * both on 127.0.0.1. The constructor makes the certificates once, then picks ports, writes the
 * configuration and launches, again with new ports if the launch fails. Nothing is thrown: a
 * failed step leaves its text in m_error. Certificates, configuration, log and output share one
 * temporary folder, so stop() followed by start() brings the broker back on the same ports with
 * the same certificates. The publish methods go through the plain listener with the mosquitto_pub
 * program.
 */
#include "support/mosquitto_fixture.h"

#include "support/test_time.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace kmt::test {

namespace {

// The probe gives the port up as it goes out of scope, so the number was free a moment ago but is
// not reserved. 0 means that no port could be had, and choosePorts() treats it so.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// On failure *error gets the command line and what the program wrote to its error output; on
// success it is left alone. A program that cannot be started also fails here, since
// waitForFinished() then gives false.
bool run(const QString& program, const QStringList& args, QString* error) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                 QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

// An empty chooser falls back to freePort(); a test can pass its own to decide which ports are
// tried, and so force a clash.
MosquittoFixture::MosquittoFixture(PortChooser choosePort)
    : m_choosePort(choosePort ? std::move(choosePort) : PortChooser(&freePort)) {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    if (!makeCertificates())
        return;
    // A port chosen free may be taken by another process before mosquitto binds it: fresh ones.
    for (m_startAttempts = 1; m_startAttempts <= kStartAttempts; ++m_startAttempts) {
        // The configuration holds the port numbers, so it is written again for each attempt. A
        // failure here ends the constructor, as only a failed launch is worth another try.
        if (!choosePorts() || !writeConfig())
            return;
        if (launch())
            return;
    }
    // After the last failed attempt the loop has counted one past the limit; this sets it back to
    // the number of starts made. On success the early return leaves the number of the attempt that
    // worked.
    m_startAttempts = kStartAttempts;
}

bool MosquittoFixture::choosePorts() {
    m_wssPort = m_choosePort();
    m_plainPort = m_choosePort();
    // The first probe is closed by the time the second runs, so the system may hand out the same
    // port twice. The limit of 100 keeps a chooser that repeats one number from looping for ever;
    // the check below then reports it.
    for (int i = 0; i < 100 && m_plainPort == m_wssPort; ++i)
        m_plainPort = m_choosePort();
    if (m_wssPort == 0 || m_plainPort == 0 || m_plainPort == m_wssPort) {
        m_error = QStringLiteral("no free port for mosquitto");
        return false;
    }
    return true;
}

QString MosquittoFixture::log() const {
    QFile file(m_dir.filePath(QStringLiteral("mosquitto.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString MosquittoFixture::output() const {
    QFile file(m_dir.filePath(QStringLiteral("mosquitto.out")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

MosquittoFixture::~MosquittoFixture() {
    stop();
}

QString MosquittoFixture::caFile() const {
    return m_dir.filePath(QStringLiteral("ca.crt"));
}

QString MosquittoFixture::otherCaFile() const {
    return m_dir.filePath(QStringLiteral("other-ca.crt"));
}

bool MosquittoFixture::makeCertificates() {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        m_error = QStringLiteral("openssl is not installed (scripts/setup)");
        return false;
    }
    const auto path = [this](const char* name) { return m_dir.filePath(QLatin1String(name)); };
    QFile ext(path("server.ext"));
    if (!ext.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the certificate extensions");
        return false;
    }
    ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n"
              "basicConstraints=CA:FALSE\n"
              "keyUsage=digitalSignature,keyEncipherment\n"
              "extendedKeyUsage=serverAuth\n");
    // Closing flushes the text to disk before openssl, a separate process, reads the file.
    ext.close();
    // Makes a self-signed authority, valid for two days. -nodes leaves the key without a
    // passphrase, so nothing stops to ask for one.
    const auto makeCa = [&](const QString& name, const QString& key, const QString& cert) {
        return run(openssl,
                   {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                    QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + name,
                    QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert},
                   &m_error);
    };
    // The order matters: the authority and the signing request must exist before the last command
    // signs the server's certificate. The chain stops at the first failure, so m_error keeps that
    // command's text. The second authority signs nothing, so a client that trusts only it must
    // refuse the broker.
    return makeCa(QStringLiteral("Test CA"), path("ca.key"), caFile()) &&
           makeCa(QStringLiteral("Other CA"), path("other-ca.key"), otherCaFile()) &&
           run(openssl,
               {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                QStringLiteral("-keyout"), path("server.key"), QStringLiteral("-out"), path("server.csr")},
               &m_error) &&
           run(openssl,
               {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path("server.csr"),
                QStringLiteral("-CA"), caFile(), QStringLiteral("-CAkey"), path("ca.key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
                QStringLiteral("-extfile"), path("server.ext"), QStringLiteral("-out"), path("server.crt")},
               &m_error);
}

bool MosquittoFixture::writeConfig() {
    QFile conf(m_dir.filePath(QStringLiteral("mosquitto.conf")));
    if (!conf.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write mosquitto.conf");
        return false;
    }
    // Run as root, mosquitto would switch to its own user, which cannot read this folder.
    const passwd* self = ::getpwuid(::getuid());
    // getpwuid() gives null for a user id without an entry, which can happen in a container.
    // mosquitto heeds the user line only when it is started as root.
    const QString user = self ? QString::fromLocal8Bit(self->pw_name) : QStringLiteral("root");
    // arg() fills the lowest marker left, so the calls below must follow the numbers and not the
    // lines: %1 is the log, %2 the websocket port, %3 to %5 the three certificate files in one
    // call, %6 the plain port, and %7, though it stands first, the user. A new marker needs its
    // arg() at the matching place.
    const QString text = QStringLiteral("user %7\n"
                                        "per_listener_settings false\n"
                                        "allow_anonymous true\n"
                                        "log_dest file %1\n"
                                        "log_type all\n"
                                        "listener %2 127.0.0.1\n"
                                        "protocol websockets\n"
                                        "cafile %3\n"
                                        "certfile %4\n"
                                        "keyfile %5\n"
                                        "listener %6 127.0.0.1\n"
                                        "protocol mqtt\n")
                             .arg(m_dir.filePath(QStringLiteral("mosquitto.log")))
                             .arg(m_wssPort)
                             .arg(caFile(), m_dir.filePath(QStringLiteral("server.crt")),
                                  m_dir.filePath(QStringLiteral("server.key")))
                             .arg(m_plainPort)
                             .arg(user);
    // The file is flushed and closed when conf goes out of scope at the return, before launch()
    // has the broker read it.
    conf.write(text.toUtf8());
    return true;
}

// Starts the broker again after stop() with the configuration already on disk, so clients find it
// at the address they knew. Unlike the constructor it tries once and picks no new ports.
bool MosquittoFixture::start() {
    return launch();
}

bool MosquittoFixture::launch() {
    if (m_pid > 0)
        return true;
    const QString mosquitto = QStandardPaths::findExecutable(
        QStringLiteral("mosquitto"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (mosquitto.isEmpty()) {
        m_error = QStringLiteral("mosquitto is not installed (scripts/setup)");
        return false;
    }
    // Each start reads its own log: what an earlier one said does not count.
    QFile::remove(m_dir.filePath(QStringLiteral("mosquitto.log")));
    // The broker is this process's own child and ends with it: a test that dies without its
    // destructors (a sanitizer's abort, a signal, a run's time-out) must not leave it running,
    // where it would hold the test's output open (CTest waits for that test until its own
    // time-out) and stay on after the run. Its own output goes to a file, never to the test's.
    auto process = std::make_unique<QProcess>();
    process->setProgram(mosquitto);
    process->setArguments({QStringLiteral("-c"), m_dir.filePath(QStringLiteral("mosquitto.conf"))});
    process->setWorkingDirectory(m_dir.path());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::MergedChannels);
    // Both output channels land in this file, which is emptied at each start. It catches what the
    // broker says before its own log is open, and output() reads it back.
    process->setStandardOutputFile(m_dir.filePath(QStringLiteral("mosquitto.out")));
    // Taken before the fork, so the child can compare: once this process is gone, getppid() in the
    // child gives another id.
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec, so it keeps to bare system calls. Linux ties the
    // death signal to the thread that forked, not to the whole process: started from a worker
    // thread, the broker would end with that thread.
    process->setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test ended before the signal was asked for.
        if (::getppid() != parent)
            ::_exit(1);
    });
    process->start();
    if (!process->waitForStarted(widenedMs(10000))) {
        m_error = QStringLiteral("mosquitto did not start: ") + process->errorString();
        return false;
    }
    // Handed to the member only once started, so after a failed start m_process stays null and
    // stop() has nothing to do.
    m_process = std::move(process);
    m_pid = static_cast<pid_t>(m_process->processId());
    // Up once it says it runs, which it does after both listeners are bound: a port answering
    // alone may be another process's, and mosquitto, unable to bind it, ends with an error.
    const QDeadlineTimer deadline(widenedMs(10000));
    bool running = false;
    while (!deadline.hasExpired() && !running) {
        const QString text = log();
        if (text.contains(QLatin1String("Error:")))
            break;
        running = text.contains(QLatin1String(" running"));
        // Serves as the pause between two reads of the log and ends the loop early when the broker
        // has exited, so a port clash does not cost the whole wait.
        if (!running && m_process->waitForFinished(20))
            break;
    }
    if (!running || !waitForPort(m_plainPort, 10000) || !waitForPort(m_wssPort, 10000)) {
        // The texts are gathered before stop(), whose signal could make the broker add lines of
        // its own to the log.
        m_error = QStringLiteral("mosquitto did not listen: ") + log() + output();
        stop();
        return false;
    }
    m_error.clear();
    return true;
}

// Can be called again, as the destructor does after a test's own stop(): with no process it
// returns at once. The broker is asked to end with SIGTERM first and killed only if it has not
// gone within the widened 10 seconds.
bool MosquittoFixture::stop() {
    if (!m_process)
        return true;
    // Not reaped until it has ended, the process id stays the broker's: no other process can be
    // given it meanwhile and be signalled in its place.
    m_process->terminate();
    if (!m_process->waitForFinished(widenedMs(10000))) {
        m_process->kill();
        m_process->waitForFinished(widenedMs(10000));
    }
    m_process.reset();
    m_pid = 0;
    // The ports are free again once nothing answers on them.
    const QDeadlineTimer freed(5000);
    while (!freed.hasExpired()) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_plainPort);
        if (!probe.waitForConnected(100))
            break;
        QThread::msleep(20);
    }
    return true;
}

// Tries to connect until something accepts or the widened time runs out. It shows only that the
// port answers, not who answers, which is why launch() reads the log first.
bool MosquittoFixture::waitForPort(quint16 port, int timeoutMs) const {
    const QDeadlineTimer deadline(widenedMs(timeoutMs));
    while (!deadline.hasExpired()) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}

namespace {

// With QoS 1 mosquitto_pub waits for the broker's acknowledgement, so true means that the broker
// has taken the messages, not that a subscriber has received them.
bool runPub(quint16 port, const QString& topic, const QString& mode, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral("mosquitto_pub"),
                  {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                   QString::number(port), QStringLiteral("-q"), QStringLiteral("1"), QStringLiteral("-t"),
                   topic, mode});
    if (!process.waitForStarted(5000))
        return false;
    process.write(input);
    // mosquitto_pub reads its input to the end; without this close it would go on waiting and the
    // call would fail after 10 seconds.
    process.closeWriteChannel();
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

// -s sends the whole input as one message, so a payload may hold line breaks or zero bytes, which
// a command-line argument could not carry.
bool MosquittoFixture::publish(const QString& topic, const QByteArray& payload) const {
    return runPub(m_plainPort, topic, QStringLiteral("-s"), payload);
}

// -l sends one message per input line over a single connection: "a" and "b" go in as "a\nb\n" and
// come out as two messages. An entry with a line break inside would be split, so such payloads
// belong in publish().
bool MosquittoFixture::publishLines(const QString& topic, const QList<QByteArray>& lines) const {
    QByteArray input;
    for (const QByteArray& line : lines)
        input += line + '\n';
    return runPub(m_plainPort, topic, QStringLiteral("-l"), input);
}

} // namespace kmt::test
