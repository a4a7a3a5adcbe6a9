#include "kmt_feat_tag/feat/tag_detail/controller/tag_detail_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_tag/feat/tag/controller/tag_ctrl.h"
#include "kmt_feat_tag/feat/tag_manage/controller/tag_manage_ctrl.h"
#include "kmt_shared_dep/utils/validate/validate.h"

namespace kmt::tag {

namespace {

// Whether the form still holds the card whose create lost its answer.
bool sameCard(const TagRequest& sent, const TagRequest& now) {
    return sent.name == now.name && sent.isDefault == now.isDefault && sent.status == now.status;
}

// The text of an envelope's first message; empty when it has none.
template <typename T>
QString firstMessage(const BaseResponsePos<T>& reply) {
    return reply.message.isEmpty() ? QString() : reply.message.constFirst().message;
}

} // namespace

TagDetailCtrl::TagDetailCtrl(BaseRequest* request, QObject* parent)
    : BaseController(request, parent), m_name(new TextEditingController(this)) {
    m_statusValue = true;
    connect(this, &BaseController::busyChanged, this, &TagDetailCtrl::tagModelChanged);
    connect(this, &TagDetailCtrl::isCreateChanged, this, &TagDetailCtrl::tagModelChanged);
    connect(this, &TagDetailCtrl::hasArgumentChanged, this, &TagDetailCtrl::tagModelChanged);
}

void TagDetailCtrl::setTagModel(TagModel model) {
    m_tagModel = std::move(model);
    Q_EMIT tagModelChanged();
}

bool TagDetailCtrl::loaded() const {
    if (!m_argument)
        return false;
    return isCreate() || (m_tagModel.id != 0 && m_tagModel.id == m_argument->id);
}

QString TagDetailCtrl::title() const {
    if (!m_argument)
        return {};
    return isCreate() ? QStringLiteral("tag_create") : QStringLiteral("tag_update");
}

QVariantList TagDetailCtrl::customers() const {
    QVariantList out;
    for (const TagCustomers& c : m_tagModel.customers)
        out.append(QVariantMap{{QStringLiteral("name"), c.name},
                               {QStringLiteral("phoneNumber"), c.phoneNumber},
                               {QStringLiteral("pointBalance"), double(c.pointBalance)},
                               {QStringLiteral("moneyBalance"), c.moneyBalance}});
    return out;
}

TagDetailCtrlImp::TagDetailCtrlImp(TagServices services, std::optional<TagDetailArgument> routeArgument,
                                   QObject* parent)
    : TagDetailCtrl(services.request, parent), m_services(services), m_repository(services.request, this),
      m_routeArgument(routeArgument) {}

void TagDetailCtrlImp::onInit() {
    launch(getDataArgument(m_routeArgument));
    TagDetailCtrl::onInit();
}

bool TagDetailCtrlImp::listHasDefault() const {
    return m_list && m_list->hasDefault();
}

bool TagDetailCtrlImp::policyActive() const {
    if (!m_services.appInfor)
        return false;
    const auto entry = m_services.appInfor->displayConfig(display_codes::policy);
    return entry && entry->active;
}

Action<> TagDetailCtrlImp::getDataArgument(std::optional<TagDetailArgument> argument) {
    const quint64 run = ++m_loadRun;
    m_argument = argument;
    setNameError(QString());
    setIsCreate(argument && argument->id == 0);
    setHasArgument(argument.has_value());
    if (isCreate()) {
        // A new card's offer starts unticked on phones; the tablet pane keeps the tick it read.
        resetForm();
        co_return;
    }
    if (m_services.appBox)
        setDontShowAgain(m_services.appBox->get(QString::fromLatin1(app_info::keyVisibleNoti)).toBool());
    if (!argument)
        co_return;
    // The form keeps the card it shows while this one loads, or when it fails to; `loaded` stays
    // false until this card is in, so that other card is neither saved nor deleted meanwhile.
    BaseResponsePos<TagModel> reply;
    try {
        reply = co_await m_repository.getTagById(argument->id);
    } catch (const RequestError&) {
        // A newer choice reports its own outcome.
        if (run != m_loadRun)
            co_return;
        throw;
    }
    if (run != m_loadRun)
        co_return;
    TagModel card = std::move(reply).dataOrThrow();
    m_name->setText(card.name);
    setStatusValue(card.active());
    setDefaultValue(card.isDefault);
    setTagModel(std::move(card));
}

Action<> TagDetailCtrlImp::getTagById(qint64 id) {
    const TagDetailArgument argument{.id = id};
    co_await getDataArgument(argument);
}

void TagDetailCtrlImp::resetForm() {
    m_name->clear();
    setNameError(QString());
    TagModel empty;
    setStatusValue(true);
    // The first card of a company is its default card, and its form says so.
    setDefaultValue(!listHasDefault());
    empty.isDefault = defaultValue();
    setTagModel(std::move(empty));
}

TagRequest TagDetailCtrlImp::tagRequest() const {
    TagRequest request;
    if (!isCreate())
        request.id = m_tagModel.id;
    request.name = m_name->text().trimmed();
    request.isDefault = defaultValue();
    request.status = statusValue() ? TagModel::statusActive : 0;
    return request;
}

bool TagDetailCtrlImp::isSwitchStatus() const {
    return m_tagModel.active() && !statusValue();
}

bool TagDetailCtrlImp::isEditDefault() const {
    return !isCreate() && defaultValue() != m_tagModel.isDefault;
}

void TagDetailCtrlImp::updateTag() {
    if (!loaded() || saving())
        return;
    const QString error =
        validate::labelFieldError(m_name->text().trimmed(), kmt::tr(QStringLiteral("tag_nameTag")), true, 0);
    setNameError(error);
    if (!error.isEmpty())
        return;
    if (isSwitchStatus()) {
        showDialogTag(
            kmt::tr(QStringLiteral("tag_dialog_deactiveTag"), {{QStringLiteral("name"), m_tagModel.name}}));
        return;
    }
    if (isEditDefault() && listHasDefault()) {
        showDialogTag(kmt::tr(QStringLiteral("tag_dialog_defaultTitle")));
        return;
    }
    launchExclusive(QStringLiteral("save"), editCreateTag(), Loading::Overlay);
}

void TagDetailCtrlImp::showDialogTag(const QString& text) {
    if (!feedback())
        return;
    QPointer<TagDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(
        text, QStringLiteral("tag_confirm"),
        [self] {
            if (self)
                self->launchExclusive(QStringLiteral("save"), self->editCreateTag(), Loading::Overlay);
        },
        {}, QStringLiteral("label_cancel"), QStringLiteral("tag_dialog_defaultContent"));
}

Action<> TagDetailCtrlImp::editCreateTag() {
    const bool creating = isCreate();
    if (!m_services.pass(creating ? permission_codes::tagCreate : permission_codes::tagUpdate))
        co_return;
    const TagRequest body = tagRequest();
    if (!creating) {
        const BaseResponsePos<QJsonValue> reply = co_await m_repository.createUpdateTag(body, true);
        reply.throwIfRefused();
        // The list reloads on its own: a reload refused or lost must not keep this form in its
        // saved state. The blank form takes the default flag as it stood before that reload.
        updateDone();
        if (const QString text = firstMessage(reply); !text.isEmpty())
            showSnackBar(text, defaultSnackBarMs, true);
        resetForm();
        co_return;
    }
    const QString key = QStringLiteral("create");
    // A create whose answer was lost: the card may be on the server already.
    const std::optional<SentTag> lost = m_unanswered.pending(key);
    if (lost) {
        const WriteFate fate = co_await m_unanswered.settle(key, findSentTag(*lost));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("tag_saveStateUnknown")), defaultSnackBarMs, false);
            co_return;
        }
        // Made, and the form still holds that card: shown as made. Otherwise the form is sent.
        if (fate == WriteFate::Taken && sameCard(lost->body, body)) {
            created(kmt::tr(QStringLiteral("tag_saveFoundOnServer")));
            co_return;
        }
    }
    const SentTag sent{body, knownNamed(body.name)};
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, sent, m_repository.createUpdateTag(body, false));
    bool copyRefused = false;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // After a lost answer, "đã tồn tại" is the server holding a card of this name: the one
        // sent before, when the look-up finds it.
        if (!lost || !refusedAsHeld(refusal))
            throw;
        copyRefused = true;
    }
    if (copyRefused) {
        const WriteFate fate = co_await learnFate(findSentTag(*lost));
        if (fate != WriteFate::Taken)
            reply.throwIfRefused();
        created(kmt::tr(QStringLiteral("tag_saveFoundOnServer")));
        co_return;
    }
    created(firstMessage(reply));
}

