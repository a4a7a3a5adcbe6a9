#include "kmt_feat_voucher/voucher/management/management_voucher_ctrl.h"

namespace kmt::voucher {

ManagementVoucherCtrl::ManagementVoucherCtrl(FeatureServices services, AppConfig* appConfig, QObject* parent)
    : BaseController(services.request, parent) {
    m_list = adoptPane<VoucherManagementCtrl>(new VoucherManagementCtrlImp(services, appConfig),
                                              services.registry);
}

QStringList ManagementVoucherCtrl::managementTabNames() const {
    return {qtTrId("home_voucher"), qtTrId("label_sale")};
}

void ManagementVoucherCtrl::selectTab(int index) {
    // The promotion tab's pane comes with the promotion screens; the code pane is emptied here.
    if (index == promotionTab)
        m_list->setDetailArgument({});
    setCurrentTab(index);
}

} // namespace kmt::voucher
