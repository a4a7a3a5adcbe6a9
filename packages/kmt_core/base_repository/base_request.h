#pragma once

#include "http_log_kmt/interceptor/kmt_http_log_interceptor.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/enums/enums.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QPointer>

#include <functional>
#include <optional>

namespace kmt {

class BaseController;
class RequestError;

// Per-request options. Every request starts from the same defaults.
struct RequestOptions {
    // Until the request is on the wire.
    int connectTimeoutMs = 15000;
    // Longest silence of the server once the request is sent; restarts whenever bytes arrive.
    int receiveTimeoutMs = 15000;
    // The whole exchange, from sending to the last byte of the reply, whatever trickles in.
    int deadlineMs = 60000;
    // A reply body above this is aborted as RequestError::Kind::TooLarge.
    qint64 maxReplyBytes = 32 * 1024 * 1024;
};

// The optional arguments of a request, passed by name.
struct SendArgs {
    // Replaces the default headers entirely.
    std::optional<QList<QPair<QByteArray, QByteArray>>> headersUrlOther;
    // POST only: send jsonMap as the query string and no body.
    bool isQueryParametersPost = false;
    std::optional<RequestMap> jsonMap;
    // A body already written as JSON text (a model's text in its own key order, nested records
    // included); sent instead of jsonMap's body. Not for GET.
    std::optional<QByteArray> bodyText;
    // A full address used instead of the base address plus path (outside services).
    std::optional<QString> urlOther;
};

// The one request service of the process: base address, default headers, time-outs, cancel
// tokens and the HTTP log. Answers are JSON maps; a failure with a server envelope ("status" not
// true) is that envelope, except a 401 to a request with the default headers (the login is no
// longer accepted); anything else ends the call with RequestError, which the controller that
// launched the action shows (there is no process-wide error listener).
class BaseRequest : public QObject {
    Q_OBJECT
public:
    using TokenProvider = std::function<QString()>;

    BaseRequest(EnvSwitcher* env, httplog::LogPoolManager* logPool, QObject* parent = nullptr);

    static RequestOptions buildDefaultOptions() { return {}; }
    // The time-outs and the reply size limit of every request from now on.
    void setDefaultOptions(RequestOptions options) { m_defaults = options; }

    // Where "key_token" is read for each request; none means no token.
    void setTokenProvider(TokenProvider provider) { m_tokenProvider = std::move(provider); }

    // "Content-Type", "Authorization" ("Bearer " + token) and "x-platform", in that order.
    QList<QPair<QByteArray, QByteArray>> getBaseHeaderPOS() const;
    static QByteArray platformName();

    QCoro::Task<QJsonObject> sendRequest(QString path, RequestMethod method, BaseController* controller,
                                         SendArgs args = {});

    // What an exchange brought back before its body is read as JSON: the body of a success, or
    // the server's failure envelope (already read: it is small).
    struct RawAnswer {
        int status = 0;
        QByteArray body;
        std::optional<QJsonObject> failure;
    };
    // The same exchange as sendRequest, leaving the success body unparsed so that a large one can
    // be read off the GUI thread (BaseRepository::sendListOnWorker).
    QCoro::Task<RawAnswer> sendRequestRaw(QString path, RequestMethod method, BaseController* controller,
                                          SendArgs args = {});

    EnvSwitcher* envSwitcher() const { return m_env; }

Q_SIGNALS:
    // An exchange failed for lack of a connection (refused, unreachable, no network, nothing
    // answered before the connect time-out); the connectivity monitor checks the server at once
    // instead of at its next periodic probe.
    void serverUnreachable();

private:
    QNetworkAccessManager* client();

    QPointer<EnvSwitcher> m_env;
    httplog::KMTHttpLogInterceptor m_interceptor;
    QNetworkAccessManager* m_client = nullptr;
    RequestOptions m_defaults = buildDefaultOptions();
    TokenProvider m_tokenProvider;
};

} // namespace kmt