void TagDetailCtrlImp::created(const QString& text) {
    // The list reloads on its own: a reload refused or lost must not keep this form in its saved
    // state, where the next save would create the same card again. The blank form takes the
    // default flag as it stood before that reload.
    updateDone();
    showSwitchPageDialog();
    if (!text.isEmpty())
        showSnackBar(text, defaultSnackBarMs, true);
    resetForm();
}

QSet<qint64> TagDetailCtrlImp::knownNamed(const QString& name) const {
    QSet<qint64> ids;
    if (m_list)
        for (const TagModel& row : m_list->rows())
            if (row.name == name)
                ids.insert(row.id);
    return ids;
}

Action<WriteFate> TagDetailCtrlImp::findSentTag(SentTag sent) {
    const BaseResponseBoList<TagModel> reply = co_await m_repository.getAllTag(sent.body.name);
    const QList<TagModel>& rows = reply.dataOrThrow();
    const std::optional<TagModel> found =
        newRecordHolding(rows, sent.heldBefore, [&sent](const TagModel& row) {
            return row.name == sent.body.name && row.isDefault == sent.body.isDefault &&
                   row.status == sent.body.status;
        });
    co_return recordFate(found.has_value());
}

void TagDetailCtrlImp::deleteTag() {
    if (!canDelete() || saving() || !m_services.pass(permission_codes::tagDelete) || !feedback())
        return;
    const qint64 id = m_tagModel.id;
    const TrParams name{{QStringLiteral("name"), m_tagModel.name}};
    const QString body = kmt::tr(QStringLiteral("tag_dialog_content"), name) + QStringLiteral(" \n ") +
                         kmt::tr(QStringLiteral("tag_dialog_policyDelete"));
    QPointer<TagDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(
        body, QStringLiteral("tag_delete"),
        [self, id] {
            if (self)
                self->launchExclusive(QStringLiteral("save"), self->removeTag(id), Loading::Overlay);
        },
        {}, QStringLiteral("label_cancel"), kmt::tr(QStringLiteral("tag_dialog_title"), name));
}

