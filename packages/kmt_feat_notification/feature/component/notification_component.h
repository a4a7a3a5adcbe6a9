#pragma once

#include <QDateTime>
#include <QString>

namespace kmt::notification {

// The texts of one notification row.
namespace NotificationComponent {

// The kind's title: "Chế biến", "Cung ứng", "Hủy món"; "" for any other subject (exact match).
QString translateTitle(const QString& subject);
// How long ago `createTime` ("yyyy-MM-dd HH:mm:ss", local time) was, seen at `now`: whole days,
// else hours, else minutes, else seconds, truncated; under one second (or in the future) "vừa mới
// xong". A time that does not follow the pattern gives "".
QString convertDatetime(const QString& createTime, const QDateTime& now);

} // namespace NotificationComponent

} // namespace kmt::notification
