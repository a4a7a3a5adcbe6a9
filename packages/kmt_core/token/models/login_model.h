#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kmt {

// The login request.
struct LoginModel {
    QString username;
    QString password;
    std::optional<qint64> companyId; // none when no company is chosen

    static LoginModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const LoginModel&) const = default;
};

} // namespace kmt
