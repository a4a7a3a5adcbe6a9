#pragma once

#include "kmt_core/utils/json.h"
#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QMetaType>
#include <QVariant>

#include <optional>

namespace kmt::notification {

// One notification the server keeps for the company; a row of the list.
struct NotificationModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString subject MEMBER subject)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(bool isRead MEMBER isRead)
    Q_PROPERTY(QString createTime MEMBER createTime)

public:
    static constexpr auto processing = "PROCESSING";
    static constexpr auto processed = "PROCESSED";
    static constexpr auto cancel = "CANCEL";

    qint64 id = 0;
    // The kind: "PROCESSING", "PROCESSED", "CANCEL" or another text.
    QString subject;
    QString content;
    // 0 kitchen, 1 order creation.
    int type = 0;
    bool isRead = false;
    // "yyyy-MM-dd HH:mm:ss", local time.
    QString createTime;

    static constexpr auto fields() {
        using M = NotificationModel;
        return std::tuple{field("id", &M::id),           field("subject", &M::subject),
                          field("content", &M::content), field("type", &M::type),
                          field("isRead", &M::isRead),   field("createTime", &M::createTime)};
    }
    static NotificationModel fromJson(const QJsonObject& json) {
        return json::readModel<NotificationModel>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const NotificationModel& other) const { return fields::equal(*this, other); }
};

// The query of one page of notifications.
struct NotificationRequest {
    static constexpr int pageSize = 20;

    int page = 0;
    int size = 10;
    bool isUnRead = false;
    // The tab's kind; none: every kind.
    std::optional<int> type;

    static constexpr auto fields() {
        using M = NotificationRequest;
        return std::tuple{field("page", &M::page), field("size", &M::size), field("isUnRead", &M::isUnRead),
                          field("type", &M::type)};
    }
};

// Marks one notification read (`id`), or all of them (`readAll`).
struct UpdateStatusNotiRequest {
    std::optional<qint64> id;
    bool readAll = false;

    static constexpr auto fields() {
        using M = UpdateStatusNotiRequest;
        return std::tuple{field("id", &M::id), field("readAll", &M::readAll)};
    }
};

} // namespace kmt::notification

Q_DECLARE_METATYPE(kmt::notification::NotificationModel)
