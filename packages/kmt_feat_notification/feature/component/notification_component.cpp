/*
 * Turns a notification's subject and creation time into translated display text. Neither function
 * keeps state, and both answer input they do not recognise with an empty string; the current time
 * is passed in, so the caller decides what an age is measured against.
 */
#include "kmt_feat_notification/feature/component/notification_component.h"

#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_notification/feature/model/notification_model.h"

namespace kmt::notification::NotificationComponent {

QString translateTitle(const QString& subject) {
    if (subject == QLatin1String(NotificationModel::processing))
        return kmt::tr(QStringLiteral("notification_processing"));
    if (subject == QLatin1String(NotificationModel::processed))
        return kmt::tr(QStringLiteral("notification_processed"));
    if (subject == QLatin1String(NotificationModel::cancel))
        return kmt::tr(QStringLiteral("notification_cancel"));
    return QString();
}

QString convertDatetime(const QString& createTime, const QDateTime& now) {
    QDateTime made;
    try {
        made = date_utils::convertStringToDate(createTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    } catch (const date_utils::DateFormatError&) {
        return QString();
    }
    // Negative when createTime lies after `now`; no division below then reaches 1, so it ends at
    // "just now".
    const qint64 seconds = made.secsTo(now);
    const auto ago = [](qint64 n, const char* key) {
        return QString::number(n) + QLatin1Char(' ') + kmt::tr(QString::fromLatin1(key));
    };
    // Largest unit first, remainder dropped: 7300 seconds is 0 days, then 2 hours.
    if (seconds / 86400 >= 1)
        return ago(seconds / 86400, "notification_daysAgo");
    if (seconds / 3600 >= 1)
        return ago(seconds / 3600, "notification_hoursAgo");
    if (seconds / 60 >= 1)
        return ago(seconds / 60, "notification_minutesAgo");
    if (seconds < 1)
        return kmt::tr(QStringLiteral("notification_justNow"));
    return ago(seconds, "notification_secondsAgo");
}

} // namespace kmt::notification::NotificationComponent
