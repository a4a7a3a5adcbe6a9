#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_print_config/feat/printer/built_in_printer.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_shared_dep/config/app_config.h"

// Printing: the print settings with the template box and the built-in printer; the template
// editor, the printer pages and the print preview come later.
KMT_PACKAGE(kmt_feat_print_config) {
    auto& registry = context.registry();
    // This build targets desktops and phones without a printer of their own.
    auto* builtIn = context.addService<kmt::print::NoBuiltInPrinter>();
    registry.put<kmt::print::BuiltInPrinter>(builtIn);

    kmt::print::PrintSetting::Services services;
    services.store = registry.find<kmt::BoxStore>();
    services.appBox = registry.find<kmt::AppBox>();
    services.appInfor = registry.find<kmt::AppInfor>();
    services.request = registry.find<kmt::BaseRequest>();
    services.appConfig = registry.find<kmt::AppConfig>();
    services.builtInPrinter = registry.find<kmt::print::BuiltInPrinter>();
    auto* printSetting = context.addService<kmt::print::PrintSetting>(services);
    registry.put<kmt::PrintInit>(printSetting);
    registry.put<kmt::PrintConfigInit>(printSetting);
}