Action<> TagDetailCtrlImp::removeTag(qint64 id) {
    const QString key = QStringLiteral("delete:%1").arg(id);
    // Sent before and never answered: a card the server no longer lists is deleted, and sent
    // again the delete would be refused for it ("Không tìm thấy thẻ").
    if (const std::optional<SentTag> lost = m_unanswered.pending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, deleteFateOf(*lost));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("tag_deleteStateUnknown")), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            deleted(kmt::tr(QStringLiteral("tag_deleteFoundOnServer")));
            co_return;
        }
    }
    SentTag sent;
    sent.body.id = id;
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, std::move(sent), m_repository.deleteTag(id));
    reply.throwIfRefused();
    deleted(firstMessage(reply));
}

Action<WriteFate> TagDetailCtrlImp::deleteFateOf(SentTag sent) {
    const qint64 id = sent.body.id.value_or(0);
    const BaseResponseBoList<TagModel> reply = co_await m_repository.getAllTag(QString());
    const QList<TagModel>& rows = reply.dataOrThrow();
    co_return deleteFateAmong(rows, id);
}

void TagDetailCtrlImp::deleted(const QString& text) {
    updateDone();
    resetForm();
    if (!text.isEmpty())
        showSnackBar(text, defaultSnackBarMs, true);
}

void TagDetailCtrlImp::updateDone() {
    if (!m_services.tablet) {
        if (m_services.navigator)
            m_services.navigator->back();
        return;
    }
    // The list's own runner shows a reload that fails; this form has already moved on.
    if (m_list)
        m_list->reloadAll();
}

void TagDetailCtrlImp::showSwitchPageDialog() {
    if (!policyActive() || !m_manage)
        return;
    if (dontShowAgain()) {
        m_manage->switchPage();
        return;
    }
    m_manage->offerSwitchPage(dontShowAgain(), this);
}

} // namespace kmt::tag

#include "moc_tag_detail_ctrl.cpp"
