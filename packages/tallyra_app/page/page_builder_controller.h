#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/property.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kmt {
class AppConfig;
class AppInfor;
class BasicFunction;
class Clock;
class Permission;
class Registry;
} // namespace kmt

namespace tallyra {

// What the main page needs of the process: found in the registry by the route's factory.
struct PageBuilderServices {
    kmt::AppInfor* appInfor = nullptr;
    kmt::Permission* permission = nullptr;
    kmt::BasicFunction* gate = nullptr;
    kmt::Navigator* navigator = nullptr;
    kmt::Registry* registry = nullptr;
    const kmt::Clock* clock = nullptr;
    kmt::AppConfig* appConfig = nullptr;
    // Leaves the program (the second back press); the application's quit by default.
    std::function<void()> quit;

    static PageBuilderServices from(kmt::Registry& registry);
};

// "/page_builder": the bottom navigation over one page per tab. Which tabs exist follows the
// display configuration and the permissions: Home and Settings always, Bills while "BILL" is
// active, Notifications while "KITCHEN" is active and "1301" granted. A tab's page is the page of
// its route, shown inside this one (Navigator::embed) the first time the tab is selected; a tab
// whose route this build does not have shows a placeholder.
class PageBuilderController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The position of the selected tab among the shown ones.
    KMT_PROPERTY(int, currentIndex, setCurrentIndex)
    // The shown tabs in order: [{kind: "home"|"bill"|"notification"|"setting", label, route}].
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    // The kind of the selected tab.
    Q_PROPERTY(QString currentKind READ currentKind NOTIFY currentKindChanged)
    Q_PROPERTY(bool isActiveBill READ isActiveBill NOTIFY tabsChanged)
    Q_PROPERTY(bool isActiveKitchen READ isActiveKitchen NOTIFY tabsChanged)
    // The unread badge: "" hides it, else the count or "99+".
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY badgeTextChanged)
public:
    static constexpr auto homeKind = "home";
    static constexpr auto billKind = "bill";
    static constexpr auto notificationKind = "notification";
    static constexpr auto settingKind = "setting";
    // The home page's route: not in the route table, the main page alone shows it.
    static kmt::Route homeRoute();

    explicit PageBuilderController(PageBuilderServices services, kmt::BaseRequest* request = nullptr,
                                   QObject* parent = nullptr);

    QVariantList tabs() const;
    QString currentKind() const;
    bool isActiveBill() const;
    bool isActiveKitchen() const;
    QString badgeText() const;
    static QString badgeFor(int count);

    // The shown tabs' kinds for the current display configuration and permissions.
    QStringList shownKinds() const;
    Q_INVOKABLE bool isShown(const QString& kind) const { return shownKinds().contains(kind); }
    // The position of the Settings tab.
    int settingPosition() const { return 1 + (isActiveBill() ? 1 : 0) + (isActiveKitchen() ? 1 : 0); }
    // The route a tab's page comes from; empty for Home.
    Q_INVOKABLE QString routeOf(const QString& kind) const;
    // Whether the route is a page of this build (not the "not in this version" stand-in).
    bool hasPage(const QString& route) const;

    void onInit() override;

    // A tap on the tab at `position`: that tab's handler.
    Q_INVOKABLE void tapTab(int position);
    Q_INVOKABLE void changePage(int index);
    // The back key: true when the program is to be left (a second press within 2 seconds).
    Q_INVOKABLE bool onWillPop();
    // Builds the page of the tab `kind` inside `owner`; null when its route has no page in this
    // build (the tab then shows a placeholder).
    Q_INVOKABLE QQuickItem* embedTab(const QString& kind, QQuickItem* owner);
    Q_INVOKABLE void releaseTab(QQuickItem* page);

    // Asks the server for the unread count into AppInfor.countNoti (0 when the reply has none).
    kmt::Action<> notificationCount();
    void listenDisplayConfig();

Q_SIGNALS:
    void tabsChanged();
    void currentKindChanged();
    void badgeTextChanged();

private:
    Q_SLOT void onTabBackRequested() { onWillPop(); }
    kmt::Action<> startUp();
    QString labelOf(const QString& kind) const;
    QString displayNameOr(const QString& code, const QString& key) const;

    PageBuilderServices m_s;
};

} // namespace tallyra
