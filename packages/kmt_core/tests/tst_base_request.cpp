// The request service against a real HTTP server on loopback.

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/base_repository/request_error.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/fake_server.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <QSignalSpy>
#include <QTest>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using kmt::RequestError;
using kmt::RequestMethod;
using kmt::test::FakeReply;
using kmt::test::FakeServer;

namespace {

// sendInto fills answer when the request returns and error when it throws RequestError, so at most
// one of the two is set. Both stay empty until the coroutine has ended.
struct Outcome {
    std::optional<QJsonObject> answer;
    std::optional<RequestError> error;
};

// A server on loopback that reads each request whole and then loses its answer the way a network
// does: the connection closed before a byte of it, after its head, halfway through its body, or
// never answered at all. It counts the requests that reached it.
class LosingServer : public QObject {
public:
    enum class Loss { BeforeAnyByte, AfterHeaders, CutBody, Silence };

    // Port 0 lets the system pick a free port, which url() reads back from the listener, so
    // servers in different rows never clash over a fixed number.
    explicit LosingServer(Loss loss) : m_loss(loss) {
        m_listener.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_listener, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // drained rather than taking a single socket per signal.
            while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
                // Qt hands the socket over as a child of the listener. Taking it as a child ties
                // its life to this object, which is also the context of the readyRead connection.
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/api/write").arg(m_listener.serverPort());
    }
    int requests() const { return m_requests; }

private:
    // TCP may deliver a request in pieces or several at once. Each call adds to the socket's
    // buffer, then the loop takes out every request that is complete and leaves the rest for the
    // next readyRead.
    void read(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            // A request without a Content-Length line counts as having no body and is complete at
            // the blank line that ends its head.
            qsizetype length = 0;
            // Splitting at the newline leaves a carriage return on each line, which trimmed()
            // removes. 15 is the length of "content-length:", so "Content-Length: 36\r" gives "
            // 36\r" and then 36.
            for (const QByteArray& line : buffer.left(headEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            // The 4 is the blank line between head and body. Until the whole body is here nothing
            // is counted, so a request in the count is one the server has read to its end.
            if (buffer.size() < headEnd + 4 + length)
                return;
            // The finished request leaves the buffer first, so the next pass of the loop looks
            // only at what came after it, such as a resend on the same connection.
            buffer.remove(0, headEnd + 4 + length);
            // Counted before the answer is lost, so the count is the same for every kind of loss,
            // including the one that never answers.
            ++m_requests;
            lose(socket);
        }
    }

    void lose(QTcpSocket* socket) {
        // The head promises 40 bytes of body. After the headers 0 of them follow, and with the cut
        // body 18, so in both cases the client can tell that the answer is incomplete.
        const QByteArray head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 40\r\n\r\n";
        switch (m_loss) {
        case Loss::BeforeAnyByte:
            break;
        case Loss::AfterHeaders:
            socket->write(head);
            break;
        case Loss::CutBody:
            socket->write(head + "{\"status\":true,\"da");
            break;
        // Leaves the connection open, unlike the other cases, so that nothing but the client's own
        // receive timeout can end the exchange.
        case Loss::Silence:
            return;
        }
        socket->flush();
        // Closes only after the bytes already written have gone out, so the client sees the
        // partial answer first and the end of the connection after it.
        socket->disconnectFromHost();
    }

    Loss m_loss;
    QTcpServer m_listener;
    // Kept per socket, so that half a request on one connection is never joined to bytes from
    // another.
    QHash<QTcpSocket*, QByteArray> m_buffers;
    int m_requests = 0;
};

} // namespace

// Lets addColumn and QFETCH carry the enum as a test column. The macro has to stand at global
// scope, after the type is defined.
Q_DECLARE_METATYPE(LosingServer::Loss)

class TestBaseRequest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> m_server;
    std::unique_ptr<kmt::httplog::LogPoolManager> m_pool;
    std::unique_ptr<kmt::EnvSwitcher> m_env;
    // Holds plain pointers to the environment and the log pool. Being declared after them, it is
    // destroyed before them when the test object goes.
    std::unique_ptr<kmt::BaseRequest> m_request;
    // The provider set in init() reads this member at the time it is called, so a test changes the
    // login simply by assigning here.
    QString m_token;

    // A member coroutine, not a capturing lambda: the lambda object would die before its frame.
    QCoro::Task<> sendInto(Outcome* out, QString path, RequestMethod method, kmt::SendArgs args,
                           kmt::BaseController* controller) {
        try {
            // The path and arguments are parameters by value and so live in the coroutine's frame
            // across the wait. out is only a pointer: what it points to must outlive the
            // coroutine.
            out->answer = co_await m_request->sendRequest(path, method, controller, std::move(args));
        } catch (const RequestError& e) {
            out->error = e;
        }
    }

