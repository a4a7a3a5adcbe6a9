// The request service against servers that misbehave below HTTP: a raw socket on loopback that
// trickles, floods or breaks off its reply. Each failure reaches the user through the controller
// that asked, with its own text.

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/request_error.h"
#include "support/map_translator.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using kmt::RequestError;

namespace {

// The controller is expected to show these texts word for word. m_texts maps the error keys to the
// same constants, so a matching text also proves that the right key was asked for.
const QString limitsTextTimeout =
    QStringLiteral("Không có phản hồi từ hệ thống, Quý khách vui lòng thử lại sau");
const QString limitsTextConnect =
    QStringLiteral("Không thể kết nối tới máy chủ\nQuý khách vui lòng kiểm tra lại kết nối mạng");
const QString textTooLarge = QStringLiteral("Dữ liệu máy chủ trả về quá lớn, Quý khách vui lòng thử lại sau");

// Typed qint64, so products such as 40 * mb are worked out in 64 bits: 41,943,040 bytes against a
// limit of 33,554,432.
constexpr qint64 mb = 1024 * 1024;

// A loopback server that reads one request head and then plays a script on the raw socket.
class RawServer : public QObject {
public:
    using Script = std::function<void(QTcpSocket*)>;

    // Listens on a port the system picks, so tests running side by side don't collide. The script
    // is played once in the server's life: m_started is not reset, and a second connection would
    // be read but get no reply.
    explicit RawServer(Script script) : m_script(std::move(script)) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // emptied each time.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_head += socket->readAll();
                    // The request head may arrive in pieces, so bytes gather in m_head until the
                    // blank line that ends it. Answering earlier could break off the client while
                    // it is still sending.
                    if (!m_started && m_head.contains("\r\n\r\n")) {
                        m_started = true;
                        m_script(socket);
                    }
                });
            }
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/x").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    Script m_script;
    QByteArray m_head;
    bool m_started = false;
};

// Each header line in `extra` must bring its own line end; the last "\r\n" here then makes the
// blank line that closes the head. The caller appends the body.
QByteArray head(const QByteArray& extra) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + extra + "\r\n";
}

// Sends one GET and keeps what came of it: `error` holds the failure as thrown, `answered` counts
// requests that came back without one. The failure still travels on to launch(), so a test sees
// both the exception and the text shown for it.
class AskingController : public kmt::BaseController {
public:
    using BaseController::BaseController;
    // Built after the base class, so baseRequest() can already be called in this initializer.
    kmt::BaseRepository repository{baseRequest(), this};
    std::optional<RequestError> error;
    int answered = 0;

    // The address is taken by value because the coroutine keeps its own copy in its frame; a
    // reference could dangle once the request is suspended.
    kmt::Action<> ask(QString url) {
        kmt::SendArgs args;
        args.urlOther = url;
        try {
            co_await repository.baseSendRequest(QString(), kmt::RequestMethod::GET, args);
        } catch (const RequestError& e) {
            error = e;
            // Without the rethrow the coroutine would go on to count the failure as an answer, and
            // launch() would have nothing to show.
            throw;
        }
        ++answered;
    }
};

} // namespace

class TestRequestLimits : public QObject {
    Q_OBJECT

