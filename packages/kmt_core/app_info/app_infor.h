#pragma once

#include "kmt_core/models/base_response.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/token/models/last_company.h"
#include "kmt_core/token/models/last_user.h"
#include "kmt_core/token/models/owner_info_response.h"
#include "kmt_core/token/models/store_config_response.h"
#include "kmt_core/utils/property.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kmt {

class AppBox;
class SecureStorage;

// The login state in use: the current company and user, the display configuration and the
// stored credentials. One per process, built by the composition root and found in the registry.
// Whoever changes `lastCompany` saves it (saveLastCompany), so the box and memory stay equal.
class AppInfor : public QObject {
    Q_OBJECT
    // Display configuration entries by code; replaced in one step so watching views rebuild once.
    Q_PROPERTY(QVariantMap displayConfigMap READ displayConfigMap NOTIFY displayConfigMapChanged)
    // Unread notifications: the badge of the notifications tab.
    KMT_PROPERTY(int, countNoti, setCountNoti)
    Q_PROPERTY(QString storedUserName READ storedUserName NOTIFY storedCredentialsChanged)
public:
    AppInfor(AppBox* appBox, SecureStorage* secureStorage, QObject* parent = nullptr);

    LastCompany lastCompany;
    LastUser lastUser;
    QList<DisplayConfigModel> listDisplayConfig;

    QVariantMap displayConfigMap() const { return m_displayConfigMap; }
    std::optional<DisplayConfigModel> displayConfig(const QString& code) const;

    // The credentials of the last login, empty when absent.
    QString storedUserName() const { return m_storedUserName; }
    QString storedPassword() const { return m_storedPassword; }

    // Loads `lastCompany` and `lastUser` from the application box; a key that is absent or
    // unreadable leaves its field as it was.
    void initData();
    // Decodes `lastCompany.displayConfig` into the list and the map. Throws JsonError when it is
    // absent, empty or malformed; the list and the map then stay as they were.
    void initDisplayConfig();
    // Makes `list` current and saves it into `lastCompany.displayConfig`.
    QCoro::Task<> updateDisplayConfig(QList<DisplayConfigModel> list);
    void convertListDisplayConfigToMap();
    // Reads the stored credentials from the secure key store.
    QCoro::Task<> getUsenamePassword();

    // Saves `lastCompany` under "key_last_company".
    QCoro::Task<> saveLastCompany();

    // The store configuration into the current company: every configuration field, saved, then
    // the display configuration decoded. A refusal changes nothing and throws ResponseRefused; a success
    // without data clears every listed field (and empties the display configuration in use).
    QCoro::Task<> applyStoreConfig(BaseResponsePos<StoreConfigResponse> answer);
    // The stand-alone start's form: the invoice pattern, type, discount form, invoice method and
    // over-stock switch only (cleared by a success without data).
    QCoro::Task<> applyStoreConfigShort(BaseResponsePos<StoreConfigResponse> answer);
    // The owner information into the current company: the tax authority code, the rounding scales
    // and the e-invoice account, absent values included (an account unlinked on the server is
    // unlinked here). A refusal changes nothing and throws ResponseRefused; a success without data clears all
    // seven.
    QCoro::Task<> applyOwnerInfo(BaseResponsePos<OwnerInfoResponse> answer);

Q_SIGNALS:
    void displayConfigMapChanged();
    void storedCredentialsChanged();

private:
    // The invoice settings both store-configuration mappings copy; none clears them.
    void copyInvoiceSettings(const StoreConfigResponse* config);
    AppBox* m_appBox;
    SecureStorage* m_secure;
    QVariantMap m_displayConfigMap;
    QString m_storedUserName;
    QString m_storedPassword;
};

} // namespace kmt
