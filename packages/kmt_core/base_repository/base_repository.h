#pragma once

#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/base_repository/worker_decode.h"
#include "kmt_core/models/base_response.h"

#include <QPointer>

namespace kmt {

class BaseController;

// Base of every repository: built from the shared request service and the controller that owns
// it, whose cancel tokens receive one token per request.
class BaseRepository {
public:
    // Out of line: a QPointer converts its class to QObject, so it needs BaseController complete,
    // which this header does not include.
    BaseRepository(BaseRequest* baseRequest, BaseController* controller);
    virtual ~BaseRepository() = default;

    BaseRequest* baseRequest() const { return m_baseRequest; }
    BaseController* controller() const;

    QCoro::Task<QJsonObject> baseSendRequest(QString path, RequestMethod method, SendArgs args = {});
    // The exchange with the success body left unparsed (see decodeOnWorker).
    QCoro::Task<BaseRequest::RawAnswer> baseSendRaw(QString path, RequestMethod method, SendArgs args = {});

protected:
    // Decodes an answer with `decode`; a decoding failure ends the call as RequestError.
    template <typename Decode>
    static auto decodeAnswer(const QJsonObject& answer, Decode&& decode) -> decltype(decode(answer)) {
        try {
            return decode(answer);
        } catch (const JsonError& e) {
            throw RequestError(RequestError::Kind::Decode, QString::fromUtf8(e.what()));
        }
    }

    // The common shapes: an envelope of T, a paged list of T, an envelope without a decoder.
    template <typename T>
    QCoro::Task<BaseResponsePos<T>> sendPos(QString path, RequestMethod method, SendArgs args = {}) {
        const QJsonObject answer = co_await baseSendRequest(std::move(path), method, std::move(args));
        co_return decodeAnswer(answer, [](const QJsonObject& o) {
            if constexpr (std::same_as<T, QJsonValue>)
                return BaseResponsePos<QJsonValue>::fromJson(o);
            else
                return BaseResponsePos<T>::fromJson(o, [](const QJsonObject& d) { return T::fromJson(d); });
        });
    }

    template <typename T>
    QCoro::Task<BaseResponseBoList<T>> sendList(QString path, RequestMethod method, SendArgs args = {}) {
        const QJsonObject answer = co_await baseSendRequest(std::move(path), method, std::move(args));
        co_return decodeAnswer(answer,
                               [](const QJsonObject& o) { return BaseResponseBoList<T>::fromJson(o); });
    }

    // A paged list read off the GUI thread: the body is parsed and its rows decoded on a worker
    // (decodeOnWorker), so a page of thousands of rows never freezes the screen. Same outcomes as
    // sendList: a failure envelope is the envelope, a row that does not read fails the whole read.
    // Every list loaded through the list kit uses it.
    template <typename T>
    QCoro::Task<BaseResponseBoList<T>> sendListOnWorker(QString path, RequestMethod method,
                                                        SendArgs args = {}) {
        BaseRequest::RawAnswer answer = co_await baseSendRaw(std::move(path), method, std::move(args));
        if (answer.failure)
            co_return decodeAnswer(*answer.failure,
                                   [](const QJsonObject& o) { return BaseResponseBoList<T>::fromJson(o); });
        co_return co_await decodeOnWorker(std::move(answer.body), answer.status, [](const QJsonObject& o) {
            return BaseResponseBoList<T>::fromJson(o);
        });
    }

    // The same list read straight from the reply's bytes (json_bytes.h): the same outcomes,
    // sooner. Defined in bytes_list.h, which a repository using it includes.
    template <typename T>
    QCoro::Task<BaseResponseBoList<T>> sendListFromBytes(QString path, RequestMethod method,
                                                         SendArgs args = {});

private:
    BaseRequest* m_baseRequest;
    QPointer<BaseController> m_controller;
};

} // namespace kmt
