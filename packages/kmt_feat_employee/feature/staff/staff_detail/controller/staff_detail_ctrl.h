#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_employee/feature/staff/model/staff_models.h"
#include "kmt_feat_employee/feature/staff/repository/staff_repository.h"
#include "kmt_feat_employee/values/employee_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::employee {

class StaffCtrl;

// One staff member's form: name, companies and roles (chosen in the role picker), phone number
// (the user name, fixed once created) and e-mail; create, update and delete.
class StaffDetailCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(bool isNew READ isNew NOTIFY staffModelChanged)
    // An existing member other than the signed-in user, with the right to delete.
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY staffModelChanged)
    // [{companyName, roleNames}] of the member's companies, as the role section shows them.
    Q_PROPERTY(QVariantList companyLines READ companyLines NOTIFY staffCompaniesChanged)
    Q_PROPERTY(bool showCompanyName READ showCompanyName CONSTANT)
    KMT_PROPERTY(bool, formValidated, setFormValidated)
    KMT_PROPERTY(QVariantMap, formErrors, setFormErrors)
    // A save is in flight: the save button waits.
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(kmt::TextEditingController* nameController READ nameController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* emailController READ emailController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* phoneController READ phoneController CONSTANT)
public:
    explicit StaffDetailCtrl(QObject* parent = nullptr);

    bool saving() const { return isBusy(QStringLiteral("save")); }
    // The message of a field after a save was tried; empty when it passed.
    Q_INVOKABLE QString errorOf(const QString& field) const { return formErrors().value(field).toString(); }

    const StaffResponse& staffModel() const { return m_staffModel; }
    bool isNew() const { return m_staffModel.id == 0; }
    virtual bool canDelete() const { return false; }
    virtual bool showCompanyName() const { return true; }
    const QList<StaffCompany>& staffCompanies() const { return m_staffCompanies; }
    void setStaffCompanies(QList<StaffCompany> companies);
    QVariantList companyLines() const;

    TextEditingController* nameController() const { return m_name; }
    TextEditingController* emailController() const { return m_email; }
    TextEditingController* phoneController() const { return m_phone; }

    Q_INVOKABLE void resetStaff();
    // No error under any field: a new or another member's form starts clean.
    void clearFormErrors();
    Q_INVOKABLE virtual void save() {}
    Q_INVOKABLE virtual void remove() {}
    Q_INVOKABLE virtual void pickRole() {}
    Q_INVOKABLE virtual void close() {}
    // Loads member `id` into the form (0: a new member; none: the list's first member).
    virtual void showStaff(std::optional<qint64> id) { Q_UNUSED(id) }

Q_SIGNALS:
    void staffModelChanged();
    void staffCompaniesChanged();

protected:
    void setStaffModel(StaffResponse model);
    void fillDataStaff();
    bool validateForm();

    StaffResponse m_staffModel;
    QList<StaffCompany> m_staffCompanies;
    TextEditingController* m_name;
    TextEditingController* m_email;
    TextEditingController* m_phone;
};

class StaffDetailCtrlImp : public StaffDetailCtrl {
    Q_OBJECT
public:
    // `argument`: the member the phone page was opened for (0 for a new one); none for the pane.
    StaffDetailCtrlImp(EmployeeServices services, std::optional<qint64> argument = std::nullopt,
                       QObject* parent = nullptr);

    void onInit() override;
    bool canDelete() const override;
    bool showCompanyName() const override;

    // Shows member `id` (0: a new member); without one, the phone page's member or the list's
    // first row.
    Action<> getStaffDetail(std::optional<qint64> id = std::nullopt);
    Action<> actionStaff();
    Action<> createStaff();
    Action<> updateStaff();
    Action<> deleteStaff();
    Action<> goToPickRole();
    EditStaffRequest editStaffRequest() const;
    CreateStaffRequest createStaffRequest() const;

    Q_INVOKABLE void save() override;
    Q_INVOKABLE void remove() override;
    Q_INVOKABLE void pickRole() override;
    Q_INVOKABLE void close() override;
    void showStaff(std::optional<qint64> id) override;
    // The list beside the pane on tablets: the host hands it over.
    void setListPane(StaffCtrl* list);

private:
    qint64 currentCompanyId() const;
    bool isSelf() const;
    // Takes an update reply: a refusal shows the server's reason in the
    // user's words, a success the text of `successKey`.
    Action<> takeResponse(QCoro::Task<BaseResponsePos<QJsonValue>> request, const QString& successKey,
                          bool resetOnSuccess);
    void showRefused(const ResponseRefused& refusal);
    // After a write the server took: the text, the form emptied (a create, a delete), the list.
    void written(const QString& text, bool resetForm);

    // A new member whose create got no answer: what was sent, and the members with that phone the
    // form knew before (the server's own, never the one sent).
    struct SentStaff {
        CreateStaffRequest body;
        QSet<qint64> heldBefore;
    };
    QSet<qint64> knownWithPhone(const QString& phone) const;
    // Looks the member up by the phone sent: one the server did not hold before and that holds
    // the name, phone and e-mail sent is the member made.
    Action<WriteFate> findSentStaff(SentStaff sent);
    // A delete whose answer was lost: the member is looked for under her phone.
    Action<WriteFate> findSentDelete(StaffResponse member);

    EmployeeServices m_services;
    StaffRepository m_repository;
    std::optional<qint64> m_argument;
    QPointer<StaffCtrl> m_list;
    // A detail asked for later replaces any earlier one still on its way.
    quint64 m_detailRun = 0;
    UnansweredWrites<SentStaff> m_unanswered;
    // Deletes whose answer was lost ("delete:<id>"), with the member deleted.
    UnansweredWrites<StaffResponse> m_unansweredDeletes;
};

} // namespace kmt::employee
