#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/token/models/login_model.h"
#include "kmt_core/token/models/login_response.h"

namespace kmt {

// The login call.
class LoginRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // POST the login. A `companyId` given here replaces the model's and goes out as text.
    QCoro::Task<BaseResponsePos<LoginResponse>>
    getAuthenticate(LoginModel model, std::optional<qint64> companyId = std::nullopt);
};

} // namespace kmt
