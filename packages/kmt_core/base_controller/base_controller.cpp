#include "kmt_core/base_controller/base_controller.h"

#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/feedback.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcController, "kmt.controller")

namespace kmt {

namespace {

QString lookup(const char* key) {
    return qtTrId(key);
}

// The reply body as a JSON map, or an empty map when it is none.
QJsonObject bodyMap(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    return error.error == QJsonParseError::NoError && doc.isObject() ? doc.object() : QJsonObject();
}

QString textOf(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return {};
}

} // namespace

BaseController::BaseController(BaseRequest* baseRequest, QObject* parent)
    : QObject(parent), m_baseRequest(baseRequest) {}

BaseController::~BaseController() {
    if (!m_closed)
        onClose();
    // Whatever still runs ends at its next resume without touching this controller.
    m_scope->closed = true;
}

void BaseController::onInit() {
    m_started = true;
    // A copy: a pane may adopt panes of its own while it starts.
    const QList<Pane> panes = m_panes;
    for (const Pane& pane : panes)
        if (pane.controller)
            startPane(pane.controller);
}

void BaseController::startPane(BaseController* pane) {
    if (!pane->feedback())
        pane->setFeedback(m_feedback);
    pane->onInit();
}

QList<BaseController*> BaseController::panes() const {
    QList<BaseController*> out;
    for (const Pane& pane : m_panes)
        if (pane.controller)
            out.append(pane.controller);
    return out;
}

void BaseController::onClose() {
    // The panes go first: nothing finds them once their host has gone.
    for (const Pane& pane : std::as_const(m_panes))
        if (pane.controller) {
            if (pane.registry)
                pane.registry->removeObject(pane.controller);
            if (!pane.controller->isClosed())
                pane.controller->onClose();
        }
    m_closed = true;
    m_scope->closed = true;
    // Copy first: a cancelled request resumes its coroutine right here.
    const auto tokens = m_cancelTokens;
    for (const auto& token : tokens)
        token->cancel(QStringLiteral("Cancel when close controller!!!"));
}

void BaseController::deleteWhenIdle() {
    if (!m_closed)
        onClose();
    if (m_scope->running == 0) {
        delete this;
        return;
    }
    // The last action to end deletes it (run()).
    m_scope->deleteWhenIdle = true;
}

namespace detail {

std::shared_ptr<ActionScope> scopeOf(const BaseController& controller) {
    return controller.m_scope;
}

} // namespace detail

void BaseController::addCancelToken(std::shared_ptr<CancelToken> token) {
    // Every request's token stays, in sending order, after its request has ended; closing the
    // controller cancels the ones still open (a finished token ignores the cancel).
    m_cancelTokens.append(std::move(token));
}

int BaseController::snackBarDuration(const QString& shownText, int durationMs) {
    return shownText.size() > longSnackBarChars ? longSnackBarMs : durationMs;
}

void BaseController::showSnackBar(const QString& text, int durationMs, std::optional<bool> isSuccess) {
    const QString shown = qtTrId(text.toUtf8().constData());
    if (m_feedback)
        m_feedback->showSnackBar(shown, snackBarDuration(shown, durationMs), isSuccess);
    else
        qCInfo(lcController) << "snack bar without feedback:" << shown;
}

QString BaseController::failureTextOf(const QString& envelopeText) {
    return envelopeText.isEmpty() ? lookup("error_errorInternalServer") : envelopeText;
}

QString BaseController::successTextOf(const QString& envelopeText, const char* actionSuccessKey) {
    return envelopeText.isEmpty() ? lookup(actionSuccessKey) : envelopeText;
}

QString BaseController::unexpectedErrorText() {
    return qtTrId("error_unexpected");
}

QString BaseController::getResponseErrorStr(const QByteArray& body) {
    const QJsonObject map = bodyMap(body);
    if (map.contains(u"message")) {
        const QString code = textOf(map.value(u"message"));
        // The server's login codes have fixed texts of their own.
        if (code == u"BAD_CREDENTIALS")
            return lookup("error_badCredentials");
        if (code == u"USER_NOT_FOUND")
            return lookup("error_userNotFound");
    }
    return lookup("error_errorInternalServer");
}

QString BaseController::errorMessageFor(const RequestError& error) {
    using Kind = RequestError::Kind;
    if (error.kind() == Kind::Cancelled)
        return {};
    // A kept write whose connection ended, or whose answer did not read, after it was sent: the
    // server may have acted, and the next tap asks it first. A status the server gave keeps its
    // own text.
    if (error.isKeptUnanswered() && (error.httpStatus() == 0 || error.kind() == Kind::Decode))
        return lookup("label_writeAnswerLost");
    // A body that could not be read is no transport failure: the connection text stands.
    if (error.kind() == Kind::Decode)
        return lookup("error_errorConnectFailedStr");

    // The server's second error format: {"Message": ..., "ErrorCode": ...}, whatever the status.
    const QJsonObject map = bodyMap(error.body());
    if (map.contains(u"Message")) {
        if (map.value(u"ErrorCode") == QJsonValue(QStringLiteral("177")))
            return lookup("error_error177");
        // The server's own text, also when it is empty: the server chose to say nothing, and an
        // empty text shows no popup.
        return textOf(map.value(u"Message"));
    }

    switch (error.kind()) {
    case Kind::ConnectTimeout:
    case Kind::ReceiveTimeout:
        return lookup("error_errorConnectTimeOut");
    case Kind::TooLarge:
        return qtTrId("error_replyTooLarge");
    case Kind::HttpStatus:
        switch (error.httpStatus()) {
        case 302:
            return lookup("error_error302");
        case 400:
            return lookup("error_error400");
        case 401:
            return lookup("error_error401");
        case 404:
            return lookup("error_error404");
        case 500:
            return getResponseErrorStr(error.body());
        case 502:
            return lookup("error_error502");
        case 503:
            return lookup("error_error503");
        default:
            return lookup("error_errorInternalServer");
        }
    case Kind::Connection:
    case Kind::Cancelled:
    case Kind::Decode:
        break;
    }
    return lookup("error_errorConnectFailedStr");
}

void BaseController::onRequestError(const RequestError& error) {
    qCDebug(lcController) << "request failed:" << error.what();
    setMessage(errorMessageFor(error));
    lowerUnheldLoading();
    if (message().isEmpty()) {
        if (error.kind() != RequestError::Kind::Cancelled)
            qCWarning(lcController) << "request failed with an empty server text, nothing shown:"
                                    << error.what();
        return;
    }
    if (m_feedback)
        m_feedback->showErrorMessage(message());
    else
        qCWarning(lcController) << "no feedback to show:" << message();
}

void BaseController::onRefused(const ResponseRefused& refusal) {
    lowerUnheldLoading();
    showRefusal(refusal);
}

void BaseController::onUnexpectedError(const QString& what) {
    // The detail goes to the log only: it may name tables, files or keys the user has no use for.
    qCWarning(lcController) << "action failed:" << what;
    setMessage(unexpectedErrorText());
    lowerUnheldLoading();
    if (m_feedback)
        m_feedback->showErrorMessage(message());
}

QString BaseController::keyStoreErrorText() {
    return qtTrId("error_keyStoreUnavailable");
}

void BaseController::onKeyStoreError(const QString& what) {
    // The key store's own words go to the log; the user gets what to do about it.
    qCWarning(lcController) << "key store failed:" << what;
    setMessage(keyStoreErrorText());
    setIsLoading(false);
    setIsLoadingOverlay(false);
    if (m_feedback)
        m_feedback->showErrorMessage(message());
}

void BaseController::launch(Action<> action, Loading loading) {
    if (m_closed || !action.isValid())
        return;
    action.bindScope(m_scope);
    ++m_scope->running;
    holdLoading(loading);
    run(this, m_scope, std::move(action), {}, loading);
}

bool BaseController::launchExclusive(const QString& key, Action<> action, Loading loading) {
    if (m_closed || !action.isValid() || m_busy.contains(key))
        return false;
    m_busy.insert(key, true);
    Q_EMIT busyChanged();
    action.bindScope(m_scope);
    ++m_scope->running;
    holdLoading(loading);
    run(this, m_scope, std::move(action), key, loading);
    return true;
}

void BaseController::lowerUnheldLoading() {
    // An indicator another running action holds stays up; the runner lowers it when that ends.
    if (m_loadingHolds == 0)
        setIsLoading(false);
    if (m_overlayHolds == 0)
        setIsLoadingOverlay(false);
}

void BaseController::holdLoading(Loading loading) {
    if (loading == Loading::Flag && ++m_loadingHolds == 1)
        setIsLoading(true);
    else if (loading == Loading::Overlay && ++m_overlayHolds == 1)
        setIsLoadingOverlay(true);
}

void BaseController::releaseLoading(Loading loading) {
    if (loading == Loading::Flag && --m_loadingHolds == 0)
        setIsLoading(false);
    else if (loading == Loading::Overlay && --m_overlayHolds == 0)
        setIsLoadingOverlay(false);
}

void BaseController::endBusy(const QString& key) {
    if (m_busy.remove(key) > 0)
        Q_EMIT busyChanged();
}

QCoro::Task<> BaseController::run(QPointer<BaseController> self, std::shared_ptr<ActionScope> scope,
                                  Action<> action, QString busyKey, Loading loading) {
    // Shown only while the controller is open: a closed page has nobody to tell.
    const auto open = [&] { return self && !scope->closed; };
    try {
        co_await std::move(action);
    } catch (const ActionCancelled&) {
    } catch (const RequestError& error) {
        if (open())
            self->onRequestError(error);
    } catch (const ResponseRefused& refusal) {
        if (open())
            self->onRefused(refusal);
    } catch (const SecureStorageError& error) {
        if (open())
            self->onKeyStoreError(QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        if (open())
            self->onUnexpectedError(QString::fromUtf8(error.what()));
    } catch (...) {
        if (open())
            self->onUnexpectedError(QStringLiteral("unknown exception"));
    }
    if (self && !busyKey.isEmpty())
        self->endBusy(busyKey);
    if (self)
        self->releaseLoading(loading);
    --scope->running;
    // Later, not here: the controller's own code may be on the stack below this resume.
    if (scope->running == 0 && scope->deleteWhenIdle && self)
        self->deleteLater();
}

} // namespace kmt

#include "moc_base_controller.cpp"
