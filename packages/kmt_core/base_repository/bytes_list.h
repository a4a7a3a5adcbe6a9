#pragma once

// Paged lists and single-record envelopes read straight from the reply's bytes (json_bytes.h) on
// a worker: the definition of BaseRepository::sendListFromBytes, included by the repositories that
// use it, so that the other units never parse the reader's headers.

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
        body, [](const json::BytesValue& o) { return listFromBytes<T>(o, json::bytes::readRecord<T>); },
        [](const QJsonObject& o) { return BaseResponseBoList<T>::fromJson(o); });
}

// BaseResponsePos<T>::fromJson over the bytes' map: the same keys in the same order, "data" (a map
// when there) by `decode` (given its map).
template <typename T, typename Decode>
BaseResponsePos<T> posFromBytes(const json::BytesValue& answer, Decode&& decode) {
    const json::bytes::BytesReader r(answer);
    BaseResponsePos<T> out;
    out.message = r.models<Message>("message");
    out.reason = r.text("reason");
    out.status = r.boolean("status");
    if (const json::BytesValue* data = r.raw("data"); !json::bytes::isAbsent(data))
        out.data = decode(json::bytes::BytesReader::map(*data, "data"));
    return out;
}

// A single-record envelope's body read as BaseResponsePos<T>::fromJson reads its map, the record by
// json::bytes::readRecord; bytes RapidJSON does not take are read by `fromQt` (given QJsonDocument's
// map; by default BaseResponsePos<T>::fromJson with T::fromJson).
template <typename T, typename FromQt>
BaseResponsePos<T> posFromBytes(const QByteArray& body, FromQt&& fromQt) {
    return json::decodeBytes(
        body, [](const json::BytesValue& o) { return posFromBytes<T>(o, json::bytes::readRecord<T>); },
        std::forward<FromQt>(fromQt));
}

template <typename T>
BaseResponsePos<T> posFromBytes(const QByteArray& body) {
    return posFromBytes<T>(body, [](const QJsonObject& o) {
        return BaseResponsePos<T>::fromJson(o, [](const QJsonObject& d) { return T::fromJson(d); });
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
