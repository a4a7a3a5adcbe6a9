#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_employee/feature/permission/model/permission_models.h"
#include "kmt_feat_employee/feature/permission/repository/permission_repository.h"
#include "kmt_feat_employee/values/employee_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::employee {

class PermissionCtrl;

// The role editor: code, name and the permission tree with tri-state groups; create, update,
// duplicate and delete.
class PermissionDetailCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // null: no role open; true: a new role (also after duplicating); false: an existing role.
    Q_PROPERTY(QVariant isCreate READ isCreateValue NOTIFY isCreateChanged)
    KMT_PROPERTY(bool, isEditable, setIsEditable)
    KMT_PROPERTY(QVariantMap, formErrors, setFormErrors)
    // A save is in flight: the save button waits.
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(kmt::TextEditingController* codeController READ codeController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* nameController READ nameController CONSTANT)
    // The tree's lines: each group followed by its permissions.
    Q_PROPERTY(kmt::GadgetListModelBase* treeRows READ treeRows CONSTANT)
public:
    explicit PermissionDetailCtrl(QObject* parent = nullptr);

    bool saving() const { return isBusy(QStringLiteral("save")); }
    // The message of a field after a save was tried; empty when it passed.
    Q_INVOKABLE QString errorOf(const QString& field) const { return formErrors().value(field).toString(); }

    std::optional<bool> isCreate() const { return m_isCreate; }
    QVariant isCreateValue() const { return m_isCreate ? QVariant(*m_isCreate) : QVariant(); }
    void setIsCreate(std::optional<bool> value);

    TextEditingController* codeController() const { return m_code; }
    TextEditingController* nameController() const { return m_name; }
    GadgetListModelBase* treeRows() const { return m_rows; }
    const QList<PermissionAllRespone>& listPermission() const { return m_listPermission; }
    const QList<qint64>& listIdSelected() const { return m_listIdSelected; }
    const PermissionRoleRespone& roleDetail() const { return m_roleDetail; }

    // The box of a group, and of a permission; nothing changes on a read-only role.
    Q_INVOKABLE void onTapParent(int groupIndex);
    Q_INVOKABLE void onTapChild(int groupIndex, int childIndex);
    // A tap on a line outside its box opens or folds the group.
    Q_INVOKABLE void toggleCollapsed(int groupIndex);
    Q_INVOKABLE void resetPermission();
    Q_INVOKABLE void resetData();
    Q_INVOKABLE void duplicatePermission();
    Q_INVOKABLE virtual void save() {}
    Q_INVOKABLE virtual void deletePermission() {}
    Q_INVOKABLE virtual void close() {}
    // Opens role `id` in the editor (0: a new role).
    virtual void showRole(qint64 id) { Q_UNUSED(id) }

Q_SIGNALS:
    void isCreateChanged();

protected:
    bool canTick() const { return m_isCreate.value_or(false) || isEditable(); }
    void setTree(QList<PermissionAllRespone> tree);
    void publishTree();
    bool validateForm();

    std::optional<bool> m_isCreate;
    TextEditingController* m_code;
    TextEditingController* m_name;
    QList<PermissionAllRespone> m_listPermission;
    GadgetListModel<PermissionRow>* m_rows;
    PermissionRoleRespone m_roleDetail;
    std::optional<qint64> m_idRole;
    QList<qint64> m_listIdSelected;
};

class PermissionDetailCtrlImp : public PermissionDetailCtrl {
    Q_OBJECT
public:
    // `id`: the role the phone page was opened for; none for the pane beside the list.
    PermissionDetailCtrlImp(EmployeeServices services, std::optional<qint64> id = std::nullopt,
                            QObject* parent = nullptr);

    void onInit() override;

    Action<> getAllPermission();
    Action<> getArguments(std::optional<qint64> id);
    Action<> getRoleById();
    void initData();
    Action<> updatePermission();
    Action<> deleteFunc();

    Q_INVOKABLE void save() override;
    Q_INVOKABLE void deletePermission() override;
    Q_INVOKABLE void close() override;
    void showRole(qint64 id) override;
    // The role list that reloads after a save or delete: the one in the registry when the editor
    // is made (the staff page's, on both layouts), or the one handed over here.
    void setListPane(PermissionCtrl* list);

private:
    // A role's create sent, with the roles the list showed before it: none of those is the new one.
    struct SentRole {
        PermissionRoleRequest request;
        QSet<qint64> heldBefore;
    };
    // After a successful save or delete: the list reloads and the editor closes or empties.
    void finish();
    // A create whose answer was lost is taken when a role the list did not show bears the name and
    // code sent.
    Action<WriteFate> createFateOf(SentRole sent);
    // A delete whose answer was lost: the role is looked for among those of its name.
    Action<WriteFate> deleteFateOf(PermissionRespone role);

    EmployeeServices m_services;
    PermissionRepository m_repository;
    std::optional<qint64> m_argument;
    QPointer<PermissionCtrl> m_list;
    UnansweredWrites<SentRole> m_unanswered;
    // Deletes whose answer was lost ("delete:<id>"), with the role deleted.
    UnansweredWrites<PermissionRespone> m_unansweredDeletes;
};

} // namespace kmt::employee
