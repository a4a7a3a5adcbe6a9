/*
 * Sends the login request and decodes the answer as a LoginResponse.
 */
#include "kmt_core/token/repo/login_repository.h"

#include "kmt_core/values/api_url.h"

namespace kmt {

QCoro::Task<BaseResponsePos<LoginResponse>>
LoginRepository::getAuthenticate(LoginModel model, std::optional<qint64> companyId) {
    RequestMap body(json::writeEntries(model));
    // Must follow the filling of the body, so that this value wins: 42 goes out as the text "42".
    if (companyId)
        body.insert(QStringLiteral("companyId"), QString::number(*companyId));
    SendArgs args;
    args.jsonMap = body;
    co_return co_await sendPos<LoginResponse>(QString::fromLatin1(ApiUrl::authenticate), RequestMethod::POST,
                                              std::move(args));
}

} // namespace kmt
