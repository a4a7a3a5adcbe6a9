#pragma once

#include "kmt_core/wiring/feature_services.h"

#include <QString>

namespace kmt {
class ContactsBook;
class PlatformSettings;
} // namespace kmt

namespace kmt::customer {

// The permission codes of the customer pages.
namespace permission_codes {
inline const QString create = QStringLiteral("0301");
inline const QString createOnPhone = QStringLiteral("0302");
inline const QString open = QStringLiteral("0303");
inline const QString remove = QStringLiteral("0304");
} // namespace permission_codes

// The display-configuration codes of the list's tabs.
namespace display_codes {
inline const QString customer = QStringLiteral("KH");
inline const QString customerAndSupplier = QStringLiteral("KHCC");
inline const QString supplier = QStringLiteral("NCC");
} // namespace display_codes

// The company-information service of the tax-code lookup. Its address and Authorization value are
// build settings that the environment may replace; the lookup refuses anything but http(s).
struct CompanyInfoSettings {
    QString url;
    QString authorization;

    // The build's values, replaced by TALLYRA_COMPANY_INFO_URL / TALLYRA_COMPANY_INFO_AUTH when set.
    static CompanyInfoSettings fromBuild();
    // An http or https address with a host.
    bool usable() const;
};

// What the customer controllers use of the program.
struct CustomerServices : FeatureServices {
    // The phone's address book; none (or one that is not available) on desktops.
    ContactsBook* contacts = nullptr;
    PlatformSettings* platform = nullptr;
    CompanyInfoSettings companyInfo;

    static CustomerServices from(Registry& registry);
};

} // namespace kmt::customer
