#pragma once

#include "kmt_core/wiring/feature_services.h"

#include <QString>

namespace kmt::employee {

// The permission codes of the staff and role pages.
namespace permission_codes {
inline const QString staffAdd = QStringLiteral("0101");
inline const QString staffOpen = QStringLiteral("0102");
inline const QString staffSave = QStringLiteral("0103");
inline const QString staffDelete = QStringLiteral("0104");
inline const QString roleAdd = QStringLiteral("0201");
inline const QString roleOpen = QStringLiteral("0202");
inline const QString roleSave = QStringLiteral("0203");
inline const QString roleDelete = QStringLiteral("0204");
} // namespace permission_codes

// The display-configuration codes of the two sections of the staff page.
inline const QString staffSectionCode = QStringLiteral("NV/US");
inline const QString roleSectionCode = QStringLiteral("VT/US");

// What the staff and role controllers use of the program, found once in the registry.
using EmployeeServices = FeatureServices;

} // namespace kmt::employee
