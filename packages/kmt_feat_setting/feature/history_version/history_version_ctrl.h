#pragma once

#include "kmt_core/base_controller/base_controller.h"

#include <QVariantList>

namespace kmt::setting {

// Hands the built-in release history to its page; nothing else.
class HistoryVersionCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(QVariantList history READ history CONSTANT)
public:
    using BaseController::BaseController;
    QVariantList history() const;
};

} // namespace kmt::setting
