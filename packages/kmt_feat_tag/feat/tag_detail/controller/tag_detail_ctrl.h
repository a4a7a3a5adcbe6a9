#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_tag/feat/tag/models/tag_models.h"
#include "kmt_feat_tag/feat/tag/repository/tag_repository.h"
#include "kmt_feat_tag/feat/tag_detail/models/tag_detail_argument.h"
#include "kmt_feat_tag/values/tag_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::tag {

class TagCtrl;
class TagManageCtrl;

// One card's form: create a card, rename it, make it the default, switch it on or off, delete
// it, and list its holders. Three states: no card (no argument), a new card (argument 0), a
// loaded card.
class TagDetailCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // Some card (or a new one) was chosen; without one the page shows "tag_empty".
    KMT_READONLY_PROPERTY(bool, hasArgument, setHasArgument)
    KMT_READONLY_PROPERTY(bool, isCreate, setIsCreate)
    // The status switch (on: active) and the default switch.
    KMT_PROPERTY(bool, statusValue, setStatusValue)
    KMT_PROPERTY(bool, defaultValue, setDefaultValue)
    // The after-create offer goes straight to the rank policy ("key_visible_noti").
    KMT_READONLY_PROPERTY(bool, dontShowAgain, setDontShowAgain)
    // The message under the name input after a refused save; empty when it passed.
    KMT_READONLY_PROPERTY(QString, nameError, setNameError)
    // The loaded card is the default card: both switches are locked.
    Q_PROPERTY(bool locked READ locked NOTIFY tagModelChanged)
    // The form holds what it shows: a new card, or the card that was asked for.
    Q_PROPERTY(bool loaded READ loaded NOTIFY tagModelChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY tagModelChanged)
    // The app bar's title key: none without a card, "tag_create" or "tag_update".
    Q_PROPERTY(QString title READ title NOTIFY tagModelChanged)
    // The holders: [{name, phoneNumber, pointBalance, moneyBalance}].
    Q_PROPERTY(QVariantList customers READ customers NOTIFY tagModelChanged)
    // A save or delete is in flight.
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(kmt::TextEditingController* nameController READ nameController CONSTANT)
public:
    explicit TagDetailCtrl(BaseRequest* request = nullptr, QObject* parent = nullptr);

    const TagModel& tagModel() const { return m_tagModel; }
    std::optional<TagDetailArgument> argument() const { return m_argument; }
    bool locked() const { return m_tagModel.isDefault; }
    bool loaded() const;
    bool canDelete() const { return !isCreate() && hasArgument() && !m_tagModel.isDefault && loaded(); }
    QString title() const;
    QVariantList customers() const;
    bool saving() const { return isBusy(QStringLiteral("save")); }
    TextEditingController* nameController() const { return m_name; }

    // Shows card `argument` (id 0: a new card); none shows nothing.
    virtual Action<> getDataArgument(std::optional<TagDetailArgument> argument) {
        Q_UNUSED(argument)
        co_return;
    }
    Q_INVOKABLE virtual void updateTag() {}
    Q_INVOKABLE virtual void deleteTag() {}
    // The after-create dialog's tick, toggled over the management page.
    void keepDontShowAgain(bool value) { setDontShowAgain(value); }

Q_SIGNALS:
    void tagModelChanged();

protected:
    void setTagModel(TagModel model);

    std::optional<TagDetailArgument> m_argument;
    TagModel m_tagModel;
    TextEditingController* m_name;
};

class TagDetailCtrlImp : public TagDetailCtrl {
    Q_OBJECT
public:
    // `routeArgument`: the card the phone page was opened for; none for the tablet pane, which
    // is handed each choice of the list.
    TagDetailCtrlImp(TagServices services, std::optional<TagDetailArgument> routeArgument = std::nullopt,
                     QObject* parent = nullptr);

    void onInit() override;

    // The list beside it (or below it on phones) and the management page: the host or the
    // route's factory hands them over.
    void setListPane(TagCtrl* list) { m_list = list; }
    void setManage(TagManageCtrl* manage) { m_manage = manage; }

    Action<> getDataArgument(std::optional<TagDetailArgument> argument) override;
    Action<> getTagById(qint64 id);
    void resetForm();
    TagRequest tagRequest() const;
    // An active card is being switched off.
    bool isSwitchStatus() const;
    // An existing card's default switch was changed.
    bool isEditDefault() const;

    Q_INVOKABLE void updateTag() override;
    Q_INVOKABLE void deleteTag() override;
    Action<> editCreateTag();
    Action<> removeTag(qint64 id);

private:
    bool listHasDefault() const;
    void showDialogTag(const QString& text);
    // Tablets: the list reloads (not awaited); phones: the page closes.
    void updateDone();
    void showSwitchPageDialog();
    bool policyActive() const;
    // After a create the server took: the list, the offer, the text, a blank form.
    void created(const QString& text);

    // A new card whose create got no answer: what was sent, and the cards of that name the list
    // held before (the server's own, never the one sent).
    struct SentTag {
        TagRequest body;
        QSet<qint64> heldBefore;
    };
    QSet<qint64> knownNamed(const QString& name) const;
    // Looks the card up by the name sent: one the server did not hold before and that holds the
    // name, default flag and status sent is the card made.
    Action<WriteFate> findSentTag(SentTag sent);
    // A delete whose answer was lost: the card sent (its id) is no longer among the company's.
    Action<WriteFate> deleteFateOf(SentTag sent);
    // After a delete the server took, its answer come or found later: the list or the page, a
    // blank form, the text.
    void deleted(const QString& text);

    TagServices m_services;
    TagRepository m_repository;
    std::optional<TagDetailArgument> m_routeArgument;
    QPointer<TagCtrl> m_list;
    QPointer<TagManageCtrl> m_manage;
    // A card chosen later wins over an earlier one still loading.
    quint64 m_loadRun = 0;
    // Creates ("create") and deletes ("delete:<id>") whose answer was lost.
    UnansweredWrites<SentTag> m_unanswered;
};

} // namespace kmt::tag
