#pragma once

// Paged lists read straight from the reply's bytes (json_bytes.h) on a worker: the definition of
// BaseRepository::sendListFromBytes, included by the repositories that use it, so that the other
// units never parse the reader's headers.

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/utils/json_bytes.h"

namespace kmt {

// BaseResponseBoList<T>::fromJson over the bytes' map: the same keys in the same order, each row
// by `decode` (given the row's map).
template <typename T, typename Decode>
BaseResponseBoList<T> listFromBytes(const json::BytesValue& answer, Decode&& decode) {
    const json::bytes::BytesReader r(answer);
    BaseResponseBoList<T> out;
    out.message = r.models<Message>("message");
    out.status = r.boolean("status");
    r.optText("reason");
    out.data = r.modelsWith<T>("data", decode);
    out.count = r.int64("count");
    return out;
}

// A paged list's body read as BaseResponseBoList<T>::fromJson reads its map, each row by
// json::bytes::readRecord.
template <typename T>
BaseResponseBoList<T> listFromBytes(const QByteArray& body) {
    return json::decodeBytes(
        body,
        [](const json::BytesValue& o) {
            return listFromBytes<T>(
                o, [](const json::BytesValue& row) { return json::bytes::readRecord<T>(row); });
        },
        [](const QJsonObject& o) {
            return BaseResponseBoList<T>::fromJson(o,
                                                   [](const QJsonObject& row) { return T::fromJson(row); });
        });
}

template <typename T>
QCoro::Task<BaseResponseBoList<T>> BaseRepository::sendListFromBytes(QString path, RequestMethod method,
                                                                     SendArgs args) {
    BaseRequest::RawAnswer answer = co_await baseSendRaw(std::move(path), method, std::move(args));
    if (answer.failure)
        co_return decodeAnswer(*answer.failure,
                               [](const QJsonObject& o) { return BaseResponseBoList<T>::fromJson(o); });
    co_return co_await decodeBodyOnWorker(std::move(answer.body), answer.status,
                                          [](const QByteArray& body) { return listFromBytes<T>(body); });
}

} // namespace kmt
