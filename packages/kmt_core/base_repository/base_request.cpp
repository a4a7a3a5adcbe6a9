#include "kmt_core/base_repository/base_request.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/reply_wait.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/models/base_response.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QIODevice>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <cstring>
#include <memory>

namespace kmt {

namespace {

// A failure as the HTTP log records it: its kind and its message.
QString loggedFailure(RequestError::Kind kind, const QString& message) {
    const char* name = "connection error";
    switch (kind) {
    case RequestError::Kind::ConnectTimeout:
        name = "connect time-out";
        break;
    case RequestError::Kind::ReceiveTimeout:
        name = "receive time-out";
        break;
    case RequestError::Kind::HttpStatus:
        name = "bad response";
        break;
    case RequestError::Kind::Cancelled:
        name = "cancelled";
        break;
    case RequestError::Kind::Decode:
        name = "unreadable reply";
        break;
    case RequestError::Kind::TooLarge:
        name = "reply too large";
        break;
    case RequestError::Kind::Connection:
        break;
    }
    return QStringLiteral("RequestError [%1]: %2").arg(QLatin1String(name), message);
}

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// A failed exchange's reply is returned as the answer only when its body is the server's
// failure envelope: a map that reads as an envelope whose "status" is not true.
std::optional<QJsonObject> catchErrorBEPos(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    try {
        if (BaseResponsePos<QJsonValue>::fromJson(doc.object()).status)
            return std::nullopt;
    } catch (const JsonError&) {
        return std::nullopt;
    }
    return doc.object();
}

// Resumes the coroutine from the event loop, after the events posted before it. The context
// lives in the coroutine's frame: a frame destroyed meanwhile takes the posted resumption with it.
struct NextTurn {
    QObject* context;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        QMetaObject::invokeMethod(
            context, [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

// A request body Qt can read once and never rewind. Qt's HTTP channel sends a request again,
// whatever its method, when the connection closes before a byte of the answer came (it takes
// that for a stale keep-alive connection); the server may have acted on the first one already.
// To send again it must rewind the body; this one refuses, and the reply then fails with
// QNetworkReply::ContentReSendError: a lost answer, which the caller settles (it may look up what
// the server holds before writing again). A GET carries no body and Qt may still repeat it: it
// changes nothing.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    // Whether Qt has taken any byte of the body to send: until then the server cannot hold the
    // request whole.
    bool anyTaken() const { return m_anyTaken; }
    bool reset() override { return false; }
    // Only where it stands already: Qt checks its place, it never gets the bytes again.
    bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }

protected:
    qint64 readData(char* out, qint64 maxSize) override {
        const qint64 n = std::max<qint64>(0, std::min(maxSize, m_data.size() - pos()));
        std::memcpy(out, m_data.constData() + pos(), size_t(n));
        m_anyTaken = m_anyTaken || n > 0;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    bool m_anyTaken = false;
};

} // namespace

BaseRequest::BaseRequest(EnvSwitcher* env, httplog::LogPoolManager* logPool, QObject* parent)
    : QObject(parent), m_env(env), m_interceptor(logPool) {}

QNetworkAccessManager* BaseRequest::client() {
    if (!m_client) {
        m_client = new QNetworkAccessManager(this);
        // A status outside 2xx is a failure the caller sees, redirects included.
        m_client->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return m_client;
}

QByteArray BaseRequest::platformName() {
#if defined(Q_OS_ANDROID)
    return "android";
#elif defined(Q_OS_IOS)
    return "iOS";
#elif defined(Q_OS_MACOS)
    return "macOS";
#elif defined(Q_OS_WIN)
    return "windows";
#else
    return "linux";
#endif
}

QList<QPair<QByteArray, QByteArray>> BaseRequest::getBaseHeaderPOS() const {
    const QString token = m_tokenProvider ? m_tokenProvider() : QString();
    return {{"Content-Type", "application/json"},
            {"Authorization", "Bearer " + token.toUtf8()},
            {"x-platform", platformName()}};
}

QCoro::Task<QJsonObject> BaseRequest::sendRequest(QString path, RequestMethod method,
                                                  BaseController* controller, SendArgs args) {
    RawAnswer answer = co_await sendRequestRaw(std::move(path), method, controller, std::move(args));
    if (answer.failure)
        co_return std::move(*answer.failure);
    try {
        co_return json::parseObject(answer.body);
    } catch (const JsonError& e) {
        throw RequestError(RequestError::Kind::Decode, QString::fromUtf8(e.what()), answer.status,
                           answer.body);
    }
}

QCoro::Task<BaseRequest::RawAnswer> BaseRequest::sendRequestRaw(QString path, RequestMethod method,
                                                                BaseController* controller, SendArgs args) {
    const RequestOptions options = m_defaults;
    QUrl url(args.urlOther ? *args.urlOther : (m_env ? m_env->baseUrl() : QString()) + path);

    const bool queryOnly =
        method == RequestMethod::GET || (method == RequestMethod::POST && args.isQueryParametersPost);
    QByteArray body;
    if (args.jsonMap) {
        if (queryOnly)
            url.setQuery(args.jsonMap->toQuery(), QUrl::StrictMode);
        else
            body = args.jsonMap->toJsonText();
    }
    if (args.bodyText && !queryOnly)
        body = *args.bodyText;

    QNetworkRequest request(url);
    for (const auto& [name, value] : args.headersUrlOther ? *args.headersUrlOther : getBaseHeaderPOS())
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    auto token = std::make_shared<CancelToken>();
    if (controller)
        controller->addCancelToken(token);

    const QByteArray verb = methodName(method);
    const qint64 logId = m_interceptor.onRequest(request, verb, body);

    // Qt starts a request sent with a body (even an empty one) in the next turn of the event loop,
    // after what was posted before it, but hands a GET to its network thread at once: a page built
    // and closed in one turn still sent its GETs. A GET is handed over in the next turn as well,
    // and not at all when cancelled by then.
    const bool startsAtOnce = body.isEmpty() && method == RequestMethod::GET;
    if (startsAtOnce) {
        const QPointer<BaseRequest> self(this);
        NextTurn nextTurn{token.get()};
        co_await nextTurn;
        if (!self)
            throw RequestError(RequestError::Kind::Cancelled, QStringLiteral("the request service closed"));
        if (token->isCancelled()) {
            token->markFinished();
            m_interceptor.onError(logId, loggedFailure(RequestError::Kind::Cancelled, token->reason()),
                                  nullptr, {});
            throw RequestError(RequestError::Kind::Cancelled, token->reason());
        }
    }
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply;
    OneShotBody* once = nullptr;
    if (startsAtOnce) {
        reply.reset(client()->get(request));
    } else {
        // A write goes out once (see OneShotBody); the body lives as long as its reply.
        once = new OneShotBody(body);
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        reply.reset(client()->sendCustomRequest(request, verb, once));
        once->setParent(reply.get());
    }

    // Connect time-out until the request is on the wire, then a receive time-out that restarts
    // whenever bytes arrive; over both, one deadline for the whole exchange, so a server that
    // trickles a byte now and then cannot hold the request forever.
    enum class Phase { Connecting, Receiving } phase = Phase::Connecting;
    std::optional<RequestError::Kind> abortedAs;
    QNetworkReply* raw = reply.get();
    ReplyWait wait;
    QObject::connect(raw, &QNetworkReply::finished, &wait, &ReplyWait::ended);
    // Qt starts a request sent with a body in the next turn of the event loop; this mark is set
    // right after. A GET is on the network thread already.
    auto started = std::make_shared<bool>(startsAtOnce);
    if (!startsAtOnce)
        QMetaObject::invokeMethod(
            raw, [started] { *started = true; }, Qt::QueuedConnection);
    // Giving up on a reply: before Qt has started it, an abort drops it and it never leaves. Once
    // started, the wait just ends and the reply is deleted with this exchange, which stops its
    // transfer; an abort there would cross what the network thread is already sending to the reply
    // (Qt 6.4 then reports the failure a second time as an internal fault).
    const auto abortAs = [&abortedAs, &wait, raw, started](RequestError::Kind kind) {
        if (abortedAs)
            return;
        abortedAs = kind;
        if (*started)
            QMetaObject::invokeMethod(&wait, &ReplyWait::ended, Qt::QueuedConnection);
        else
            raw->abort();
    };
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(options.connectTimeoutMs);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(options.deadlineMs);
    const auto timedOut = [&] {
        abortAs(phase == Phase::Connecting ? RequestError::Kind::ConnectTimeout
                                           : RequestError::Kind::ReceiveTimeout);
    };
    QObject::connect(&timer, &QTimer::timeout, raw, timedOut);
    QObject::connect(&deadline, &QTimer::timeout, raw, timedOut);
    QObject::connect(raw, &QNetworkReply::requestSent, &timer, [&] {
        phase = Phase::Receiving;
        timer.start(options.receiveTimeoutMs);
    });
    // The body is held in memory until the reply ends: a reply announcing or bringing more than
    // the limit is cut off at once.
    const auto tooLarge = [&](qint64 bytes) {
        if (bytes > options.maxReplyBytes)
            abortAs(RequestError::Kind::TooLarge);
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, &timer, [&] {
        phase = Phase::Receiving;
        timer.start(options.receiveTimeoutMs);
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            tooLarge(length.toLongLong());
    });
    QObject::connect(raw, &QNetworkReply::downloadProgress, &timer, [&](qint64 received, qint64 total) {
        if (phase == Phase::Receiving)
            timer.start(options.receiveTimeoutMs);
        tooLarge(std::max({received, total, raw->bytesAvailable()}));
    });
    QObject::connect(token.get(), &CancelToken::cancelled, raw,
                     [&] { abortAs(RequestError::Kind::Cancelled); });

    const QPointer<QNetworkReply> alive(raw);
    if (!raw->isFinished())
        co_await qCoro(&wait, &ReplyWait::ended);
    if (!alive) {
        // A cancel ends the wait on the next turn of the event loop; the network manager, and
        // this service with it, went meanwhile (the program closing): nothing of either may be
        // touched any more.
        (void)reply.release();
        throw RequestError(RequestError::Kind::Cancelled, QStringLiteral("the request service closed"));
    }
    timer.stop();
    deadline.stop();
    token->markFinished();
    QObject::disconnect(token.get(), nullptr, raw, nullptr);
    // A write with a body of which Qt took no byte failed before it could reach the server: the
    // caller may simply send it again. A write without a body is complete with its head alone,
    // which may have gone out on a connection Qt reused, so its failure stays a lost answer.
    const bool neverLeft = once && !body.isEmpty() && !once->anyTaken();

    if (abortedAs) {
        QString text;
        switch (*abortedAs) {
        case RequestError::Kind::Cancelled:
            text = token->reason();
            break;
        case RequestError::Kind::TooLarge:
            text = QStringLiteral("reply above %1 bytes").arg(options.maxReplyBytes);
            break;
        default:
            text = QStringLiteral("time-out");
        }
        m_interceptor.onError(logId, loggedFailure(*abortedAs, text), nullptr, {});
        if (*abortedAs == RequestError::Kind::ConnectTimeout) {
            Q_EMIT serverUnreachable();
            if (neverLeft)
                throw RequestError::notSent(*abortedAs, text);
        }
        throw RequestError(*abortedAs, text);
    }

    const QVariant statusAttr = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.toInt();
    const QByteArray replyBody = raw->readAll();
    const bool success = status >= 200 && status < 300;

    if (raw->error() == QNetworkReply::NoError && success) {
        m_interceptor.onResponse(logId, *raw, replyBody);
        RawAnswer answer;
        answer.status = status;
        answer.body = replyBody;
        co_return answer;
    }

    // Qt names a write it would not send again (OneShotBody) an unknown error.
    const QString errorText = raw->error() == QNetworkReply::ContentReSendError
                                  ? QStringLiteral("the connection closed before the answer came")
                                  : raw->errorString();
    const bool transportFailed = !statusAttr.isValid() || success;
    m_interceptor.onError(
        logId,
        loggedFailure(transportFailed ? RequestError::Kind::Connection : RequestError::Kind::HttpStatus,
                      errorText),
        statusAttr.isValid() ? raw : nullptr, replyBody);
    // No status, or a success status whose body then failed to arrive whole (the connection
    // dropped, the body did not decompress): the network failed, not the server.
    if (transportFailed) {
        Q_EMIT serverUnreachable();
        if (neverLeft && !statusAttr.isValid())
            throw RequestError::notSent(RequestError::Kind::Connection, errorText);
        throw RequestError(RequestError::Kind::Connection, errorText);
    }
    // A 401 to a request that carries the program's login says the login is no longer accepted,
    // whatever its body: read as the server's refusal of this one request it showed as missing
    // data (an empty list, "not found") or a generic failure. As a request failure every screen
    // shows the login's own text through the runner. An outside service's 401 (its own
    // headers) is its own answer.
    if (status == 401 && !args.headersUrlOther)
        throw RequestError(RequestError::Kind::HttpStatus, errorText, status, replyBody);
    if (auto envelope = catchErrorBEPos(replyBody)) {
        RawAnswer answer;
        answer.status = status;
        answer.failure = std::move(*envelope);
        co_return answer;
    }
    throw RequestError(RequestError::Kind::HttpStatus, errorText, status, replyBody);
}

} // namespace kmt

#include "moc_base_request.cpp"
