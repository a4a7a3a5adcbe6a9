/*
 * Shows the top-level display entries and edits one of them with its children. The list controller
 * fetches the whole configuration and hands a chosen entry to the detail controller, directly when
 * embedded, else by its code through the navigator. The detail keeps edits in lists parallel to
 * the children, and submitting merges them into a full copy of the configuration for the server.
 * After an accepted update the list fetches again, so both it and the stored app record follow the
 * server rather than the local edits.
 */
#include "kmt_feat_setting/feature/display_config/display_config_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_feat_setting/routes/route_page_setting.h"

#include <QHash>

namespace kmt::setting {

namespace {

constexpr auto kGetDisplayConfig = "/api/client/page/config/get-display_config";
constexpr auto kUpdateDisplayConfig = "/api/client/page/config/update-display_config";

QVariantList modelsAsVariants(const QList<DisplayConfigModel>& list) {
    QVariantList out;
    for (const DisplayConfigModel& m : list)
        out.append(QVariant::fromValue(m));
    return out;
}

} // namespace

QCoro::Task<BaseResponsePos<DisplayConfigInfo>> DisplayConfigRepository::getListDisplayConfig() {
    co_return co_await sendPos<DisplayConfigInfo>(QString::fromLatin1(kGetDisplayConfig), RequestMethod::GET);
}

QCoro::Task<BaseResponsePos<QJsonValue>>
DisplayConfigRepository::updateDisplayConfig(DisplayConfigInfo info) {
    // The text is already complete JSON, so it goes out as the raw body instead of a field map.
    SendArgs args;
    args.bodyText = info.toJsonText();
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(kUpdateDisplayConfig), RequestMethod::PUT,
                                           std::move(args));
}

DisplayConfigCtrlImp::DisplayConfigCtrlImp(BaseRequest* request, AppInfor* appInfor, ConfigTY* connectivity,
                                           Navigator* navigator, Registry* registry, QObject* parent)
    : DisplayConfigCtrl(request, parent), m_appInfor(appInfor), m_connectivity(connectivity),
      m_navigator(navigator), m_registry(registry), m_repository(request, this),
      // The detail beside the list (tablets) lives as long as the list does; the tablet page binds
      // it from the start, so it exists even before the list knows its layout.
      m_ownDetail(new DisplayConfigDetailCtrlImp(request, navigator, registry, this)) {
    setDetailCtrl(m_ownDetail);
    m_ownDetail->setListPane(this);
}

DisplayConfigCtrlImp::~DisplayConfigCtrlImp() = default;

void DisplayConfigCtrlImp::onInit() {
    // Read once here, so embedded has to be set before onInit runs; set later, the detail would
    // not be adopted as a pane.
    if (embedded()) {
        // Beside the list, the editor starts, closes and goes with it.
        m_ownDetail->setEmbedded(true);
        adoptPane<DisplayConfigDetailCtrl>(m_ownDetail, m_registry);
    }
    launch(getDisplayConfig());
    DisplayConfigCtrl::onInit();
}

void DisplayConfigCtrlImp::onClose() {
    DisplayConfigCtrl::onClose();
}

void DisplayConfigCtrlImp::reloadDisplayConfig() {
    launch(getDisplayConfig());
}

Action<> DisplayConfigCtrlImp::getDisplayConfig() {
    // Offline, the rows already shown stay as they are.
    if (m_connectivity && m_connectivity->isOffline())
        co_return;
    const auto reply = co_await m_repository.getListDisplayConfig();
    reply.throwIfRefused();
    // A success without data changes nothing and says nothing.
    if (!reply.data)
        co_return;
    // The whole configuration is kept, not just the rows: gotoDetail indexes the same parents()
    // list, so row numbers match, and the detail needs the other entries for its request.
    m_info = *reply.data;
    setParents(modelsAsVariants(m_info.parents()));
    if (m_appInfor)
        co_await m_appInfor->updateDisplayConfig(m_info.value);
}

