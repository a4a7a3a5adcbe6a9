#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_account/models/forgot_pass_models.h"

#include <QJsonValue>

namespace kmt::account {

// The account package's password and sign-up calls. Every answer is an envelope whose data is
// left as sent: the pages read its status and reason.
class ForgotPassRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static constexpr auto forgotPasswordPath = "/api/client/common/forgot-password";
    static constexpr auto checkOtpPath = "/api/p/client/page/otp/check-otp";
    static constexpr auto changePasswordPath = "/api/p/client/user/change-password-otp";
    static constexpr auto registerOtpPath = "/api/client/common/register/otp/send";
    static constexpr auto checkRegisterOtpPath = "/api/client/common/register/otp/check";
    static constexpr auto registerPath = "/api/client/common/register";

    using Reply = BaseResponsePos<QJsonValue>;

    QCoro::Task<Reply> requestOtp(GetOtpRequest request);
    QCoro::Task<Reply> verifyOtp(VerifyOtpRequest request);
    QCoro::Task<Reply> changePassword(SetNewPasswordRequest request);
    QCoro::Task<Reply> requestRegisterOtp(GetOtpRequest request);
    QCoro::Task<Reply> verifyRegisterOtp(VerifyOtpRequest request);
    QCoro::Task<Reply> createAccount(RegisterAccountRequest request);

private:
    QCoro::Task<Reply> post(const char* path, RequestMap body);
};

} // namespace kmt::account
