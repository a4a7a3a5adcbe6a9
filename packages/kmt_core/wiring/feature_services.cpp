/*
 * Collects the services that controllers need into one struct of borrowed pointers and answers
 * permission questions through them. A service the registry lacks leaves its pointer null, which
 * pass() allows for in the permission table and the gate.
 */
#include "kmt_core/wiring/feature_services.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"

namespace kmt {

FeatureServices FeatureServices::from(Registry& registry) {
    FeatureServices out;
    out.request = registry.find<BaseRequest>();
    out.appInfor = registry.find<AppInfor>();
    out.appBox = registry.find<AppBox>();
    out.permission = registry.find<Permission>();
    out.gate = registry.find<BasicFunction>();
    out.navigator = registry.find<Navigator>();
    out.registry = &registry;
    // A snapshot: a later change of layout does not reach a struct already made.
    out.tablet = out.navigator && out.navigator->tabletLayout();
    return out;
}

bool FeatureServices::pass(const QString& code) const {
    const bool granted = !permission || permission->isGranted(code);
    if (!gate)
        return granted;
    // The action is empty because just the verdict is wanted; the caller does its work after a
    // true.
    return gate->basicComponentFunction([] {}, granted);
}

} // namespace kmt
