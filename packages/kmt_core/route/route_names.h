#pragma once

#include <QLatin1String>

// The names of the routes that code outside their own package opens or looks at. Every caller
// uses these, never the text itself.
namespace kmt::route_names {

// The first page of every run: the start-up sequence.
inline constexpr QLatin1String splash("/splash_app");
// The main page with the bottom navigation.
inline constexpr QLatin1String pageBuilder("/page_builder");
inline constexpr QLatin1String login("/login");
// The company choice, pushed over the login page or the settings page with the arguments
// "companies" ([{id, name}] in the server's order) and "fromProfilePage".
inline constexpr QLatin1String selectCompany("/select_company");
// The password change; after a login with the default account password it opens with the
// argument "forced" true.
inline constexpr QLatin1String changePassword("/changePassword");
// The order page; the offline gate's create-order button replaces the current page by it.
inline constexpr QLatin1String createOrder("/createorder");

// The hidden HTTP log list (kmt::HttpLog opens it), with the argument "hint".
inline constexpr QLatin1String httpLog("/http_log");
// The stand-alone start of a feature package (development builds only, kmt::standaloneRoute).
inline constexpr QLatin1String standalone("/");

// The main page's tabs are pages of their own packages, built by their routes and shown inside
// the main page rather than pushed: the bill list ("/orderView"; "/orderViewOffline" on phones
// while offline), the notification list and the settings page.
inline constexpr QLatin1String orderView("/orderView");
inline constexpr QLatin1String orderViewOffline("/orderViewOffline");
inline constexpr QLatin1String notificationTab("/notification");
inline constexpr QLatin1String settingTab("/setting");

// The device-name sheet: the home page opens it when the device has no registered name.
inline constexpr QLatin1String deviceName("/deviceName");

} // namespace kmt::route_names
