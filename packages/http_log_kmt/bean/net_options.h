#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace kmt::httplog {

// The request as it left. Secret values are already masked (see mask.h).
struct ReqOptions {
    qint64 id = 0;
    QString url;
    QString method;
    QDateTime requestTime;
    QMap<QString, QString> params;
    QJsonValue data;
    QMap<QString, QString> headers;
};

struct ResOptions {
    qint64 id = 0;
    QJsonValue data;
    int statusCode = 0;
    QDateTime responseTime;
    qint64 duration = 0;
    QMap<QString, QList<QString>> headers;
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
