#include "kmt_feat_voucher/voucher/management/management_voucher_ctrl.h"

#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"

namespace kmt::voucher {

ManagementVoucherCtrl::ManagementVoucherCtrl(FeatureServices services, AppConfig* appConfig, QObject* parent)
    : BaseController(services.request, parent) {
    m_list = adoptPane<VoucherManagementCtrl>(new VoucherManagementCtrlImp(services, appConfig),
                                              services.registry);
    // The editor finds the promotion list in the registry to send it back to page 0. Its first
    // page is asked for when its tab is first shown.
    const Clock* clock = services.registry ? services.registry->find<Clock>() : nullptr;
    m_promotions = adoptPane<promotion::VoucherListController>(
        new promotion::VoucherListControllerImp(services, clock, false), services.registry);
}

QStringList ManagementVoucherCtrl::managementTabNames() const {
    return {qtTrId("home_voucher"), qtTrId("label_sale")};
}

void ManagementVoucherCtrl::selectTab(int index) {
    if (index == promotionTab) {
        m_list->setDetailArgument({});
        m_promotions->ensureLoaded();
    } else {
        m_promotions->setVoucherMethod(promotion::VoucherMethod{});
    }
    setCurrentTab(index);
}

} // namespace kmt::voucher
