#pragma once

#include "kmt_core/wiring/feature_services.h"

#include <QString>

namespace kmt::tag {

// The permission codes of the card pages.
namespace permission_codes {
inline const QString tagCreate = QStringLiteral("1001");
inline const QString tagOpen = QStringLiteral("1002");
inline const QString tagUpdate = QStringLiteral("1003");
inline const QString tagDelete = QStringLiteral("1004");
inline const QString tagSort = QStringLiteral("1005");
inline const QString policyOpen = QStringLiteral("1101");
// Editing and saving the rank policy.
inline const QString policyUpdate = QStringLiteral("1102");
} // namespace permission_codes

// The display-configuration entries the card pages read.
namespace display_codes {
// The management page's name.
inline const QString card = QStringLiteral("CARD");
// The card list.
inline const QString tagList = QStringLiteral("DST");
// The rank policy.
inline const QString policy = QStringLiteral("CST");
// The card order.
inline const QString reorder = QStringLiteral("SXT");
} // namespace display_codes

// What the card controllers use of the program, found once in the registry.
using TagServices = FeatureServices;

} // namespace kmt::tag
