#include "kmt_core/package/package_context.h"
#include "kmt_feat_setting/feature/device_name/device_name_route.h"

// The settings pages: store and display configuration, e-invoice link, password, device name,
// version history.
KMT_PACKAGE(kmt_feat_setting) {
    context.addRoutes({kmt::setting::deviceNameRoute()});
}
