#pragma once

#include "kmt_feat_notification/feature/notification/notification_list_ctrl.h"
#include "kmt_feat_notification/feature/repository/notification_repository.h"

namespace kmt {
class AppInfor;
class Clock;
} // namespace kmt

namespace kmt::notification {

// The company's notifications by kind, a page of 20 at a time (the list kit), and their read marks. A read
// mark changes on the server first; the row follows once the server agreed, and the tab's badge
// (AppInfor::countNoti) is then asked again.
class NotificationListCtrlImp : public NotificationListCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    NotificationListCtrlImp(BaseRequest* baseRequest, AppInfor* appInfor, const Clock* clock,
                            QObject* parent = nullptr);

    void onInit() override;

    QVariantList mapTab() const override { return m_mapTab; }
    void changeIndexTab(const QVariant& type) override;
    void notificationUpdateStatus(qint64 id) override;
    void readAllNotification() override;
    QString translateTitle(const QString& subject) const override;
    QString convertDatetime(const QString& createTime) const override;

    GadgetListModel<NotificationModel>* rows() const { return m_rows; }
    // The query of the last load.
    const NotificationRequest& notificationRequest() const { return m_request; }

    // Marks the first row with `id` read (after the server agreed), then refreshes the count.
    Action<> readNotification(qint64 id);
    Action<> notificationCount();

private:
    Action<> updateStatus(qint64 id);
    Action<> readAll();

    NotificationRepository m_repository;
    AppInfor* m_appInfor;
    const Clock* m_clock;
    NotificationRequest m_request;
    QVariantList m_mapTab;
    GadgetListModel<NotificationModel>* m_rows = nullptr;
};

} // namespace kmt::notification
