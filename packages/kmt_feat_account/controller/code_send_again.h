#pragma once

#include "kmt_core/base_controller/unanswered_write.h"

#include <QString>

#include <functional>
#include <utility>

namespace kmt::account {

// A one-time code cannot be read back: whether a lost send reached the phone or the mailbox is the
// user's to say, so the account pages ask before a code goes again. `sendAgain` runs on "confirm"
// unless `owner` has closed meanwhile.
inline void confirmCodeSendAgain(BaseController& owner, std::function<void()> sendAgain) {
    confirmSendAgain(owner, owner.feedback(), QStringLiteral("account_otpSendAgain"),
                     QStringLiteral("account_otpSendAgainConfirm"), std::move(sendAgain));
}

} // namespace kmt::account
