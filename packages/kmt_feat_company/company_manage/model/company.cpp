/*
 * Converts stores, their owners and the add/edit request to JSON, reads the first two back and
 * compares them field by field. The shared helpers do the work from each type's `fields()`, so a
 * member left out of that list is neither written, read nor compared.
 */
#include "kmt_feat_company/company_manage/model/company.h"

namespace kmt::company {

Company Company::fromJson(const QJsonObject& json) {
    return json::readModel<Company>(json);
}
QJsonObject Company::toJson() const {
    return json::writeModel(*this);
}
bool Company::operator==(const Company& o) const {
    return fields::equal(*this, o);
}

CompanyOwner CompanyOwner::fromJson(const QJsonObject& json) {
    return json::readModel<CompanyOwner>(json);
}
QJsonObject CompanyOwner::toJson() const {
    return json::writeModel(*this);
}
bool CompanyOwner::operator==(const CompanyOwner& o) const {
    return fields::equal(*this, o);
}

CompanyBaseRequest CompanyBaseRequest::make(std::optional<qint64> comOwnerId, std::optional<qint64> comId,
                                            const QString& name, const QString& address, const QString& phone,
                                            const QString& description) {
    CompanyBaseRequest out;
    out.comOwnerId = comOwnerId;
    out.comId = comId;
    out.name = name.trimmed();
    out.address = address.trimmed();
    // A phone of only spaces stays unset and goes out as null, while a blank name, address or
    // description goes out as an empty string.
    if (!phone.trimmed().isEmpty())
        out.phone = phone.trimmed();
    out.description = description.trimmed();
    return out;
}

QJsonObject CompanyBaseRequest::toJson() const {
    return json::writeModel(*this);
}

QByteArray CompanyBaseRequest::toText() const {
    return json::toText(*this);
}

} // namespace kmt::company

#include "moc_company.cpp"
