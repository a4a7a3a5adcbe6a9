/*
 * Runs the role editor: it loads the permission tree, fills it from one role, takes the user's
 * ticks, and saves or deletes the role. The base class keeps the form and the tree and publishes
 * the tree as flat lines; the implementation talks to the server. onInit() loads the tree before
 * the role, because a role's permissions are applied onto that tree. A create or delete that got
 * no answer is remembered, and its outcome is looked up before the same kind of write is sent
 * again. Completed writes end in finish().
 */
#include "kmt_feat_employee/feature/permission/controller/permission_detail_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_employee/feature/permission/controller/permission_ctrl.h"
#include "kmt_shared_dep/utils/validate/validate.h"

#include <QPointer>

namespace kmt::employee {

PermissionDetailCtrl::PermissionDetailCtrl(QObject* parent)
    : BaseController(nullptr, parent), m_code(new TextEditingController(this)),
      m_name(new TextEditingController(this)), m_rows(new GadgetListModel<PermissionRow>(this)) {}

// The value has three states: true for a new role, false for an existing one, and unset when no
// role is open, as after finish() on tablets.
void PermissionDetailCtrl::setIsCreate(std::optional<bool> value) {
    if (m_isCreate == value)
        return;
    m_isCreate = value;
    Q_EMIT isCreateChanged();
}

void PermissionDetailCtrl::setTree(QList<PermissionAllRespone> tree) {
    m_listPermission = std::move(tree);
    m_rows->replace(permission_tree::rows(m_listPermission));
}

void PermissionDetailCtrl::publishTree() {
    // The same lines in the same places: only the changed ones are told, so the view keeps its
    // scroll position.
    const QList<PermissionRow> lines = permission_tree::rows(m_listPermission);
    // Lines are compared by position, which only works while both lists have the same length;
    // otherwise the whole model is replaced.
    if (lines.size() != m_rows->rows().size()) {
        m_rows->replace(lines);
        return;
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!(lines.at(i) == m_rows->at(i)))
            m_rows->update(i, lines.at(i));
}

void PermissionDetailCtrl::onTapParent(int groupIndex) {
    if (!canTick() || groupIndex < 0 || groupIndex >= m_listPermission.size())
        return;
    permission_tree::tapGroup(m_listPermission[groupIndex]);
    publishTree();
}

void PermissionDetailCtrl::onTapChild(int groupIndex, int childIndex) {
    if (!canTick() || groupIndex < 0 || groupIndex >= m_listPermission.size())
        return;
    permission_tree::tapChild(m_listPermission[groupIndex], childIndex);
    publishTree();
}

// Unlike ticking, folding doesn't ask canTick(), so the groups of a read-only role can be folded
// too.
void PermissionDetailCtrl::toggleCollapsed(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= m_listPermission.size())
        return;
    m_listPermission[groupIndex].collapsed = !m_listPermission[groupIndex].collapsed;
    publishTree();
}

void PermissionDetailCtrl::resetPermission() {
    permission_tree::reset(m_listPermission);
    publishTree();
}

// Clears the form and the ticks but leaves m_idRole, m_isCreate and m_roleDetail alone; callers
// set those themselves.
void PermissionDetailCtrl::resetData() {
    m_code->clear();
    m_name->clear();
    m_listIdSelected.clear();
    setFormErrors({});
    resetPermission();
}

// The ticks stay as they are, so the new role starts with the permissions of the one shown. With
// isCreate true, updatePermission() sends no id.
void PermissionDetailCtrl::duplicatePermission() {
    setIsCreate(true);
    setIsEditable(true);
    m_code->clear();
    m_name->clear();
}

// Both fields are checked before returning, so both errors can show at once. Setting the map even
// when it is empty removes the messages of an earlier try.
bool PermissionDetailCtrl::validateForm() {
    QVariantMap errors;
    const QString codeError =
        validate::labelFieldError(m_code->text(), kmt::tr(QStringLiteral("permission_code")), true, 0);
    if (!codeError.isEmpty())
        errors.insert(QStringLiteral("code"), codeError);
    const QString nameError =
        validate::labelFieldError(m_name->text(), kmt::tr(QStringLiteral("permission_name")), true, 0);
    if (!nameError.isEmpty())
        errors.insert(QStringLiteral("name"), nameError);
    setFormErrors(errors);
    return errors.isEmpty();
}

PermissionDetailCtrlImp::PermissionDetailCtrlImp(EmployeeServices services, std::optional<qint64> id,
                                                 QObject* parent)
    : PermissionDetailCtrl(parent), m_services(services), m_repository(services.request, this),
      m_argument(id) {
    // The role list is registered by the staff page before any editor is made, on both layouts:
    // the phone's editor page reloads it through the registry as the pane beside it does.
    if (services.registry)
        m_list = services.registry->find<PermissionCtrl>();
}

