/*
 * Runs the store form from filling to saving. getArguments either copies a store into the fields
 * or loads the owners to choose from; save checks the fields, asks for confirmation and starts
 * updateCompany, which sends an edit or a create. The add or edit mode belongs to the list
 * controller when there is one, and is only forwarded here. A create that got no answer is
 * remembered and looked up on the server before another is sent, so that a retry does not make a
 * second store. A successful save ends in afterSave, which empties the form and reloads the list.
 */
#include "kmt_feat_company/company_manage/sub_controller/details_company_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_company/company_manage/sub_controller/company_ctrl.h"
#include "kmt_shared_dep/utils/validate/validate.h"

namespace kmt::company {

namespace {

constexpr int kPhoneKind = 8;

} // namespace

DetailsCompanyCtrl::DetailsCompanyCtrl(QObject* parent)
    : BaseController(nullptr, parent), m_name(new TextEditingController(this)),
      m_address(new TextEditingController(this)), m_phone(new TextEditingController(this)),
      m_description(new TextEditingController(this)) {}

QVariant DetailsCompanyCtrl::companySelectedValue() const {
    return m_companySelected ? QVariant::fromValue(*m_companySelected) : QVariant();
}

QVariant DetailsCompanyCtrl::isCreateValue() const {
    const std::optional<bool> mode = listIsCreate();
    return mode ? QVariant(*mode) : QVariant();
}

QVariantList DetailsCompanyCtrl::ownerItems() const {
    QVariantList out;
    // An owner id is offered once, at the place where it first appears.
    QList<qint64> seen;
    for (const CompanyOwner& owner : m_listCompanyOwner) {
        if (seen.contains(owner.id))
            continue;
        seen.append(owner.id);
        out.append(QVariantMap{{QStringLiteral("value"), owner.id}, {QStringLiteral("text"), owner.name}});
    }
    return out;
}

QVariant DetailsCompanyCtrl::comOwnerIdSelectedValue() const {
    return m_comOwnerIdSelected ? QVariant(*m_comOwnerIdSelected) : QVariant();
}

QString DetailsCompanyCtrl::ownerTaxCode() const {
    return m_companyOwnerSelected ? m_companyOwnerSelected->taxCode : QString();
}

void DetailsCompanyCtrl::clearForm() {
    m_name->clear();
    m_address->clear();
    m_phone->clear();
    m_description->clear();
    setFormErrors({});
}

void DetailsCompanyCtrl::changeCompanyOwner(qint64 id) {
    if (m_companyOwnerSelected) {
        for (const CompanyOwner& owner : m_listCompanyOwner)
            if (owner.id == id) {
                m_companyOwnerSelected = owner;
                break;
            }
    }
    m_comOwnerIdSelected = id;
    Q_EMIT ownersChanged();
}

bool DetailsCompanyCtrl::validateForm() {
    QVariantMap errors;
    const QString nameError = validate::labelFieldError(
        m_name->text(), kmt::tr(QStringLiteral("companyManage_nameStore")), true, 0);
    if (!nameError.isEmpty())
        errors.insert(QStringLiteral("name"), nameError);
    // The phone is optional: an empty or blank field passes, and only text that is really there is
    // checked.
    const QString phone = m_phone->text();
    if (!phone.trimmed().isEmpty() && !validate::isPhoneValidate(phone))
        errors.insert(QStringLiteral("phone"), kmt::tr(QStringLiteral("bills_errorPhoneNumberType")));
    // Set even when nothing failed, so that messages from an earlier try disappear.
    setFormErrors(errors);
    return errors.isEmpty();
}

DetailsCompanyCtrlImp::DetailsCompanyCtrlImp(CompanyServices services, std::optional<Company> argument,
                                             QObject* parent)
    : DetailsCompanyCtrl(parent), m_services(services), m_repository(services.request, this),
      m_argument(std::move(argument)) {
    // The mode shown here is read from the list, so the list's change signal is passed on; without
    // it the view would keep the old mode.
    if (CompanyCtrl* list = companyCtrl())
        connect(list, &CompanyCtrl::isCreateChanged, this, &DetailsCompanyCtrl::isCreateChanged);
}

CompanyCtrl* DetailsCompanyCtrlImp::companyCtrl() const {
    // A pane made by the list has it as parent. A page opened in another way looks the list up in
    // the registry, and may find none.
    if (auto* owner = qobject_cast<CompanyCtrl*>(parent()))
        return owner;
    return m_services.registry ? m_services.registry->find<CompanyCtrl>() : nullptr;
}

std::optional<bool> DetailsCompanyCtrlImp::listIsCreate() const {
    if (const CompanyCtrl* list = companyCtrl())
        return list->isCreate();
    // A phone page opened on its own: adding unless a store was handed in.
    return !m_companySelected.has_value();
}

void DetailsCompanyCtrlImp::onInit() {
    launch(getArguments(m_argument), Loading::Overlay);
    DetailsCompanyCtrl::onInit();
}

void DetailsCompanyCtrlImp::showCompany(std::optional<Company> company) {
    launch(getArguments(std::move(company)), Loading::Overlay);
}

Action<> DetailsCompanyCtrlImp::getArguments(std::optional<Company> company) {
    // The store and both signals go ahead of the await, so the view already shows the right form
    // while the owners are loading.
    m_companySelected = company;
    Q_EMIT companySelectedChanged();
    Q_EMIT isCreateChanged();
    setFormErrors({});
    if (!company) {
        qint64 userId = 0;
        // The app box is preferred whenever it exists: if it holds no user, the id stays 0 and the
        // app info is not consulted.
        if (m_services.appBox) {
            if (const std::optional<LastUser> user = m_services.appBox->lastUser())
                userId = user->id.value_or(0);
        } else if (m_services.appInfor) {
            userId = m_services.appInfor->lastUser.id.value_or(0);
        }
        const QList<CompanyOwner> owners = (co_await m_repository.getListCompanyOwner(userId)).dataOrThrow();
        // A later load replaces an owner already offered rather than listing it twice.
        for (const CompanyOwner& owner : owners) {
            // With owners 1 and 2 offered and a reply of 2 and 3, the old 2 is removed and the
            // list ends as 1, 2, 3, with the fresh data for 2.
            m_listCompanyOwner.removeIf([&owner](const CompanyOwner& o) { return o.id == owner.id; });
            m_listCompanyOwner.append(owner);
        }
        // The first owner offered is chosen in advance, its record for the tax code and its id for
        // the save. The two are set together so that both describe one owner.
        if (!m_listCompanyOwner.isEmpty()) {
            m_companyOwnerSelected = m_listCompanyOwner.constFirst();
            m_comOwnerIdSelected = m_listCompanyOwner.constFirst().id;
        }
        Q_EMIT ownersChanged();
    } else {
        m_name->setText(company->name);
        m_address->setText(company->address);
        m_phone->setText(company->phone);
        m_description->setText(company->description);
    }
}

void DetailsCompanyCtrlImp::save() {
    if (!validateForm())
        return;
    const bool adding = listIsCreate().value_or(true);
    if (!feedback())
        return;
    // The dialog may outlive this controller. The guarded pointer is null by then, and the
    // confirmation does nothing.
    QPointer<DetailsCompanyCtrlImp> self(this);
    feedback()->showDialogConfirm(adding ? QStringLiteral("companyManage_confirmAddStore")
                                         : QStringLiteral("companyManage_confirmUpdateStore"),
                                  QStringLiteral("companyManage_confirm"), [self] {
                                      // The key "save" is the one saving() asks about, so the
                                      // button's waiting state depends on both using the same
                                      // text.
                                      if (self)
                                          self->launchExclusive(QStringLiteral("save"), self->updateCompany(),
                                                                Loading::Overlay);
                                  });
}

void DetailsCompanyCtrlImp::close() {
    // Only a phone page was navigated to; the pane beside the list has no page to go back from.
    if (m_services.navigator && !m_services.tablet)
        m_services.navigator->back();
}

Action<> DetailsCompanyCtrlImp::updateCompany() {
    CompanyCtrl* list = companyCtrl();
    const bool adding = list && list->isCreate().value_or(false);
    if (!m_services.pass(adding ? permission_codes::add : permission_codes::save))
        co_return;
    std::optional<qint64> ownerId;
    std::optional<qint64> comId;
    // A new store goes under the owner chosen in the form. An edit takes the owner and the store
    // id from the selected store, so the form's owner choice cannot move it.
    if (adding) {
        ownerId = m_comOwnerIdSelected;
        // Without an owner the server could not place the store.
        if (!ownerId) {
            showSnackBar(QStringLiteral("companyManage_noOwner"), defaultSnackBarMs, false);
            co_return;
        }
    } else if (m_companySelected) {
        ownerId = m_companySelected->comOwnerId;
        comId = m_companySelected->id;
    }
    const CompanyBaseRequest body = CompanyBaseRequest::make(
        ownerId, comId, m_name->text(), m_address->text(), m_phone->text(), m_description->text());
    const bool isCreate = list ? list->isCreate().value_or(true) : true;
    // An edit leaves here, before the record of unanswered creates is read or written; that record
    // concerns new stores alone.
    if (!isCreate) {
        const BaseResponsePos<QJsonValue> reply = co_await m_repository.updateCompany(body, false);
        saved(reply);
        co_return;
    }
    // The last create got no answer: the server may hold the store, and takes a second one of the
    // same name. Found while the form still holds what was sent, it is done.
    const QString key = QStringLiteral("create");
    if (const std::optional<SentStore> kept = m_unanswered.pending(key)) {
        // createFateOf searches the server for the kept store. While the outcome stays unknown
        // nothing is sent, since another create could leave two stores of the same name.
        const WriteFate fate = co_await m_unanswered.settle(key, createFateOf(*kept));
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("companyManage_createStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        // Both bodies are compared as text, so a change to any field sent makes them differ. If
        // the earlier store was taken but the form now says something else, the code goes on and
        // sends the form as another new store.
        if (fate == WriteFate::Taken && kept->request.toText() == body.toText()) {
            afterSave(QStringLiteral("companyManage_storeFoundOnServer"));
            co_return;
        }
    }
    // The stores of that name the server already holds: none of them is ever taken for the new one.
    SentStore sent;
    // The ids are gathered before the create is sent. Gathered afterwards, they could include the
    // new store, and a later lookup would then rule it out.
    sent.request = body;
    sent.heldBefore = co_await heldBeforeSend(storesNamed(body));
    // The ids already on the list are added too, because the search by name reads a limited number
    // of pages and may not reach every store.
    if (list)
        sent.heldBefore.unite(idsOf(list->listCompany()));
    // The record is filed under the same key the pending check above reads, so the next try can
    // find this create if its answer is lost.
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, std::move(sent), m_repository.updateCompany(body, true));
    saved(reply);
}

Action<QList<Company>> DetailsCompanyCtrlImp::storesNamed(CompanyBaseRequest request) {
    // The search covers at most 10 pages of 50, that is 500 entries.
    constexpr int pageSize = 50;
    constexpr int maxPages = 10;
    BaseRequestList named;
    named.size = pageSize;
    named.keyword = request.name;
    const QList<CompanyOwner> owners = co_await allPages<CompanyOwner>(
        named, maxPages, [this](const auto& q) { return m_repository.getListCompanyWithPaging(q); });
    QList<Company> stores;
    // A store is placed under the owner sent: another owner's store of that name is another.
    for (const CompanyOwner& owner : owners)
        if (owner.id == request.comOwnerId.value_or(0))
            stores.append(owner.companies);
    co_return stores;
}

Action<WriteFate> DetailsCompanyCtrlImp::createFateOf(SentStore sent) {
    // The server is searched again with the request that was sent, not with what the form holds
    // now.
    const QList<Company> stores = co_await storesNamed(sent.request);
    const CompanyBaseRequest& was = sent.request;
    const std::optional<Company> found =
        newRecordHolding(stores, sent.heldBefore, [&was](const Company& row) {
            // Every field has to match, with the server's texts trimmed first. A phone that was
            // not sent counts as empty, so it matches a row whose phone is empty or blank, but not
            // one that has a number.
            return row.name.trimmed() == was.name && row.address.trimmed() == was.address &&
                   row.phone.trimmed() == was.phone.value_or(QString()) &&
                   row.description.trimmed() == was.description;
        });
    co_return recordFate(found.has_value());
}

void DetailsCompanyCtrlImp::saved(const BaseResponsePos<QJsonValue>& reply) {
    // A refusal throws before anything is cleared, so the form keeps what was typed and the list
    // is not reloaded.
    reply.throwIfRefused();
    QString text;
    // Only the first message of the reply is shown; with none the text stays empty and afterSave
    // shows no snack bar.
    if (!reply.message.isEmpty())
        text = reply.message.constFirst().message;
    afterSave(text);
}

void DetailsCompanyCtrlImp::afterSave(const QString& text) {
    CompanyCtrl* list = companyCtrl();
    clearForm();
    if (!text.isEmpty())
        showSnackBar(text, defaultSnackBarMs, true);
    if (list) {
        list->refresh();
        // After an add the mode goes from true to false and the list signals it, which this
        // controller forwards. After an edit it is already false and nothing is signalled.
        list->setIsCreate(false);
    }
    // A tablet's pane stays, in editing mode with the fields emptied and the chosen store as it
    // was (none after adding), until a row or the add button is tapped.
    if (!m_services.tablet && m_services.navigator)
        m_services.navigator->back();
}

} // namespace kmt::company

#include "moc_details_company_ctrl.cpp"
