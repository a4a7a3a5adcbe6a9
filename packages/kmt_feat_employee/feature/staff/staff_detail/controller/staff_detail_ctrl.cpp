#include "kmt_feat_employee/feature/staff/staff_detail/controller/staff_detail_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_employee/feature/staff/list_staff/controller/staff_ctrl.h"
#include "kmt_feat_employee/routes/route_page_employee.h"
#include "kmt_shared_dep/utils/validate/validate.h"

#include <QPointer>

namespace kmt::employee {

StaffDetailCtrl::StaffDetailCtrl(QObject* parent)
    : BaseController(nullptr, parent), m_name(new TextEditingController(this)),
      m_email(new TextEditingController(this)), m_phone(new TextEditingController(this)) {}

void StaffDetailCtrl::setStaffCompanies(QList<StaffCompany> companies) {
    m_staffCompanies = std::move(companies);
    Q_EMIT staffCompaniesChanged();
}

QVariantList StaffDetailCtrl::companyLines() const {
    QVariantList out;
    for (const StaffCompany& company : m_staffCompanies) {
        QStringList names;
        for (const RoleStaff& role : company.roles)
            names.append(role.roleName);
        out.append(QVariantMap{{QStringLiteral("companyName"), company.companyName},
                               {QStringLiteral("roleNames"), names.join(QStringLiteral(", "))}});
    }
    return out;
}

void StaffDetailCtrl::setStaffModel(StaffResponse model) {
    m_staffModel = std::move(model);
    Q_EMIT staffModelChanged();
}

void StaffDetailCtrl::resetStaff() {
    setStaffModel({});
    m_name->clear();
    m_email->clear();
    m_phone->clear();
    clearFormErrors();
    setFormValidated(false);
    setStaffCompanies({});
}

void StaffDetailCtrl::fillDataStaff() {
    m_name->setText(m_staffModel.name);
    m_email->setText(m_staffModel.email);
    m_phone->setText(m_staffModel.phoneNumber);
    clearFormErrors();
    QList<StaffCompany> companies;
    for (const StaffCompany& company : m_staffModel.companies)
        if (!company.roles.isEmpty())
            companies.append(company);
    setStaffCompanies(companies);
}

void StaffDetailCtrl::clearFormErrors() {
    // Announced even when no error was recorded: the page then also drops the messages its fields
    // made on the user's own edits, which belong to the form that is gone.
    if (formErrors().isEmpty())
        Q_EMIT formErrorsChanged();
    else
        setFormErrors({});
}

bool StaffDetailCtrl::validateForm() {
    QVariantMap errors;
    const QString nameError = validate::labelFieldError(
        m_name->text(), kmt::tr(QStringLiteral("staffDetail_staffNameLabel")), true, 0);
    if (!nameError.isEmpty())
        errors.insert(QStringLiteral("name"), nameError);
    if (StringUtils::isNullOrEmpty(m_phone->text()))
        errors.insert(QStringLiteral("phone"), kmt::tr(QStringLiteral("staffDetail_phoneNumber")) +
                                                   kmt::tr(QStringLiteral("bills_errorEmpty")));
    if (!StringUtils::isNullOrEmpty(m_email->text()) && !validate::isEmail(m_email->text().trimmed()))
        errors.insert(QStringLiteral("email"), kmt::tr(QStringLiteral("bills_errorEmail")));
    setFormErrors(errors);
    return errors.isEmpty();
}

StaffDetailCtrlImp::StaffDetailCtrlImp(EmployeeServices services, std::optional<qint64> argument,
                                       QObject* parent)
    : StaffDetailCtrl(parent), m_services(services), m_repository(services.request, this),
      m_argument(argument) {}

void StaffDetailCtrlImp::setListPane(StaffCtrl* list) {
    m_list = list;
}

void StaffDetailCtrlImp::onInit() {
    // The pane beside the list is started by the list's first load (showStaff).
    if (!m_services.tablet)
        launch(getStaffDetail(), Loading::Overlay);
    StaffDetailCtrl::onInit();
}

qint64 StaffDetailCtrlImp::currentCompanyId() const {
    if (m_services.appBox)
        if (const std::optional<LastCompany> company = m_services.appBox->lastCompany())
            return company->id.value_or(0);
    return m_services.appInfor ? m_services.appInfor->lastCompany.id.value_or(0) : 0;
}

bool StaffDetailCtrlImp::isSelf() const {
    return m_services.appInfor && m_services.appInfor->lastUser.id.value_or(0) == m_staffModel.id;
}

bool StaffDetailCtrlImp::canDelete() const {
    return !isNew() && !isSelf() &&
           (!m_services.permission || m_services.permission->isGranted(permission_codes::staffDelete));
}

bool StaffDetailCtrlImp::showCompanyName() const {
    return !m_services.appInfor || m_services.appInfor->lastCompany.isParent.value_or(true);
}

void StaffDetailCtrlImp::showStaff(std::optional<qint64> id) {
    launch(getStaffDetail(id), Loading::Overlay);
}

Action<> StaffDetailCtrlImp::getStaffDetail(std::optional<qint64> id) {
    const quint64 run = ++m_detailRun;
    // Beside the list, while it stands at its first page, the list is reloaded before every
    // detail is chosen: a member another device removed or added shows at once.
    // A reload that is refused or lost says so and the list keeps its rows, but the member tapped
    // (or the empty form of "+") still comes: otherwise the form would go on showing the earlier
    // member, and a save meant for a new one would update that member.
    if (m_list && m_list->pageIndex() == 0) {
        try {
            co_await m_list->getStaffList(true);
        } catch (const ResponseRefused& refusal) {
            showRefusal(refusal);
        } catch (const RequestError& error) {
            if (error.kind() == RequestError::Kind::Cancelled)
                throw;
            onRequestError(error);
        }
    }
    if (run != m_detailRun)
        co_return;
    std::optional<qint64> chosen = m_argument ? m_argument : id;
    if (!chosen && m_list && !m_list->rows().isEmpty())
        chosen = m_list->rows().constFirst().id;
    if (!chosen || *chosen == 0) {
        resetStaff();
        co_return;
    }
    try {
        const BaseResponsePos<StaffResponse> reply = co_await m_repository.getDetailStaff(*chosen);
        reply.throwIfRefused();
        if (run != m_detailRun)
            co_return;
        setStaffModel(reply.data.value_or(StaffResponse{}));
        fillDataStaff();
    } catch (const ResponseRefused&) {
        // A refused detail leaves the form as it was and says nothing: the list already shows
        // the member, and the user can tap again.
    }
}

void StaffDetailCtrlImp::save() {
    launchExclusive(QStringLiteral("save"), actionStaff(), Loading::Overlay);
}

Action<> StaffDetailCtrlImp::actionStaff() {
    if (!m_services.pass(permission_codes::staffSave))
        co_return;
    if (!isNew())
        co_await updateStaff();
    else
        co_await createStaff();
}

CreateStaffRequest StaffDetailCtrlImp::createStaffRequest() const {
    CreateStaffRequest body;
    body.comId = currentCompanyId();
    body.name = m_name->text().trimmed();
    body.username = m_phone->text().trimmed();
    body.email = m_email->text().trimmed();
    body.phoneNumber = m_phone->text().trimmed();
    for (const StaffCompany& company : m_staffCompanies)
        body.companies.append(company.toCompaniesRespone());
    return body;
}

EditStaffRequest StaffDetailCtrlImp::editStaffRequest() const {
    EditStaffRequest body;
    body.id = m_staffModel.id;
    body.comId = currentCompanyId();
    body.name = m_name->text().trimmed();
    for (const StaffCompany& company : m_staffCompanies)
        body.companies.append(company.toCompaniesRespone());
    body.email = m_email->text().trimmed();
    body.phoneNumber = m_phone->text().trimmed();
    return body;
}

Action<> StaffDetailCtrlImp::createStaff() {
    if (!validate::isPhoneValidate(m_phone->text())) {
        showSnackBar(QStringLiteral("bills_errorPhoneNumberType"), defaultSnackBarMs, false);
        co_return;
    }
    if (!validateForm())
        co_return;
    const CreateStaffRequest body = createStaffRequest();
    const QString key = QStringLiteral("create");
    // A create whose answer was lost: the member may be on the server already.
    const std::optional<SentStaff> lost = m_unanswered.pending(key);
    if (lost) {
        const WriteFate fate = co_await m_unanswered.settle(key, findSentStaff(*lost));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("staffDetail_saveStateUnknown")), defaultSnackBarMs, false);
            co_return;
        }
        // Made, and the form still holds that member: shown as made. Otherwise the form is sent.
        if (fate == WriteFate::Taken && lost->body.phoneNumber == body.phoneNumber &&
            lost->body.name == body.name && lost->body.email == body.email) {
            written(kmt::tr(QStringLiteral("staffDetail_saveFoundOnServer")), true);
            co_return;
        }
    }
    const SentStaff sent{body, knownWithPhone(body.phoneNumber)};
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, sent, m_repository.addStaff(body));
    bool copyRefused = false;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // After a lost answer, "đã tồn tại" is the server holding a member with this phone: the
        // one sent before, when the look-up finds it.
        if (!lost || !refusedAsHeld(refusal)) {
            showRefused(refusal);
            co_return;
        }
        copyRefused = true;
    }
    if (copyRefused) {
        const WriteFate fate = co_await learnFate(findSentStaff(*lost));
        if (fate == WriteFate::Taken) {
            written(kmt::tr(QStringLiteral("staffDetail_saveFoundOnServer")), true);
            co_return;
        }
        try {
            reply.throwIfRefused();
        } catch (const ResponseRefused& refusal) {
            showRefused(refusal);
        }
        co_return;
    }
    written(kmt::tr(QStringLiteral("staffDetail_createStaffSuccess")), true);
}

