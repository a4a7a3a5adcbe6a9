/*
 * Registers both login records with the store, which AppBox then reads and writes as typed values.
 */
#include "kmt_core/app_info/register_adapters.h"

#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/token/models/last_company.h"
#include "kmt_core/token/models/last_user.h"

namespace kmt {

void registerAdapters(BoxStore& store) {
    store.registerAdapter<LastUser>();
    store.registerAdapter<LastCompany>();
}

} // namespace kmt
