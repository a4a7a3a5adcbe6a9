#pragma once

#include "kmt_core/base_repository/cancel_token.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/utils/property.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace kmt {

class BaseRequest;
class Feedback;

// Base of every page controller. Holds the flags the base pages watch, the shared request
// service and the cancel tokens of its repositories' requests, which it cancels when it closes.
//
// Actions that wait run through launch(): the coroutine is tied to the controller's life (once
// the controller is closed its requests are cancelled and nothing reaches it), a RequestError
// goes to this controller's own onRequestError, which shows its text through the feedback and
// clears the loading flags. So a failure is always shown by the controller that asked.
class BaseController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, message, setMessage)
    KMT_PROPERTY(bool, isLoading, setIsLoading)
    KMT_PROPERTY(bool, isLoadingOverlay, setIsLoadingOverlay)
    KMT_PROPERTY(bool, isIssueSuccess, setIsIssueSuccess)
public:
    static constexpr int defaultSnackBarMs = 2000;
    static constexpr int longSnackBarMs = 5000;
    // Texts longer than this stay up for longSnackBarMs whatever the caller asked.
    static constexpr int longSnackBarChars = 100;

    explicit BaseController(BaseRequest* baseRequest = nullptr, QObject* parent = nullptr);
    ~BaseController() override;

    BaseRequest* baseRequest() const { return m_baseRequest; }

    // Where snack bars and popups go; the navigator sets the program's one for page controllers.
    Feedback* feedback() const { return m_feedback; }
    void setFeedback(Feedback* feedback) { m_feedback = feedback; }

    Q_INVOKABLE void showLoading() { setIsLoading(true); }
    Q_INVOKABLE void hideLoading() { setIsLoading(false); }
    Q_INVOKABLE void showLoadingOverlay() { setIsLoadingOverlay(true); }
    Q_INVOKABLE void hideLoadingOverlay() { setIsLoadingOverlay(false); }
    Q_INVOKABLE void showIssueSuccess() { setIsIssueSuccess(true); }
    Q_INVOKABLE void hideIssueSuccess() { setIsIssueSuccess(false); }

    // `text` is a translation key or a finished text.
    void showSnackBar(const QString& text, int durationMs = defaultSnackBarMs,
                      std::optional<bool> isSuccess = std::nullopt);
    // How long a snack bar with this (translated) text stays up.
    static int snackBarDuration(const QString& shownText, int durationMs);

    // A failure envelope as a red snack bar: its first message, else its reason, else a generic text.
    template <typename T>
    void showFailure(const BaseResponsePos<T>& response) {
        showSnackBar(failureTextOf(response.failureText()), defaultSnackBarMs, false);
    }
    static QString failureTextOf(const QString& envelopeText);

    // Lifecycle: the navigator calls onInit when the page is built and onClose when it is removed.
    // A subclass calls the base onInit at the end of its own.
    virtual void onInit();
    virtual void onClose();
    bool isClosed() const { return m_closed; }

    void addCancelToken(std::shared_ptr<CancelToken> token);
    const QList<std::shared_ptr<CancelToken>>& cancelTokens() const { return m_cancelTokens; }

    // Runs an action coroutine under this controller (see the class comment).
    void launch(QCoro::Task<> action);

    // The text a request failure shows; empty for a cancelled request (nothing is shown).
    static QString errorMessageFor(const RequestError& error);
    // The text of a reply with status 500, from the server's "message" code.
    static QString getResponseErrorStr(const QByteArray& body);

protected:
    // A request of this controller ended without an answer: sets `message`, clears the loading
    // flags and shows the text as the error popup. Not called once closed.
    virtual void onRequestError(const RequestError& error);

private:
    BaseRequest* m_baseRequest;
    Feedback* m_feedback = nullptr;
    QList<std::shared_ptr<CancelToken>> m_cancelTokens;
    bool m_closed = false;
};

} // namespace kmt