QSet<qint64> StaffDetailCtrlImp::knownWithPhone(const QString& phone) const {
    QSet<qint64> ids;
    if (m_list)
        for (const StaffResponse& row : m_list->rows())
            if (row.phoneNumber == phone)
                ids.insert(row.id);
    return ids;
}

Action<WriteFate> StaffDetailCtrlImp::findSentStaff(SentStaff sent) {
    BaseRequestList query;
    query.page = 0;
    query.size = 20;
    query.keyword = sent.body.phoneNumber;
    const BaseResponseBoList<StaffResponse> reply = co_await m_repository.getStaffs(query);
    const QList<StaffResponse>& rows = reply.dataOrThrow();
    // More members than one page holds under that phone: the member sent may be past it.
    if (reply.count > rows.size())
        throw FateNotLearnt{};
    const std::optional<StaffResponse> found =
        newRecordHolding(rows, sent.heldBefore, [&sent](const StaffResponse& row) {
            return row.phoneNumber == sent.body.phoneNumber && row.name == sent.body.name &&
                   row.email == sent.body.email;
        });
    co_return recordFate(found.has_value());
}

Action<> StaffDetailCtrlImp::updateStaff() {
    setFormValidated(validateForm());
    if (!formValidated())
        co_return;
    const EditStaffRequest body = editStaffRequest();
    co_await takeResponse(m_repository.editStaff(body), QStringLiteral("staffDetail_updateStaffSuccess"),
                          false);
}

