#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_voucher/voucher/apply_voucher/apply_voucher_repository.h"
#include "kmt_feat_voucher/voucher/model/voucher_models.h"

#include <QHash>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt {
class AppConfig;
}

namespace kmt::voucher {

class VoucherManagementCtrl;

// The sheet that assigns a discount code to loyalty cards or customers. Ticks only change the
// screen until "Lưu" sends them in one request. `selectAllState`: 0 select-all never touched,
// 1 all rows chosen, 2 none chosen; the counter `selectedCount` / `totalCount` shows once it was.
class ApplyVoucherCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_READONLY_PROPERTY(int, applyType, setApplyType)
    KMT_READONLY_PROPERTY(int, selectAllState, setSelectAllState)
    KMT_READONLY_PROPERTY(int, totalCount, setTotalCount)
    KMT_READONLY_PROPERTY(int, selectedCount, setSelectedCount)
public:
    static constexpr int selectAllNone = 0;
    static constexpr int selectAllTrue = 1;
    static constexpr int selectAllFalse = 2;

    explicit ApplyVoucherCtrl(BaseRequest* request = nullptr, QObject* parent = nullptr)
        : BaseSearchAppbarController(request, parent) {
        setApplyType(int(ApplyType::card));
    }

    // A tap on row `row`; the select-all row; a radio of the apply type; the bottom button.
    Q_INVOKABLE virtual void toggleItem(int row) { Q_UNUSED(row) }
    Q_INVOKABLE virtual void toggleSelectAll() {}
    Q_INVOKABLE virtual void changeApplyForType(int type) { Q_UNUSED(type) }
    Q_INVOKABLE virtual void applyVoucher() {}

Q_SIGNALS:
    // The assignment was saved: the sheet closes.
    void finished();
};

class ApplyVoucherCtrlImp : public ApplyVoucherCtrl {
    Q_OBJECT
public:
    ApplyVoucherCtrlImp(FeatureServices services, AppConfig* appConfig, std::optional<VoucherModel> voucher,
                        QObject* parent = nullptr);

    void onInit() override;

    void toggleItem(int row) override;
    void toggleSelectAll() override;
    void changeApplyForType(int type) override;
    void applyVoucher() override;

    GadgetListModel<ApplyVoucherModel>* rows() const { return m_rows; }
    const std::optional<VoucherModel>& voucher() const { return m_voucher; }
    const ApplyVoucherDetailRequest& detailRequest() const { return m_detailRequest; }
    // None: select-all never touched.
    std::optional<bool> selectAll() const { return m_selectAll; }
    const QHash<qint64, bool>& cardCache() const { return m_cardCache; }
    const QHash<qint64, bool>& customerCache() const { return m_customerCache; }

    // The body "Lưu" sends, from the loaded rows in list order.
    ApplyVoucherRequest applyVoucherRequest() const;
    // The registered discount-code list, or null.
    VoucherManagementCtrl* voucherManagementCtrl() const;

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;
    Action<> functionSearch() override;

private:
    bool isOffline() const;
    Action<> getListApplyVoucher(PageTicket ticket);
    Action<> submit();
    // An assignment change whose answer was lost: the query it was made under and, per card or
    // customer sent, the state it was to take (with select-all: every row's).
    struct SentApply {
        ApplyVoucherDetailRequest query;
        QHash<qint64, bool> wanted;
        std::optional<bool> all;
    };
    // Reads the rows back: every one sent in the state it was to take is the change made, every
    // one as it was is not; a mix (or another device's change) cannot tell.
    Action<WriteFate> findSentApply(SentApply sent);
    void applied(const QString& text);
    void setSelectAll(std::optional<bool> value);
    QHash<qint64, bool>& cache();
    void clearCache();
    void loadSavedCache();
    void switchType(int type);

    FeatureServices m_services;
    QPointer<AppConfig> m_appConfig;
    ApplyVoucherRepository m_repository;
    ApplyVoucherDetailRequest m_detailRequest;
    std::optional<VoucherModel> m_voucher;
    std::optional<bool> m_selectAll;
    QHash<qint64, bool> m_cardCache;
    QHash<qint64, bool> m_customerCache;
    GadgetListModel<ApplyVoucherModel>* m_rows = nullptr;
    UnansweredWrites<SentApply> m_unanswered;
};

} // namespace kmt::voucher