void PermissionDetailCtrlImp::setListPane(PermissionCtrl* list) {
    m_list = list;
}

void PermissionDetailCtrlImp::onInit() {
    launch(getAllPermission(), Loading::Flag);
    PermissionDetailCtrl::onInit();
}

// Only a refusal is caught. Any other exception leaves the coroutine here, and the role is then
// not asked for.
Action<> PermissionDetailCtrlImp::getAllPermission() {
    try {
        setTree((co_await m_repository.getAllPermisison()).dataOrThrow());
    } catch (const ResponseRefused& refusal) {
        // Without the tree the role still opens (its fields, nothing to tick): say why it is empty.
        showSnackBar(failureTextOf(refusal.text()), defaultSnackBarMs, false);
    }
    co_await getArguments(m_argument);
}

// No id means nothing to open and changes nothing; 0 starts an empty, editable role; any other id
// is loaded from the server.
Action<> PermissionDetailCtrlImp::getArguments(std::optional<qint64> id) {
    if (!id)
        co_return;
    // Set before any wait, so that a getRoleById() still running for another role notices the
    // change.
    m_idRole = id;
    setIsCreate(*id == 0);
    if (*id == 0) {
        setIsEditable(true);
        resetData();
        co_return;
    }
    co_await getRoleById();
}

Action<> PermissionDetailCtrlImp::getRoleById() {
    // Kept to compare after the wait. If role 5 is asked for and the user then opens role 7,
    // m_idRole is 7 when the reply for 5 arrives, and that reply must not fill the form.
    const qint64 id = m_idRole.value_or(0);
    PermissionRoleRespone role = (co_await m_repository.getRoleById(id)).dataOrThrow();
    // A reply for a role no longer open is dropped.
    if (m_idRole != id)
        co_return;
    resetPermission();
    m_roleDetail = std::move(role);
    initData();
}

void PermissionDetailCtrlImp::initData() {
    m_code->setText(m_roleDetail.code);
    m_name->setText(m_roleDetail.name);
    setFormErrors({});
    // A role whose comId is 0 is shown read-only, which also stops deletePermission().
    setIsEditable(m_roleDetail.comId != 0);
    permission_tree::applyRole(m_listPermission, m_roleDetail.permissions);
    publishTree();
}

void PermissionDetailCtrlImp::save() {
    launchExclusive(QStringLiteral("save"), updatePermission());
}

// Does nothing while no role is open or ticking isn't allowed. The form is checked before the
// right to save, so field errors show even to a user who lacks that right.
Action<> PermissionDetailCtrlImp::updatePermission() {
    if (!m_isCreate || !canTick())
        co_return;
    if (!validateForm())
        co_return;
    m_listIdSelected = permission_tree::selectedIds(m_listPermission);
    PermissionRoleRequest body;
    body.code = m_code->text();
    body.name = m_name->text();
    // Only an edit names its role; a create, including a duplicated role, leaves the id at its
    // default.
    if (!*m_isCreate)
        body.id = m_roleDetail.id;
    if (m_services.appBox)
        body.comId = m_services.appBox->comId().value_or(0);
    body.permissions = m_listIdSelected;
    if (!m_services.pass(permission_codes::roleSave))
        co_return;
    // Copied because m_isCreate can change during the waits below, for example when another role
    // is opened in the tablet pane.
    const bool creating = *m_isCreate;
    const QString key = QStringLiteral("create");
    // The last create got no answer: the server may hold the role (and would refuse this one for
    // its code). Found while the editor still holds that name and code, it is done.
    if (creating) {
        if (const std::optional<SentRole> kept = m_unanswered.pending(key)) {
            // Unknown stops here, since a second create might double the role. Taken ends the save
            // only if the form still holds the same name and code: if "A" was sent and the form
            // now says "B", finding "A" doesn't save "B", so the create goes on. Any other fate
            // also leads to sending.
            const WriteFate fate = co_await m_unanswered.settle(key, createFateOf(*kept));
            if (fate == WriteFate::Unknown) {
                showSnackBar(QStringLiteral("permission_createStateUnknown"), defaultSnackBarMs, false);
                co_return;
            }
            if (fate == WriteFate::Taken && kept->request.code.trimmed() == body.code.trimmed() &&
                kept->request.name.trimmed() == body.name.trimmed()) {
                showSnackBar(QStringLiteral("permission_foundOnServer"), defaultSnackBarMs, true);
                finish();
                co_return;
            }
        }
    }
    BaseResponsePos<QJsonValue> reply;
    if (creating) {
        SentRole sent;
        sent.request = body;
        // Notes the ids on the list before the create goes out, so createFateOf() can tell a new
        // role from one that was already there. Without a list this stays empty.
        if (const auto* shown = qobject_cast<const PermissionCtrlImp*>(m_list.data()))
            sent.heldBefore = idsOf(shown->rows());
        reply = co_await m_unanswered.send(key, std::move(sent), m_repository.createPermission(body));
    } else {
        reply = co_await m_repository.editPermission(body);
    }
    // A refusal throws before finish(), so the form keeps what the user typed.
    reply.throwIfRefused();
    if (!reply.message.isEmpty())
        showSnackBar(reply.message.constFirst().message, defaultSnackBarMs, true);
    finish();
}

