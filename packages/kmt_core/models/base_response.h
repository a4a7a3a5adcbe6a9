#pragma once

// The server's two answer envelopes and the paged list queries.
// Every repository decodes its answer into one of these with a decoder for its own model; the
// failure answer of the request service is the same envelope with "status" false.

#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"

#include <functional>
#include <optional>

namespace kmt {

struct Message {
    QString code;
    QString message;

    static constexpr auto fields() {
        using M = Message;
        return std::tuple{field("code", &M::code), field("message", &M::message)};
    }

    static Message fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const Message&) const;
};

// Single-object envelope. With a decoder, "data" must be a map and is decoded by it; without one
// (T = QJsonValue) the value is kept unchanged.
template <typename T>
struct BaseResponsePos {
    QList<Message> message;
    QString reason;
    bool status = false;
    std::optional<T> data;

    template <typename Decode>
    static BaseResponsePos fromJson(const QJsonObject& json, Decode&& decode) {
        const JsonReader r(json);
        BaseResponsePos out;
        out.message = r.models<Message>(u"message");
        out.reason = r.text(u"reason");
        out.status = r.boolean(u"status");
        if (r.has(u"data"))
            out.data = decode(json::toObject(r.raw(u"data"), u"data"));
        return out;
    }

    static BaseResponsePos fromJson(const QJsonObject& json) requires std::same_as<T, QJsonValue> {
        const JsonReader r(json);
        BaseResponsePos out;
        out.message = r.models<Message>(u"message");
        out.reason = r.text(u"reason");
        out.status = r.boolean(u"status");
        if (r.has(u"data"))
            out.data = r.raw(u"data");
        return out;
    }

    // The keys in the order "message", "reason", "status", "data" (a QJsonObject would sort them):
    // .toJsonText() for the text, .toObject() for a tree.
    RequestMap toJson() const {
        QJsonArray messages;
        for (const Message& m : message)
            messages.append(m.toJson());
        QJsonValue encoded = QJsonValue::Null;
        if (data) {
            if constexpr (std::same_as<T, QJsonValue>)
                encoded = *data;
            else
                encoded = data->toJson();
        }
        return RequestMap{{QStringLiteral("message"), messages},
                          {QStringLiteral("reason"), reason},
                          {QStringLiteral("status"), status},
                          {QStringLiteral("data"), encoded}};
    }

    QString firstCode() const { return message.isEmpty() ? QString() : message.constFirst().code; }

    // The first server message's text, else the reason: what a controller shows on failure.
    QString failureText() const {
        for (const Message& m : message)
            if (!m.message.isEmpty())
                return m.message;
        return reason;
    }

    // The data of a success; a refusal, or a success without data, throws ResponseRefused, which
    // the controller's runner shows (the code after it does not run).
    const T& dataOrThrow() const& {
        throwIfRefused();
        if (!data)
            throw ResponseRefused(QString(), reason, firstCode());
        return *data;
    }
    T dataOrThrow() && {
        throwIfRefused();
        if (!data)
            throw ResponseRefused(QString(), reason, firstCode());
        return std::move(*data);
    }
    // For calls whose success carries nothing the caller needs.
    void throwIfRefused() const {
        if (!status)
            throw ResponseRefused(failureText(), reason, firstCode());
    }
    // The same for the screens that show a refusal's "reason" rather than its messages (the
    // runner shows the generic text when it has none).
    void throwReasonIfRefused() const {
        if (!status)
            throw ResponseRefused(reason, reason, firstCode());
    }
};

// Paged-list envelope. "count" is the server's total for the query, not the length of "data".
template <typename T>
struct BaseResponseBoList {
    QList<Message> message;
    bool status = false;
    QList<T> data;
    qint64 count = 0;
    // No "reason": a list envelope's reason is read as a text, so a reply that sends another kind
    // fails as the single envelope does, and is dropped.

    template <typename Decode>
    static BaseResponseBoList fromJson(const QJsonObject& json, Decode&& decode) {
        const JsonReader r(json);
        BaseResponseBoList out;
        out.message = r.models<Message>(u"message");
        out.status = r.boolean(u"status");
        r.optText(u"reason");
        out.data = r.modelsWith<T>(u"data", decode);
        out.count = r.int64(u"count");
        return out;
    }

    static BaseResponseBoList fromJson(const QJsonObject& json) requires json::JsonModel<T> {
        return fromJson(json, [](const QJsonObject& o) { return T::fromJson(o); });
    }

    // The rows of a success; a refusal throws ResponseRefused with the first server message (the
    // runner shows the generic text when there is none).
    const QList<T>& dataOrThrow() const& {
        throwIfRefused();
        return data;
    }
    QList<T> dataOrThrow() && {
        throwIfRefused();
        return std::move(data);
    }
    void throwIfRefused() const {
        if (status)
            return;
        for (const Message& m : message)
            if (!m.message.isEmpty())
                throw ResponseRefused(m.message);
        throw ResponseRefused(QString());
    }
};

struct BaseRequestList {
    int page = 0;
    int size = 10;
    QString sort;
    QString keyword;

    static constexpr auto fields() {
        using M = BaseRequestList;
        return std::tuple{field("page", &M::page), field("size", &M::size), field("sort", &M::sort),
                          field("keyword", &M::keyword)};
    }

    // "page", "size", "sort", "keyword" in that order; the keyword without blanks at its ends.
    RequestMap toJson() const;
    static BaseRequestList fromJson(const QJsonObject& json);
};

struct BaseRequestWithItem {
    QString key;
    int page = 0;
    int pageSize = 10;
    qint64 groupId = 0;

    static constexpr auto fields() {
        using M = BaseRequestWithItem;
        return std::tuple{field("page", &M::page), field("pageSize", &M::pageSize), field("key", &M::key),
                          field("groupId", &M::groupId)};
    }

    // "page", "pageSize", "key", "groupId" in that order.
    RequestMap toJson() const;
    static BaseRequestWithItem fromJson(const QJsonObject& json);
};

template <typename T>
struct BaseResponseWithTotalRecords {
    QList<T> listResult;
};

} // namespace kmt
