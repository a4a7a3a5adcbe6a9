#include "kmt_core/package/package_context.h"

// The notification list and the broker subscription register here.
KMT_PACKAGE(kmt_feat_notification) {}
