#include "kmt_core/package/package_context.h"

// The order domain: its models, arithmetic, server requests and offline store, and later the
// order-taking pages, the bill list and the bill detail.
KMT_PACKAGE(kmt_feat_bill) {
    Q_UNUSED(context);
}
