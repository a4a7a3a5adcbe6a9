#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_company/company_manage/model/company.h"
#include "kmt_feat_company/company_manage/repository/company_repository.h"
#include "kmt_feat_company/company_manage/values/company_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::company {

class CompanyCtrl;

// The store form: the owner chosen when adding, the four fields, and the save.
class DetailsCompanyCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The store being edited, or null when adding.
    Q_PROPERTY(QVariant companySelected READ companySelectedValue NOTIFY companySelectedChanged)
    // null: nothing open (the pane's empty state); true: adding; false: editing.
    Q_PROPERTY(QVariant isCreate READ isCreateValue NOTIFY isCreateChanged)
    // The owners offered when adding, as [{value: id, text: name}] in the owners' order.
    Q_PROPERTY(QVariantList ownerItems READ ownerItems NOTIFY ownersChanged)
    Q_PROPERTY(QVariant comOwnerIdSelected READ comOwnerIdSelectedValue NOTIFY ownersChanged)
    Q_PROPERTY(QString ownerTaxCode READ ownerTaxCode NOTIFY ownersChanged)
    // Field name ("name", "phone") to the message the field shows, after a save was tried.
    KMT_PROPERTY(QVariantMap, formErrors, setFormErrors)
    // A save is in flight: the save button waits.
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(kmt::TextEditingController* nameController READ nameController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* addressController READ addressController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* phoneController READ phoneController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* descriptionController READ descriptionController CONSTANT)
public:
    explicit DetailsCompanyCtrl(QObject* parent = nullptr);

    bool saving() const { return isBusy(QStringLiteral("save")); }
    // The message of a field after a save was tried; empty when it passed.
    Q_INVOKABLE QString errorOf(const QString& field) const { return formErrors().value(field).toString(); }

    std::optional<Company> companySelected() const { return m_companySelected; }
    QVariant companySelectedValue() const;
    QVariant isCreateValue() const;
    const QList<CompanyOwner>& listCompanyOwner() const { return m_listCompanyOwner; }
    QVariantList ownerItems() const;
    std::optional<qint64> comOwnerIdSelected() const { return m_comOwnerIdSelected; }
    QVariant comOwnerIdSelectedValue() const;
    QString ownerTaxCode() const;

    TextEditingController* nameController() const { return m_name; }
    TextEditingController* addressController() const { return m_address; }
    TextEditingController* phoneController() const { return m_phone; }
    TextEditingController* descriptionController() const { return m_description; }

    Q_INVOKABLE void clearForm();
    Q_INVOKABLE void changeCompanyOwner(qint64 id);
    // The field checks; fills formErrors and tells whether the form may be saved.
    Q_INVOKABLE bool validateForm();
    // The save button: the checks, then the confirmation, then the save.
    Q_INVOKABLE virtual void save() {}
    // Closes the phone page without saving.
    Q_INVOKABLE virtual void close() {}
    // Fills the form with `company`, or offers the owners for a new store when none.
    virtual void showCompany(std::optional<Company> company) { Q_UNUSED(company) }

Q_SIGNALS:
    void companySelectedChanged();
    void isCreateChanged();
    void ownersChanged();

protected:
    virtual std::optional<bool> listIsCreate() const { return std::nullopt; }

    std::optional<Company> m_companySelected;
    QList<CompanyOwner> m_listCompanyOwner;
    std::optional<qint64> m_comOwnerIdSelected;
    std::optional<CompanyOwner> m_companyOwnerSelected;
    TextEditingController* m_name;
    TextEditingController* m_address;
    TextEditingController* m_phone;
    TextEditingController* m_description;
};

class DetailsCompanyCtrlImp : public DetailsCompanyCtrl {
    Q_OBJECT
public:
    // `argument`: the store the phone page was opened for (none for a new store).
    DetailsCompanyCtrlImp(CompanyServices services, std::optional<Company> argument = std::nullopt,
                          QObject* parent = nullptr);

    void onInit() override;
    void showCompany(std::optional<Company> company) override;

    CompanyCtrl* companyCtrl() const;
    // Prepares the form for `company`, or for a new store when none.
    Action<> getArguments(std::optional<Company> company);
    Action<> updateCompany();

    Q_INVOKABLE void save() override;
    Q_INVOKABLE void close() override;

protected:
    std::optional<bool> listIsCreate() const override;

private:
    // A new store sent, with the stores of its name the server held before: none of them is the
    // new one.
    struct SentStore {
        CompanyBaseRequest request;
        QSet<qint64> heldBefore;
    };
    // The stores of the owner `request` names whose name holds its name, all pages read.
    Action<QList<Company>> storesNamed(CompanyBaseRequest request);
    // A create whose answer was lost is taken when a store of the owner, not held before, bears
    // every field sent.
    Action<WriteFate> createFateOf(SentStore sent);
    // The server took the save: the list reloads and the form empties or closes.
    void saved(const BaseResponsePos<QJsonValue>& reply);
    void afterSave(const QString& text);

    CompanyServices m_services;
    CompanyRepository m_repository;
    std::optional<Company> m_argument;
    UnansweredWrites<SentStore> m_unanswered;
};

} // namespace kmt::company
