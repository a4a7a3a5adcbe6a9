#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_voucher/promotion/repository/promotion_repository.h"
#include "kmt_feat_voucher/promotion/util/voucher_string.h"
#include "kmt_feat_voucher/promotion/voucher_detail/voucher_detail_ctrl.h"

#include <QtQml/qqmlregistration.h>

namespace kmt {
class Clock;
}

namespace kmt::voucher::promotion {

// The promotion programmes of the "Khuyến mại" tab. On tablets `voucherMethod` says what the right
// half shows; the editor finds the list in the registry, resets the pane and reloads page 0
// after every save or delete.
class VoucherListController : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // 0 the prompt, 1 a new promotion's form, 2 a promotion's detail, 3 its form.
    Q_PROPERTY(int paneMode READ paneMode NOTIFY voucherMethodChanged)
    // The id of the promotion in the pane, -1 for none: its card is marked.
    Q_PROPERTY(double markedId READ markedIdValue NOTIFY voucherMethodChanged)
    Q_PROPERTY(kmt::voucher::promotion::VoucherDetailController* pane READ pane NOTIFY voucherMethodChanged)
public:
    enum PaneMode { Prompt = 0, Create = 1, Detail = 2, Edit = 3 };

    using BaseSearchAppbarController::BaseSearchAppbarController;

    const VoucherMethod& voucherMethod() const { return m_voucherMethod; }
    virtual void setVoucherMethod(VoucherMethod method) {
        m_voucherMethod = std::move(method);
        Q_EMIT voucherMethodChanged();
    }
    // The editor of the right half on tablets: the new-promotion form, or one made for the
    // promotion shown or edited; null with the prompt.
    virtual VoucherDetailController* pane() const { return nullptr; }
    static int modeOf(const VoucherMethod& method);
    int paneMode() const;
    qint64 markedId() const;
    double markedIdValue() const { return double(markedId()); }

    // The add button ("0901") and a tap on row `row`.
    Q_INVOKABLE virtual void addPromotion() {}
    Q_INVOKABLE virtual void openPromotion(int row) { Q_UNUSED(row) }
    // The list from page 0, as after a save; the editor awaits it.
    virtual Action<> reloadFirstPage() { co_return; }

Q_SIGNALS:
    void voucherMethodChanged();

protected:
    VoucherMethod m_voucherMethod;
};

class VoucherListControllerImp : public VoucherListController {
    Q_OBJECT
public:
    // `loadOnStart` false: the first page waits for ensureLoaded() (a tab not shown yet).
    VoucherListControllerImp(FeatureServices services, const Clock* clock, bool loadOnStart = true,
                             QObject* parent = nullptr);

    void onInit() override;
    // Page 0, unless a page was asked for already.
    void ensureLoaded();
    void addPromotion() override;
    void openPromotion(int row) override;
    Action<> reloadFirstPage() override;
    void setVoucherMethod(VoucherMethod method) override;
    VoucherDetailController* pane() const override { return m_pane; }
    VoucherDetailControllerImp* creator() const { return m_creator; }

    GadgetListModel<VoucherResponse>* rows() const { return m_rows; }
    // A new query: page 0, size 20, no keyword.
    static VoucherRequest voucherRequest() { return {}; }

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    Action<> loadPage(PageTicket ticket, bool isRefresh);
    VoucherDetailControllerImp* makePane(std::optional<VoucherResponse> voucher);

    FeatureServices m_services;
    const Clock* m_clock;
    VoucherRepository m_repository;
    GadgetListModel<VoucherResponse>* m_rows = nullptr;
    bool m_loadOnStart = true;
    bool m_asked = false;
    VoucherDetailControllerImp* m_pane = nullptr;
    VoucherDetailControllerImp* m_creator = nullptr;
};

} // namespace kmt::voucher::promotion
