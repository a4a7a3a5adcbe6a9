#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_notification/feature/model/notification_model.h"

namespace kmt::notification {

// The company's notifications on the server: pages of them, the unread count for the main page's
// badge, and the read marks.
class NotificationRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static constexpr auto pagingPath = "/api/client/page/notification/get-with-paging";
    static constexpr auto countUnreadPath = "/api/client/page/notification/count-unread";
    static constexpr auto updateStatusPath = "/api/client/page/notification/update-status";

    // One page; the request's four keys go as query parameters.
    QCoro::Task<BaseResponseBoList<NotificationModel>> getNotification(NotificationRequest request);
    // The unread count in `data`; none when the reply carries no number.
    QCoro::Task<BaseResponsePos<int>> notificationCount();
    // Only the reply's status counts.
    QCoro::Task<BaseResponsePos<QJsonValue>> notificationUpdateStatus(UpdateStatusNotiRequest request);
};

} // namespace kmt::notification
