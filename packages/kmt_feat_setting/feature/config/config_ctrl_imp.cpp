/*
 * Loads, edits and saves the shop's store configuration. m_config is the working copy: the fetch
 * fills it, the select and choose methods change it, and publishConfig() copies it to the
 * configValue property that the page and the option getters read. The four switches are also
 * properties of their own, reset after a fetch from the last saved company data. saveConfig()
 * sends a copy of m_config and, once the server accepts it, writes the same values to that company
 * data. A save is refused until a fetch has been answered, which m_fetched records.
 */
#include "kmt_feat_setting/feature/config/config_ctrl_imp.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_feat_setting/feature/config/config_utils.h"

#include <algorithm>

namespace kmt::setting {

namespace {

// Maps a table name, or a configuration key of the same name, to its option table. A name not
// listed falls to InvoiceType, which is also how "invoiceType" itself is served. Only
// "invoiceTypeForChoice" depends on the configuration: it gives the full table while no pattern is
// set.
ConfigUtils::Options tableNamed(const QString& name, const QVariantMap& config) {
    if (name == u"invoiceTypeForChoice")
        return config.value(QStringLiteral("invoicePattern")).toString().isEmpty()
                   ? ConfigUtils::Options::InvoiceType
                   : ConfigUtils::Options::InvoiceTypeReduced;
    if (name == u"typeDiscount")
        return ConfigUtils::Options::DiscountType;
    if (name == u"invoiceMethod")
        return ConfigUtils::Options::InvoiceMethod;
    if (name == u"discountVat")
        return ConfigUtils::Options::DiscountVat;
    if (name == u"taxReductionType")
        return ConfigUtils::Options::TaxReduction;
    return ConfigUtils::Options::InvoiceType;
}

// Whether the shop last saved the switch of `field` on.
bool savedOn(const AppInfor* appInfor, std::optional<int> LastCompany::*field) {
    // An optional compares equal to 1 only when it holds 1, so an unset value counts as off, like
    // 0.
    return appInfor && (appInfor->lastCompany.*field) == 1;
}

} // namespace

bool ConfigCtl::isPatternSelect(const QString& pattern) const {
    // Compared with what firstPart() takes from the stored pattern, not with the whole stored
    // text.
    return pattern ==
           ConfigUtils::firstPart(configValue().value(QStringLiteral("invoicePattern")).toString());
}

bool ConfigCtl::isInvSale() const {
    return ConfigUtils::isSaleInv(configValue().value(QStringLiteral("invoicePattern")).toString());
}

QString ConfigCtl::getPatternString() const {
    return ConfigUtils::patternString(configValue().value(QStringLiteral("invoicePattern")).toString());
}

QVariantList ConfigCtl::options(const QString& table) const {
    return ConfigUtils::options(tableNamed(table, configValue()));
}

QString ConfigCtl::optionText(const QString& key) const {
    const QVariant value = configValue().value(key);
    // Without this test a missing value would become 0 through toInt() and show the text of option
    // 0 for something never set.
    if (!value.isValid() || value.isNull())
        return {};
    return ConfigUtils::optionText(tableNamed(key, configValue()), value.toInt());
}

ConfigCtrlImp::ConfigCtrlImp(BaseRequest* request, AppInfor* appInfor, LinkState* link, Navigator* navigator,
                             QObject* parent)
    : ConfigCtl(request, parent), m_appInfor(appInfor), m_link(link), m_navigator(navigator),
      m_repository(request, this) {
    // Gives the page the default values at once, before the first fetch has answered.
    publishConfig();
}

// Gives 0 when there is no company, and that 0 is then sent as the id in the requests.
qint64 ConfigCtrlImp::comId() const {
    return m_appInfor ? m_appInfor->lastCompany.id.value_or(0) : 0;
}

// configValue is a copy, so each change of m_config has to end here. Without it the page,
// options() and getPatternString() would go on reading the old values, while the save, which uses
// m_config, would send the new ones.
void ConfigCtrlImp::publishConfig() {
    setConfigValue(m_config.toJson().toVariantMap());
}

// Keeps the active groups and sorts them by position. With "HD/CD" active at position 3, "BH/CD"
// active at 1 and "CI/CD" inactive, the list holds type 2, then type 1.
QList<SettingConfigOrder> ConfigCtrlImp::settingOrder(const QVariantMap& map) {
    QList<SettingConfigOrder> list;
    const std::pair<const char*, int> groups[] = {{"HD/CD", 1}, {"BH/CD", 2}, {"CI/CD", 3}};
    for (const auto& [code, type] : groups) {
        const QVariant entry = map.value(QLatin1String(code));
        // A code missing from the map gives an invalid variant, which cannot convert, so its group
        // is left out.
        if (!entry.canConvert<DisplayConfigModel>())
            continue;
        const auto model = entry.value<DisplayConfigModel>();
        if (model.active)
            list.append({type, model.position});
    }
    // A stable sort keeps groups of equal position in the order of the table above.
    std::stable_sort(list.begin(), list.end(), [](const SettingConfigOrder& a, const SettingConfigOrder& b) {
        return a.position < b.position;
    });
    return list;
}

// Without appInfor the empty list is still published, so no group is shown.
void ConfigCtrlImp::checkSettingOrder() {
    QVariantList types;
    if (m_appInfor)
        for (const SettingConfigOrder& order : settingOrder(m_appInfor->displayConfigMap()))
            types.append(order.type);
    setListSettingOrder(types);
}

void ConfigCtrlImp::onInit() {
    checkSettingOrder();
    if (m_appInfor) {
        // The groups follow the display configuration while the page is open.
        connect(m_appInfor, &AppInfor::displayConfigMapChanged, this, [this] {
            // An emptied map is ignored, so the groups on screen stay instead of vanishing.
            if (!m_appInfor->displayConfigMap().isEmpty())
                checkSettingOrder();
        });
        setTaxAuthCodePrefix(m_appInfor->lastCompany.taxAuthCodePrefix.value_or(QString()));
    }
    launch(start(), Loading::Flag);
    ConfigCtl::onInit();
}

// The pattern check comes last because it works on the pattern that the fetch puts in m_config. A
// refused or unanswered pattern request returns normally, so the configuration is still fetched; a
// cancelled one throws and ends the whole chain.
Action<> ConfigCtrlImp::start() {
    co_await getListPattern();
    co_await getConfigAction();
    checkPatternFunc();
}

void ConfigCtrlImp::getConfig() {
    launch(getConfigAction());
}

// Without a link the fetch is skipped, but the held values are still published and the switches
// set, so the page opens offline as well.
Action<> ConfigCtrlImp::getConfigAction() {
    if (m_link && m_link->hasLink()) {
        try {
            const BaseResponsePos<StoreConfigResponse> reply = co_await m_repository.getConfigStore(comId());
            // A reply that carries the shop's configuration is the copy to show and to save,
            // whatever its status says. A company the server holds no configuration for answers
            // without data: the page keeps what it holds, and that is what the shop saves.
            if (reply.data)
                m_config = *reply.data;
            else
                reply.throwIfRefused();
            // Reached with data, or with an accepted reply that has none; a refusal throws past
            // it. Nothing here sets it back, so after one good fetch a later failed refresh does
            // not block saving.
            m_fetched = true;
        } catch (const ResponseRefused& refusal) {
            // The page still opens on what it holds; the user learns why.
            showRefusal(refusal);
        } catch (const RequestError& error) {
            // A cancelled request is passed on, so no message is shown and the lines after the try
            // are not run.
            if (error.kind() == RequestError::Kind::Cancelled)
                throw;
            // Unanswered: the page goes on as well, and refuses to save what it never loaded.
            showSnackBar(errorMessageFor(error), defaultSnackBarMs, false);
        }
    }
    // Reached after success, refusal and no answer alike, so the properties match m_config in each
    // case.
    publishConfig();
    if (m_appInfor) {
        setDeviceCode(m_appInfor->lastCompany.deviceCode.value_or(QString()));
        setTaxAuthCodePrefix(m_appInfor->lastCompany.taxAuthCodePrefix.value_or(QString()));
    }
    setSwitchesFromLastCompany();
}

// The switches show what the shop last saved, not the fetched copy: a refresh of the page puts
// back switches changed and not saved.
void ConfigCtrlImp::setSwitchesFromLastCompany() {
    const AppInfor* info = m_appInfor;
    setIsOverStock(savedOn(info, &LastCompany::overStock));
    setIsShowBuyer(savedOn(info, &LastCompany::isBuyer));
    setIsVoucherApply(savedOn(info, &LastCompany::voucherApply));
    setIsCombineVoucherApply(savedOn(info, &LastCompany::combineVoucherApply));
}

void ConfigCtrlImp::leavePage() {
    if (!m_navigator)
        return;
    // Queued on the navigator, with its pointer captured instead of this: the page may be gone by
    // the time the call runs, and the navigator is tested again then.
    QMetaObject::invokeMethod(
        m_navigator,
        [navigator = m_navigator] {
            if (navigator)
                navigator->back();
        },
        Qt::QueuedConnection);
}

Action<> ConfigCtrlImp::getListPattern() {
    // Declared outside the try because the data is used after it; the optional stays empty until
    // the answer comes.
    std::optional<BaseResponsePos<OwnerInfoResponse>> reply;
    try {
        reply = co_await m_repository.getOwnerInfo(comId());
        // The unchecked reads of reply->data below rely on this call having thrown when there is
        // no data.
        reply->dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // The patterns shown stay; the configuration still loads after them.
        showRefusal(refusal);
        co_return;
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        // Unanswered: the patterns and the e-invoice link stay as they were, without a word; the
        // start and the pattern sheet go on.
        co_return;
    }
    // Cleared only now that a good answer is in hand, so a failed request leaves the old list
    // whole.
    m_allPatterns.clear();
    for (const InvoicePattern& p : reply->data->patterns)
        m_allPatterns.append(p.pattern);
    // Filters the new list by the text already in the search box, so the sheet and its search
    // agree after a reload.
    functionSearch();
    if (m_appInfor) {
        // Only the e-invoice link and the tax prefix: the rounding scales are the login's to set.
        LastCompany& c = m_appInfor->lastCompany;
        c.bilvantoInvoiceUrl = reply->data->bilvantoInvoiceUrl;
        c.bilvantoInvoiceAccount = reply->data->bilvantoInvoiceAccount;
        c.bilvantoInvoicePass = reply->data->bilvantoInvoicePass;
        c.taxAuthCodePrefix = reply->data->taxRegisterCode;
        setTaxAuthCodePrefix(c.taxAuthCodePrefix.value_or(QString()));
        co_await m_appInfor->saveLastCompany(); // the password goes to the secure key store
    }
}

// Filters without regard to case: "c2" finds "1C25". An empty search shows everything, and an
// empty pattern stays listed under any search.
void ConfigCtrlImp::functionSearch() {
    const QString wanted = searchText().toUpper();
    QStringList shown;
    for (const QString& p : std::as_const(m_allPatterns))
        if (p.isEmpty() || p.toUpper().contains(wanted))
            shown.append(p);
    setPatterns(shown);
}

// Fits the invoice type to the pattern. "2C25" forces type 0; "1C25" turns type 0 or an unset type
// into 1 and leaves type 2 alone; an empty pattern takes back the type of the last company. The
// empty test has to come before the last one, or no pattern with an unset type would give 1.
void ConfigCtrlImp::checkPatternFunc() {
    if (m_config.invoicePattern.startsWith(u'2'))
        m_config.invoiceType = 0;
    else if (m_config.invoicePattern.isEmpty())
        m_config.invoiceType = m_appInfor ? m_appInfor->lastCompany.invoiceType : std::nullopt;
    else if (m_config.invoiceType.value_or(0) == 0)
        m_config.invoiceType = 1;
    publishConfig();
}

// The switch lives in two places: the property the page shows and the 0 or 1 in m_config that a
// save sends. Both are set here so that they agree; the last company's value, which a refresh goes
// back to, changes only with a save. The three methods below work the same way.
void ConfigCtrlImp::selectOverStockType(bool on) {
    setIsOverStock(on);
    m_config.overStock = on ? 1 : 0;
    publishConfig();
}

void ConfigCtrlImp::chooseShowBuyer(bool on) {
    setIsShowBuyer(on);
    m_config.isBuyer = on ? 1 : 0;
    publishConfig();
}

void ConfigCtrlImp::chooseVoucherApply(bool on) {
    setIsVoucherApply(on);
    m_config.voucherApply = on ? 1 : 0;
    publishConfig();
}

void ConfigCtrlImp::chooseCombineVoucherApply(bool on) {
    setIsCombineVoucherApply(on);
    m_config.combineVoucherApply = on ? 1 : 0;
    publishConfig();
}

// The key is stored as given, with no check against the option table. As with the next four
// methods, nothing reaches the server until saveConfig().
void ConfigCtrlImp::selectDiscountVat(int key) {
    m_config.discountVat = key;
    publishConfig();
}

void ConfigCtrlImp::selectTaxReductionType(int key) {
    m_config.taxReductionType = key;
    publishConfig();
}

void ConfigCtrlImp::selectInvoiceType(int key) {
    m_config.invoiceType = key;
    publishConfig();
}

void ConfigCtrlImp::selectDiscountType(int key) {
    m_config.typeDiscount = key;
    publishConfig();
}

void ConfigCtrlImp::selectInvMethod(int key) {
    m_config.invoiceMethod = key;
    publishConfig();
}

// Needs no publishConfig() of its own: checkPatternFunc() ends with one, after fitting the invoice
// type to the new pattern.
void ConfigCtrlImp::selectPattern(const QString& pattern) {
    Q_EMIT patternSheetCloseRequested();
    m_config.invoicePattern = pattern;
    checkPatternFunc();
}

void ConfigCtrlImp::openPatternChoice() {
    launch(patternChoice(), Loading::Flag);
}

// Offline, the user gets a message and no sheet. Online, the sheet is asked for even when the
// reload was refused or unanswered, and then lists the patterns already held.
Action<> ConfigCtrlImp::patternChoice() {
    if (!m_link || !m_link->hasLink()) {
        if (feedback())
            feedback()->showErrorMessage(qtTrId("connectInternet_messageUseNoInternet"));
        co_return;
    }
    co_await getListPattern();
    Q_EMIT patternSheetRequested();
}

void ConfigCtrlImp::gotoDeviceInfo() {
    launch(deviceInfo());
}

Action<> ConfigCtrlImp::deviceInfo() {
    if (m_navigator)
        co_await m_navigator->toNamed(route_names::deviceName);
    // Read after the wait, so a code changed on the device page is picked up here.
    if (m_appInfor)
        setDeviceCode(m_appInfor->lastCompany.deviceCode.value_or(QString()));
}

void ConfigCtrlImp::openPrintTemplate(int type) {
    // Opened without waiting, unlike the device page, since nothing is read back afterwards.
    if (m_navigator)
        m_navigator->open(route_names::adjustModel, PrintTemplateArgs{.type = type}.toArgs());
}

void ConfigCtrlImp::openPrinterList() {
    if (m_navigator)
        m_navigator->open(route_names::listPrinter);
}

void ConfigCtrlImp::saveConfig() {
    launchExclusive(QStringLiteral("save"), saveConfigToBE());
}

// Checks the link and the fetch, sends the configuration, then records it locally. Offline it ends
// without a message. A refusal throws from the send, so neither the local record nor the success
// message is reached.
Action<> ConfigCtrlImp::saveConfigToBE() {
    if (!m_link || !m_link->hasLink())
        co_return;
    if (!m_fetched) {
        // What the page holds is its defaults, not the shop's settings: saving them would
        // overwrite the shop's real configuration.
        showSnackBar(QStringLiteral("config_notLoaded"), defaultSnackBarMs, false);
        co_return;
    }
    // A copy, so switches changed while the request is under way alter neither what was sent nor
    // what is recorded after it.
    StoreConfigResponse body = m_config;
    // The display configuration may have been edited since the fetch; send the one in use.
    if (m_appInfor && !m_appInfor->listDisplayConfig.isEmpty())
        body.displayConfig = DisplayConfigModel::listToJsonText(m_appInfor->listDisplayConfig);
    (co_await m_repository.updateConfigStore(body)).throwReasonIfRefused();
    if (m_appInfor) {
        // Taken from the body the server accepted, not from m_config. These values feed
        // setSwitchesFromLastCompany(), so the next refresh shows the switches as saved here.
        LastCompany& c = m_appInfor->lastCompany;
        c.invoicePattern = body.invoicePattern;
        c.discountType = body.typeDiscount;
        c.overStock = body.overStock;
        c.invoiceType = body.invoiceType;
        c.invoiceMethod = body.invoiceMethod;
        c.isBuyer = body.isBuyer;
        c.taxReductionType = body.taxReductionType;
        c.invDynamicDiscountName = body.invDynamicDiscountName;
        c.discountVat = body.discountVat;
        c.voucherApply = body.voucherApply;
        c.combineVoucherApply = body.combineVoucherApply;
        c.businessType = body.businessType;
        // Writes the company data out after all the fields are set, so they are saved together.
        co_await m_appInfor->saveLastCompany();
    }
    if (!embedded() && m_navigator)
        m_navigator->back();
    showSnackBar(QStringLiteral("config_configSuccess"), defaultSnackBarMs, true);
}

} // namespace kmt::setting

#include "moc_config_ctrl_imp.cpp"
