#pragma once

#include "kmt_core/base_repository/cancel_token.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/utils/property.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace kmt {

class BaseRequest;
class Registry;

// Base of every page controller. Holds the flags the base pages watch, the shared request
// service and the cancel tokens of its repositories' requests, which it cancels when it closes.
//
// Actions that wait run through launch(): the coroutine is tied to the controller's life (once
// the controller is closed its requests are cancelled and nothing reaches it), a RequestError
// goes to this controller's own error handling, and the loading flags end.
class BaseController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, message, setMessage)
    KMT_PROPERTY(bool, isLoading, setIsLoading)
    KMT_PROPERTY(bool, isLoadingOverlay, setIsLoadingOverlay)
    KMT_PROPERTY(bool, isIssueSuccess, setIsIssueSuccess)
public:
    explicit BaseController(BaseRequest* baseRequest = nullptr, QObject* parent = nullptr);
    ~BaseController() override;

    BaseRequest* baseRequest() const { return m_baseRequest; }

    Q_INVOKABLE void showLoading() { setIsLoading(true); }
    Q_INVOKABLE void hideLoading() { setIsLoading(false); }
    Q_INVOKABLE void showLoadingOverlay() { setIsLoadingOverlay(true); }
    Q_INVOKABLE void hideLoadingOverlay() { setIsLoadingOverlay(false); }
    Q_INVOKABLE void showIssueSuccess() { setIsIssueSuccess(true); }
    Q_INVOKABLE void hideIssueSuccess() { setIsIssueSuccess(false); }

    // Lifecycle: the navigator calls onInit when the page is built and onClose when it is removed.
    virtual void onInit();
    virtual void onClose();
    bool isClosed() const { return m_closed; }

    void addCancelToken(std::shared_ptr<CancelToken> token);
    const QList<std::shared_ptr<CancelToken>>& cancelTokens() const { return m_cancelTokens; }

    // Runs an action coroutine under this controller (see the class comment).
    void launch(QCoro::Task<> action);

protected:
    // A request of this controller ended without an answer. Not called once closed.
    virtual void onRequestError(const RequestError& error);

private:
    BaseRequest* m_baseRequest;
    QList<std::shared_ptr<CancelToken>> m_cancelTokens;
    bool m_closed = false;
};

} // namespace kmt
