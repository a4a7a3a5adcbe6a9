#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/wiring/home_charts.h"
#include "kmt_feat_setting/feature/device_name/repository/device_repository.h"
#include "tallyra_app/setting/controller/config_account.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace kmt {
class AppBox;
class AppConfig;
class AppInfor;
class BasicFunction;
class Navigator;
class Permission;
class Registry;
} // namespace kmt

namespace tallyra {

// One tile of the home page's table.
struct HomeTile {
    // The display-configuration code that governs the tile; empty for a tile always shown.
    QString code;
    QString titleKey;
    // The name of the icon drawn in the tile's square (KMTIcon).
    QString icon;
    // Either one is enough; a code the permission table does not hold counts as granted.
    QStringList permissions;
    QString route;
    bool isNew = false;
    // The unread count is asked again when the tile's page closes.
    bool refreshCountAfter = false;
};

// The twelve tiles, in the page's order.
const QList<HomeTile>& homeTiles();
// Whether the tile of `code` shows under the display configuration `map` (code → entry): shown
// when the map has no entry for it or the entry is active; the staff tile also while "VT/US" is.
bool checkEnableConfig(const QVariantMap& map, const QString& code);
// The tiles `map` shows, in order, each titled by its entry's display name when the map has one.
QList<HomeTile> getListService(const QVariantMap& map);

struct HomeServices {
    kmt::AppInfor* appInfor = nullptr;
    kmt::AppBox* appBox = nullptr;
    kmt::Permission* permission = nullptr;
    kmt::BasicFunction* gate = nullptr;
    kmt::Navigator* navigator = nullptr;
    kmt::Registry* registry = nullptr;
    kmt::AppConfig* appConfig = nullptr;

    static HomeServices from(kmt::Registry& registry);
};

// The home tab's fields: the tiles shown, the greeting, the action buttons and the charts block,
// each following the display configuration.
class HomeCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // [{code, title, icon, isNew}] in order.
    Q_PROPERTY(QVariantList listService READ listService NOTIFY listServiceChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY companyChanged)
    Q_PROPERTY(bool showCreateOrder READ showCreateOrder NOTIFY actionsChanged)
    Q_PROPERTY(QString createOrderLabel READ createOrderLabel NOTIFY actionsChanged)
    Q_PROPERTY(bool showInvoice READ showInvoice NOTIFY actionsChanged)
    Q_PROPERTY(QString invoiceLabel READ invoiceLabel NOTIFY actionsChanged)
    Q_PROPERTY(bool showCharts READ showCharts NOTIFY actionsChanged)
public:
    using BaseController::BaseController;

    QVariantList listService() const { return m_listService; }
    virtual QString companyName() const { return {}; }
    virtual bool showCreateOrder() const { return false; }
    virtual QString createOrderLabel() const { return {}; }
    virtual bool showInvoice() const { return false; }
    virtual QString invoiceLabel() const { return {}; }
    virtual bool showCharts() const { return false; }

    // The page is on screen: the device check.
    Q_INVOKABLE virtual void onReady() {}
    Q_INVOKABLE virtual void tapTile(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void createOrder() {}
    Q_INVOKABLE virtual void openInvoices() {}
    Q_INVOKABLE virtual void funcLogout() {}
    // Builds the charts block into `owner` (the home page's "homeCharts" item); null when this
    // build has no charts.
    Q_INVOKABLE virtual QQuickItem* embedCharts(QQuickItem* owner) {
        Q_UNUSED(owner)
        return nullptr;
    }

Q_SIGNALS:
    void listServiceChanged();
    void companyChanged();
    void actionsChanged();

protected:
    void setListService(const QVariantList& list) {
        m_listService = list;
        Q_EMIT listServiceChanged();
    }

private:
    QVariantList m_listService;
};

class HomePageCtrlImp : public HomeCtrl, public kmt::ChartHost {
    Q_OBJECT
public:
    using OnReportCallback = std::function<void()>;

    HomePageCtrlImp(HomeServices services, kmt::BaseRequest* request, QObject* parent = nullptr);

    QString companyName() const override;
    bool showCreateOrder() const override;
    QString createOrderLabel() const override;
    bool showInvoice() const override;
    QString invoiceLabel() const override;
    bool showCharts() const override;

    void onInit() override;
    void onReady() override;
    void tapTile(int index) override;
    void createOrder() override;
    void openInvoices() override;
    void funcLogout() override;
    QQuickItem* embedCharts(QQuickItem* owner) override;

    // The chart block's callback: it hands over its refresh, and asks for a new order.
    void onReportCallback(std::function<void()> refresh) override { setOnReportCallback(std::move(refresh)); }
    void onCreateBill() override { gotoCreateBill(); }

    // The tiles of the current display configuration.
    QList<HomeTile> tiles() const { return m_tiles; }

    // The charts block hands its refresh over when it starts (the first function of the chart
    // callback); the second function is gotoCreateBill.
    void setOnReportCallback(OnReportCallback callback) { m_onReportCallback = std::move(callback); }

    // The device check: once per creation, online and with a company only.
    kmt::Action<> initStoreConfig();
    void gotoCreateBill();
    // The company holds what its bills need to become valid invoices.
    bool isConfigSuccess() const;
    kmt::Action<> funcCreateBill();
    void getReport();
    kmt::Action<> getNotification();
    void listenDisplayConfig();

private:
    void fillListService();
    kmt::Action<> navToDeviceName();
    kmt::Action<> openTile(HomeTile tile);
    bool granted(const QStringList& permissions) const;

    HomeServices m_s;
    // The logout and the way to the store configuration, shared with the settings page.
    ConfigAccount m_configAccount;
    QList<HomeTile> m_tiles;
    std::unique_ptr<kmt::setting::DeviceRepository> m_deviceRepository;
    OnReportCallback m_onReportCallback;
    bool m_ready = false;
};

} // namespace tallyra