    // The request as a page's action sends it: launched on its controller, whose closing cancels it.
    void launchSend(kmt::BaseController& controller, Outcome* out, QString path, RequestMethod method,
                    kmt::SendArgs args) {
        // The lambda captures nothing and gets everything as parameters, which are copied into its
        // coroutine frame. A capture would be read from a lambda object that is gone once this
        // statement ends.
        controller.launch([](TestBaseRequest* self, Outcome* out, QString path,
                             kmt::BaseController* controller, RequestMethod method,
                             kmt::SendArgs args) -> kmt::Action<> {
            co_await self->sendInto(out, std::move(path), method, std::move(args), controller);
        }(this, out, std::move(path), &controller, method, std::move(args)));
    }

    Outcome send(const QString& path, RequestMethod method, kmt::SendArgs args = {},
                 kmt::BaseController* controller = nullptr) {
        // The coroutine writes through the address of this local, so the wait in the next line has
        // to last until the task has ended.
        Outcome out;
        kmt::test::await(sendInto(&out, path, method, std::move(args), controller));
        return out;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Qt Test runs this before every test function and every data row, so recorded requests,
    // timeouts, base address and token start afresh each time.
    void init() {
        m_server = std::make_unique<FakeServer>();
        QVERIFY(m_server->port() != 0);
        m_pool = std::make_unique<kmt::httplog::LogPoolManager>();
        // The first address is the fake server, which plain paths are sent to. The other two end
        // in .invalid, a reserved domain that never resolves, so a request sent there by mistake
        // reaches no real host.
        m_env = std::make_unique<kmt::EnvSwitcher>(kmt::ServerAddresses{
            m_server->baseUrl(), "http://staging.invalid:8084", "http://test.invalid:8080"});
        m_request = std::make_unique<kmt::BaseRequest>(m_env.get(), m_pool.get());
        // The test object lives through the whole run, so a token left by one test would otherwise
        // show up in the next.
        m_token.clear();
        m_request->setTokenProvider([this] { return m_token; });
    }

    void defaultOptionsAreFifteenSeconds() {
        const kmt::RequestOptions options = kmt::BaseRequest::buildDefaultOptions();
        QCOMPARE(options.connectTimeoutMs, 15000);
        QCOMPARE(options.receiveTimeoutMs, 15000);
    }

    void defaultHeaders_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("authorization");
        // Without a token the header is still sent, with nothing after the scheme, rather than
        // left out.
        QTest::newRow("no token") << QString() << QByteArray("Bearer ");
        QTest::newRow("token") << QStringLiteral("abc.def") << QByteArray("Bearer abc.def");
    }

