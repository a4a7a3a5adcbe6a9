#pragma once

#include "kmt_core/wiring/feature_services.h"

#include <QString>

namespace kmt::product {

// The permission codes of the product groups.
namespace permission_codes {
inline const QString groupAdd = QStringLiteral("0401");
inline const QString groupOpen = QStringLiteral("0402");
inline const QString groupSave = QStringLiteral("0403");
inline const QString groupDelete = QStringLiteral("0404");
} // namespace permission_codes

// The display-configuration codes of the management page: its title and its three tabs.
inline const QString pageTitleCode = QStringLiteral("PRODUCT_GROUP");
inline const QString productTabCode = QStringLiteral("SP");
inline const QString groupTabCode = QStringLiteral("NSP");
inline const QString toppingTabCode = QStringLiteral("NBK");

// The product code of the walk-in customer line, never listed on phones.
inline const QString hiddenProductCode = QStringLiteral("KH1");

// What the catalogue's controllers use of the program, found once in the registry.
using ProductServices = FeatureServices;

} // namespace kmt::product
