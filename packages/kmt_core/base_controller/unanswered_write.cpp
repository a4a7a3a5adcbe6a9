/*
 * Puts a repeat send behind a confirm dialog that does not keep its owner alive.
 */
#include "kmt_core/base_controller/unanswered_write.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/feedback.h"

namespace kmt {

void confirmSendAgain(BaseController& owner, Feedback* feedback, const QString& message,
                      const QString& confirmLabel, std::function<void()> sendAgain) {
    if (!feedback)
        return;
    QPointer<BaseController> self(&owner);
    feedback->showDialogConfirm(message, confirmLabel, [self, sendAgain = std::move(sendAgain)] {
        // self turns null once the owner is destroyed; an empty sendAgain would throw if called.
        if (self && !self->isClosed() && sendAgain)
            sendAgain();
    });
}

} // namespace kmt