void DisplayConfigCtrlImp::gotoDetail(int index) {
    const QList<DisplayConfigModel> tops = m_info.parents();
    if (index < 0 || index >= tops.size())
        return;
    const DisplayConfigModel& item = tops.at(index);
    // The code is what finds an entry's children and its place in the request, so an entry without
    // one cannot be edited.
    if (item.code.isEmpty()) {
        showSnackBar(QStringLiteral("error_errorSystem1"), defaultSnackBarMs, false);
        return;
    }
    if (embedded()) {
        if (DisplayConfigDetailCtrl* detail = detailCtrl())
            detail->initData(item, m_info);
        return;
    }
    // Only the code travels to the separate page, not the entry or the configuration.
    if (m_navigator)
        m_navigator->open(RoutePageSetting::displayConfigDetail,
                          DisplayConfigDetailArgs{.code = item.code}.toArgs());
}

DisplayConfigDetailCtrlImp::DisplayConfigDetailCtrlImp(BaseRequest* request, Navigator* navigator,
                                                       Registry* registry, QObject* parent)
    : DisplayConfigDetailCtrl(request, parent), m_navigator(navigator), m_registry(registry),
      m_repository(request, this) {}

// Starts a fresh edit of one entry, dropping unsaved changes to the previous one. m_children,
// m_active, m_texts and m_editing are rebuilt with one item per child and must keep the same
// length and order, since an index addresses all four.
void DisplayConfigDetailCtrlImp::initData(const DisplayConfigModel& item, const DisplayConfigInfo& info) {
    m_selected = item;
    m_detailInfo = info;
    setNameText(item.displayText());
    setIsParentActive(item.active);
    m_children = info.getSortedChildren(item.code);
    m_active.clear();
    m_texts.clear();
    m_parentEditing = false;
    m_editing = QList<bool>(m_children.size(), false);
    for (const DisplayConfigModel& child : std::as_const(m_children)) {
        m_active.append(child.active);
        m_texts.append(child.displayText());
    }
    // Base for renumbering in getRequest. Without children an older value may remain, but it goes
    // unread as there is no row to number.
    if (!m_children.isEmpty())
        m_firstPosition = m_children.first().position;
    setSelectedName(item.displayText());
    setSelectedHiddenAble(item.isHiddenAble);
    setSelectedRenameAble(item.isRenameAble);
    setHasSelection(true);
    publishChildren();
}

// Sends out both the stored name and the edited text of each row. Called after each change of
// switches or order, as the page sees only this snapshot.
void DisplayConfigDetailCtrlImp::publishChildren() {
    QVariantList out;
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        const DisplayConfigModel& c = m_children.at(i);
        out.append(QVariantMap{{QStringLiteral("code"), c.code},
                               {QStringLiteral("displayName"), c.displayText()},
                               {QStringLiteral("text"), m_texts.at(i)},
                               {QStringLiteral("active"), m_active.at(i)},
                               {QStringLiteral("isHiddenAble"), c.isHiddenAble},
                               {QStringLiteral("isRenameAble"), c.isRenameAble}});
    }
    setChildren(out);
}

void DisplayConfigDetailCtrlImp::setChildText(int index, const QString& text) {
    if (index < 0 || index >= m_texts.size())
        return;
    // Kept without publishing: the row's own input holds the text being typed.
    m_texts[index] = text;
}

// Children that may not be hidden keep their state, whichever way the parent is switched.
void DisplayConfigDetailCtrlImp::updateParentActiveStatus(bool on) {
    setIsParentActive(on);
    for (qsizetype i = 0; i < m_children.size(); ++i)
        if (m_children.at(i).isHiddenAble)
            m_active[i] = on;
    publishChildren();
}

void DisplayConfigDetailCtrlImp::updateChildActiveStatus(bool on, int index) {
    if (index < 0 || index >= m_active.size())
        return;
    m_active[index] = on;
    // A visible child needs a visible parent, so switching one on switches the parent on.
    // Switching off the last active child takes the parent along only if the parent may be hidden:
    // with states {on, off}, turning row 0 off leaves none active.
    if (on)
        setIsParentActive(true);
    else if (!m_active.contains(true) && (!m_selected || m_selected->isHiddenAble))
        setIsParentActive(false);
    publishChildren();
}

