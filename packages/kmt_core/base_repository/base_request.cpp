#include "kmt_core/base_repository/base_request.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/models/base_response.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QTimer>

#include <memory>

namespace kmt {

namespace {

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

    QNetworkRequest request(url);
    for (const auto& [name, value] : args.headersUrlOther ? *args.headersUrlOther : getBaseHeaderPOS())
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    auto token = std::make_shared<CancelToken>();
    if (controller)
        controller->addCancelToken(token);

    const QByteArray verb = methodName(method);
    const qint64 logId = m_interceptor.onRequest(request, verb, body);
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        body.isEmpty() && method == RequestMethod::GET ? client()->get(request)
                                                       : client()->sendCustomRequest(request, verb, body));

    // Connect time-out until the request is on the wire, then a receive time-out that restarts
    // whenever bytes arrive.
    enum class Phase { Connecting, Receiving } phase = Phase::Connecting;
    std::optional<RequestError::Kind> abortedAs;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(options.connectTimeoutMs);
    QNetworkReply* raw = reply.get();
    QObject::connect(&timer, &QTimer::timeout, raw, [&abortedAs, &phase, raw] {
        abortedAs = phase == Phase::Connecting ? RequestError::Kind::ConnectTimeout
                                               : RequestError::Kind::ReceiveTimeout;
        raw->abort();
    });
    QObject::connect(raw, &QNetworkReply::requestSent, &timer, [&] {
        phase = Phase::Receiving;
        timer.start(options.receiveTimeoutMs);
    });
    QObject::connect(raw, &QNetworkReply::metaDataChanged, &timer, [&] {
        phase = Phase::Receiving;
        timer.start(options.receiveTimeoutMs);
    });
    QObject::connect(raw, &QNetworkReply::downloadProgress, &timer, [&] {
        if (phase == Phase::Receiving)
            timer.start(options.receiveTimeoutMs);
    });
    QObject::connect(token.get(), &CancelToken::cancelled, raw, [&abortedAs, raw] {
        abortedAs = RequestError::Kind::Cancelled;
        raw->abort();
    });

    if (!raw->isFinished())
        co_await qCoro(raw).waitForFinished();
    timer.stop();
    token->markFinished();
    QObject::disconnect(token.get(), nullptr, raw, nullptr);

    if (abortedAs) {
        const QString text =
            *abortedAs == RequestError::Kind::Cancelled ? token->reason() : QStringLiteral("time-out");
        m_interceptor.onError(logId, text, nullptr, {});
        throw RequestError(*abortedAs, text);
    }

    const QVariant statusAttr = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.toInt();
    const QByteArray replyBody = raw->readAll();

    if (raw->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        m_interceptor.onResponse(logId, *raw, replyBody);
        try {
            co_return json::parseObject(replyBody);
        } catch (const JsonError& e) {
            throw RequestError(RequestError::Kind::Decode, QString::fromUtf8(e.what()), status, replyBody);
        }
    }

    const QString errorText = raw->errorString();
    m_interceptor.onError(logId, errorText, statusAttr.isValid() ? raw : nullptr, replyBody);
    if (!statusAttr.isValid())
        throw RequestError(RequestError::Kind::Connection, errorText);
    if (auto envelope = catchErrorBEPos(replyBody))
        co_return *envelope;
    throw RequestError(RequestError::Kind::HttpStatus, errorText, status, replyBody);
}

} // namespace kmt
