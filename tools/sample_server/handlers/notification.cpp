// The company's notifications: pages of them by kind, the unread count of the main page's badge,
// and the read marks (one, or all), kept in memory so that a row read stays read.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

const QString kNotifications = QStringLiteral("notifications.json");

Answer countUnread(SampleServer& server, const Call&) {
    const QJsonArray rows = server.fixture(kNotifications).value(u"notifications").toArray();
    qint64 unread = 0;
    for (const QJsonValue& row : rows)
        if (!row.toObject().value(u"isRead").toBool())
            ++unread;
    return SampleServer::ok(unread);
}

// "page" from 0 and "size"; "type" (empty or absent: every kind) and "isUnRead" ("true": only the
// unread ones) filter.
Answer withPaging(SampleServer& server, const Call& call) {
    const QString type = call.query.queryItemValue(QStringLiteral("type"));
    const bool unreadOnly = call.query.queryItemValue(QStringLiteral("isUnRead")) == QLatin1String("true");
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = qMax(1, call.query.queryItemValue(QStringLiteral("size")).toInt());
    const QJsonArray rows = server.fixture(kNotifications).value(u"notifications").toArray();
    QJsonArray kept;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        if (!type.isEmpty() && QString::number(row.value(u"type").toInt()) != type)
            continue;
        if (unreadOnly && row.value(u"isRead").toBool())
            continue;
        kept.append(row);
    }
    QJsonArray out;
    for (qsizetype i = qsizetype(page) * size; i < kept.size() && out.size() < size; ++i)
        out.append(kept.at(i));
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", out},
                             {"count", qint64(kept.size())}}};
}

// {"id": n, "readAll": false} marks one; {"readAll": true} marks every one.
Answer updateStatus(SampleServer& server, const Call& call) {
    QJsonObject& file = server.fixture(kNotifications);
    QJsonArray rows = file.value(u"notifications").toArray();
    const bool readAll = call.body.value(u"readAll").toBool();
    const QJsonValue id = call.body.value(u"id");
    if (!readAll && !id.isDouble())
        return SampleServer::failure(400, QStringLiteral("ID_REQUIRED"));
    bool found = readAll;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (!readAll && row.value(u"id").toInteger() != id.toInteger())
            continue;
        found = true;
        row.insert(u"isRead", true);
        rows.replace(i, row);
    }
    if (!found)
        return SampleServer::failure(400, QStringLiteral("NOTIFICATION_NOT_FOUND"));
    file.insert(u"notifications", rows);
    return SampleServer::ok(true);
}

const Feature notification({
    {"GET", QStringLiteral("/api/client/page/notification/count-unread"), &countUnread},
    {"GET", QStringLiteral("/api/client/page/notification/get-with-paging"), &withPaging},
    {"PUT", QStringLiteral("/api/client/page/notification/update-status"), &updateStatus},
});

} // namespace

} // namespace sample
