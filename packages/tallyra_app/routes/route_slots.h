#pragma once

#include <QList>
#include <QStringList>

namespace tallyra {

// One place of the route table: the package whose list goes there and the names of that list,
// in its order.
struct RouteSlot {
    const char* package;
    QStringList names;
};

// The places of the feature packages' route lists, in the table's order. The names of packages
// that this build may not hold are written here, the route table's own header, and nowhere else.
inline const QList<RouteSlot>& routeSlots() {
    static const QList<RouteSlot> places = {
        {"kmt_feat_report", {"/report", "/reportProfit"}},
        {"kmt_feat_account",
         {"/", "/login", "/forgot_password", "/otp", "/change_password", "/register", "/success"}},
        {"kmt_feat_customer", {"/", "/customer", "/customer_detail"}},
        {"kmt_feat_invoice", {"/", "/edit_invoice", "/invoices", "/invoice_pdf"}},
        {"kmt_feat_employee", {"/", "/staff", "/staff_detail", "/permission_detail"}},
        {"kmt_feat_product",
         {"/", "/product", "/prod_detail", "/library_detail", "/product_management", "/product_unit",
          "/product_topping", "/product_topping_detail"}},
        {"kmt_feat_area", {"/", "/table", "/reservation", "/create_reservation"}},
        {"kmt_feat_setting",
         {"/", "/configAccount", "/changePassword", "/storeConfig", "/deviceName", "/displayConfig",
          "/displayConfigDetail", "/historyVersion"}},
        {"kmt_feat_rs_inoutward",
         {"/", "/warehouse", "/warehouse_detail", "/createImportWarehouse", "/selectProductImportWarehouse"}},
        {"kmt_feat_company", {"/", "/company_manage", "/detail_company"}},
        {"kmt_feat_bill",
         {"/", "/createorder", "/orderView", "/orderDetail", "/orderViewOffline", "/pickTopping"}},
        {"kmt_feat_print_config",
         {"/", "/adjust_model", "/preview", "/list_printer", "/detail_printer", "/create_printer"}},
        {"kmt_feat_receipt_payment", {"/", "/receipt_payment", "/create_receipt_payment"}},
        {"kmt_core", {"/http_log"}},
        {"kmt_feat_tag", {"/", "/tag", "/tag_detail", "/tag_sort", "/tag_policy", "/tag_setting"}},
        {"kmt_feat_voucher",
         {"/", "/voucher", "/voucher_create", "/voucher_apply", "/voucher_management", "/promotion_create",
          "/promotion_apply"}},
        {"kmt_feat_kitchen", {"/", "/kitchen_processing"}},
        {"kmt_feat_processing_area", {"/", "/processing_area_list", "/processing_area_detail"}},
    };
    return places;
}

} // namespace tallyra
