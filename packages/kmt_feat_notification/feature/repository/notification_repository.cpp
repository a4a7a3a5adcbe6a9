#include "kmt_feat_notification/feature/repository/notification_repository.h"

namespace kmt::notification {

QCoro::Task<BaseResponseBoList<NotificationModel>>
NotificationRepository::getNotification(NotificationRequest request) {
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendListOnWorker<NotificationModel>(QString::fromLatin1(pagingPath),
                                                           RequestMethod::GET, std::move(args));
}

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

QCoro::Task<BaseResponsePos<QJsonValue>>
NotificationRepository::notificationUpdateStatus(UpdateStatusNotiRequest request) {
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(updateStatusPath), RequestMethod::PUT,
                                           std::move(args));
}

} // namespace kmt::notification
