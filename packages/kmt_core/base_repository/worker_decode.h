#pragma once

// Reading a large reply off the GUI thread. The body's bytes go to a worker of the global thread
// pool, which parses them and runs the decoder; the decoded value comes back to the awaiting
// coroutine on its own thread. Only values cross: the worker sees a copy of the bytes and the
// decoder (which must not touch any QObject), and hands back the value or the reader's error.

#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/utils/json.h"

#include <QCoroFuture>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <utility>

namespace kmt {

// Decodes `body` with `decode` (given the bytes) on a worker thread. A body the decoder refuses
// (JsonError) ends the call as RequestError::Kind::Decode carrying `status` and the body, exactly
// as a reply read on the GUI thread does.
template <typename Decode>
auto decodeBodyOnWorker(QByteArray body, int status, Decode decode)
    -> QCoro::Task<std::invoke_result_t<Decode, const QByteArray&>> {
    using Result = std::invoke_result_t<Decode, const QByteArray&>;
    struct Outcome {
        std::optional<Result> value;
        QString error;
    };
    QFuture<Outcome> future = QtConcurrent::run([body, decode]() -> Outcome {
        Outcome out;
        try {
            out.value.emplace(decode(body));
        } catch (const JsonError& e) {
            out.error = QString::fromUtf8(e.what());
        }
        return out;
    });
    Outcome outcome = co_await std::move(future);
    if (!outcome.value)
        throw RequestError(RequestError::Kind::Decode, outcome.error, status, body);
    co_return std::move(*outcome.value);
}

// Parses `body` as a JSON map and decodes it with `decode` on a worker thread; a body that is not
// a JSON map fails as one the decoder refuses.
template <typename Decode>
auto decodeOnWorker(QByteArray body, int status, Decode decode)
    -> QCoro::Task<std::invoke_result_t<Decode, const QJsonObject&>> {
    return decodeBodyOnWorker(std::move(body), status, [decode = std::move(decode)](const QByteArray& bytes) {
        return decode(json::parseObject(bytes));
    });
}

} // namespace kmt
