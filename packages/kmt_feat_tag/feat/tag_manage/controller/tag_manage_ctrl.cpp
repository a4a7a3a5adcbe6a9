/*
 * Builds the tabs of the card management page from display entries and rights, and creates the
 * list, detail and policy controllers that fill them. The constructor first creates and wires
 * those controllers, then works out the tabs, so the controllers exist even when their tab does
 * not. A tab is known by its type (0 cards, 1 rank policy) and by its index in m_listTab, and the
 * tab-changing methods set both together. After a card is created, the form calls offerSwitchPage,
 * the page shows the dialog, and dialogFunc switches to the policy and stores the tick.
 */
#include "kmt_feat_tag/feat/tag_manage/controller/tag_manage_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_tag/feat/tag/controller/tag_ctrl.h"
#include "kmt_feat_tag/feat/tag_detail/controller/tag_detail_ctrl.h"

#include <algorithm>

namespace kmt::tag {

QVariantList TagManageCtrl::listTabRows() const {
    QVariantList out;
    for (const TagFilterModel& tab : m_listTab)
        out.append(QVariantMap{{QStringLiteral("type"), tab.type},
                               {QStringLiteral("name"), tab.name},
                               {QStringLiteral("position"), tab.position}});
    return out;
}

// An index outside m_listTab leaves the current tab as it is.
void TagManageCtrl::onChangeTab(int index) {
    if (index < 0 || index >= m_listTab.size())
        return;
    setTabIndex(index);
    setCurrentTab(m_listTab.at(index).type);
}

// Does not go through onChangeTab, so the policy is not refreshed and unsaved edits in it stay. A
// type without a tab changes nothing; each type is in the list at most once, so running on after a
// match is harmless.
void TagManageCtrl::selectType(int type) {
    for (int i = 0; i < m_listTab.size(); ++i)
        if (m_listTab.at(i).type == type) {
            setTabIndex(i);
            setCurrentTab(type);
        }
}

void TagManageCtrl::switchPage() {
    // Only for a user who sees the rank policy: otherwise the dialog changes nothing.
    for (int i = 0; i < m_listTab.size(); ++i)
        if (m_listTab.at(i).type == 1) {
            setCurrentTab(1);
            setTabIndex(i);
        }
}

void TagManageCtrl::offerSwitchPage(bool dontShowAgain, TagDetailCtrl* from) {
    // Without this, ticks would still reach the form of an earlier offer, and a form that offers
    // twice would be connected twice. A form destroyed since has already dropped its connection,
    // and m_offeredBy is then null.
    if (m_offeredBy)
        disconnect(this, &TagManageCtrl::dontShowAgainChanged, m_offeredBy, nullptr);
    m_offeredBy = from;
    // Set before the connect below, so that seeding the tick is not reported back to the form.
    setDontShowAgain(dontShowAgain);
    // The form is the connection's context object, so the lambda cannot run after the form is
    // destroyed. With no form, the dialog is still requested.
    if (from)
        connect(this, &TagManageCtrl::dontShowAgainChanged, from,
                [this, from] { from->keepDontShowAgain(this->dontShowAgain()); });
    Q_EMIT switchDialogRequested();
}

TagManageCtrlImp::TagManageCtrlImp(TagServices services, QObject* parent)
    : TagManageCtrl(services.request, parent), m_services(services) {
    onCreateController();
    initTabCtrl();
}

void TagManageCtrlImp::onCreateController() {
    // All parts load when the page opens, whichever tab shows first.
    auto* list = adoptPane<TagCtrl>(new TagCtrlImp(m_services), m_services.registry);
    m_tagCtrl = list;
    // The detail beside the list serves tablets; phones open a page of their own per card, so
    // there the pane stays unregistered and idle (it keeps the page buildable in either layout).
    auto* detail = new TagDetailCtrlImp(m_services);
    if (m_services.tablet) {
        adoptPane<TagDetailCtrl>(detail, m_services.registry);
        list->setDetailPane(detail);
    } else {
        adoptPane(detail);
    }
    // The form needs both links: the list to reload after a save, and this page to offer the
    // switch to the policy.
    detail->setListPane(list);
    detail->setManage(this);
    m_detail = detail;
    // Without a registry the clock is null, and the policy controller falls back to the system
    // clock.
    m_policy = adoptPane<TagPolicyCtrl>(
        new TagPolicyCtrlImp(m_services, m_services.registry ? m_services.registry->find<Clock>() : nullptr),
        m_services.registry);
}

void TagManageCtrlImp::onChangeTab(int index) {
    TagManageCtrl::onChangeTab(index);
    // The phone's policy tab shows the server's policy again on every tap: unsaved edits go.
    if (index >= 0 && index < m_listTab.size() && m_listTab.at(index).type == 1 && m_policy)
        m_policy->refresh();
}

// Without app information there is no entry, and so no card tab.
std::optional<DisplayConfigModel> TagManageCtrlImp::listTagConfig() const {
    return m_services.appInfor ? m_services.appInfor->displayConfig(display_codes::tagList) : std::nullopt;
}

std::optional<DisplayConfigModel> TagManageCtrlImp::policyConfig() const {
    return m_services.appInfor ? m_services.appInfor->displayConfig(display_codes::policy) : std::nullopt;
}

// With no permission service the right counts as granted.
bool TagManageCtrlImp::canViewTag() const {
    return !m_services.permission || m_services.permission->isGranted(permission_codes::tagOpen);
}

bool TagManageCtrlImp::canViewPolicy() const {
    return !m_services.permission || m_services.permission->isGranted(permission_codes::policyOpen);
}

// A tab needs an entry, that entry active, and the user's right. With cards at position 2 and the
// policy at 1, the list becomes policy, cards, and the page opens on type 1.
void TagManageCtrlImp::initTabCtrl() {
    if (const auto entry = listTagConfig(); entry && entry->active && canViewTag()) {
        TagFilterModel tab;
        tab.type = 0;
        // The default name stands in for none only: a name given as "" shows as "".
        tab.name = entry->displayName.value_or(kmt::tr(QStringLiteral("tag_tag")));
        tab.position = entry->position;
        m_listTab.append(tab);
    }
    if (const auto entry = policyConfig(); entry && entry->active && canViewPolicy()) {
        TagFilterModel tab;
        tab.type = 1;
        tab.name = entry->displayName.value_or(kmt::tr(QStringLiteral("tag_policy")));
        tab.position = entry->position;
        m_listTab.append(tab);
    }
    // Equal positions keep the card tab first.
    std::stable_sort(
        m_listTab.begin(), m_listTab.end(),
        [](const TagFilterModel& a, const TagFilterModel& b) { return a.position < b.position; });
    if (!m_listTab.isEmpty())
        setCurrentTab(m_listTab.constFirst().type);
}

// Takes the entry's name even when it is empty or the entry is inactive; the translated key serves
// only when there is no entry or no name.
QString TagManageCtrlImp::nameOf(const QString& code, const QString& fallbackKey) const {
    if (m_services.appInfor)
        if (const auto entry = m_services.appInfor->displayConfig(code); entry && entry->displayName)
            return *entry->displayName;
    return kmt::tr(fallbackKey);
}

QString TagManageCtrlImp::title() const {
    if (currentTab() != 0)
        return nameOf(display_codes::policy, QStringLiteral("tag_policy"));
    return nameOf(display_codes::card, QStringLiteral("tag_tagLabel"));
}

QString TagManageCtrlImp::emptyTitle() const {
    return nameOf(display_codes::card, QStringLiteral("home_tagManager"));
}

QString TagManageCtrlImp::listTitle() const {
    const auto entry = listTagConfig();
    return entry ? entry->displayText() : QString();
}

TagCtrl* TagManageCtrlImp::tagCtrl() const {
    return m_tagCtrl;
}

TagDetailCtrl* TagManageCtrlImp::tagDetailCtrl() const {
    return m_detail;
}

TagPolicyCtrl* TagManageCtrlImp::tagPolicyCtrl() const {
    return m_policy;
}

QString TagManageCtrlImp::policyTitle() const {
    const auto entry = policyConfig();
    return entry ? entry->displayText() : QString();
}

void TagManageCtrlImp::dialogFunc() {
    // The tick is read at the press, so a later change to it does not alter what is stored.
    launch(storeDontShowAgain(dontShowAgain()));
}

Action<> TagManageCtrlImp::storeDontShowAgain(bool value) {
    // Comes before the write is awaited, so the tab changes without waiting for storage, and
    // changes even when there is no app box.
    switchPage();
    if (m_services.appBox)
        co_await m_services.appBox->put(QString::fromLatin1(app_info::keyVisibleNoti), value);
}

} // namespace kmt::tag

#include "moc_tag_manage_ctrl.cpp"
