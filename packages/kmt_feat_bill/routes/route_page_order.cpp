#include "kmt_core/package/package_context.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"

// The order domain: its models, arithmetic, server requests and offline store, and later the
// order-taking pages, the bill list and the bill detail.
KMT_PACKAGE(kmt_feat_bill) {
    auto& registry = context.registry();
    auto* offlineBoxes = context.addService<kmt::bill::OfflineBoxStore>(
        registry.find<kmt::BoxStore>(), registry.find<kmt::AppBox>(), registry.find<kmt::Clock>());
    registry.put<kmt::OfflineBoxesInit>(offlineBoxes);
    registry.put<kmt::OfflineDataCleanup>(offlineBoxes);
}