// The keyword only narrows the list; a row counts when both its name and its code equal the sent
// ones after trimming. The parameter is taken by value so the coroutine owns it across the wait.
Action<WriteFate> PermissionDetailCtrlImp::createFateOf(SentRole sent) {
    PermissionRequest named;
    named.size = 100;
    named.keyword = sent.request.name.trimmed();
    BaseResponseBoList<PermissionRespone> reply = co_await m_repository.getAllPermisisonPaging(named);
    const QList<PermissionRespone> rows = std::move(reply).dataOrThrow();
    const QString name = sent.request.name.trimmed();
    const QString code = sent.request.code.trimmed();
    co_return recordFate(newRecordHolding(rows, sent.heldBefore, [&](const PermissionRespone& row) {
                             return row.name.trimmed() == name && row.code.trimmed() == code;
                         }).has_value());
}

Action<WriteFate> PermissionDetailCtrlImp::deleteFateOf(PermissionRespone role) {
    PermissionRequest named;
    named.size = 100;
    named.keyword = role.name.trimmed();
    BaseResponseBoList<PermissionRespone> reply = co_await m_repository.getAllPermisisonPaging(named);
    // Read first, because the next line moves the reply away.
    const qint64 count = reply.count;
    const QList<PermissionRespone> rows = std::move(reply).dataOrThrow();
    // More roles of that name than one page holds: it may be past it.
    if (count > rows.size())
        throw FateNotLearnt{};
    co_return deleteFateAmong(rows, role.id);
}

void PermissionDetailCtrlImp::deletePermission() {
    // Comparing the optional with false turns away both a new role and the unset state; only an
    // existing, editable role goes on.
    if (m_isCreate != false || !isEditable() || !feedback())
        return;
    // The dialog may be answered after the editor is gone; the QPointer is null by then and
    // nothing is sent.
    QPointer<PermissionDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("permission_deleteNoti"), QStringLiteral("label_confirm"),
                                  [self] {
                                      if (self)
                                          self->launchExclusive(QStringLiteral("delete"), self->deleteFunc());
                                  });
}

Action<> PermissionDetailCtrlImp::deleteFunc() {
    if (!m_services.pass(permission_codes::roleDelete))
        co_return;
    // Copies the role's details before the first wait, so the lookup, the delete and the key all
    // speak of the same role even if another one is opened meanwhile.
    PermissionRespone role;
    role.id = m_idRole.value_or(0);
    role.code = m_roleDetail.code;
    role.name = m_roleDetail.name;
    // Each role has its own key, so an unanswered "delete:7" doesn't hold up deleting role 8.
    const QString key = QStringLiteral("delete:%1").arg(role.id);
    // Sent before and never answered: a role the server no longer lists is deleted, and the delete
    // sent again would be refused for it ("Không thể xóa vai trò này").
    if (m_unansweredDeletes.isPending(key)) {
        // Taken is treated like a successful delete and Unknown ends the attempt; otherwise the
        // delete is sent again below.
        const WriteFate fate = co_await m_unansweredDeletes.settle(key, deleteFateOf(role));
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("permission_deleteStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            showSnackBar(QStringLiteral("permission_deleteSuccess"), defaultSnackBarMs, true);
            finish();
            co_return;
        }
    }
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unansweredDeletes.send(key, role, m_repository.deleteRoleById(role.id));
    reply.throwIfRefused();
    if (!reply.message.isEmpty())
        showSnackBar(reply.message.constFirst().message, defaultSnackBarMs, true);
    finish();
}

// Reloads the role list so it shows the change, then empties the form. The tablet pane stays on
// screen, so it goes back to having no role open, while the phone leaves the page.
void PermissionDetailCtrlImp::finish() {
    if (m_list)
        m_list->refresh();
    resetData();
    if (m_services.tablet) {
        setIsCreate(std::nullopt);
        return;
    }
    if (m_services.navigator)
        m_services.navigator->back();
}

// Loads only the role, onto the tree that onInit() fetched; the tablet's role list calls this for
// each role tapped.
void PermissionDetailCtrlImp::showRole(qint64 id) {
    launch(getArguments(id), Loading::Flag);
}

// On tablets the editor is a pane, not a page, so going back would leave the screen that holds it.
void PermissionDetailCtrlImp::close() {
    if (m_services.navigator && !m_services.tablet)
        m_services.navigator->back();
}

} // namespace kmt::employee

#include "moc_permission_detail_ctrl.cpp"