void StaffDetailCtrlImp::remove() {
    if (!canDelete() || !m_services.pass(permission_codes::staffDelete) || !feedback())
        return;
    QPointer<StaffDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("staffDetail_deleteStaffNoti"), QStringLiteral("staffDetail_delete"), [self] {
            if (self)
                self->launchExclusive(QStringLiteral("delete"), self->deleteStaff(), Loading::Overlay);
        });
}

Action<> StaffDetailCtrlImp::deleteStaff() {
    // Nobody removes their own account from here: they would lock themselves out.
    if (!canDelete())
        co_return;
    const StaffResponse member = m_staffModel;
    const QString key = QStringLiteral("delete:%1").arg(member.id);
    // Sent before and never answered: a member the server no longer lists is deleted, and the
    // delete sent again would be refused for her ("Không tìm thấy nhân viên").
    if (m_unansweredDeletes.isPending(key)) {
        const WriteFate fate = co_await m_unansweredDeletes.settle(key, findSentDelete(member));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("staffDetail_deleteStateUnknown")), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            written(kmt::tr(QStringLiteral("staffDetail_deleteStaffSuccess")), true);
            co_return;
        }
    }
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unansweredDeletes.send(key, member, m_repository.deleteStaff(member.id));
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefused(refusal);
        co_return;
    }
    written(kmt::tr(QStringLiteral("staffDetail_deleteStaffSuccess")), true);
}

