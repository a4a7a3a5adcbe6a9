#include "kmt_feat_notification/feature/repository/notification_repository.h"

namespace kmt::notification {

QCoro::Task<BaseResponsePos<int>> NotificationRepository::notificationCount() {
    const BaseResponsePos<QJsonValue> reply =
        co_await sendPos<QJsonValue>(QString::fromLatin1(countUnreadPath), RequestMethod::GET);
    BaseResponsePos<int> count;
    count.message = reply.message;
    count.reason = reply.reason;
    count.status = reply.status;
    if (reply.data && reply.data->isDouble())
        count.data = reply.data->toInt();
    co_return count;
}

} // namespace kmt::notification
