#pragma once

#include "kmt_core/wiring/feature_services.h"

#include <QString>

namespace kmt {
class ConfigTY;
} // namespace kmt

namespace kmt::processing_area {

// Create an area, save an existing one, delete one.
inline const QString createPermission = QStringLiteral("1201");
inline const QString updatePermission = QStringLiteral("1203");
inline const QString deletePermission = QStringLiteral("1204");

// What the processing-area controllers use of the program: the feature services and the
// connectivity state (everything here needs the server; offline nothing is asked).
struct ProcessingAreaServices : FeatureServices {
    ConfigTY* connectivity = nullptr;

    static ProcessingAreaServices from(Registry& registry);
    static ProcessingAreaServices with(FeatureServices base);

    bool isOffline() const;
    // The application box's "key_com_id"; 0 before a login.
    qint64 comId() const;
};

} // namespace kmt::processing_area
