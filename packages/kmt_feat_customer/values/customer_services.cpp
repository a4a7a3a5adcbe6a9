/*
 * Gathers what the customer controllers need from the registry, and the lookup service's settings
 * from the build or the environment.
 */
#include "kmt_feat_customer/values/customer_services.h"

#include "kmt_core/route/registry.h"
#include "kmt_core/wiring/contacts_book.h"
#include "kmt_core/wiring/platform_settings.h"

#include <QUrl>

namespace kmt::customer {

CompanyInfoSettings CompanyInfoSettings::fromBuild() {
    CompanyInfoSettings s;
    // A variable that is set but empty still replaces the build's value; usable() then returns
    // false, as an empty address has no scheme or host.
    s.url = qEnvironmentVariableIsSet("TALLYRA_COMPANY_INFO_URL")
                ? qEnvironmentVariable("TALLYRA_COMPANY_INFO_URL")
                : QStringLiteral(TALLYRA_COMPANY_INFO_URL);
    s.authorization = qEnvironmentVariableIsSet("TALLYRA_COMPANY_INFO_AUTH")
                          ? qEnvironmentVariable("TALLYRA_COMPANY_INFO_AUTH")
                          : QStringLiteral(TALLYRA_COMPANY_INFO_AUTH);
    return s;
}

bool CompanyInfoSettings::usable() const {
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == u"http" || scheme == u"https") && !address.host().isEmpty();
}

CustomerServices CustomerServices::from(Registry& registry) {
    CustomerServices s;
    // Assigns only the base part; the members added by CustomerServices are filled below.
    static_cast<FeatureServices&>(s) = FeatureServices::from(registry);
    s.contacts = registry.find<ContactsBook>();
    s.platform = registry.find<PlatformSettings>();
    s.companyInfo = CompanyInfoSettings::fromBuild();
    return s;
}

} // namespace kmt::customer
