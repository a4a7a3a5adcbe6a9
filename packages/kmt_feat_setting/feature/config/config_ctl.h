#pragma once

#include "kmt_core/base_controller/base_controller.h"

namespace kmt::setting {

// The store-configuration controller as others see it: the main page reloads the settings from
// the server each time its Settings tab is tapped. The implementation registers under this type.
class ConfigCtl : public BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using BaseController::BaseController;

    // Fetches the store configuration again and shows it.
    virtual void getConfig() = 0;
};

} // namespace kmt::setting
