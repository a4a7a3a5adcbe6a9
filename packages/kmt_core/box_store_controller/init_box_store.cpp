/*
 * Prepares the on-disk store, then waits for the application box to open.
 */
#include "kmt_core/box_store_controller/init_box_store.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/box_store_controller/box_store.h"

namespace kmt {

// `store` and `appBox` are held by reference, so both must outlive the task.
QCoro::Task<> initBoxStore(BoxStore& store, AppBox& appBox, QString prefix) {
    store.init(app_info::storeFolder(prefix));
    // Must precede the open: record types are registered before a box holding them is read.
    registerAdapters(store);
    co_await appBox.open(QString::fromLatin1(app_info::BOX_APP));
}

} // namespace kmt
