// Reservations of the sample shop (data/reservations.json): company 2001's bookings over the
// server's week, their days written as offsets from today and their creation as hours before the
// first read, so that a fresh shop always has bookings from yesterday to six days ahead. The list
// pages by "status" (none: every status), newest first; create, update and delete change the
// list in memory. The order page's own update (only "id", "comId" and "status" 2 once it saved a
// table's order) is the same update call.

#include "sample_server/sample_server.h"

#include <QDateTime>

namespace sample {

namespace {

const QString kReservations = QStringLiteral("reservations.json");

qint64 reservationCompany(const Call& call) {
    const QJsonArray ids = call.user.value(u"companyIds").toArray();
    return ids.isEmpty() ? 0 : ids.first().toInteger();
}

// The server's time form: local, to the microsecond, without a zone.
QString reservationTime(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + QStringLiteral("000");
}

// The file, its days and times made concrete on the first read.
QJsonObject& reservationFile(SampleServer& server) {
    QJsonObject& file = server.fixture(kReservations);
    if (file.value(u"ready").toBool())
        return file;
    const QDateTime now = QDateTime::currentDateTime();
    QJsonArray rows = file.value(u"reservations").toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        const qint64 offset = row.take(u"dayOffset").toInteger();
        row.insert(u"orderDate", now.date().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")));
        const QString made = reservationTime(now.addSecs(-3600 * row.take(u"hoursAgo").toInteger()));
        row.insert(u"createTime", made);
        row.insert(u"updateTime", made);
        rows.replace(i, row);
    }
    file.insert(u"reservations", rows);
    file.insert(u"ready", true);
    return file;
}

qsizetype rowOfReservation(const QJsonArray& rows, qint64 id) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).toObject().value(u"id").toInteger() == id)
            return i;
    return -1;
}

Answer reservationPage(SampleServer& server, const Call& call) {
    const QJsonArray rows = reservationFile(server).value(u"reservations").toArray();
    const qint64 comId = reservationCompany(call);
    const QString statusText = call.query.queryItemValue(QStringLiteral("status"));
    bool byStatus = false;
    const int status = statusText.toInt(&byStatus);
    QJsonArray matching;
    // Newest first.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const QJsonObject row = rows.at(i).toObject();
        if (row.value(u"comId").toInteger() != comId)
            continue;
        if (byStatus && (!row.contains(u"status") || row.value(u"status").toInt() != status))
            continue;
        matching.append(row);
    }
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = qMax(1, call.query.queryItemValue(QStringLiteral("size")).toInt());
    QJsonArray out;
    for (qsizetype i = qsizetype(page) * size; i < matching.size() && out.size() < size; ++i)
        out.append(matching.at(i));
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", out},
                             {"count", qint64(matching.size())}}};
}

Answer reservationDone(const QString& text) {
    return {200, QJsonObject{{"status", true},
                             {"reason", QStringLiteral("OK")},
                             {"message", QJsonArray{QJsonObject{{"code", "OK"}, {"message", text}}}},
                             {"data", QJsonValue::Null}}};
}

Answer refusedReservation(const QString& text) {
    return {200, QJsonObject{{"status", false},
                             {"reason", text},
                             {"message", QJsonArray{QJsonObject{{"code", "ERR"}, {"message", text}}}},
                             {"data", QJsonValue::Null}}};
}

Answer createReservation(SampleServer& server, const Call& call) {
    if (call.body.value(u"customerName").toString().trimmed().isEmpty())
        return refusedReservation(QStringLiteral("Chưa có tên khách"));
    QJsonObject& file = reservationFile(server);
    const qint64 id = file.value(u"lastId").toInteger() + 1;
    file.insert(u"lastId", id);
    QJsonObject row;
    for (auto it = call.body.begin(); it != call.body.end(); ++it)
        if (!it.value().isNull())
            row.insert(it.key(), it.value());
    row.insert(u"id", id);
    if (!row.contains(u"comId"))
        row.insert(u"comId", reservationCompany(call));
    // A new booking waits for its guests.
    row.insert(u"status", 0);
    const QString now = reservationTime(QDateTime::currentDateTime());
    row.insert(u"createTime", now);
    row.insert(u"updateTime", now);
    QJsonArray rows = file.value(u"reservations").toArray();
    rows.append(row);
    file.insert(u"reservations", rows);
    return reservationDone(QStringLiteral("Đặt bàn thành công"));
}

// An update writes what it carries; a null key keeps the stored value, and the creation time
// stays.
Answer updateReservation(SampleServer& server, const Call& call) {
    if (call.body.value(u"id").isNull() || call.body.value(u"id").isUndefined())
        return SampleServer::failure(400, QStringLiteral("Thiếu mã đặt bàn"));
    QJsonObject& file = reservationFile(server);
    QJsonArray rows = file.value(u"reservations").toArray();
    const qsizetype at = rowOfReservation(rows, call.body.value(u"id").toInteger());
    if (at < 0)
        return refusedReservation(QStringLiteral("Không tìm thấy đặt bàn"));
    QJsonObject row = rows.at(at).toObject();
    for (auto it = call.body.begin(); it != call.body.end(); ++it)
        if (!it.value().isNull() && it.key() != u"id" && it.key() != u"createTime")
            row.insert(it.key(), it.value());
    row.insert(u"updateTime", reservationTime(QDateTime::currentDateTime()));
    rows.replace(at, row);
    file.insert(u"reservations", rows);
    return reservationDone(QStringLiteral("Cập nhật đặt bàn thành công"));
}

Answer deleteReservation(SampleServer& server, const Call& call) {
    bool ok = false;
    const qint64 id = call.query.queryItemValue(QStringLiteral("id")).toLongLong(&ok);
    if (!ok)
        return SampleServer::failure(400, QStringLiteral("Thiếu mã đặt bàn"));
    QJsonObject& file = reservationFile(server);
    QJsonArray rows = file.value(u"reservations").toArray();
    const qsizetype at = rowOfReservation(rows, id);
    if (at < 0)
        return refusedReservation(QStringLiteral("Không tìm thấy đặt bàn"));
    rows.removeAt(at);
    file.insert(u"reservations", rows);
    return reservationDone(QStringLiteral("Xoá đặt bàn thành công"));
}

const Feature reservations({
    {"GET", QStringLiteral("/api/client/page/reservation/get-with-paging"), &reservationPage},
    {"POST", QStringLiteral("/api/client/page/reservation/create"), &createReservation},
    {"PUT", QStringLiteral("/api/client/page/reservation/update"), &updateReservation},
    {"POST", QStringLiteral("/api/client/page/reservation/delete"), &deleteReservation},
});

} // namespace

} // namespace sample