Action<WriteFate> StaffDetailCtrlImp::findSentDelete(StaffResponse member) {
    BaseRequestList query;
    query.page = 0;
    query.size = 20;
    query.keyword = member.phoneNumber;
    const BaseResponseBoList<StaffResponse> reply = co_await m_repository.getStaffs(query);
    const QList<StaffResponse>& rows = reply.dataOrThrow();
    // More members than one page holds under that phone: she may be past it.
    if (reply.count > rows.size())
        throw FateNotLearnt{};
    co_return deleteFateAmong(rows, member.id);
}

Action<> StaffDetailCtrlImp::takeResponse(QCoro::Task<BaseResponsePos<QJsonValue>> request,
                                          const QString& successKey, bool resetOnSuccess) {
    try {
        (co_await std::move(request)).throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefused(refusal);
        co_return;
    }
    written(kmt::tr(successKey), resetOnSuccess);
}

void StaffDetailCtrlImp::showRefused(const ResponseRefused& refusal) {
    // The server names the phone number the user typed its user name; the form stays.
    QString reason = refusal.reason().isEmpty() ? refusal.text() : refusal.reason();
    reason.replace(kmt::tr(QStringLiteral("staffDetail_errorUserNameBE")),
                   kmt::tr(QStringLiteral("staffDetail_errorPhoneNumberEmpty")));
    showSnackBar(failureTextOf(reason), defaultSnackBarMs, false);
}

void StaffDetailCtrlImp::written(const QString& text, bool resetForm) {
    if (resetForm)
        resetStaff();
    if (m_services.tablet) {
        showSnackBar(text, defaultSnackBarMs, true);
        if (m_list)
            m_list->refresh();
        return;
    }
    if (m_services.navigator)
        m_services.navigator->back(text);
}

void StaffDetailCtrlImp::pickRole() {
    launch(goToPickRole());
}

Action<> StaffDetailCtrlImp::goToPickRole() {
    if (!m_services.navigator)
        co_return;
    // Made before the await: g++ 12 destroys an aggregate made inside one twice, and the
    // companies' list with it.
    const QVariantMap args = SelectRoleArgs{.companies = m_staffCompanies}.toArgs();
    const QVariant result = co_await m_services.navigator->toNamed(RoutePageEmployee::selectRole, args);
    if (result.canConvert<QList<StaffCompany>>() &&
        result.metaType() == QMetaType::fromType<QList<StaffCompany>>())
        setStaffCompanies(result.value<QList<StaffCompany>>());
}

void StaffDetailCtrlImp::close() {
    if (m_services.navigator && !m_services.tablet)
        m_services.navigator->back();
}

} // namespace kmt::employee

#include "moc_staff_detail_ctrl.cpp"
