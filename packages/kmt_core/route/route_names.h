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
// The Home tab's page, made by the main page itself (not a route of the table).
inline constexpr QLatin1String homeTab("/page_builder/home");

// The device-name sheet: the home page opens it when the device has no registered name.
inline constexpr QLatin1String deviceName("/deviceName");

// The settings pages that the Settings tab opens (phones) or shows in its pane (tablets); each
// takes kmt::SettingPageArgs (route_args.h), the password change also kmt::ChangePasswordArgs.
// The home page opens the store configuration when a new order finds no invoice pattern.
inline constexpr QLatin1String configAccount("/configAccount");
inline constexpr QLatin1String storeConfig("/storeConfig");
inline constexpr QLatin1String displayConfig("/displayConfig");
inline constexpr QLatin1String historyVersion("/historyVersion");
// The store list, from the Settings tab.
inline constexpr QLatin1String companyManage("/company_manage");

// The home page's tiles and its invoice button.
inline constexpr QLatin1String productManagement("/product_management");
// A new product (the order page's add tile on phones, and without product groups).
inline constexpr QLatin1String prodDetail("/prod_detail");
inline constexpr QLatin1String customer("/customer");
// The customer form on phones; other features open it without an argument for a new customer.
inline constexpr QLatin1String customerDetail("/customer_detail");
inline constexpr QLatin1String table("/table");
inline constexpr QLatin1String reservation("/reservation");
inline constexpr QLatin1String receiptPayment("/receipt_payment");
inline constexpr QLatin1String report("/report");
// The profit of each product, from the report page.
inline constexpr QLatin1String reportProfit("/reportProfit");
inline constexpr QLatin1String warehouse("/warehouse");
inline constexpr QLatin1String kitchenProcessing("/kitchen_processing");
inline constexpr QLatin1String processingAreaList("/processing_area_list");
// A processing area's form on phones; without an argument an empty new-area form.
inline constexpr QLatin1String processingAreaDetail("/processing_area_detail");
inline constexpr QLatin1String staff("/staff");
inline constexpr QLatin1String tagSetting("/tag_setting");
inline constexpr QLatin1String voucherManagement("/voucher_management");
// A discount code's assignment to customers and cards, from the code's editor.
inline constexpr QLatin1String voucherApply("/voucher_apply");
// A new promotion's form; a promotion's detail (argument "voucher", its record).
inline constexpr QLatin1String promotionCreate("/promotion_create");
inline constexpr QLatin1String promotionDetail("/promotion_detail");
// A promotion's assignment to loyalty cards and customers (argument "voucher"), from its detail.
inline constexpr QLatin1String promotionApply("/promotion_apply");
inline constexpr QLatin1String invoices("/invoices");

// The print templates and the printer list, from the store configuration: the template editor
// takes kmt::PrintTemplateArgs.
inline constexpr QLatin1String adjustModel("/adjust_model");
inline constexpr QLatin1String listPrinter("/list_printer");

// The date-filter sheet (kmt::DateFilterManager::pickTime), in the shell's table.
inline constexpr QLatin1String dateFilter("/date_filter");

} // namespace kmt::route_names
