#include "kmt_feat_voucher/voucher/management/management_voucher_ctrl.h"

#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"

namespace kmt::voucher {

ManagementVoucherCtrl::ManagementVoucherCtrl(FeatureServices services, AppConfig* appConfig, QObject* parent)
    : BaseController(services.request, parent), m_navigator(services.navigator) {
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

void ManagementVoucherCtrl::requestLeave() {
    const int mode = m_promotions->paneMode();
    promotion::VoucherDetailController* form = m_promotions->pane();
    if (form && (mode == promotion::VoucherListController::Create ||
                 mode == promotion::VoucherListController::Edit)) {
        form->requestLeave();
        return;
    }
    // From the event loop: closing deletes the page, which must not happen inside its own tap.
    QMetaObject::invokeMethod(
        this,
        [navigator = m_navigator] {
            if (navigator)
                navigator->back();
        },
        Qt::QueuedConnection);
}

} // namespace kmt::voucher

#include "moc_management_voucher_ctrl.cpp"
