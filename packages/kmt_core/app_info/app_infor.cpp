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

void AppInfor::copyInvoiceSettings(const StoreConfigResponse* c) {
    lastCompany.invoicePattern = c ? std::optional(c->invoicePattern) : std::nullopt;
    lastCompany.invoiceType = c ? c->invoiceType : std::nullopt;
    lastCompany.discountType = c ? std::optional(c->typeDiscount) : std::nullopt;
    lastCompany.invoiceMethod = c ? std::optional(c->invoiceMethod) : std::nullopt;
    lastCompany.overStock = c ? std::optional(c->overStock) : std::nullopt;
}

QCoro::Task<> AppInfor::applyStoreConfig(BaseResponsePos<StoreConfigResponse> answer) {
    // A refusal changes nothing; the caller decides whether anybody hears of it.
    answer.throwIfRefused();
    // A success without data says the company has no configuration: every listed field goes, so
    // nothing of a company used before (another company, an older setting) stays in force.
    const StoreConfigResponse* c = answer.data ? &*answer.data : nullptr;
    const auto value = [c](int StoreConfigResponse::*member) {
        return c ? std::optional(c->*member) : std::nullopt;
    };
    copyInvoiceSettings(c);
    lastCompany.discountVat = value(&StoreConfigResponse::discountVat);
    lastCompany.isBuyer = value(&StoreConfigResponse::isBuyer);
    lastCompany.taxReductionType = value(&StoreConfigResponse::taxReductionType);
    lastCompany.invDynamicDiscountName = value(&StoreConfigResponse::invDynamicDiscountName);
    lastCompany.voucherApply = value(&StoreConfigResponse::voucherApply);
    lastCompany.combineVoucherApply = value(&StoreConfigResponse::combineVoucherApply);
    lastCompany.businessType = value(&StoreConfigResponse::businessType);
    lastCompany.displayConfig = c ? std::optional(c->displayConfig) : std::nullopt;
    co_await saveLastCompany();
    if (!c) {
        // No display configuration at all: the entries of the one in force before go too.
        listDisplayConfig.clear();
        convertListDisplayConfigToMap();
        co_return;
    }
    try {
        initDisplayConfig();
    } catch (const JsonError& e) {
        qCWarning(lcAppInfor) << "display configuration not decoded:" << e.what();
    }
}

QCoro::Task<> AppInfor::applyStoreConfigShort(BaseResponsePos<StoreConfigResponse> answer) {
    // A refusal changes nothing; the caller decides whether anybody hears of it.
    answer.throwIfRefused();
    copyInvoiceSettings(answer.data ? &*answer.data : nullptr);
    co_await saveLastCompany();
}

QCoro::Task<> AppInfor::applyOwnerInfo(BaseResponsePos<OwnerInfoResponse> answer) {
    // A refusal changes nothing; the caller decides whether anybody hears of it.
    answer.throwIfRefused();
    // Every listed field takes the answer's value, an absent one included: an e-invoice account
    // unlinked on the server is unlinked here, and a success without data clears them all.
    const OwnerInfoResponse* o = answer.data ? &*answer.data : nullptr;
    const auto scale = [o](int OwnerInfoResponse::*member) {
        return o ? std::optional(o->*member) : std::nullopt;
    };
    lastCompany.taxAuthCodePrefix = o ? o->taxRegisterCode : std::nullopt;
    lastCompany.roundScaleAmount = scale(&OwnerInfoResponse::roundScaleAmount);
    lastCompany.roundScaleUnitPrice = scale(&OwnerInfoResponse::roundScaleUnitPrice);
    lastCompany.roundScaleQuantity = scale(&OwnerInfoResponse::roundScaleQuantity);
    lastCompany.bilvantoInvoiceUrl = o ? o->bilvantoInvoiceUrl : std::nullopt;
    lastCompany.bilvantoInvoiceAccount = o ? o->bilvantoInvoiceAccount : std::nullopt;
    lastCompany.bilvantoInvoicePass = o ? o->bilvantoInvoicePass : std::nullopt;
    co_await saveLastCompany(); // the password goes to the secure key store, or leaves it
}

} // namespace kmt

#include "moc_app_infor.cpp"
