#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_tag/feat/tag/controller/tag_ctrl.h"
#include "kmt_feat_tag/feat/tag/models/tag_models.h"
#include "kmt_feat_tag/feat/tag_detail/controller/tag_detail_ctrl.h"
#include "kmt_feat_tag/feat/tag_policy/controller/tag_policy_ctrl.h"
#include "kmt_feat_tag/values/tag_services.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kmt::tag {

// The card management page: the card list (with its detail beside it on tablets) and the rank
// policy, as tabs on phones and as a menu on tablets, each shown by its display entry ("DST",
// "CST") and its right ("1002", "1101").
class TagManageCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The type of the tab on show: 0 the cards, 1 the rank policy.
    KMT_READONLY_PROPERTY(int, currentTab, setCurrentTab)
    // The index of the tab on show in `listTab` (the phone tab bar's).
    KMT_READONLY_PROPERTY(int, tabIndex, setTabIndex)
    // The after-create dialog's check box.
    KMT_PROPERTY(bool, dontShowAgain, setDontShowAgain)
    // [{type, name, position}] in display order.
    Q_PROPERTY(QVariantList listTab READ listTabRows CONSTANT)
    // Both tabs exist: the phone shows the tab bar.
    Q_PROPERTY(bool showTabBar READ showTabBar CONSTANT)
    // Some tab may show.
    Q_PROPERTY(bool showBody READ showBody CONSTANT)
    // The phone app bar's title, following the tab on show.
    Q_PROPERTY(QString title READ title NOTIFY currentTabChanged)
    // The tablet page's title when no tab may show.
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    // The card list's title in the tablet middle column ("DST"'s name; empty: the page's own).
    Q_PROPERTY(QString listTitle READ listTitle CONSTANT)
    Q_PROPERTY(kmt::tag::TagCtrl* tagCtrl READ tagCtrl CONSTANT)
    Q_PROPERTY(kmt::tag::TagDetailCtrl* tagDetailCtrl READ tagDetailCtrl CONSTANT)
    Q_PROPERTY(kmt::tag::TagPolicyCtrl* tagPolicyCtrl READ tagPolicyCtrl CONSTANT)
    // The rank policy's title in the tablet middle column ("CST"'s name; empty: the page's own).
    Q_PROPERTY(QString policyTitle READ policyTitle CONSTANT)
public:
    using BaseController::BaseController;

    const QList<TagFilterModel>& listTab() const { return m_listTab; }
    QVariantList listTabRows() const;
    bool showTabBar() const { return m_listTab.size() == 2; }
    bool showBody() const { return !m_listTab.isEmpty(); }
    virtual QString title() const { return {}; }
    virtual QString emptyTitle() const { return {}; }
    virtual QString listTitle() const { return {}; }
    virtual TagCtrl* tagCtrl() const { return nullptr; }
    virtual TagDetailCtrl* tagDetailCtrl() const { return nullptr; }
    virtual TagPolicyCtrl* tagPolicyCtrl() const { return nullptr; }
    virtual QString policyTitle() const { return {}; }

    // The phone tab bar's tap (the index in `listTab`).
    Q_INVOKABLE virtual void onChangeTab(int index);
    // The tablet menu's tap (the entry's type); nothing reloads.
    Q_INVOKABLE void selectType(int type);
    // After a card was created: to the rank-policy tab, when this user has one.
    void switchPage();
    // After a card was created: ask whether to go to the rank policy (the page shows the dialog).
    // The dialog's tick is that of the form that made the card (`from`): a tap on it changes the
    // form's, which the form's next card then follows.
    void offerSwitchPage(bool dontShowAgain, TagDetailCtrl* from = nullptr);
    // Either button of that dialog: keeps the check box under "key_visible_noti", then switches.
    Q_INVOKABLE virtual void dialogFunc() { switchPage(); }

Q_SIGNALS:
    void switchDialogRequested();

protected:
    QList<TagFilterModel> m_listTab;
    QPointer<TagDetailCtrl> m_offeredBy;
};

class TagManageCtrlImp : public TagManageCtrl {
    Q_OBJECT
public:
    explicit TagManageCtrlImp(TagServices services, QObject* parent = nullptr);

    // The display entries and the rights: what the tabs are built from.
    std::optional<DisplayConfigModel> listTagConfig() const;
    std::optional<DisplayConfigModel> policyConfig() const;
    bool canViewTag() const;
    bool canViewPolicy() const;

    QString title() const override;
    QString emptyTitle() const override;
    QString listTitle() const override;
    TagCtrl* tagCtrl() const override;
    TagDetailCtrl* tagDetailCtrl() const override;
    TagPolicyCtrl* tagPolicyCtrl() const override;
    QString policyTitle() const override;
    Q_INVOKABLE void onChangeTab(int index) override;
    Q_INVOKABLE void dialogFunc() override;

private:
    void onCreateController();
    void initTabCtrl();
    QString nameOf(const QString& code, const QString& fallbackKey) const;
    Action<> storeDontShowAgain(bool value);

    TagServices m_services;
    QPointer<TagCtrl> m_tagCtrl;
    QPointer<TagDetailCtrl> m_detail;
    QPointer<TagPolicyCtrl> m_policy;
};

} // namespace kmt::tag
