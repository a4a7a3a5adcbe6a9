// The company's notifications: the unread count of the main page's badge.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

Answer countUnread(SampleServer& server, const Call&) {
    const QJsonArray rows =
        server.fixture(QStringLiteral("notifications.json")).value(u"notifications").toArray();
    qint64 unread = 0;
    for (const QJsonValue& row : rows)
        if (!row.toObject().value(u"isRead").toBool())
            ++unread;
    return SampleServer::ok(unread);
}

const Feature notification({
    {"GET", QStringLiteral("/api/client/page/notification/count-unread"), &countUnread},
});

} // namespace

} // namespace sample