    // Runs one request through a controller; returns what the user was shown.
    QString askThrough(kmt::BaseRequest& request, const QString& url, AskingController** out = nullptr) {
        // Old messages go first, since the text returned below is the first one recorded.
        m_feedback.clear();
        m_controller = std::make_unique<AskingController>(&request);
        m_controller->setFeedback(&m_feedback);
        m_controller->launch(m_controller->ask(url));
        // Handed out before the wait, so the caller has the controller even when the wait fails.
        // The pointer holds until the next call replaces m_controller.
        if (out)
            *out = m_controller.get();
        // The limit lies well above the 7 s deadline used below. On a time-out the marker text
        // equals no expected message, so the caller's comparison fails and says why.
        if (!QTest::qWaitFor([this] { return m_controller->runningActions() == 0; },
                             kmt::test::widenedMs(20000)))
            return QStringLiteral("<still running>");
        // An empty string means that no error was shown, which is what the success test expects.
        const auto shown = m_feedback.callsOf(QStringLiteral("errorMessage"));
        return shown.isEmpty() ? QString() : shown.first().text;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void defaultsHaveADeadlineAndASizeLimit() {
        const kmt::RequestOptions options = kmt::BaseRequest::buildDefaultOptions();
        QCOMPARE(options.maxReplyBytes, 32 * mb);
        // A shorter deadline would end a request whose connecting and first wait for data each
        // stayed within their own time-outs.
        QVERIFY(options.deadlineMs >= options.connectTimeoutMs + options.receiveTimeoutMs);
    }

    // A byte every 2 s keeps resetting the receive time-out; the deadline ends it all the same.
    void tricklingServerTimesOutAtTheDeadline() {
        int sent = 0;
        QTimer trickle;
        // The script captures locals by reference. It runs while askThrough() turns the event
        // loop, when they are still alive.
        RawServer server([&](QTcpSocket* socket) {
            socket->write(head("Content-Length: 1000\r\n") + "{");
            ++sent;
            QObject::connect(&trickle, &QTimer::timeout, socket, [&sent, socket] {
                // Counted only while the client still listens.
                if (socket->state() != QAbstractSocket::ConnectedState)
                    return;
                socket->write(" ");
                ++sent;
            });
            // Writes fall at about 0, 2, 4 and 6 s. Each gap is below the 3 s receive time-out,
            // and the 1000 declared bytes would take over half an hour, so only the 7 s deadline
            // can end the request.
            trickle.start(2000);
        });
        kmt::EnvSwitcher env;
        kmt::httplog::LogPoolManager log;
        kmt::BaseRequest request(&env, &log);
        kmt::RequestOptions options;
        options.connectTimeoutMs = 3000;
        options.receiveTimeoutMs = 3000;
        options.deadlineMs = 7000;
        request.setDefaultOptions(options);

        QElapsedTimer clock;
        clock.start();
        AskingController* controller = nullptr;
        QCOMPARE(askThrough(request, server.url(), &controller), limitsTextTimeout);
        const qint64 lasted = clock.elapsed();
        QVERIFY(controller->error);
        QVERIFY(controller->error->isTimeout());
        QCOMPARE(controller->answered, 0);
        // It outlived the receive time-out (bytes kept coming), so the deadline is what ended it.
        QVERIFY2(lasted > options.receiveTimeoutMs + 1000, qPrintable(QString::number(lasted)));
        // About four writes fit before the deadline; asking for three leaves room for one late
        // timer tick.
        QVERIFY2(sent >= 3, qPrintable(QString::number(sent)));
    }

    void replyAboveTheLimitIsCutOff_data() {
        QTest::addColumn<bool>("declared");
        QTest::newRow("Content-Length above the limit") << true;
        QTest::newRow("no length, the body keeps coming") << false;
    }

    void replyAboveTheLimitIsCutOff() {
        QFETCH(bool, declared);
        // 8 MB above the default limit, so the reply is too large whether the size is announced or
        // has to be counted.
        const qint64 size = 40 * mb;
        RawServer server([&](QTcpSocket* socket) {
            // With a Content-Length the excess can be told from the head alone. Without one the
            // body ends when the connection closes, so it shows only as the bytes arrive.
            socket->write(head(declared ? "Content-Length: " + QByteArray::number(size) + "\r\n"
                                        : QByteArray("Connection: close\r\n")));
            // In slices as the socket drains, as a real server streams it.
            auto left = std::make_shared<qint64>(size);
            // The connection keeps a copy of this lambda after the script has returned, so the
            // count is shared through a pointer: the direct call and the later signals take from
            // the same remainder.
            const auto more = [socket, left] {
                // Adds 1 MB slices while less than 4 MB waits in the socket, so the 40 MB are
                // never buffered here at once.
                while (*left > 0 && socket->bytesToWrite() < 4 * mb) {
                    const qint64 n = std::min<qint64>(*left, mb);
                    socket->write(QByteArray(n, 'a'));
                    *left -= n;
                }
                if (*left == 0)
                    socket->disconnectFromHost();
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
        });
        kmt::EnvSwitcher env;
        kmt::httplog::LogPoolManager log;
        kmt::BaseRequest request(&env, &log); // the default limit, 32 MB

        AskingController* controller = nullptr;
        QCOMPARE(askThrough(request, server.url(), &controller), textTooLarge);
        QVERIFY(controller->error);
        QCOMPARE(controller->error->kind(), RequestError::Kind::TooLarge);
    }

    void limitIsASetting() {
        const QByteArray body = "{\"status\":true,\"data\":{\"id\":1}}";
        RawServer server([body](QTcpSocket* socket) {
            socket->write(head("Content-Length: " + QByteArray::number(body.size()) + "\r\n") + body);
        });
        kmt::EnvSwitcher env;
        kmt::httplog::LogPoolManager log;
        kmt::BaseRequest request(&env, &log);
        kmt::RequestOptions options;
        // The body is 31 bytes, so 10 is enough to refuse it; wholeBodyWithinTheLimitsArrives()
        // sends the same body under the default limit.
        options.maxReplyBytes = 10;
        request.setDefaultOptions(options);
        AskingController* controller = nullptr;
        QCOMPARE(askThrough(request, server.url(), &controller), textTooLarge);
        QCOMPARE(controller->error->kind(), RequestError::Kind::TooLarge);
    }

    // A success status whose body then fails to arrive is the network's failure, not "HTTP 200".
    void brokenBodyAfterSuccessIsAConnectionError_data() {
        QTest::addColumn<QByteArray>("reply");
        // Announces 100 bytes and sends 18 before the connection closes.
        QTest::newRow("truncated body") << head("Content-Length: 100\r\n") + "{\"status\":true,\"da";
        // The text is exactly the 24 bytes announced, so the transfer is complete and only the
        // decompression can fail.
        QTest::newRow("body that does not decompress")
            << head("Content-Encoding: gzip\r\nContent-Length: 24\r\n") + "this is not gzip at all!";
    }

    void brokenBodyAfterSuccessIsAConnectionError() {
        QFETCH(QByteArray, reply);
        RawServer server([reply](QTcpSocket* socket) {
            socket->write(reply);
            // Qt closes the socket after the pending bytes are written, so the client does get the
            // 200 head before the break.
            socket->disconnectFromHost();
        });
        kmt::EnvSwitcher env;
        kmt::httplog::LogPoolManager log;
        kmt::BaseRequest request(&env, &log);
        AskingController* controller = nullptr;
        QCOMPARE(askThrough(request, server.url(), &controller), limitsTextConnect);
        QVERIFY(controller->error);
        QCOMPARE(controller->error->kind(), RequestError::Kind::Connection);
        // The 200 already received must not stay on the error: 0 stands for no usable HTTP answer.
        QCOMPARE(controller->error->httpStatus(), 0);
    }

    void wholeBodyWithinTheLimitsArrives() {
        const QByteArray body = "{\"status\":true,\"data\":{\"id\":1}}";
        RawServer server([body](QTcpSocket* socket) {
            socket->write(head("Content-Length: " + QByteArray::number(body.size()) + "\r\n") + body);
        });
        kmt::EnvSwitcher env;
        kmt::httplog::LogPoolManager log;
        kmt::BaseRequest request(&env, &log);
        AskingController* controller = nullptr;
        QCOMPARE(askThrough(request, server.url(), &controller), QString());
        // The empty text only proves that no error was shown; the count proves that the request
        // came back.
        QCOMPARE(controller->answered, 1);
    }

private:
    kmt::test::MapTranslator m_texts{{{"error_errorConnectTimeOut", limitsTextTimeout},
                                      {"error_errorConnectFailedStr", limitsTextConnect},
                                      {"error_replyTooLarge", textTooLarge}}};
    kmt::test::RecordingFeedback m_feedback;
    std::unique_ptr<AskingController> m_controller;
};

QTEST_GUILESS_MAIN(TestRequestLimits)
#include "tst_request_limits.moc"
