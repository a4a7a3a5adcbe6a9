#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_voucher/promotion/voucher_list/voucher_list_ctrl.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_ctrl.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kmt::voucher {

// The voucher management page: the discount codes and the promotion programmes as two tabs. It
// holds both lists as its panes; a change of tab empties the other tab's right half.
class ManagementVoucherCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(int, currentTab, setCurrentTab)
    Q_PROPERTY(QStringList managementTabNames READ managementTabNames CONSTANT)
    Q_PROPERTY(kmt::voucher::VoucherManagementCtrl* voucherList READ voucherList CONSTANT)
    Q_PROPERTY(kmt::voucher::promotion::VoucherListController* promotionList READ promotionList CONSTANT)
public:
    static constexpr int voucherTab = 0;
    static constexpr int promotionTab = 1;

    ManagementVoucherCtrl(FeatureServices services, AppConfig* appConfig, QObject* parent = nullptr);

    QStringList managementTabNames() const;
    VoucherManagementCtrl* voucherList() const { return m_list; }
    promotion::VoucherListController* promotionList() const { return m_promotions; }

    // A tap on a tab: the other tab's pane back to its prompt, then the tab shown.
    Q_INVOKABLE void selectTab(int index);
    // The back button and key. On tablets a promotion form in the promotion tab's pane decides
    // (once its type was chosen it asks before it is dropped); otherwise the page closes.
    Q_INVOKABLE void requestLeave();

private:
    QPointer<Navigator> m_navigator;
    VoucherManagementCtrlImp* m_list = nullptr;
    promotion::VoucherListControllerImp* m_promotions = nullptr;
};

} // namespace kmt::voucher
