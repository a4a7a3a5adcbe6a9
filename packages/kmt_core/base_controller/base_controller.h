#pragma once

#include "kmt_core/base_controller/action.h"
#include "kmt_core/base_repository/cancel_token.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/property.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace kmt {

class BaseRequest;
class Feedback;

// Which of the base pages' loading indicators an action raises while it runs: none, the
// `isLoading` flag (the page's spinner) or `isLoadingOverlay` (the blocking overlay).
enum class Loading { None, Flag, Overlay };

// Base of every page controller. Holds the flags the base pages watch, the shared request
// service and the cancel tokens of its repositories' requests, which it cancels when it closes.
//
// Actions that wait are kmt::Action coroutines run through launch() or launchExclusive():
// - the action is tied to the controller's life: once the controller is closed, its requests are
//   cancelled and the action ends at its next resume, whatever it awaited; the owner deletes the
//   controller through deleteWhenIdle(), so a suspended action never resumes on freed memory;
// - every failure is shown by this controller, never silently, and ends the loading flags: a
//   RequestError goes to onRequestError (its text as the error popup), a refusal taken with
//   dataOrThrow() to showFailure's rules (a red snack bar), anything else shows a generic text.
class BaseController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, message, setMessage)
    KMT_PROPERTY(bool, isLoading, setIsLoading)
    KMT_PROPERTY(bool, isLoadingOverlay, setIsLoadingOverlay)
    KMT_PROPERTY(bool, isIssueSuccess, setIsIssueSuccess)
    // The keys of the launchExclusive() actions in flight, each true: `enabled: !controller.busy.save`.
    Q_PROPERTY(QVariantMap busy READ busy NOTIFY busyChanged)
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
    // The text of an action that succeeded: the envelope's own text, else the action's success text
    // (a translation key); never a failure text in a green bar.
    static QString successTextOf(const QString& envelopeText, const char* actionSuccessKey);
    // The first message of an envelope, empty when it has none (a success's "reason" is no text
    // for the user).
    template <typename Envelope>
    static QString firstMessageOf(const Envelope& envelope) {
        for (const auto& m : envelope.message)
            if (!m.message.isEmpty())
                return m.message;
        return {};
    }
    // A refusal shown as the runner shows it (a red snack bar), for an action that goes on after it.
    void showRefusal(const ResponseRefused& refusal) {
        showSnackBar(failureTextOf(refusal.text()), defaultSnackBarMs, false);
    }
    // For the screens that show a refusal's "reason" rather than its messages: the reason (else
    // the generic server text) as a red snack bar.
    void showRefusalReason(const ResponseRefused& refusal) {
        showSnackBar(failureTextOf(refusal.reason()), defaultSnackBarMs, false);
    }
    // The text shown for a failure that is neither a request's nor a refusal.
    static QString unexpectedErrorText();

    // Lifecycle: the navigator calls onInit when the page is built and onClose when it is removed.
    // A subclass calls the base onInit at the end of its own.
    virtual void onInit();
    virtual void onClose();
    bool isClosed() const { return m_closed; }

    // Deletes the controller now when none of its actions is suspended, else once the last one
    // has ended. Closes it first when still open.
    void deleteWhenIdle();
    // Actions started by launch() that have not ended yet.
    int runningActions() const { return m_scope->running; }

    void addCancelToken(std::shared_ptr<CancelToken> token);
    const QList<std::shared_ptr<CancelToken>>& cancelTokens() const { return m_cancelTokens; }

    // Runs an action under this controller (see the class comment). A closed controller starts
    // nothing. With `loading`, the chosen indicator is up from the start to the end of the action
    // (success, failure or cancellation alike) and stays up while another action holds it, so no
    // page or controller raises or lowers it by hand.
    void launch(Action<> action, Loading loading = Loading::None);
    // The same, at most one action per key at a time: returns false and drops `action` while an
    // action of the same key is in flight. The key is in `busy` from the start to the end of the
    // action, whether it succeeds, fails or is cancelled.
    bool launchExclusive(const QString& key, Action<> action, Loading loading = Loading::None);
    QVariantMap busy() const { return m_busy; }

    // A controller shown beside this one (a tablet list-and-detail pane) lives with it: it becomes
    // a child of this controller, is registered in `registry` (under `As`, else its own class)
    // until this one closes, gets this one's feedback and is started by this one's onInit (in
    // the order adopted), or at once when this one has already started; it is closed, and taken
    // out of the registry, by this one's onClose and deleted with it. Siblings reach each other
    // through what the host hands them, never through the registry.
    template <typename As = void, typename C>
    C* adoptPane(C* pane, Registry* registry = nullptr) {
        static_assert(std::derived_from<C, BaseController>);
        pane->setParent(this);
        if (registry) {
            if constexpr (std::is_void_v<As>)
                registry->put(pane);
            else
                registry->put<As>(pane);
        }
        m_panes.append({pane, registry});
        if (m_started && !m_closed)
            startPane(pane);
        return pane;
    }
    QList<BaseController*> panes() const;
    bool isBusy(const QString& key) const { return m_busy.contains(key); }

    // The text a request failure shows; empty for a cancelled request (nothing is shown).
    static QString errorMessageFor(const RequestError& error);
    // The text shown when the secure key store cannot be used.
    static QString keyStoreErrorText();
    // The text of a reply with status 500, from the server's "message" code.
    static QString getResponseErrorStr(const QByteArray& body);

Q_SIGNALS:
    void busyChanged();

protected:
    // A request of this controller ended without an answer: sets `message`, clears the loading
    // flags and shows the text as the error popup. Not called once closed.
    virtual void onRequestError(const RequestError& error);
    // The server refused (dataOrThrow()): clears the loading flags and shows the envelope's text
    // as a red snack bar. Not called once closed.
    virtual void onRefused(const ResponseRefused& refusal);
    // Any other failure of an action: clears the loading flags and shows a generic text as the
    // error popup. Not called once closed.
    virtual void onUnexpectedError(const QString& what);
    // The secure key store could not be reached or refused (no Secret Service running, a locked
    // keyring): the same, with a text that says so and what the user can do.
    virtual void onKeyStoreError(const QString& what);

private:
    friend std::shared_ptr<ActionScope> detail::scopeOf(const BaseController&);
    static QCoro::Task<> run(QPointer<BaseController> self, std::shared_ptr<ActionScope> scope,
                             Action<> action, QString busyKey, Loading loading);
    void endBusy(const QString& key);
    void startPane(BaseController* pane);
    void holdLoading(Loading loading);
    void lowerUnheldLoading();
    void releaseLoading(Loading loading);

    BaseRequest* m_baseRequest;
    std::shared_ptr<ActionScope> m_scope = std::make_shared<ActionScope>();
    QVariantMap m_busy;
    struct Pane {
        QPointer<BaseController> controller;
        Registry* registry = nullptr;
    };
    QList<Pane> m_panes;
    // Running actions that hold the loading flag and the overlay.
    int m_loadingHolds = 0;
    int m_overlayHolds = 0;
    Feedback* m_feedback = nullptr;
    QList<std::shared_ptr<CancelToken>> m_cancelTokens;
    bool m_closed = false;
    bool m_started = false;
};

} // namespace kmt
