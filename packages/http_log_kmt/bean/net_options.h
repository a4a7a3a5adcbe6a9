#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace kmt::httplog {

// Headers as they went over the wire, in their order.
using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// A body as recorded: the bytes as sent or received, cut at kBodyCap, and the full size. Nothing
// is parsed, masked or encoded while recording; the views (log_view.h) do that when a record is
// shown or copied.
struct RecordedBody {
    static constexpr qsizetype kBodyCap = 64 * 1024;

    QByteArray bytes;
    qint64 size = 0;

    static RecordedBody of(const QByteArray& body) {
        // Below the cap the bytes are shared with the exchange, not copied.
        return {body.size() > kBodyCap ? body.first(kBodyCap) : body, body.size()};
    }
    bool isCut() const { return bytes.size() < size; }
};

// The request as it left, unmasked: only views mask it (log_view.h).
struct ReqOptions {
    qint64 id = 0;
    QUrl url; // with its query
    QString method;
    QDateTime requestTime;
    RecordedBody data;
    RawHeaders headers;
};

struct ResOptions {
    qint64 id = 0;
    RecordedBody data;
    int statusCode = 0;
    QDateTime responseTime;
    qint64 duration = 0;
    RawHeaders headers;
};

struct ErrOptions {
    qint64 id = 0;
    QString errorMsg;
};

// One exchange.
struct NetOptions {
    ReqOptions reqOptions;
    std::optional<ResOptions> resOptions;
    std::optional<ErrOptions> errOptions;
};

} // namespace kmt::httplog
