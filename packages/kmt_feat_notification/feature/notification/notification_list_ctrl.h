#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"

namespace kmt::notification {

// The notification list's controller as others see it: the main page refreshes it from the first
// page when its tab is tapped (`refresh()`). The list's page registers its implementation under
// this type.
class NotificationListCtrl : public BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;
};

} // namespace kmt::notification
