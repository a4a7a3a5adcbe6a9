#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::gallery {

// The gallery page's state: the last choice made in it, so a manual check sees every control
// answer.
class GalleryCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, lastEvent, setLastEvent)
    KMT_PROPERTY(int, vatRate, setVatRate)
    KMT_PROPERTY(int, dropdownValue, setDropdownValue)
public:
    using BaseController::BaseController;
};

} // namespace kmt::gallery
