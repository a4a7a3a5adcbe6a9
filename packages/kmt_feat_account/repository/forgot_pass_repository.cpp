/*
 * Sends the account calls as POST requests with a JSON body. Each call builds the body from its
 * request record and hands it with its own path to post. Replies are returned unjudged, so the
 * caller has to ask them whether the server refused.
 */
#include "kmt_feat_account/repository/forgot_pass_repository.h"

namespace kmt::account {

// The body is taken by value because a coroutine may outlive its caller's temporaries; the path is
// only a pointer and must stay valid until read.
QCoro::Task<ForgotPassRepository::Reply> ForgotPassRepository::post(const char* path, RequestMap body) {
    SendArgs args;
    args.jsonMap = std::move(body);
    co_return co_await sendPos<QJsonValue>(QString::fromLatin1(path), RequestMethod::POST, std::move(args));
}

QCoro::Task<ForgotPassRepository::Reply> ForgotPassRepository::requestOtp(GetOtpRequest request) {
    RequestMap body = request.toMap();
    co_return co_await post(forgotPasswordPath, std::move(body));
}

QCoro::Task<ForgotPassRepository::Reply> ForgotPassRepository::verifyOtp(VerifyOtpRequest request) {
    RequestMap body = request.toMap();
    co_return co_await post(checkOtpPath, std::move(body));
}

QCoro::Task<ForgotPassRepository::Reply> ForgotPassRepository::changePassword(SetNewPasswordRequest request) {
    RequestMap body = request.toMap();
    co_return co_await post(changePasswordPath, std::move(body));
}

QCoro::Task<ForgotPassRepository::Reply> ForgotPassRepository::requestRegisterOtp(GetOtpRequest request) {
    // Not toMap, which would send only the user name, empty at sign-up.
    RequestMap body = request.toJson();
    co_return co_await post(registerOtpPath, std::move(body));
}

QCoro::Task<ForgotPassRepository::Reply> ForgotPassRepository::verifyRegisterOtp(VerifyOtpRequest request) {
    RequestMap body = request.toMap();
    co_return co_await post(checkRegisterOtpPath, std::move(body));
}

QCoro::Task<ForgotPassRepository::Reply> ForgotPassRepository::createAccount(RegisterAccountRequest request) {
    RequestMap body = request.toMap();
    co_return co_await post(registerPath, std::move(body));
}

} // namespace kmt::account
