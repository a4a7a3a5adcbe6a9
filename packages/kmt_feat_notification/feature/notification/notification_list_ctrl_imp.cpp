#include "kmt_feat_notification/feature/notification/notification_list_ctrl_imp.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_notification/feature/component/notification_component.h"

namespace kmt::notification {

namespace {

QVariantMap tab(const QVariant& type, const char* key) {
    return {{QStringLiteral("type"), type}, {QStringLiteral("title"), kmt::tr(QString::fromLatin1(key))}};
}

} // namespace

NotificationListCtrlImp::NotificationListCtrlImp(BaseRequest* baseRequest, AppInfor* appInfor,
                                                 const Clock* clock, QObject* parent)
    : NotificationListCtrl(baseRequest, parent), m_repository(baseRequest, this), m_appInfor(appInfor),
      m_clock(clock ? clock : &Clock::system()) {
    m_rows = makePagedList<NotificationModel>([this](int page) {
        m_request.page = page;
        m_request.size = NotificationRequest::pageSize;
        m_request.isUnRead = false;
        m_request.type = currentType().isNull() ? std::nullopt : std::optional<int>(currentType().toInt());
        return m_repository.getNotification(m_request);
    });
    m_mapTab = {tab(QVariant(), "notification_all"), tab(0, "notification_notificationKitchen"),
                tab(1, "notification_createOrder")};
}

void NotificationListCtrlImp::onInit() {
    refresh();
    NotificationListCtrl::onInit();
}

void NotificationListCtrlImp::changeIndexTab(const QVariant& type) {
    setCurrentType(type.isNull() ? QVariant() : QVariant(type.toInt()));
    refresh();
}

void NotificationListCtrlImp::notificationUpdateStatus(qint64 id) {
    const QList<NotificationModel>& rows = m_rows->rows();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [id](const NotificationModel& n) { return n.id == id; });
    if (it == rows.end() || it->isRead)
        return;
    launchExclusive(QStringLiteral("read%1").arg(id), updateStatus(id));
}

Action<> NotificationListCtrlImp::updateStatus(qint64 id) {
    UpdateStatusNotiRequest request;
    request.id = id;
    request.readAll = false;
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.notificationUpdateStatus(request);
    reply.throwIfRefused();
    co_await readNotification(id);
}

Action<> NotificationListCtrlImp::readNotification(qint64 id) {
    const QList<NotificationModel>& rows = m_rows->rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).id != id)
            continue;
        NotificationModel read = rows.at(i);
        read.isRead = true;
        m_rows->update(i, read);
        break;
    }
    co_await notificationCount();
}

void NotificationListCtrlImp::readAllNotification() {
    launchExclusive(QStringLiteral("readAll"), readAll());
}

Action<> NotificationListCtrlImp::readAll() {
    UpdateStatusNotiRequest request;
    request.readAll = true;
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.notificationUpdateStatus(request);
    reply.throwIfRefused();
    const QList<NotificationModel>& rows = m_rows->rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).isRead)
            continue;
        NotificationModel read = rows.at(i);
        read.isRead = true;
        m_rows->update(i, read);
    }
    co_await notificationCount();
}

Action<> NotificationListCtrlImp::notificationCount() {
    const BaseResponsePos<int> reply = co_await m_repository.notificationCount();
    if (m_appInfor)
        m_appInfor->setCountNoti(reply.data.value_or(0));
}

QString NotificationListCtrlImp::translateTitle(const QString& subject) const {
    return NotificationComponent::translateTitle(subject);
}

QString NotificationListCtrlImp::convertDatetime(const QString& createTime) const {
    return NotificationComponent::convertDatetime(createTime, m_clock->now());
}

} // namespace kmt::notification

#include "moc_notification_list_ctrl_imp.cpp"
