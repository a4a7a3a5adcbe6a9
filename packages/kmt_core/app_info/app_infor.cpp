#include "kmt_core/app_info/app_infor.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/token/data/secure_storage.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAppInfor, "kmt.appinfor")

namespace kmt {

AppInfor::AppInfor(AppBox* appBox, SecureStorage* secureStorage, QObject* parent)
    : QObject(parent), m_appBox(appBox), m_secure(secureStorage) {}

std::optional<DisplayConfigModel> AppInfor::displayConfig(const QString& code) const {
    const auto it = m_displayConfigMap.constFind(code);
    if (it == m_displayConfigMap.constEnd())
        return std::nullopt;
    return it->value<DisplayConfigModel>();
}

void AppInfor::initData() {
    if (auto company = m_appBox->lastCompany())
        lastCompany = *company;
    if (auto user = m_appBox->lastUser())
        lastUser = *user;
}

void AppInfor::initDisplayConfig() {
    listDisplayConfig = DisplayConfigModel::listFromJsonText(lastCompany.displayConfig.value_or(QString()));
    convertListDisplayConfigToMap();
}

void AppInfor::convertListDisplayConfigToMap() {
    QVariantMap map;
    for (const DisplayConfigModel& entry : listDisplayConfig)
        map.insert(entry.code, QVariant::fromValue(entry)); // a later entry replaces an earlier one
    m_displayConfigMap = map;
    Q_EMIT displayConfigMapChanged();
}

QCoro::Task<> AppInfor::updateDisplayConfig(QList<DisplayConfigModel> list) {
    listDisplayConfig = list;
    convertListDisplayConfigToMap();
    lastCompany.displayConfig = DisplayConfigModel::listToJsonText(list);
    co_await saveLastCompany();
}

QCoro::Task<> AppInfor::getUsenamePassword() {
    m_storedUserName = (co_await m_secure->readData(QString::fromLatin1(SecureStorage::keyLoginUserName)))
                           .value_or(QString());
    m_storedPassword = (co_await m_secure->readData(QString::fromLatin1(SecureStorage::keyLoginPassword)))
                           .value_or(QString());
    Q_EMIT storedCredentialsChanged();
}

QCoro::Task<> AppInfor::saveLastCompany() {
    co_await m_appBox->put(QString::fromLatin1(app_info::keyLastCompany), QVariant::fromValue(lastCompany));
}

void AppInfor::copyInvoiceSettings(const StoreConfigResponse& c) {
    lastCompany.invoicePattern = c.invoicePattern;
    lastCompany.invoiceType = c.invoiceType;
    lastCompany.discountType = c.typeDiscount;
    lastCompany.invoiceMethod = c.invoiceMethod;
    lastCompany.overStock = c.overStock;
}

QCoro::Task<> AppInfor::applyStoreConfig(BaseResponsePos<StoreConfigResponse> answer) {
    // A success without data would otherwise blank the stored configuration.
    if (!answer.status || !answer.data)
        co_return;
    const StoreConfigResponse& c = *answer.data;
    copyInvoiceSettings(c);
    lastCompany.discountVat = c.discountVat;
    lastCompany.isBuyer = c.isBuyer;
    lastCompany.taxReductionType = c.taxReductionType;
    lastCompany.invDynamicDiscountName = c.invDynamicDiscountName;
    lastCompany.voucherApply = c.voucherApply;
    lastCompany.combineVoucherApply = c.combineVoucherApply;
    lastCompany.businessType = c.businessType;
    lastCompany.displayConfig = c.displayConfig;
    co_await saveLastCompany();
    try {
        initDisplayConfig();
    } catch (const JsonError& e) {
        qCWarning(lcAppInfor) << "display configuration not decoded:" << e.what();
    }
}

QCoro::Task<> AppInfor::applyStoreConfigShort(BaseResponsePos<StoreConfigResponse> answer) {
    if (!answer.status || !answer.data)
        co_return;
    const StoreConfigResponse& c = *answer.data;
    copyInvoiceSettings(c);
    co_await saveLastCompany();
}

QCoro::Task<> AppInfor::applyOwnerInfo(BaseResponsePos<OwnerInfoResponse> answer) {
    if (!answer.status || !answer.data)
        co_return;
    const OwnerInfoResponse& o = *answer.data;
    // Only what the answer carries replaces the company's values: an answer without the e-invoice
    // account must not unlink it.
    if (o.taxRegisterCode)
        lastCompany.taxAuthCodePrefix = o.taxRegisterCode;
    lastCompany.roundScaleAmount = o.roundScaleAmount;
    lastCompany.roundScaleUnitPrice = o.roundScaleUnitPrice;
    lastCompany.roundScaleQuantity = o.roundScaleQuantity;
    if (o.bilvantoInvoiceUrl)
        lastCompany.bilvantoInvoiceUrl = o.bilvantoInvoiceUrl;
    if (o.bilvantoInvoiceAccount)
        lastCompany.bilvantoInvoiceAccount = o.bilvantoInvoiceAccount;
    if (o.bilvantoInvoicePass)
        lastCompany.bilvantoInvoicePass = o.bilvantoInvoicePass;
    co_await saveLastCompany(); // the password goes to the secure key store
}

} // namespace kmt
