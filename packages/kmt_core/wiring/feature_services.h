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

// What a feature's controllers use of the program, found once in the registry: a package's
// route factories take one and hand it to the controllers they make.
struct FeatureServices {
    BaseRequest* request = nullptr;
    AppInfor* appInfor = nullptr;
    AppBox* appBox = nullptr;
    Permission* permission = nullptr;
    BasicFunction* gate = nullptr;
    Navigator* navigator = nullptr;
    Registry* registry = nullptr;
    // Lists and details stand side by side in one page.
    bool tablet = false;

    static FeatureServices from(Registry& registry);
    // The permission gate with `code`: false (and the user told why) offline or without the right.
    bool pass(const QString& code) const;
};

} // namespace kmt