    void defaultHeaders() {
        QFETCH(QString, token);
        QFETCH(QByteArray, authorization);
        m_token = token;
        m_server->on("POST", "/api/x", FakeReply::json(200, kmt::test::accepted()));
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"a", 1}};
        const Outcome out = send("/api/x", RequestMethod::POST, args);
        QVERIFY(out.answer);
        const auto& req = m_server->requests().constLast();
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // HTTP parsers drop the trailing blank of "Bearer " on the wire; the header as built keeps it.
        QCOMPARE(req.header("Authorization"), authorization.trimmed());
        QCOMPARE(req.header("x-platform"), QByteArray("linux"));
        // Compared by position as well as by content, so a changed order or an added fourth header
        // fails here even if the server would accept it.
        const auto headers = m_request->getBaseHeaderPOS();
        QCOMPARE(headers.size(), 3);
        QCOMPARE(headers.at(0), (QPair<QByteArray, QByteArray>("Content-Type", "application/json")));
        QCOMPARE(headers.at(1), (QPair<QByteArray, QByteArray>("Authorization", authorization)));
        QCOMPARE(headers.at(2), (QPair<QByteArray, QByteArray>("x-platform", "linux")));
    }

    void tokenIsReadForEveryRequest() {
        m_server->on("GET", "/api/x", FakeReply::json(200, kmt::test::accepted()));
        send("/api/x", RequestMethod::GET);
        // The provider is not set again, so the second request can only carry the new token if the
        // service asks for it at each send.
        m_token = QStringLiteral("fresh");
        send("/api/x", RequestMethod::GET);
        QCOMPARE(m_server->requests().at(0).header("Authorization"), QByteArray("Bearer"));
        QCOMPARE(m_server->requests().at(1).header("Authorization"), QByteArray("Bearer fresh"));
    }

    void headersUrlOtherReplacesAllDefaults() {
        m_token = QStringLiteral("secret-token");
        m_server->on("GET", "/api/x", FakeReply::json(200, kmt::test::accepted()));
        kmt::SendArgs args;
        // The list takes the place of the default headers as a whole. It is not merged with them,
        // so a caller who still wants the login or the platform has to put them in.
        args.headersUrlOther = QList<QPair<QByteArray, QByteArray>>{{"X-Other", "1"}};
        send("/api/x", RequestMethod::GET, args);
        const auto& req = m_server->requests().constLast();
        QCOMPARE(req.header("X-Other"), QByteArray("1"));
        QVERIFY(!req.hasHeader("Authorization"));
        QVERIFY(!req.hasHeader("x-platform"));
        // Only the default value is ruled out, not the header itself, so a content type set by the
        // transport does not fail the test.
        QVERIFY(req.header("Content-Type") != QByteArray("application/json"));
    }

    void urlOtherIgnoresPath() {
        m_server->on("GET", "/outside/lookup", FakeReply::json(200, kmt::test::accepted()));
        kmt::SendArgs args;
        // A complete address, server included. The path given to send() has no reply registered,
        // so an answer can come only if the service used this address.
        args.urlOther = m_server->baseUrl() + QStringLiteral("/outside/lookup");
        const Outcome out = send("/api/ignored", RequestMethod::GET, args);
        QVERIFY(out.answer);
        QCOMPARE(m_server->requests().constLast().path, QStringLiteral("/outside/lookup"));
    }

    void bodyAndQueryByMethod_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("queryPost");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");
        const QByteArray json = R"({"a":1,"b":"x y"})";
        // A GET has no body here, so its map goes into the query, with the blank in "x y" written
        // as %20 and not as a plus sign.
        QTest::newRow("GET map in query")
            << int(RequestMethod::GET) << false << "a=1&b=x%20y" << QByteArray();
        QTest::newRow("POST body") << int(RequestMethod::POST) << false << QString() << json;
        // The same map as the row before, but the flag moves it from the body to the query, and
        // the body has to be empty then.
        QTest::newRow("POST query only") << int(RequestMethod::POST) << true << "a=1&b=x%20y" << QByteArray();
        QTest::newRow("PUT body") << int(RequestMethod::PUT) << false << QString() << json;
        QTest::newRow("DELETE body") << int(RequestMethod::DELETE) << false << QString() << json;
    }

    void bodyAndQueryByMethod() {
        QFETCH(int, method);
        QFETCH(bool, queryPost);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        const auto m = static_cast<RequestMethod>(method);
        m_server->on(kmt::methodName(m), "/api/m", FakeReply::json(200, kmt::test::accepted()));
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"a", 1}, {"b", "x y"}};
        args.isQueryParametersPost = queryPost;
        const Outcome out = send("/api/m", m, args);
        QVERIFY(out.answer);
        const auto& req = m_server->requests().constLast();
        QCOMPARE(req.method, kmt::methodName(m));
        QCOMPARE(req.rawQuery, query);
        // Compared as parsed objects, so key order and spacing in the body do not matter.
        QCOMPARE(QJsonDocument::fromJson(req.body).object(), QJsonDocument::fromJson(body).object());
        // An empty or unreadable body also parses to an empty object, which the comparison above
        // would let pass. This check catches a stray body on the rows that expect none.
        QCOMPARE(req.body.isEmpty(), body.isEmpty());
    }

    void queryKeepsOrderNullBareEmptyWithEquals() {
        m_server->on("GET", "/api/q", FakeReply::json(200, kmt::test::accepted()));
        kmt::SendArgs args;
        // The keys are deliberately not in alphabetical order: a QJsonObject would sort them and
        // put "a" first. Null gives a bare key, an empty string a key with an equals sign, and
        // true the word "true".
        args.jsonMap = kmt::RequestMap{{"z", 1}, {"nothing", QJsonValue::Null}, {"empty", ""}, {"a", true}};
        send("/api/q", RequestMethod::GET, args);
        QCOMPARE(m_server->requests().constLast().rawQuery, QStringLiteral("z=1&nothing&empty=&a=true"));
    }

    void getWithoutMapSendsNoQuery() {
        m_server->on("GET", "/api/q", FakeReply::json(200, kmt::test::accepted()));
        send("/api/q", RequestMethod::GET);
        QVERIFY(m_server->requests().constLast().rawQuery.isEmpty());
    }

    // When answered is true the failure envelope comes back as a normal answer and errorKind is
    // -1, meaning no error is expected. Otherwise errorKind is the kind that must be thrown.
    void failures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("errorKind");
        QTest::newRow("400 failure envelope")
            << 400 << QJsonDocument(kmt::test::refused("x")).toJson(QJsonDocument::Compact)
            << QByteArray("application/json") << true << -1;
        // The body claims success while the HTTP status says failure. That is no refusal to hand
        // to the caller, so it becomes an HTTP error.
        QTest::newRow("400 status true")
            << 400 << QByteArray(R"({"status":true})") << QByteArray("application/json") << false
            << int(RequestError::Kind::HttpStatus);
        QTest::newRow("500 html") << 500 << QByteArray("<html><body>Error</body></html>")
                                  << QByteArray("text/html") << false << int(RequestError::Kind::HttpStatus);
        // "no" is a string. Only a real boolean false marks a failure envelope, so this body does
        // not count as an answer.
        QTest::newRow("500 status not boolean")
            << 500 << QByteArray(R"({"status":"no"})") << QByteArray("application/json") << false
            << int(RequestError::Kind::HttpStatus);
        // The HTTP status is fine and the body is what fails, so the kind is Decode and not
        // HttpStatus.
        QTest::newRow("200 not JSON") << 200 << QByteArray("plain") << QByteArray("text/plain") << false
                                      << int(RequestError::Kind::Decode);
        // The login is no longer accepted: no refusal of this request, whatever the body says.
        QTest::newRow("401 failure envelope")
            << 401 << QJsonDocument(kmt::test::refused("x")).toJson(QJsonDocument::Compact)
            << QByteArray("application/json") << false << int(RequestError::Kind::HttpStatus);
        // The redirect is not followed: the caller gets the 302 itself as an error.
        QTest::newRow("302 is a failure")
            << 302 << QByteArray() << QByteArray("text/html") << false << int(RequestError::Kind::HttpStatus);
    }

    void failures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, answered);
        QFETCH(int, errorKind);
        m_server->on("POST", "/api/f", FakeReply::raw(status, body, contentType));
        // Sent without headers of its own, so it carries the program's login. The 401 row depends
        // on that; outsideServiceKeepsItsOwn401 shows the other case.
        const Outcome out = send("/api/f", RequestMethod::POST);
        QCOMPARE(bool(out.answer), answered);
        if (answered) {
            const auto envelope = kmt::BaseResponsePos<QJsonValue>::fromJson(*out.answer);
            QCOMPARE(envelope.status, false);
            QCOMPARE(envelope.reason, QStringLiteral("x"));
        } else {
            QVERIFY(out.error);
            QCOMPARE(int(out.error->kind()), errorKind);
            // An HTTP error has to keep the status and the untouched body for the caller. A Decode
            // error is checked by its kind alone.
            if (errorKind == int(RequestError::Kind::HttpStatus)) {
                QCOMPARE(out.error->httpStatus(), status);
                QCOMPARE(out.error->body(), body);
            }
        }
    }

    // An outside service sent with headers of its own (not the program's login) answers 401 for
    // itself: its failure envelope is its answer.
    void outsideServiceKeepsItsOwn401() {
        // The failure flag is called "success" here, not "status" as in the rows of failures_data,
        // and the body still has to come back as the answer.
        m_server->on("GET", "/api/other",
                     FakeReply::json(401, QJsonObject{{"success", false}, {"error", "Unauthorized"}}));
        kmt::SendArgs args;
        args.headersUrlOther = QList<QPair<QByteArray, QByteArray>>{{"Authorization", "key"}};
        const Outcome out = send("/api/other", RequestMethod::GET, args);
        QVERIFY(!out.error);
        QVERIFY(out.answer);
        QCOMPARE(out.answer->value("error").toString(), QStringLiteral("Unauthorized"));
    }

    void refusedConnectionIsAConnectionError() {
        // Listening briefly yields a port number that was free. Once the probe is closed nothing
        // listens there, and loopback refuses the connection at once instead of letting it hang.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        kmt::SendArgs args;
        args.urlOther = QStringLiteral("http://127.0.0.1:%1/x").arg(port);
        const Outcome out = send({}, RequestMethod::GET, args);
        QVERIFY(out.error);
        QCOMPARE(out.error->kind(), RequestError::Kind::Connection);
    }

    // Only a failure to reach the server says so to the connectivity monitor; a server that answers,
    // even with an error, is there.
    void unreachableServerIsAnnounced_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("announced");
        QTest::newRow("connection refused") << true << 0 << 1;
        QTest::newRow("server error page") << false << 500 << 0;
        QTest::newRow("not found") << false << 404 << 0;
        QTest::newRow("success") << false << 200 << 0;
    }
    void unreachableServerIsAnnounced() {
        QFETCH(bool, refused);
        QFETCH(int, status);
        QFETCH(int, announced);
        // Has to be in place before the request is sent, since a spy records only the signals that
        // come after its creation.
        QSignalSpy spy(m_request.get(), &kmt::BaseRequest::serverUnreachable);
        kmt::SendArgs args;
        if (refused) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 port = probe.serverPort();
            probe.close();
            args.urlOther = QStringLiteral("http://127.0.0.1:%1/x").arg(port);
        } else {
            m_server->on("GET", "/x", FakeReply::raw(status, "<html></html>"));
        }
        // The outcome is not looked at. Even the 200 row carries HTML and not JSON, and it still
        // counts as a server that is there.
        send(refused ? QString() : QStringLiteral("/x"), RequestMethod::GET, args);
        QCOMPARE(spy.size(), announced);
    }

    void delayedReplyPastTimeOutIsATimeOut() {
        // The reply comes after 1500 ms and only 150 are allowed for receiving. The connect limit
        // is far higher, so the kind of the error shows which limit ran out.
        m_request->setDefaultOptions({.connectTimeoutMs = 2000, .receiveTimeoutMs = 150});
        m_server->on("GET", "/api/slow", FakeReply::json(200, kmt::test::accepted(), 1500));
        const Outcome out = send("/api/slow", RequestMethod::GET);
        QVERIFY(out.error);
        QCOMPARE(out.error->kind(), RequestError::Kind::ReceiveTimeout);
        QVERIFY(out.error->isTimeout());
    }

    void unansweredConnectIsAConnectTimeOut() {
        // A listener that never accepts, with its accept queue already full: the kernel drops
        // further connection attempts, so the connect hangs on loopback.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        QCOMPARE(::listen(fd, 0), 0);
        // The address was bound with port 0, so the kernel chose one. getsockname writes it back
        // into the same struct in network byte order, hence the ntohs.
        socklen_t len = sizeof addr;
        QCOMPARE(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
        const quint16 port = ntohs(addr.sin_port);
        QList<QTcpSocket*> fillers;
        // On Linux a backlog of 0 still leaves room for one connection, so three fillers are more
        // than enough to fill the queue.
        for (int i = 0; i < 3; ++i) {
            fillers.append(new QTcpSocket(this));
            fillers.last()->connectToHost(QHostAddress::LocalHost, port);
        }
        // connectToHost only starts a connection. Running the event loop for a moment lets the
        // fillers take their places before the request under test tries.
        QTest::qWait(100);

        // The two limits lie far apart, so a failure after about 300 ms can only come from the
        // connect limit.
        m_request->setDefaultOptions({.connectTimeoutMs = 300, .receiveTimeoutMs = 5000});
        kmt::SendArgs args;
        args.urlOther = QStringLiteral("http://127.0.0.1:%1/x").arg(port);
        const Outcome out = send({}, RequestMethod::GET, args);
        // Released before the checks, because a failing QVERIFY or QCOMPARE returns from the
        // function at once.
        qDeleteAll(fillers);
        ::close(fd);
        QVERIFY(out.error);
        QCOMPARE(out.error->kind(), RequestError::Kind::ConnectTimeout);
    }

    // A write that failed before a byte of its body left (the connection refused, no connection in
    // time) cannot be on the server: it may be sent again at once. One without a body may have gone
    // out whole on a reused connection before the failure, so it stays a possible lost answer.
    void aWriteThatNeverLeftMayBeSentAgain_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("hanging");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("mayHaveBeenTaken");
        const QByteArray body(R"({"customerId":5,"totalAmount":32000})");
        QTest::newRow("POST, refused")
            << int(RequestMethod::POST) << false << body << int(RequestError::Kind::Connection) << false;
        QTest::newRow("PUT, refused")
            << int(RequestMethod::PUT) << false << body << int(RequestError::Kind::Connection) << false;
        QTest::newRow("DELETE, refused")
            << int(RequestMethod::DELETE) << false << body << int(RequestError::Kind::Connection) << false;
        QTest::newRow("POST, no connection in time")
            << int(RequestMethod::POST) << true << body << int(RequestError::Kind::ConnectTimeout) << false;
        // Differs from the refused PUT above only in its empty body, and that alone turns the
        // expected answer to "may have been taken".
        QTest::newRow("PUT without a body, refused") << int(RequestMethod::PUT) << false << QByteArray()
                                                     << int(RequestError::Kind::Connection) << true;
    }
    void aWriteThatNeverLeftMayBeSentAgain() {
        QFETCH(int, method);
        QFETCH(bool, hanging);
        QFETCH(QByteArray, body);
        QFETCH(int, failure);
        QFETCH(bool, mayHaveBeenTaken);
        quint16 port = 0;
        // Stays -1 on the refused rows, where no raw socket is opened, so the clean-up below knows
        // there is nothing to close.
        int fd = -1;
        QList<QTcpSocket*> fillers;
        if (hanging) {
            // A listener that never accepts, its accept queue full: the connect hangs.
            fd = ::socket(AF_INET, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
            QCOMPARE(::listen(fd, 0), 0);
            socklen_t len = sizeof addr;
            QCOMPARE(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
            port = ntohs(addr.sin_port);
            for (int i = 0; i < 3; ++i) {
                fillers.append(new QTcpSocket(this));
                fillers.last()->connectToHost(QHostAddress::LocalHost, port);
            }
            QTest::qWait(100);
        } else {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
            probe.close();
        }
        // The 300 ms end the hanging row. The refused rows fail by themselves long before that.
        m_request->setDefaultOptions({.connectTimeoutMs = 300, .receiveTimeoutMs = 5000});
        kmt::SendArgs args;
        args.urlOther = QStringLiteral("http://127.0.0.1:%1/api/write").arg(port);
        args.bodyText = body;
        const Outcome out = send({}, RequestMethod(method), args);
        qDeleteAll(fillers);
        if (fd >= 0)
            ::close(fd);
        QVERIFY(out.error);
        QCOMPARE(int(out.error->kind()), failure);
        // This is what a caller goes by before sending again: false means the write cannot be on
        // the server, true means it has to be treated as possibly done.
        QCOMPARE(out.error->mayHaveBeenTaken(), mayHaveBeenTaken);
    }

    void replyWithinTimeOutArrives() {
        m_request->setDefaultOptions({.connectTimeoutMs = 2000, .receiveTimeoutMs = 1000});
        m_server->on("GET", "/api/slow", FakeReply::json(200, kmt::test::accepted(), 100));
        QVERIFY(send("/api/slow", RequestMethod::GET).answer);
    }

    void closingTheControllerCancelsItsOpenRequests() {
        // Both replies are held back for 800 ms, so the requests are still open when the
        // controller closes, and the 1000 ms wait further down lasts longer than the replies would
        // take.
        m_server->on("GET", "/api/a", FakeReply::json(200, kmt::test::accepted(), 800));
        m_server->on("GET", "/api/b", FakeReply::json(200, kmt::test::accepted(), 800));
        kmt::BaseController controller(m_request.get());
        kmt::BaseRepository repository(m_request.get(), &controller);
        int reached = 0;
        int finished = 0;
        // These lambdas do capture, unlike the one in launchSend. They are named locals that are
        // still there whenever the event loop runs in this test, so their frames can use the
        // captures.
        auto action = [&](QString path) -> kmt::Action<> {
            const QJsonObject answer = co_await repository.baseSendRequest(path, RequestMethod::GET);
            Q_UNUSED(answer);
            ++reached;
        };
        // Counts the actions that ran to their normal end, so it also shows that the coroutine
        // waiting on a cancelled one does not carry on.
        auto watch = [&](kmt::Action<> task) -> kmt::Action<> {
            co_await std::move(task);
            ++finished;
        };
        controller.launch(watch(action(QStringLiteral("/api/a"))));
        controller.launch(watch(action(QStringLiteral("/api/b"))));
        // Both requests have to be at the server first. Closing earlier would test requests that
        // never started, which aCancelledRequestEndsOnce covers.
        QVERIFY(m_server->waitForRequests(2));
        QCOMPARE(controller.cancelTokens().size(), 2);
        controller.onClose();
        QVERIFY(controller.cancelTokens().at(0)->isCancelled());
        QVERIFY(controller.cancelTokens().at(1)->isCancelled());
        QTest::qWait(1000);
        QCOMPARE(reached, 0);
        QCOMPARE(finished, 0);
        // The cancellation reaches the log as failures of both exchanges.
        for (const QString& id : m_pool->keys())
            QVERIFY(m_pool->find(id)->errOptions.has_value());
    }

    // A request cancelled when its page closes (the controller's cancel token) ends once, as
    // cancelled: before Qt has started it (a page built and closed in one turn of the event loop,
    // a pane swapped at once), it never reaches the server; once started, a failure of the
    // network that crosses the cancel (already on its way to the reply, or arriving just after) is
    // not reported a second time.
    void aCancelledRequestEndsOnce_data() {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<int>("method");
        // -1: cancelled before it starts, against the fake server. Otherwise started against a
        // port nobody listens on, and cancelled that many ms later (the refusal queued meanwhile).
        QTest::addColumn<int>("cancelAfterMs");
        QTest::newRow("GET, not started") << QByteArray("GET") << int(RequestMethod::GET) << -1;
        QTest::newRow("PUT with a body, not started") << QByteArray("PUT") << int(RequestMethod::PUT) << -1;
        QTest::newRow("GET, refusal after the cancel") << QByteArray("GET") << int(RequestMethod::GET) << 0;
        QTest::newRow("PUT, refusal after the cancel") << QByteArray("PUT") << int(RequestMethod::PUT) << 0;
        QTest::newRow("GET, refusal queued") << QByteArray("GET") << int(RequestMethod::GET) << 300;
        QTest::newRow("PUT, refusal queued") << QByteArray("PUT") << int(RequestMethod::PUT) << 300;
    }
    void aCancelledRequestEndsOnce() {
        QFETCH(QByteArray, verb);
        QFETCH(int, method);
        QFETCH(int, cancelAfterMs);
        // Turns a warning with this text into a failure of the current row, so it has to be set
        // before the request is launched.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("must only be called once")));
        // No request is expected here, but a reply is registered all the same, so that one
        // slipping through would get a proper answer and show up in the checks below.
        m_server->on(verb, "/api/bill/cancel", FakeReply::json(200, kmt::test::accepted()));
        // The port is closed before use, so these requests meet a refusal. They go by path, hence
        // the changed base address instead of urlOther.
        if (cancelAfterMs >= 0) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            m_env->setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
        }
        // Declared outside the block because the coroutine and the token's destroyed signal may
        // still write to them after the controller is gone.
        Outcome out;
        bool ended = false;
        {
            kmt::BaseController controller(m_request.get());
            kmt::SendArgs args;
            if (method == int(RequestMethod::PUT))
                args.bodyText = QByteArray(R"({"billId":7})");
            launchSend(controller, &out, QStringLiteral("/api/bill/cancel"), RequestMethod(method), args);
            // The token exists as soon as launch returns, before the event loop has run, so even a
            // close in the same turn has something to cancel.
            QCOMPARE(controller.cancelTokens().size(), 1);
            QObject::connect(controller.cancelTokens().constFirst().get(), &QObject::destroyed,
                             [&ended] { ended = true; });
            if (cancelAfterMs >= 0) {
                // Started; the network thread meets the closed port while this thread is busy.
                QCoreApplication::processEvents();
                // Sleeping blocks this thread without handling events. With 300 ms the refusal is
                // already queued when onClose runs; with 0 the close follows at once and the
                // refusal comes after it.
                QThread::msleep(cancelAfterMs);
            } else {
                // The rest of the turn (a page built and closed at once) keeps this thread busy
                // while the network thread is free to run.
                QThread::msleep(100);
            }
            controller.onClose();
        }
        // Lets the event loop deliver whatever is still on its way, a late refusal or a pending
        // deletion, so that a second ending would show before the checks.
        QTest::qWait(500);
        // Named when one came: the cancelled request itself, or another process's sent to a port
        // this server was given again.
        QStringList reached;
        for (const kmt::test::RecordedRequest& r : m_server->requests())
            reached.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path + QLatin1Char(' ') +
                           QString::fromUtf8(r.body));
        QVERIFY2(reached.isEmpty(), qPrintable(reached.join(QStringLiteral("; "))));
        QVERIFY(!out.answer);
        // The exchange is over: nothing holds its token any more.
        QVERIFY(ended);
    }

    // A request leaves in the turn after the one that sent it, before what was posted after it: a
    // page that refreshes a list and then posts its own closing (a form discarded) still asks.
    void aCloseQueuedAfterTheRequestLetsItLeave_data() {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<int>("method");
        QTest::newRow("GET") << QByteArray("GET") << int(RequestMethod::GET);
        QTest::newRow("PUT") << QByteArray("PUT") << int(RequestMethod::PUT);
    }
    void aCloseQueuedAfterTheRequestLetsItLeave() {
        QFETCH(QByteArray, verb);
        QFETCH(int, method);
        // The 300 ms delay keeps the answer outstanding while the queued close runs. The wait of
        // 500 ms below outlasts it, so an answer that was still read would be seen.
        m_server->on(verb, "/api/list", FakeReply::json(200, kmt::test::accepted(), 300));
        Outcome out;
        kmt::BaseController controller(m_request.get());
        kmt::SendArgs args;
        if (method == int(RequestMethod::PUT))
            args.bodyText = QByteArray(R"({"page":0})");
        launchSend(controller, &out, QStringLiteral("/api/list"), RequestMethod(method), args);
        // Queued and not called directly: it runs from the event loop, behind whatever the launch
        // has already posted there.
        QMetaObject::invokeMethod(
            &controller, [&controller] { controller.onClose(); }, Qt::QueuedConnection);
        QVERIFY(m_server->waitForRequests(1));
        QTest::qWait(500);
        QCOMPARE(m_server->requests().size(), 1);
        // The page is gone: its answer is not read.
        QVERIFY(!out.answer);
    }

    void closingAfterFinishedRequestsCancelsNothing() {
        m_server->on("GET", "/api/a", FakeReply::json(200, kmt::test::accepted()));
        kmt::BaseController controller(m_request.get());
        // send() returns only when the exchange is over, so the close finds nothing open. The loop
        // below accepts both an empty token list and tokens left uncancelled.
        send("/api/a", RequestMethod::GET, {}, &controller);
        controller.onClose();
        for (const auto& token : controller.cancelTokens())
            QVERIFY(!token->isCancelled());
    }

    // A write whose answer was lost reached the server, which may have acted on it: the transport
    // does not send it again (Qt would, on a connection closed before the answer's first byte), and
    // the caller gets a failure without an answer.
    void aWriteWhoseAnswerIsLostIsSentOnce_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("queryOnly");
        QTest::addColumn<LosingServer::Loss>("loss");
        QTest::addColumn<int>("failure");
        const QList<QPair<const char*, RequestMethod>> methods{
            {"POST", RequestMethod::POST}, {"PUT", RequestMethod::PUT}, {"DELETE", RequestMethod::DELETE}};
        // Each method meets each of the four losses, which makes 12 rows; the one after the loop
        // brings them to 13.
        for (const auto& [name, method] : methods) {
            QTest::addRow("%s, closed before any byte", name)
                << int(method) << false << LosingServer::Loss::BeforeAnyByte
                << int(RequestError::Kind::Connection);
            QTest::addRow("%s, closed after the headers", name)
                << int(method) << false << LosingServer::Loss::AfterHeaders
                << int(RequestError::Kind::Connection);
            // The status line said 200 in this row and the one before, yet the result is a
            // connection failure: an answer counts only when its whole body has arrived.
            QTest::addRow("%s, body cut", name)
                << int(method) << false << LosingServer::Loss::CutBody << int(RequestError::Kind::Connection);
            QTest::addRow("%s, no answer in time", name)
                << int(method) << false << LosingServer::Loss::Silence
                << int(RequestError::Kind::ReceiveTimeout);
        }
        // The only row whose request has no body, so that a write carried entirely by its address
        // is also held to a single sending.
        QTest::newRow("POST with its map in the query, closed before any byte")
            << int(RequestMethod::POST) << true << LosingServer::Loss::BeforeAnyByte
            << int(RequestError::Kind::Connection);
    }
    void aWriteWhoseAnswerIsLostIsSentOnce() {
        QFETCH(int, method);
        QFETCH(bool, queryOnly);
        QFETCH(LosingServer::Loss, loss);
        QFETCH(int, failure);
        // Ends the silent rows after 400 ms. In the others the server closes the connection, so
        // they do not have to wait for it.
        m_request->setDefaultOptions({.connectTimeoutMs = 5000, .receiveTimeoutMs = 400});
        LosingServer server(loss);
        kmt::SendArgs args;
        args.urlOther = server.url();
        if (queryOnly) {
            args.isQueryParametersPost = true;
            args.jsonMap = kmt::RequestMap{{"billId", 7}};
        } else {
            args.bodyText = QByteArray(R"({"customerId":5,"totalAmount":77000})");
        }
        const Outcome out = send({}, RequestMethod(method), args);
        QVERIFY(!out.answer);
        QVERIFY(out.error);
        QCOMPARE(int(out.error->kind()), failure);
        // It reached the server: only the server can say whether it was taken.
        QVERIFY(out.error->mayHaveBeenTaken());
        // Checked along with mayHaveBeenTaken so that the two answers cannot contradict each other
        // for a request the server has read in full.
        QVERIFY(!out.error->nothingSent());
        // A resend would follow at once; give it time to come.
        QTest::qWait(300);
        QCOMPARE(server.requests(), 1);
    }

    // The body a write carries still arrives whole, once, and its answer is read.
    void aWriteArrivesWithItsWholeBody_data() {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<int>("method");
        QTest::addColumn<QByteArray>("body");
        // The name holds letters that take more than one byte in UTF-8, so a length counted in
        // characters would come out too small and cut the body.
        QTest::newRow("POST") << QByteArray("POST") << int(RequestMethod::POST)
                              << QByteArray(R"({"name":"Cà phê sữa đá","price":25000})");
        // An empty body still has to announce itself: the check on Content-Length expects "0" and
        // not a missing header.
        QTest::newRow("PUT, empty body") << QByteArray("PUT") << int(RequestMethod::PUT) << QByteArray();
        // 3 MiB, or 3145728 bytes, is too much to travel in one piece, so the body has to survive
        // being sent in many.
        QTest::newRow("DELETE, large body")
            << QByteArray("DELETE") << int(RequestMethod::DELETE) << QByteArray(3 * 1024 * 1024, 'x');
    }
    void aWriteArrivesWithItsWholeBody() {
        QFETCH(QByteArray, verb);
        QFETCH(int, method);
        QFETCH(QByteArray, body);
        m_server->on(verb, "/api/write", FakeReply::json(200, kmt::test::accepted()));
        kmt::SendArgs args;
        args.bodyText = body;
        const Outcome out = send("/api/write", RequestMethod(method), args);
        QVERIFY(out.answer);
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests().constFirst().body, body);
        QCOMPARE(m_server->requests().constFirst().header("Content-Length"), QByteArray::number(body.size()));
    }

    void baseUrlChangeAppliesToTheNextRequest() {
        FakeServer other;
        other.on("GET", "/api/x", FakeReply::json(200, kmt::test::accepted()));
        // Changed after the request service was built, so the next send reaches the new server
        // only if the address is looked up at each request and not kept from the start.
        m_env->setBaseUrl(other.baseUrl());
        QVERIFY(send("/api/x", RequestMethod::GET).answer);
        QCOMPARE(other.requests().size(), 1);
        QCOMPARE(m_server->requests().size(), 0);
    }
};

// Runs the tests with a QCoreApplication: they need an event loop for the network but no display.
QTEST_GUILESS_MAIN(TestBaseRequest)
#include "tst_base_request.moc"
