#include "kmt_core/package/package_context.h"

// The settings pages: store and display configuration, e-invoice link, password, device name,
// version history.
KMT_PACKAGE(kmt_feat_setting) {}
