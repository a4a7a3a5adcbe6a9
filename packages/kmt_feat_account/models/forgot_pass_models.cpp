/*
 * Turns the account records into request bodies, and page arguments into maps and back. Most
 * bodies take their keys from the record's field list; the code request spells its own, because
 * one record serves two calls with different keys.
 */
#include "kmt_feat_account/models/forgot_pass_models.h"

namespace kmt::account {

RequestMap GetOtpRequest::toMap() const {
    return RequestMap{{QStringLiteral("username"), username}};
}

RequestMap GetOtpRequest::toJson() const {
    return RequestMap{{QStringLiteral("companyTaxCode"), companyTaxCode},
                      {QStringLiteral("email"), email},
                      {QStringLiteral("phoneNumber"), phoneNumber}};
}

RequestMap VerifyOtpRequest::toMap() const {
    return RequestMap(json::writeEntries(*this));
}

RequestMap SetNewPasswordRequest::toMap() const {
    return RequestMap(json::writeEntries(*this));
}

RequestMap RegisterAccountRequest::toMap() const {
    return RequestMap(json::writeEntries(*this));
}

// The result is meant for toJson: toMap on it would carry an empty user name.
GetOtpRequest OtpArgument::mapToGetOtpRequest() const {
    GetOtpRequest request;
    request.companyTaxCode = companyTaxCode;
    request.email = email;
    request.phoneNumber = phoneNumber;
    return request;
}

QVariantMap OtpArgument::toArgs() const {
    return json::writeModel(*this).toVariantMap();
}

OtpArgument OtpArgument::fromArgs(const QVariantMap& map) {
    OtpArgument argument;
    // The keys must match the names in fields(), which toArgs writes. A map holding only
    // "userName" gives five empty texts and isRegister false.
    argument.userName = map.value(QStringLiteral("userName")).toString();
    argument.name = map.value(QStringLiteral("name")).toString();
    argument.storeName = map.value(QStringLiteral("storeName")).toString();
    argument.companyTaxCode = map.value(QStringLiteral("companyTaxCode")).toString();
    argument.phoneNumber = map.value(QStringLiteral("phoneNumber")).toString();
    argument.email = map.value(QStringLiteral("email")).toString();
    argument.isRegister = map.value(QStringLiteral("isRegister")).toBool();
    return argument;
}

bool OtpArgument::operator==(const OtpArgument& other) const {
    return fields::equal(*this, other);
}

QVariantMap SetPassArg::toArgs() const {
    return {{QStringLiteral("userName"), userName}, {QStringLiteral("otp"), otp}};
}

SetPassArg SetPassArg::fromArgs(const QVariantMap& map) {
    // Filled by position: swapping the two members in the struct would still compile, but exchange
    // user name and code.
    return {map.value(QStringLiteral("userName")).toString(), map.value(QStringLiteral("otp")).toString()};
}

} // namespace kmt::account
