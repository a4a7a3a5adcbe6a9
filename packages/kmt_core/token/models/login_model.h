/*
 * Holds the body of a login call and its JSON keys.
 */
#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kmt {

// The login request.
struct LoginModel {
    QString username;
    QString password;
    std::optional<qint64> companyId; // none when no company is chosen

    static constexpr auto fields() {
        using M = LoginModel;
        // These entries carry no box index, unlike those of LastCompany, so the table describes
        // JSON only and gives no place in a box record.
        return std::tuple{field("username", &M::username), field("password", &M::password),
                          field("companyId", &M::companyId)};
    }

    static LoginModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const LoginModel&) const;
};

} // namespace kmt
