#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_voucher/promotion/repository/promotion_repository.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::voucher::promotion {

// The sheet that assigns a promotion to loyalty cards or customers: the rows ticked or unticked
// by hand are collected (`applyItems`, a row tapped twice drops out) and "Xác nhận" sends them;
// after "Chọn tất cả" the choice for every row goes with them.
class PromotionApplyController : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_READONLY_PROPERTY(int, applyType, setApplyType)
    KMT_READONLY_PROPERTY(bool, isAllSelected, setIsAllSelected)
public:
    explicit PromotionApplyController(BaseRequest* request = nullptr, QObject* parent = nullptr)
        : BaseSearchAppbarController(request, parent) {
        setApplyType(int(ApplyType::card));
    }

    // A tap on row `row`; the select-all tile; the radio that is not chosen; the bottom button.
    Q_INVOKABLE virtual void toggleRow(int row) { Q_UNUSED(row) }
    Q_INVOKABLE virtual void checkAll() {}
    Q_INVOKABLE virtual void toggleApplies() {}
    Q_INVOKABLE virtual void applyVoucher() {}

Q_SIGNALS:
    // The answer came (whatever it said): the sheet closes.
    void finished();
};

class PromotionApplyControllerImp : public PromotionApplyController {
    Q_OBJECT
public:
    PromotionApplyControllerImp(FeatureServices services, VoucherResponse voucher, QObject* parent = nullptr);

    void onInit() override;

    void toggleRow(int row) override;
    void checkAll() override;
    void toggleApplies() override;
    void applyVoucher() override;

    GadgetListModel<PromotionApplyRow>* rows() const { return m_rows; }
    const QList<ApplyItem>& applyItems() const { return m_applyItems; }
    bool isUnchanged() const { return m_isUnchanged; }
    bool isCheckAll() const { return m_isCheckAll; }
    // The query of the last page asked for.
    const ApplyRequest& applyRequest() const { return m_applyRequest; }

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    qint64 companyId() const;
    qint64 promotionId() const { return m_voucher.id.value_or(0); }
    Action<> fetchApplies(PageTicket ticket);
    Action<> submit();
    // An assignment change whose answer was lost: the query it was made under and, per card or
    // customer it moves, the state it was to take (after select-all: every row the choice moves).
    struct SentApply {
        ApplyRequest query;
        QHash<qint64, bool> wanted;
    };
    SentApply sentApply(const ApplyResponse& body) const;
    // Reads the rows back: every one sent in the state it was to take is the change made, every
    // one as it was is not; a mix (or another device's change) cannot tell.
    Action<WriteFate> findSentApply(SentApply sent);
    void switchType();
    bool isHandToggled(qint64 applyId) const;

    FeatureServices m_services;
    VoucherResponse m_voucher;
    VoucherRepository m_repository;
    ApplyRequest m_applyRequest;
    QList<ApplyItem> m_applyItems;
    bool m_isUnchanged = true;
    bool m_isCheckAll = false;
    GadgetListModel<PromotionApplyRow>* m_rows = nullptr;
    UnansweredWrites<SentApply> m_unanswered;
};

} // namespace kmt::voucher::promotion
