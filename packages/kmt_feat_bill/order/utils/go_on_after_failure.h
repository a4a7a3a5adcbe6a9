#pragma once

#include "kmt_core/base_controller/action.h"
#include "kmt_core/base_repository/request_error.h"

#include <utility>

namespace kmt::bill {

// Awaits `step` for a caller that goes on whatever it gives: a refusal goes to `refused`, a
// request that got no answer to `failed`. A cancelled request (its controller closed) still ends
// the caller.
template <typename Refused, typename Failed>
Action<> goOnAfterFailure(Action<> step, Refused refused, Failed failed) {
    try {
        co_await std::move(step);
    } catch (const ResponseRefused& refusal) {
        refused(refusal);
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        failed(error);
    }
}

} // namespace kmt::bill