void DisplayConfigDetailCtrlImp::reorder(int oldIndex, int newIndex) {
    if (oldIndex < 0 || oldIndex >= m_children.size())
        return;
    // newIndex is a slot counted before the row is taken out, so a move down shifts by one: with
    // three rows, row 0 to slot 3 lands at index 2. A move up needs no shift.
    if (oldIndex < newIndex)
        --newIndex;
    newIndex = std::clamp(newIndex, 0, int(m_children.size()) - 1);
    // All four lists move together; leaving one out would attach texts or switches to the wrong
    // child.
    m_children.move(oldIndex, newIndex);
    m_texts.move(oldIndex, newIndex);
    m_active.move(oldIndex, newIndex);
    m_editing.move(oldIndex, newIndex);
    publishChildren();
}

// Index -1 stands for the parent's own name, other valid indexes for child rows.
void DisplayConfigDetailCtrlImp::setRowEditing(int index, bool editing) {
    if (index == -1)
        m_parentEditing = editing;
    else if (index >= 0 && index < m_editing.size())
        m_editing[index] = editing;
}

// Blank names matter only in rows being edited, so an untouched entry without a name does not
// block saving. Also guards submitAction, which dereferences both optionals after this check.
bool DisplayConfigDetailCtrlImp::isDataValid() const {
    if (!m_selected || !m_detailInfo || (m_parentEditing && nameText().trimmed().isEmpty()))
        return false;
    for (qsizetype i = 0; i < m_texts.size(); ++i)
        if (m_editing.value(i) && m_texts.at(i).trimmed().isEmpty())
            return false;
    return true;
}

// Builds the full configuration to send: the parent and its children with their edits, the other
// entries unchanged.
DisplayConfigInfo DisplayConfigDetailCtrlImp::getRequest(const DisplayConfigInfo& info,
                                                         const DisplayConfigModel& parent) const {
    const DisplayConfigModel top = parent.copyWith(isParentActive(), nameText());
    QHash<QString, DisplayConfigModel> children;
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        const DisplayConfigModel& c = m_children.at(i);
        // Rows are numbered on from the first child's original position: starting at 4, three rows
        // get 4, 5 and 6 in their new order.
        const int position = m_firstPosition ? *m_firstPosition + int(i) : c.position;
        children.insert(c.code, c.copyWith(m_active.at(i), m_texts.at(i).trimmed(), position));
    }
    DisplayConfigInfo out;
    out.id = info.id;
    out.companyId = info.companyId;
    out.description = info.description;
    // Walks the original entries, so none is lost: the parent is swapped by code, a child is taken
    // from the hash, and an entry in neither falls back to itself.
    for (const DisplayConfigModel& entry : info.value) {
        if (entry.code == top.code)
            out.value.append(top);
        else
            out.value.append(children.value(entry.code, entry));
    }
    // The loop above kept the old sequence, so the new positions take effect in the list only
    // after this sort.
    sortByPosition(out.value);
    return out;
}

void DisplayConfigDetailCtrlImp::submit() {
    launchExclusive(QStringLiteral("save"), submitAction());
}

Action<> DisplayConfigDetailCtrlImp::submitAction() {
    if (!isDataValid())
        co_return;
    // Built before the request is awaited, so edits made while it runs do not change what is sent.
    const DisplayConfigInfo request = getRequest(*m_detailInfo, *m_selected);
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.updateDisplayConfig(request);
    // A refusal shows the server's first message (else its reason) and leaves the editor open.
    reply.throwIfRefused();
    // Beside the list its host handed it over; on its own page, the list page below it.
    DisplayConfigCtrl* list = m_list       ? m_list.data()
                              : m_registry ? m_registry->find<DisplayConfigCtrl>()
                                           : nullptr;
    if (list)
        list->reloadDisplayConfig();
    if (!embedded() && m_navigator)
        m_navigator->back();
    // The first server message wins; with none, or an empty one, the general success text is
    // shown.
    const QString text = reply.message.isEmpty() ? QString() : reply.message.first().message;
    showSnackBar(!text.isEmpty() ? text : QStringLiteral("config_configSuccess"), defaultSnackBarMs, true);
}

} // namespace kmt::setting

#include "moc_display_config_ctrl.cpp"
