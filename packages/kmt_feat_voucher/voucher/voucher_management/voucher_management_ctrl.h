#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_voucher/voucher/model/voucher_models.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_repository.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt {
class AppConfig;
}

namespace kmt::voucher {

class CreateVoucherCtrl;

// The discount-code list as the editor and the management page see it. The editor calls back
// after a save or a delete; on tablets `detailTag` says what the right half shows (empty: the
// prompt, otherwise the editor `detail`, made afresh for every tag).
class VoucherManagementCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(QString detailTag READ detailTag NOTIFY detailArgumentChanged)
    Q_PROPERTY(kmt::voucher::CreateVoucherCtrl* detail READ detail NOTIFY detailArgumentChanged)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    const ArgumentToVoucherDetail& detailArgument() const { return m_detailArgument; }
    QString detailTag() const { return m_detailArgument.tag.value_or(QString()); }
    virtual CreateVoucherCtrl* detail() const { return nullptr; }
    // Sets what the right half shows (the empty argument: the prompt).
    virtual void setDetailArgument(const ArgumentToVoucherDetail& argument) {
        m_detailArgument = argument;
        Q_EMIT detailArgumentChanged();
    }

    // The add button (`row` -1) and a tap on row `row`.
    Q_INVOKABLE virtual void addVoucher() {}
    Q_INVOKABLE virtual void openVoucher(int row) { Q_UNUSED(row) }

    // After the editor saved: the list from page 0, the pane empty.
    virtual void onCreateUpdateVoucher() {}
    // After the editor deleted `id`: its rows go without a reload, the pane empty.
    virtual void onDeleteVoucher(qint64 id) { Q_UNUSED(id) }

Q_SIGNALS:
    void detailArgumentChanged();

protected:
    ArgumentToVoucherDetail m_detailArgument;
};

class VoucherManagementCtrlImp : public VoucherManagementCtrl {
    Q_OBJECT
public:
    VoucherManagementCtrlImp(FeatureServices services, AppConfig* appConfig, QObject* parent = nullptr);

    void onInit() override;

    CreateVoucherCtrl* detail() const override;
    void setDetailArgument(const ArgumentToVoucherDetail& argument) override;
    void addVoucher() override;
    void openVoucher(int row) override;
    void onCreateUpdateVoucher() override;
    void onDeleteVoucher(qint64 id) override;

    GadgetListModel<VoucherModel>* rows() const { return m_rows; }
    // The query of the last page asked for.
    const VoucherRequest& listRequest() const { return m_request; }

    // Phones open the editor page; tablets show the editor in the right half.
    Action<> goToVoucherDetail(std::optional<VoucherModel> voucher);

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;
    Action<> functionSearch() override;

private:
    bool isOffline() const;
    QString freshTag() const;

    FeatureServices m_services;
    QPointer<AppConfig> m_appConfig;
    VoucherManagementRepository m_repository;
    VoucherRequest m_request;
    GadgetListModel<VoucherModel>* m_rows = nullptr;
    CreateVoucherCtrl* m_detail = nullptr;
    quint64 m_tagCounter = 0;
};

} // namespace kmt::voucher
