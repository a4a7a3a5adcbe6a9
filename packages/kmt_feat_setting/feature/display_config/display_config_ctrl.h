#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_setting/feature/display_config/display_config_info.h"

#include <QPointer>
#include <QVariantList>

namespace kmt {
class AppInfor;
class ConfigTY;
class Navigator;
class Registry;
} // namespace kmt

namespace kmt::setting {

class DisplayConfigRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;
    QCoro::Task<BaseResponsePos<DisplayConfigInfo>> getListDisplayConfig();
    QCoro::Task<BaseResponsePos<QJsonValue>> updateDisplayConfig(DisplayConfigInfo info);
};

class DisplayConfigDetailCtrl;

// The list of top-level display-configuration entries.
class DisplayConfigCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The top-level entries by position, as DisplayConfigModel values.
    KMT_READONLY_PROPERTY(QVariantList, parents, setParents)
    // Shown beside its detail (tablet panel): a tap fills the detail instead of opening it.
    KMT_PROPERTY(bool, embedded, setEmbedded)
    // The detail beside the list in the tablet panel; null elsewhere.
    Q_PROPERTY(kmt::setting::DisplayConfigDetailCtrl* detailCtrl READ detailCtrl NOTIFY detailCtrlChanged)
public:
    using BaseController::BaseController;
    DisplayConfigDetailCtrl* detailCtrl() const { return m_detailCtrl; }
    Q_SIGNAL void detailCtrlChanged();

protected:
    void setDetailCtrl(DisplayConfigDetailCtrl* ctrl) {
        if (m_detailCtrl == ctrl)
            return;
        m_detailCtrl = ctrl;
        Q_EMIT detailCtrlChanged();
    }

private:
    DisplayConfigDetailCtrl* m_detailCtrl = nullptr;

public:
    Q_INVOKABLE virtual void gotoDetail(int) {}
    // Loads the configuration again: a detail saved one of its entries.
    virtual void reloadDisplayConfig() {}
    // The configuration the list shows.
    virtual DisplayConfigInfo displayConfigInfo() const { return {}; }
};

// The editor of one top-level entry and its children.
class DisplayConfigDetailCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_READONLY_PROPERTY(bool, hasSelection, setHasSelection)
    KMT_READONLY_PROPERTY(QString, selectedName, setSelectedName)
    KMT_READONLY_PROPERTY(bool, selectedHiddenAble, setSelectedHiddenAble)
    KMT_READONLY_PROPERTY(bool, selectedRenameAble, setSelectedRenameAble)
    KMT_PROPERTY(QString, nameText, setNameText)
    KMT_READONLY_PROPERTY(bool, isParentActive, setIsParentActive)
    // The children in the order shown: {code, displayName, text, active, isHiddenAble, isRenameAble}.
    KMT_READONLY_PROPERTY(QVariantList, children, setChildren)
    KMT_PROPERTY(bool, embedded, setEmbedded)
public:
    using BaseController::BaseController;
    Q_INVOKABLE virtual void setChildText(int, const QString&) {}
    Q_INVOKABLE virtual void updateParentActiveStatus(bool) {}
    Q_INVOKABLE virtual void updateChildActiveStatus(bool, int) {}
    // A move of a reorderable list: `newIndex` is the insertion point before the removal.
    Q_INVOKABLE virtual void reorder(int, int) {}
    // A row's name input opened or closed (index -1: the top-level row); only an open one's
    // blank name stops a save.
    Q_INVOKABLE virtual void setRowEditing(int, bool) {}
    Q_INVOKABLE virtual void submit() {}
    // Edits `item`, a top-level entry of `info`.
    virtual void initData(const DisplayConfigModel& item, const DisplayConfigInfo& info) {
        Q_UNUSED(item)
        Q_UNUSED(info)
    }
};

class DisplayConfigDetailCtrlImp;

class DisplayConfigCtrlImp : public DisplayConfigCtrl {
    Q_OBJECT
public:
    DisplayConfigCtrlImp(BaseRequest* request, AppInfor* appInfor, ConfigTY* connectivity,
                         Navigator* navigator, Registry* registry, QObject* parent = nullptr);
    ~DisplayConfigCtrlImp() override;

    void onInit() override;
    void onClose() override;
    void gotoDetail(int index) override;

    Action<> getDisplayConfig();
    void reloadDisplayConfig() override;
    DisplayConfigInfo displayConfigInfo() const override { return m_info; }

private:
    QPointer<AppInfor> m_appInfor;
    QPointer<ConfigTY> m_connectivity;
    QPointer<Navigator> m_navigator;
    Registry* m_registry;
    DisplayConfigRepository m_repository;
    DisplayConfigInfo m_info;
    DisplayConfigDetailCtrlImp* m_ownDetail = nullptr;
};

class DisplayConfigDetailCtrlImp : public DisplayConfigDetailCtrl {
    Q_OBJECT
public:
    DisplayConfigDetailCtrlImp(BaseRequest* request, Navigator* navigator, Registry* registry,
                               QObject* parent = nullptr);

    void initData(const DisplayConfigModel& item, const DisplayConfigInfo& info) override;
    // The list beside the editor (tablet panel); the host hands it over.
    void setListPane(DisplayConfigCtrl* list) { m_list = list; }

    void setChildText(int index, const QString& text) override;
    void updateParentActiveStatus(bool on) override;
    void updateChildActiveStatus(bool on, int index) override;
    void reorder(int oldIndex, int newIndex) override;
    void setRowEditing(int index, bool editing) override;
    void submit() override;

    // Something is chosen and no open name input is blank. A closed row keeps the name it was
    // given, a blank one from the server too, and is saved with it.
    bool isDataValid() const;
    DisplayConfigInfo getRequest(const DisplayConfigInfo& info, const DisplayConfigModel& parent) const;
    Action<> submitAction();

    const QList<DisplayConfigModel>& listChildren() const { return m_children; }

private:
    void publishChildren();
    QPointer<Navigator> m_navigator;
    Registry* m_registry;
    DisplayConfigRepository m_repository;
    QPointer<DisplayConfigCtrl> m_list;
    std::optional<DisplayConfigModel> m_selected;
    std::optional<DisplayConfigInfo> m_detailInfo;
    std::optional<int> m_firstPosition;
    bool m_parentEditing = false;
    // One per child, in the order shown: its name input is open.
    QList<bool> m_editing;
    QList<DisplayConfigModel> m_children;
    QStringList m_texts;
    QList<bool> m_active;
};

} // namespace kmt::setting
