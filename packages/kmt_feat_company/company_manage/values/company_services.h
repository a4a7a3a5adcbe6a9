#pragma once

#include <QString>

namespace kmt {
class AppBox;
class AppInfor;
class BaseRequest;
class BasicFunction;
class Navigator;
class Permission;
class Registry;
} // namespace kmt

namespace kmt::company {

// The permission codes of the store pages.
namespace permission_codes {
inline const QString add = QStringLiteral("2901");
inline const QString open = QStringLiteral("2902");
inline const QString save = QStringLiteral("2903");
} // namespace permission_codes

// What the store controllers use of the program, found once in the registry.
struct CompanyServices {
    BaseRequest* request = nullptr;
    AppInfor* appInfor = nullptr;
    AppBox* appBox = nullptr;
    Permission* permission = nullptr;
    BasicFunction* gate = nullptr;
    Navigator* navigator = nullptr;
    Registry* registry = nullptr;
    // The list and the detail stand side by side in one page.
    bool tablet = false;

    static CompanyServices from(Registry& registry);
    // The permission gate with `code`: false (and the user told why) offline or without the right.
    bool pass(const QString& code) const;
};

} // namespace kmt::company
