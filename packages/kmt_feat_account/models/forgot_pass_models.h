#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// The records of password recovery and sign-up: what the account calls send and what the pages
// hand each other.
namespace kmt::account {

// A one-time code asked for: by user name when a password is forgotten, by tax code, e-mail and
// phone number at sign-up. Each use sends only its own keys.
struct GetOtpRequest {
    QString username;
    QString companyTaxCode;
    QString email;
    QString phoneNumber;

    static constexpr auto fields() {
        using M = GetOtpRequest;
        return std::tuple{field("username", &M::username), field("companyTaxCode", &M::companyTaxCode),
                          field("email", &M::email), field("phoneNumber", &M::phoneNumber)};
    }

    // The forgotten-password body: {"username"}.
    RequestMap toMap() const;
    // The sign-up body: {"companyTaxCode", "email", "phoneNumber"}.
    RequestMap toJson() const;
};

struct VerifyOtpRequest {
    QString username;
    QString otp;

    static constexpr auto fields() {
        using M = VerifyOtpRequest;
        return std::tuple{field("username", &M::username), field("otp", &M::otp)};
    }

    RequestMap toMap() const;
};

struct SetNewPasswordRequest {
    QString username;
    QString newPassword;
    QString confirmPassword;
    QString otp;
    QString hash;

    static constexpr auto fields() {
        using M = SetNewPasswordRequest;
        return std::tuple{field("username", &M::username), field("newPassword", &M::newPassword),
                          field("confirmPassword", &M::confirmPassword), field("otp", &M::otp),
                          field("hash", &M::hash)};
    }

    RequestMap toMap() const;
};

// The account a new shop owner creates once the phone's code is accepted.
struct RegisterAccountRequest {
    QString companyName;
    QString companyTaxCode;
    QString fullName;
    QString username;
    QString email;
    QString phoneNumber;
    QString hashCode;

    static constexpr auto fields() {
        using M = RegisterAccountRequest;
        return std::tuple{field("companyName", &M::companyName),
                          field("companyTaxCode", &M::companyTaxCode),
                          field("fullName", &M::fullName),
                          field("username", &M::username),
                          field("email", &M::email),
                          field("phoneNumber", &M::phoneNumber),
                          field("hashCode", &M::hashCode)};
    }

    RequestMap toMap() const;
};

// The code page's argument: the account of a forgotten password, or the sign-up form.
struct OtpArgument {
    QString userName;
    QString name;
    QString storeName;
    QString companyTaxCode;
    QString phoneNumber;
    QString email;
    bool isRegister = false;

    static constexpr auto fields() {
        using M = OtpArgument;
        return std::tuple{field("userName", &M::userName),       field("name", &M::name),
                          field("storeName", &M::storeName),     field("companyTaxCode", &M::companyTaxCode),
                          field("phoneNumber", &M::phoneNumber), field("email", &M::email),
                          field("isRegister", &M::isRegister)};
    }

    // The sign-up code request: tax code, e-mail and phone number, no user name.
    GetOtpRequest mapToGetOtpRequest() const;

    // As a route argument and back; a missing entry reads as the default.
    QVariantMap toArgs() const;
    static OtpArgument fromArgs(const QVariantMap& map);
    bool operator==(const OtpArgument&) const;
};

// The new-password page's argument: the account and its verified code.
struct SetPassArg {
    QString userName;
    QString otp;

    QVariantMap toArgs() const;
    static SetPassArg fromArgs(const QVariantMap& map);
};

} // namespace kmt::account
