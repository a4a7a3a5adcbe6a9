#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::sample {

// The controller of the sample page: a title the page shows.
class SampleCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, title, setTitle)
public:
    using BaseController::BaseController;
};

} // namespace kmt::sample
