#include "kmt_core/base_controller/base_controller.h"

#include "kmt_core/base_repository/base_request.h"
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
}

void BaseController::onInit() {
    // Kept for code that reads the shared listener; failures themselves reach the controller that
    // sent the request through launch(), never through whichever controller started last.
    if (m_baseRequest)
        m_baseRequest->onErrorListener = [self = QPointer<BaseController>(this)](const RequestError& error) {
            if (self && !self->m_closed)
                self->onRequestError(error);
        };
}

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

QString BaseController::getResponseErrorStr(const QByteArray& body) {
    const QJsonObject map = bodyMap(body);
    if (map.contains(u"message")) {
        const QString code = textOf(map.value(u"message"));
        // The server's login codes have fixed texts of their own.
        if (code == u"BAD_CREDENTIALS")
            return QStringLiteral("Tài khoản hoặc mật khẩu không đúng. Bạn vui lòng kiểm tra lại!");
        if (code == u"USER_NOT_FOUND")
            return QStringLiteral("Tài khoản không tồn tại, xin vui lòng thử lại");
    }
    return lookup("error_errorInternalServer");
}

QString BaseController::errorMessageFor(const RequestError& error) {
    using Kind = RequestError::Kind;
    // A body that could not be read is no transport failure: the connection text stands.
    if (error.kind() == Kind::Decode)
        return lookup("error_errorConnectFailedStr");
    if (error.kind() == Kind::Cancelled)
        return {};

    // The server's second error format: {"Message": ..., "ErrorCode": ...}, whatever the status.
    const QJsonObject map = bodyMap(error.body());
    if (map.contains(u"Message")) {
        if (map.value(u"ErrorCode") == QJsonValue(QStringLiteral("177")))
            return lookup("error_error177");
        const QString text = textOf(map.value(u"Message"));
        // An empty message would leave the failure unexplained; the status text says more.
        if (!text.isEmpty())
            return text;
    }

    switch (error.kind()) {
    case Kind::ConnectTimeout:
    case Kind::ReceiveTimeout:
        return lookup("error_errorConnectTimeOut");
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
    setIsLoading(false);
    setIsLoadingOverlay(false);
    if (message().isEmpty())
        return;
    if (m_feedback)
        m_feedback->showErrorMessage(message());
    else
        qCWarning(lcController) << "no feedback to show:" << message();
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
