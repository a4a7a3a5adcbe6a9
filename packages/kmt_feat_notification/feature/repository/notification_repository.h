#pragma once

#include "kmt_core/base_repository/base_repository.h"

namespace kmt::notification {

// The company's notifications on the server: the unread count for the main page's badge.
class NotificationRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static constexpr auto countUnreadPath = "/api/client/page/notification/count-unread";

    // The unread count in `data`; none when the reply carries no number.
    QCoro::Task<BaseResponsePos<int>> notificationCount();
};

} // namespace kmt::notification
