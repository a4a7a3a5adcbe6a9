#include "kmt_core/base_controller/base_controller.h"

#include "kmt_core/base_repository/base_request.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcController, "kmt.controller")

namespace kmt {

BaseController::BaseController(BaseRequest* baseRequest, QObject* parent)
    : QObject(parent), m_baseRequest(baseRequest) {}

BaseController::~BaseController() {
    if (!m_closed)
        onClose();
}

void BaseController::onInit() {}

void BaseController::onClose() {
    m_closed = true;
    // Copy first: a cancelled request resumes its coroutine right here.
    const auto tokens = m_cancelTokens;
    for (const auto& token : tokens)
        token->cancel(QStringLiteral("Cancel when close controller!!!"));
}

void BaseController::addCancelToken(std::shared_ptr<CancelToken> token) {
    // Finished requests need no token; dropping them keeps long-lived controllers small.
    m_cancelTokens.removeIf([](const auto& t) { return t->isFinished() || t->isCancelled(); });
    m_cancelTokens.append(std::move(token));
}

void BaseController::onRequestError(const RequestError& error) {
    qCDebug(lcController) << "request failed:" << error.what();
    setIsLoading(false);
    setIsLoadingOverlay(false);
}

void BaseController::launch(QCoro::Task<> action) {
    [](QPointer<BaseController> self, QCoro::Task<> task) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (const RequestError& error) {
            if (self && !self->m_closed)
                self->onRequestError(error);
        } catch (const std::exception& error) {
            qCWarning(lcController) << "action failed:" << error.what();
            if (self && !self->m_closed) {
                self->setIsLoading(false);
                self->setIsLoadingOverlay(false);
            }
        }
    }(this, std::move(action));
}

} // namespace kmt
