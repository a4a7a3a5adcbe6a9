/*
 * Decides what the home page offers and carries out its taps. The display configuration picks and
 * titles the tiles from a fixed table and drives the buttons and the charts block, and its change
 * signal brings them up to date. A tile tap goes through the permission test and the gate into a
 * coroutine that opens the page and may then ask for the unread count. The device check needs the
 * repository made in onInit, so onInit must run before the check queued by onReady. Services are
 * held as plain pointers and tested for null, a missing one mostly turning its step into a no-op.
 */
#include "tallyra_app/home/home_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/home_charts.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_shared_dep/config/app_config.h"
#include "tallyra_app/page/page_builder_controller.h"

namespace tallyra {

namespace {

// No entry gives nullopt, which callers must keep apart from an inactive entry: checkEnableConfig
// shows a tile in the first case and hides it in the second.
std::optional<kmt::DisplayConfigModel> entryOf(const QVariantMap& map, const QString& code) {
    const auto it = map.constFind(code);
    if (it == map.constEnd())
        return std::nullopt;
    // A stored value that cannot be converted comes back as a default-built model, so it still
    // counts as an entry.
    return it->value<kmt::DisplayConfigModel>();
}

// Stricter than checkEnableConfig: a missing entry is false here. With an empty map the tiles
// show, but the two buttons and the charts do not.
bool isActive(const QVariantMap& map, const QString& code) {
    const auto entry = entryOf(map, code);
    return entry && entry->active;
}

bool hasText(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

} // namespace

const QList<HomeTile>& homeTiles() {
    // The kitchen tile carries the processing-area picture and the other way round, as the
    // product's own screens do.
    // One row per tile, as the table is read.
    // clang-format off
    namespace to = kmt::route_names;
    // Built once and shared by all callers. The two flags closing each row are isNew and
    // refreshCountAfter, so the kitchen row's "true, true" marks it new and has the unread count
    // asked on return.
    static const QList<HomeTile> tiles = {
        {"PRODUCT_GROUP", "home_product", "category", {"0602"}, to::productManagement, false, false},
        {"CUSTOMER", "home_customer", "people", {"0302"}, to::customer, false, false},
        {"QLB", "home_table", "table_restaurant", {"1402"}, to::table, false, true},
        {"", "home_labelTableBooking", "event_available", {"1602"}, to::reservation, false, false},
        {"RECEIPT_PAYMENT", "receiptPayment_receiptPayment", "swap_horiz", {"2402"}, to::receiptPayment, false, false},
        {"REPORT", "home_report", "bar_chart", {"2701"}, to::report, false, false},
        {"RS_INOUT_WARD", "wareHouse_warehouse", "warehouse", {"2202", "2302"}, to::warehouse, false, false},
        {"KITCHEN", "home_kitchen", "soup_kitchen", {"1301"}, to::kitchenProcessing, true, true},
        {"PROCESSING_AREA", "home_processing_area", "countertops", {"1202"}, to::processingAreaList, true, false},
        {"NV/US", "home_staff", "badge", {"0102"}, to::staff, false, false},
        {"CARD", "home_tagManager", "style", {"1002", "1101"}, to::tagSetting, false, false},
        {"VOUCHER", "home_voucher", "confirmation_number", {"0902"}, to::voucherManagement, false, false},
    };
    // clang-format on
    return tiles;
}

// An inactive "NV/US" still gives true while "VT/US" has an active entry; with no "VT/US" entry at
// all it gives false, since isActive needs one.
bool checkEnableConfig(const QVariantMap& map, const QString& code) {
    const auto entry = entryOf(map, code);
    if (!entry || entry->active)
        return true;
    // Staff rights may come through the role entry alone.
    return code == QLatin1String("NV/US") && isActive(map, QStringLiteral("VT/US"));
}

QList<HomeTile> getListService(const QVariantMap& map) {
    QList<HomeTile> shown;
    // Each tile is a copy, so the title set below never reaches the shared table.
    for (HomeTile tile : homeTiles()) {
        // Taken before the lookups, so no map entry can hide or rename a tile without a code.
        if (tile.code.isEmpty()) {
            shown.append(tile);
            continue;
        }
        if (!checkEnableConfig(map, tile.code))
            continue;
        // The staff tile takes its title from its own entry even when that entry is inactive and
        // the role entry let it through.
        if (const auto entry = entryOf(map, tile.code))
            tile.titleKey = entry->displayText();
        shown.append(tile);
    }
    return shown;
}

HomeServices HomeServices::from(kmt::Registry& registry) {
    HomeServices s;
    s.appInfor = registry.find<kmt::AppInfor>();
    s.appBox = registry.find<kmt::AppBox>();
    s.permission = registry.find<kmt::Permission>();
    s.gate = registry.find<kmt::BasicFunction>();
    s.navigator = registry.find<kmt::Navigator>();
    s.registry = &registry;
    s.appConfig = registry.find<kmt::AppConfig>();
    return s;
}

// m_configAccount reads the registry from m_s because services has been moved from. This relies on
// m_s being declared before m_configAccount in the class.
HomePageCtrlImp::HomePageCtrlImp(HomeServices services, kmt::BaseRequest* request, QObject* parent)
    : HomeCtrl(request, parent), m_s(std::move(services)), m_configAccount(m_s.registry) {}

QString HomePageCtrlImp::companyName() const {
    return m_s.appInfor ? m_s.appInfor->lastCompany.name.value_or(QString()).toUpper() : QString();
}

bool HomePageCtrlImp::showCreateOrder() const {
    return m_s.appInfor && isActive(m_s.appInfor->displayConfigMap(), QStringLiteral("BILL_ORDER"));
}

// The text comes from the entry whether or not it is active; showCreateOrder alone decides if the
// button is seen.
QString HomePageCtrlImp::createOrderLabel() const {
    const auto entry =
        m_s.appInfor ? m_s.appInfor->displayConfig(QStringLiteral("BILL_ORDER")) : std::nullopt;
    return entry ? kmt::tr(entry->displayText()) : QString();
}

bool HomePageCtrlImp::showInvoice() const {
    return m_s.appInfor && isActive(m_s.appInfor->displayConfigMap(), QStringLiteral("INVOICE"));
}

QString HomePageCtrlImp::invoiceLabel() const {
    const auto entry = m_s.appInfor ? m_s.appInfor->displayConfig(QStringLiteral("INVOICE")) : std::nullopt;
    return entry ? kmt::tr(entry->displayText()) : QString();
}

bool HomePageCtrlImp::showCharts() const {
    return m_s.appInfor && isActive(m_s.appInfor->displayConfigMap(), QStringLiteral("HOME"));
}

void HomePageCtrlImp::onInit() {
    if (m_s.appConfig)
        m_s.appConfig->horizontalRotateScreen();
    fillListService();
    listenDisplayConfig();
    // initStoreConfig uses this pointer without a null test, so it has to exist before onReady
    // queues the check.
    m_deviceRepository = std::make_unique<kmt::setting::DeviceRepository>(baseRequest(), this);
    HomeCtrl::onInit();
}

// m_tiles and the published list are filled in the same order, and m_tiles first, so an index sent
// by the page after the signal finds the right tile in tapTile. Without appInfor the map is empty
// and the whole table shows.
void HomePageCtrlImp::fillListService() {
    m_tiles = getListService(m_s.appInfor ? m_s.appInfor->displayConfigMap() : QVariantMap());
    QVariantList list;
    for (const HomeTile& tile : m_tiles)
        list.append(QVariantMap{{QStringLiteral("code"), tile.code},
                                {QStringLiteral("title"), kmt::tr(tile.titleKey)},
                                {QStringLiteral("icon"), tile.icon},
                                {QStringLiteral("isNew"), tile.isNew}});
    setListService(list);
}

void HomePageCtrlImp::listenDisplayConfig() {
    if (!m_s.appInfor)
        return;
    // With this as context object, the connection ends when the controller is destroyed. An
    // emptied map switches off the buttons and charts but leaves the last tiles in place.
    connect(m_s.appInfor, &kmt::AppInfor::displayConfigMapChanged, this, [this] {
        // The buttons and the charts block follow every change; the tiles only a map with entries.
        Q_EMIT actionsChanged();
        if (!m_s.appInfor->displayConfigMap().isEmpty())
            fillListService();
    });
}

void HomePageCtrlImp::onReady() {
    if (m_ready)
        return;
    // Set before the call is queued, so a second onReady arriving ahead of the event loop adds no
    // second check.
    m_ready = true;
    // From the event loop: the page is built while the main page is still being pushed, and the
    // device-name sheet must open above it.
    QMetaObject::invokeMethod(
        this, [this] { launch(initStoreConfig()); }, Qt::QueuedConnection);
}

// A missing appConfig counts as online; a missing company id ends the check at once.
kmt::Action<> HomePageCtrlImp::initStoreConfig() {
    if (!m_s.appInfor || !m_s.appInfor->lastCompany.id || (m_s.appConfig && m_s.appConfig->isOffline()))
        co_return;
    const QString storedName =
        m_s.appBox && m_s.appBox->containsKey(QString::fromLatin1(kmt::app_info::keyDeviceName))
            ? m_s.appBox->get(QString::fromLatin1(kmt::app_info::keyDeviceName)).toString()
            : QString();
    // Without a stored name there is nothing to look up, so the name page opens and no request is
    // sent.
    if (storedName.isEmpty()) {
        co_await navToDeviceName();
        co_return;
    }
    kmt::setting::DeviceRequest request;
    request.taxCode = m_s.appInfor->lastCompany.taxCode.value_or(QString());
    request.name = storedName;
    // Awaited outside the try: only a refusal raised by throwIfRefused is swallowed, while an
    // exception from the request itself leaves this coroutine.
    const auto reply = co_await m_deviceRepository->getDeviceCode(request);
    try {
        reply.throwIfRefused();
    } catch (const kmt::ResponseRefused&) {
        // A refused look-up changes nothing and says nothing: the check runs again at the next
        // login, and the stored device code keeps serving until then.
        co_return;
    }
    if (!reply.data) {
        co_await navToDeviceName();
        co_return;
    }
    // Both fields are set before the save, so name and code are stored together. isConfigSuccess
    // reads this deviceName too.
    m_s.appInfor->lastCompany.deviceName = reply.data->name;
    m_s.appInfor->lastCompany.deviceCode = reply.data->deviceCode;
    co_await m_s.appInfor->saveLastCompany();
}

kmt::Action<> HomePageCtrlImp::navToDeviceName() {
    if (m_s.navigator)
        co_await m_s.navigator->toNamed(kmt::route_names::deviceName);
}

// For the warehouse tile, a refused "2202" with a granted "2302" returns true on the second pass.
// No permission service or an empty list also gives true.
bool HomePageCtrlImp::granted(const QStringList& permissions) const {
    if (!m_s.permission || permissions.isEmpty())
        return true;
    for (const QString& code : permissions)
        if (m_s.permission->isGranted(code))
            return true;
    return false;
}

void HomePageCtrlImp::tapTile(int index) {
    if (index < 0 || index >= m_tiles.size())
        return;
    // Copied because a configuration change can replace m_tiles before the action runs.
    const HomeTile tile = m_tiles.at(index);
    const auto open = [this, tile] { launch(openTile(tile)); };
    if (m_s.gate)
        m_s.gate->basicComponentFunction(open, granted(tile.permissions));
    else if (granted(tile.permissions))
        open();
}

// The tile is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller returns at the first suspension.
kmt::Action<> HomePageCtrlImp::openTile(HomeTile tile) {
    if (!m_s.navigator)
        co_return;
    co_await m_s.navigator->toNamed(tile.route);
    if (tile.refreshCountAfter)
        co_await getNotification();
}

void HomePageCtrlImp::createOrder() {
    const auto go = [this] { gotoCreateBill(); };
    if (m_s.gate)
        m_s.gate->basicComponentFunction(go, granted({QStringLiteral("0701")}));
    else
        go();
}

void HomePageCtrlImp::openInvoices() {
    const auto go = [this] {
        if (m_s.navigator)
            m_s.navigator->open(kmt::route_names::invoices);
    };
    if (m_s.gate)
        m_s.gate->basicComponentFunction(go, granted({QStringLiteral("0802")}));
    else
        go();
}

// All three texts are required, and one made of spaces alone counts as missing.
bool HomePageCtrlImp::isConfigSuccess() const {
    if (!m_s.appInfor)
        return false;
    const kmt::LastCompany& company = m_s.appInfor->lastCompany;
    return hasText(company.invoicePattern) && hasText(company.deviceName) &&
           hasText(company.taxAuthCodePrefix);
}

// Reached from createOrder and from the charts block through onCreateBill. An incomplete
// configuration does not block the order: the dialog's confirm button goes on to it, and its other
// button leads to the store configuration.
void HomePageCtrlImp::gotoCreateBill() {
    if (isConfigSuccess()) {
        launch(funcCreateBill());
        return;
    }
    kmt::Feedback* shown = feedback();
    if (!shown)
        return;
    // The dialog can outlive this controller, so its actions hold a guarded pointer and do nothing
    // once it is null.
    QPointer<HomePageCtrlImp> self(this);
    shown->showDialogConfirm(
        QStringLiteral("home_configNotSelectPattern"), QStringLiteral("home_createBill"),
        [self] {
            if (self)
                self->launch(self->funcCreateBill());
        },
        [self] {
            if (self)
                self->m_configAccount.gotoStoreConfig();
        },
        QStringLiteral("home_btnLabelSetup"), QStringLiteral("label_notification"));
}

kmt::Action<> HomePageCtrlImp::funcCreateBill() {
    if (!m_s.navigator)
        co_return;
    co_await m_s.navigator->toNamed(kmt::route_names::createOrder);
    // Runs after the order page's await ends and before the count request, so the charts' refresh
    // does not wait for that reply.
    getReport();
    co_await getNotification();
}

void HomePageCtrlImp::getReport() {
    // Empty until the charts block hands its refresh over; calling an empty std::function would
    // throw.
    if (m_onReportCallback)
        m_onReportCallback();
}

kmt::Action<> HomePageCtrlImp::getNotification() {
    if (!m_s.registry)
        co_return;
    // Looked up on each call, so no pointer to the page controller is kept between calls.
    if (auto* main = m_s.registry->find<PageBuilderController>())
        co_await main->notificationCount();
}

QQuickItem* HomePageCtrlImp::embedCharts(QQuickItem* owner) {
    if (!m_s.registry || !m_s.navigator)
        return nullptr;
    kmt::HomeChartsBlock* block = m_s.registry->find<kmt::HomeChartsBlock>();
    // Passing this as the chart host lets the block hand back its refresh and ask for a new order.
    return block ? block->embedBlock(*m_s.navigator, owner, this) : nullptr;
}

void HomePageCtrlImp::funcLogout() {
    if (m_s.registry)
        m_configAccount.funcLogout(this);
}

} // namespace tallyra

#include "moc_home_ctrl.cpp"
