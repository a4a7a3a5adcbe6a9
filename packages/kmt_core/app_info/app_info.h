#pragma once

#include <QString>

// Names of the login state's stores: the application box, its keys and the store folder.
namespace kmt::app_info {

// The application's name as the store knows it. The store folder and the application box are
// named after it, so it never changes from one version to the next, whatever the translation.
inline constexpr auto appName = "Tallyra";
// The application box.
inline constexpr auto BOX_APP = "Tallyra";

// Store folder prefixes: the shell's start-up and the stand-alone start of a feature package.
inline constexpr auto storePrefixShell = "KMT DEV ";
inline constexpr auto storePrefixStandalone = "KMT ";

// Keys of the application box.
inline constexpr auto keyToken = "key_token";
inline constexpr auto keyComId = "key_com_id";
inline constexpr auto keyLastCompany = "key_last_company";
inline constexpr auto keyLastUser = "key_last_user";
inline constexpr auto keyLoginFirstTimeSession = "key_login_firsttime_sesion";
inline constexpr auto keyDeviceName = "key_device_name";
inline constexpr auto keyOnlyPrintDate = "key_only_print_date";
inline constexpr auto keyVisibleNoti = "key_visible_noti";
inline constexpr auto keyBuyerDefaultId = "key_buyer_default_id";
inline constexpr auto keyReservationId = "key_reservation_id";

// "<prefix><application name>" inside the per-user application data folder.
QString storeFolder(const QString& prefix);

} // namespace kmt::app_info
