#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_company/company_manage/model/company.h"
#include "kmt_feat_company/company_manage/repository/company_repository.h"
#include "kmt_feat_company/company_manage/sub_controller/details_company_ctrl.h"
#include "kmt_feat_company/company_manage/values/company_services.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::company {

// One line of the store list: an owner's header (its name, tax code and branch count) or one of
// its branches.
struct CompanyListRow {
    Q_GADGET
    Q_PROPERTY(bool isHeader MEMBER isHeader)
    Q_PROPERTY(kmt::company::Company company MEMBER company)
    Q_PROPERTY(int branchCount MEMBER branchCount)
    Q_PROPERTY(bool expanded MEMBER expanded)
public:
    bool isHeader = false;
    // A header carries the first store of its owner, which holds the owner's identity.
    Company company;
    int branchCount = 0;
    bool expanded = false;
    bool operator==(const CompanyListRow&) const = default;
};

// The store list: the owners' stores flattened into rows, grouped by owner for the view, the
// current store's card, the owners whose branches are shown, and the mode of the detail.
class CompanyCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::company::Company currentCompany READ currentCompany CONSTANT)
    // null: nothing open in the detail; true: adding a store; false: a store is open.
    Q_PROPERTY(QVariant isCreate READ isCreateValue NOTIFY isCreateChanged)
    Q_PROPERTY(int storeCount READ storeCount NOTIFY listCompanyChanged)
    // The detail pane beside the list (tablet and desktop layout); null on phones.
    Q_PROPERTY(kmt::company::DetailsCompanyCtrl* detailsCtrl READ detailsCompanyCtrl CONSTANT)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    const QList<Company>& listCompany() const { return m_listCompany; }
    const QList<qint64>& listIdExpand() const { return m_listIdExpand; }
    int storeCount() const { return int(m_listCompany.size()); }
    Company currentCompany() const { return m_currentCompany; }
    std::optional<bool> isCreate() const { return m_isCreate; }
    QVariant isCreateValue() const { return m_isCreate ? QVariant(*m_isCreate) : QVariant(); }
    void setIsCreate(std::optional<bool> value);

    // The rows of `listCompany` whose owner is `ownerId`.
    int caculateComOwnerChild(qint64 ownerId) const;
    // The view's lines: owners by name, each header followed by its shown branches.
    QList<CompanyListRow> displayRows() const;

    virtual DetailsCompanyCtrl* detailsCompanyCtrl() const { return nullptr; }

    Q_INVOKABLE virtual void toggleExpand(qint64 ownerId);
    // The add button: the detail for a new store.
    Q_INVOKABLE virtual void addCompany() {}
    // A tap on the branch at `row` of the list.
    Q_INVOKABLE virtual void openCompany(int row) { Q_UNUSED(row) }

Q_SIGNALS:
    void isCreateChanged();
    void listCompanyChanged();

protected:
    // Replaces the rows and rebuilds the view's lines.
    void setListCompany(QList<Company> rows);
    void rebuildRows();

    Company m_currentCompany;
    std::optional<bool> m_isCreate;
    QList<Company> m_listCompany;
    QList<qint64> m_listIdExpand;
    GadgetListModel<CompanyListRow>* m_rows = makeListItem<CompanyListRow>();
};

class CompanyCtrlImp : public CompanyCtrl {
    Q_OBJECT
public:
    explicit CompanyCtrlImp(CompanyServices services, QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    DetailsCompanyCtrl* detailsCompanyCtrl() const override;
    BaseRequestList companyListRequest;

    Action<> getDataListCompany();
    // Opens the detail for `company`, or for a new store when none.
    Action<> goToCompanyDetail(std::optional<Company> company);

    Q_INVOKABLE void addCompany() override;
    Q_INVOKABLE void openCompany(int row) override;

protected:
    Action<> onRefresh() override;
    Action<> functionSearch() override;

private:
    CompanyServices m_services;
    CompanyRepository m_repository;
    // The pane beside the list, made with it on the tablet and desktop layout.
    QPointer<DetailsCompanyCtrl> m_details;
};

} // namespace kmt::company
