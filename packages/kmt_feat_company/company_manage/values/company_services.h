#pragma once

#include "kmt_core/wiring/feature_services.h"

#include <QString>

namespace kmt::company {

// The permission codes of the store pages.
namespace permission_codes {
inline const QString add = QStringLiteral("2901");
inline const QString open = QStringLiteral("2902");
inline const QString save = QStringLiteral("2903");
} // namespace permission_codes

// What the store controllers use of the program, found once in the registry.
using CompanyServices = FeatureServices;

} // namespace kmt::company
