#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_notification/feature/model/notification_model.h"

#include <QVariantList>

namespace kmt::notification {

// The notification list's controller as others see it: the main page refreshes it from the first
// page when its tab is tapped (`refresh()`). The list's page registers its implementation under
// this type.
class NotificationListCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The selected tab's kind: null for every kind, 0 kitchen, 1 order creation.
    KMT_PROPERTY(QVariant, currentType, setCurrentType)
    // The tabs in their order: [{type, title}], type null for "all".
    Q_PROPERTY(QVariantList mapTab READ mapTab CONSTANT)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    // NotificationListCtrlImp gives these; the empty defaults let a stand-in of the list (a test
    // of the main page) offer only what the main page uses, refresh().
    virtual QVariantList mapTab() const { return {}; }

    // Shows the tab of `type` (null: all) from its first page.
    Q_INVOKABLE virtual void changeIndexTab(const QVariant& type) { Q_UNUSED(type) }
    // Marks the notification `id` read (a tap on its row); nothing when it is read already.
    Q_INVOKABLE virtual void notificationUpdateStatus(qint64 id) { Q_UNUSED(id) }
    Q_INVOKABLE virtual void readAllNotification() {}

    // The row's texts: the kind's title and the relative age.
    Q_INVOKABLE virtual QString translateTitle(const QString& subject) const {
        Q_UNUSED(subject)
        return {};
    }
    Q_INVOKABLE virtual QString convertDatetime(const QString& createTime) const {
        Q_UNUSED(createTime)
        return {};
    }
};

} // namespace kmt::notification
