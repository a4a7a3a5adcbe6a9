/*
 * Answers HTTP requests from the routes that features register and from JSON fixtures kept in
 * memory. handleRequest() reads a request into a Call, dispatch() picks the route, checks body and
 * token and runs the handler, and handleRequest() then writes, delays or drops the resulting
 * Answer. A fixture is loaded on first use and changed in place, so what one request writes later
 * ones see, for as long as the server object lives. Tokens are kept in memory too, and expire by
 * the clock given in the settings.
 */
#include "sample_server/sample_server.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace sample {

namespace {

// The result is compared with Route::method in dispatch(), so a route must spell its method in
// these capitals. Methods not listed all become "OTHER".
QByteArray methodText(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

// Counts from the first call, not from a calendar time, so setting the system clock does not shift
// token expiry. Values are only comparable within one run.
qint64 processMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// Words for the type error of writeKnownKeys().
QString kindName(QJsonValue::Type type) {
    switch (type) {
    case QJsonValue::Bool:
        return QStringLiteral("bool");
    case QJsonValue::Double:
        return QStringLiteral("number");
    case QJsonValue::String:
        return QStringLiteral("text");
    case QJsonValue::Array:
        return QStringLiteral("list");
    case QJsonValue::Object:
        return QStringLiteral("object");
    default:
        return QStringLiteral("null");
    }
}

} // namespace

// A function's static, so it exists before the first feature's static object adds to it.
QList<Route>& registeredRoutes() {
    static QList<Route> routes;
    return routes;
}

// Constructing a Feature is what registers its routes. The order in which static objects of
// different source files are built is not fixed by the language, so two overlapping prefix routes
// should not rely on which one comes first in the list.
Feature::Feature(QList<Route> routes) {
    registeredRoutes().append(std::move(routes));
}

const QList<Route>& Feature::all() {
    return registeredRoutes();
}

SampleServer::SampleServer(QObject* parent) : SampleServer(Settings(), parent) {}

// An unset clock is filled in here, which lets now() call nowMs without a check. A caller that
// passes its own clock decides when tokens expire.
SampleServer::SampleServer(Settings settings, QObject* parent)
    : QAbstractHttpServer(parent), m_settings(std::move(settings)) {
    if (!m_settings.nowMs)
        m_settings.nowMs = processMs;
}

// Without a fixed date the system is asked on each call, so a server left running passes midnight
// correctly.
QDate SampleServer::today() const {
    return m_settings.today.isValid() ? m_settings.today : QDate::currentDate();
}

// Listens on the loopback address only and returns the bound port, or 0 on failure. The guard has
// to listen before bind(), which expects a listening server; when it cannot, it is deleted at once
// instead of staying a child of this object.
quint16 SampleServer::start(quint16 port) {
    auto* guard = new ConnectionGuard(m_settings.guard, this);
    if (!guard->listen(QHostAddress::LocalHost, port)) {
        delete guard;
        return 0;
    }
    bind(guard);
    return guard->serverPort();
}

// The first user of shop.json is the sample login, so reordering that list changes what this and
// samplePassword() return.
QString SampleServer::sampleUserName() const {
    const QJsonArray users = fixture(QStringLiteral("shop.json")).value(u"users").toArray();
    return users.first().toObject().value(u"userName").toString();
}

QString SampleServer::samplePassword() const {
    const QJsonArray users = fixture(QStringLiteral("shop.json")).value(u"users").toArray();
    return users.first().toObject().value(u"password").toString();
}

QList<SampleServer::SampleLogin> SampleServer::sampleLogins() const {
    QList<SampleLogin> logins;
    for (const QJsonValue& user : fixture(QStringLiteral("shop.json")).value(u"users").toArray()) {
        const QJsonObject u = user.toObject();
        logins.append({u.value(u"userName").toString(), u.value(u"password").toString(),
                       u.value(u"companyIds").toArray().size()});
    }
    return logins;
}

QString SampleServer::signUpPassword() const {
    return fixture(QStringLiteral("accounts.json")).value(u"newAccountPassword").toString();
}

Answer SampleServer::ok(const QJsonValue& data) {
    return {200,
            QJsonObject{
                {"status", true}, {"reason", QJsonValue::Null}, {"message", QJsonArray{}}, {"data", data}}};
}

Answer SampleServer::failure(int status, const QString& reason) {
    return {status, failureEnvelope(reason)};
}

// Reading may have to load the file first, which changes m_fixtures; the cast lets const methods
// share the loading code of the other overload.
const QJsonObject& SampleServer::fixture(const QString& file) const {
    return const_cast<SampleServer*>(this)->fixture(file);
}

// Returns the stored object itself, not a copy: edits through the reference stay for later
// requests, and the resource is not read again.
QJsonObject& SampleServer::fixture(const QString& file) {
    auto it = m_fixtures.find(file);
    if (it == m_fixtures.end()) {
        QFile f(QStringLiteral(":/sample_server/data/") + file);
        // A missing resource ends the process, so callers need no error path. Content that does
        // not parse as a JSON object loads as an empty one instead.
        if (!f.open(QIODevice::ReadOnly))
            qFatal("sample server: fixture %s missing", qPrintable(file));
        it = m_fixtures.insert(file, QJsonDocument::fromJson(f.readAll()).object());
    }
    return *it;
}

qint64 SampleServer::now() const {
    return m_settings.nowMs();
}

// The token is the SHA-256 of a fresh random UUID, written as 64 hex digits. Its expiry is fixed
// here and using it does not extend it. The company is stored with it, so one user can hold tokens
// for different companies at once.
QString SampleServer::issueToken(const QString& userName, qint64 companyId) {
    const QString token = QString::fromLatin1(
        QCryptographicHash::hash(QUuid::createUuid().toByteArray(), QCryptographicHash::Sha256).toHex());
    m_tokens.insert(token, {userName, now() + m_settings.tokenLifetimeMs, companyId});
    return token;
}

// Returns a copy of the token's user with the token's company moved to the front of companyIds, or
// an empty object when the token is no good. With ids 3, 5, 8 and a token for 5 the copy has 5, 3,
// 8, while the fixture keeps its order. The user is looked up anew each time, so edits to the
// fixture count at once.
QJsonObject SampleServer::userForToken(const QByteArray& authorization) const {
    if (!authorization.startsWith("Bearer "))
        return {};
    const auto issued = m_tokens.constFind(QString::fromLatin1(authorization.mid(7)));
    // The expiry moment itself is already too late: a token issued at 1000 with a lifetime of 500
    // works through 1499.
    if (issued == m_tokens.constEnd() || now() >= issued->expiresAtMs)
        return {};
    for (const QJsonValue& value : fixture(QStringLiteral("shop.json")).value(u"users").toArray()) {
        QJsonObject user = value.toObject();
        if (user.value(u"userName").toString() != issued->userName)
            continue;
        QJsonArray ids = user.value(u"companyIds").toArray();
        // Starts at 1 because a company already in front needs no move. An id that is not in the
        // list leaves the order as it is.
        for (qsizetype i = 1; i < ids.size(); ++i)
            if (ids.at(i).toInteger() == issued->companyId) {
                ids.removeAt(i);
                ids.prepend(issued->companyId);
                user.insert(u"companyIds", ids);
                break;
            }
        return user;
    }
    return {};
}

// Copies into `stored` the keys it already has, passing silently over unknown and read-only ones.
// All types are checked before anything is written, so a refused write leaves `stored` unchanged;
// nullopt means success.
std::optional<Answer> SampleServer::writeKnownKeys(QJsonObject& stored, const QJsonObject& written,
                                                   const QStringList& readOnly) {
    for (auto it = written.begin(); it != written.end(); ++it) {
        if (!stored.contains(it.key()) || readOnly.contains(it.key()))
            continue;
        const QJsonValue::Type was = stored.value(it.key()).type();
        const QJsonValue::Type now = it.value().type();
        // Null on either side fits any type. A stored 5 refuses the text "5" with 400, but a
        // stored null accepts it, and a written null clears a value of any type.
        if (was != now && was != QJsonValue::Null && now != QJsonValue::Null)
            return failure(400, QStringLiteral("Giá trị sai kiểu: %1 (cần %2, nhận %3)")
                                    .arg(it.key(), kindName(was), kindName(now)));
    }
    for (auto it = written.begin(); it != written.end(); ++it)
        if (stored.contains(it.key()) && !readOnly.contains(it.key()))
            stored.insert(it.key(), it.value());
    return std::nullopt;
}

// An exact path wins over a prefix wherever the two stand in the list; among prefixes the first
// registered wins. The call is taken by value because its tail and user are filled in here for the
// handler.
Answer SampleServer::dispatch(Call call) {
    const Route* found = nullptr;
    for (const Route& route : Feature::all()) {
        if (route.method != call.method)
            continue;
        if (!route.prefix && route.path == call.path) {
            found = &route;
            break;
        }
        // The search goes on after a prefix match, since an exact one may follow. With prefix
        // "/a/" and exact "/a/b", a request for "/a/b" takes the exact route and "/a/c" the
        // prefix, with tail "c".
        if (route.prefix && call.path.startsWith(route.path) && !found) {
            found = &route;
            call.tail = call.path.mid(route.path.size());
        }
    }
    if (!found)
        return failure(404, QStringLiteral("Không tìm thấy đường dẫn: ") + call.path);
    // An earlier prefix match may have set the tail before the exact route was found.
    if (!found->prefix)
        call.tail.clear();
    // A list leaves call.body empty, so a handler expecting an object would take it for a request
    // without fields. An empty body is not a list and passes, even on a route that takes lists.
    if (call.bodyIsList && !found->listBody)
        return failure(400, QStringLiteral("Nội dung yêu cầu không phải JSON"));
    // Handlers of signed-in routes can count on a non-empty call.user. An unknown path has already
    // been answered with 404, with or without a token.
    if (found->signedIn) {
        call.user = userForToken(call.authorization);
        if (call.user.isEmpty())
            return failure(401, QStringLiteral("Phiên đăng nhập đã hết hạn"));
    }
    return found->handler(*this, call);
}

// Unlike readMultipartForm(), this keeps file parts and repeated names, and skips whatever stands
// before the first delimiter. A part without a name, or without an end to its headers or content,
// makes the whole form nullopt.
std::optional<QJsonObject> SampleServer::readMultipart(const QByteArray& contentType,
                                                       const QByteArray& body) {
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0)
        return std::nullopt;
    QByteArray boundary = contentType.mid(at + 9).trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    QJsonObject out;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return std::nullopt;
    for (;;) {
        // Each turn starts with `pos` on the first byte of a delimiter.
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return out;
        pos += 2; // CRLF after the delimiter
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (headerEnd < 0 || next < 0 || headerEnd > next)
            return std::nullopt;
        const QByteArray headers = body.mid(pos, headerEnd - pos);
        const QByteArray content = body.mid(headerEnd + 4, next - headerEnd - 4);
        const auto param = [&headers](const QByteArray& key) -> std::optional<QString> {
            const QByteArray marker = key + "=\"";
            const qsizetype start = headers.indexOf(marker);
            if (start < 0)
                return std::nullopt;
            const qsizetype end = headers.indexOf('"', start + marker.size());
            return QString::fromUtf8(headers.mid(start + marker.size(), end - start - marker.size()));
        };
        const std::optional<QString> name = param("name");
        if (!name)
            return std::nullopt;
        QJsonValue value = QString::fromUtf8(content);
        if (const auto fileName = param("filename"))
            value = QJsonObject{{"fileName", *fileName},
                                {"size", qint64(content.size())},
                                {"base64", QString::fromLatin1(content.toBase64())}};
        // The first value of a name is stored plain and the second turns it into a list: "a" then
        // "b" gives ["a", "b"], and a third is appended. A handler must therefore expect a plain
        // value when a repeatable field came just once.
        const QJsonValue existing = out.value(*name);
        if (existing.isUndefined()) {
            out.insert(*name, value);
        } else {
            QJsonArray list = existing.isArray() ? existing.toArray() : QJsonArray{existing};
            list.append(value);
            out.insert(*name, list);
        }
        // Skips only the line break, because the top of the loop adds the delimiter's length.
        pos = next + 2;
    }
}

// Both fixtures carry a lastBillId. Taking the larger and writing the new id to both keeps the two
// from giving out the same number: 41 and 57 give 58, and both then hold 58. A missing key counts
// as 0.
qint64 SampleServer::nextBillId() {
    QJsonObject& made = fixture(QStringLiteral("bills.json"));
    QJsonObject& listed = fixture(QStringLiteral("bill_list.json"));
    const qint64 id =
        std::max(made.value(u"lastBillId").toInteger(), listed.value(u"lastBillId").toInteger()) + 1;
    made.insert(u"lastBillId", id);
    listed.insert(u"lastBillId", id);
    return id;
}

bool SampleServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    Call call;
    call.method = methodText(request.method());
    call.path = request.url().path();
    call.query = request.query();
    call.authorization = request.value("Authorization");
    // Leaves scheme, host and port of the address the client used, with no closing slash, so a
    // path can be appended directly.
    call.origin =
        request.url()
            .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
            .toString(QUrl::StripTrailingSlash);
    // Both hooks are asked before dispatch(), because the call is moved into it and its method and
    // path cannot be relied on afterwards.
    const int delayMs = m_settings.answerDelayMs ? m_settings.answerDelayMs(call.method, call.path) : 0;
    using AnswerLoss = Settings::AnswerLoss;
    const AnswerLoss loss =
        m_settings.answerLoss ? m_settings.answerLoss(call.method, call.path) : AnswerLoss::None;
    // The request is lost before any handler runs, so no fixture changes. Dropped, further down,
    // loses only the answer.
    if (loss == AnswerLoss::NotTaken) {
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(0, this, [alive] {
            if (alive)
                alive->abort();
        });
        return true;
    }
    Answer answer;
    QJsonParseError error{};
    const QByteArray contentType = request.value("Content-Type");
    if (contentType.startsWith("multipart/form-data")) {
        // A form (product and business-type writes): its text parts as texts, a name given
        // several times as a list of texts, a file part as its name, size and bytes (base64).
        // Its answer is lost or delayed like any other's.
        if (const auto form = readMultipart(contentType, request.body())) {
            call.body = *form;
            answer = dispatch(std::move(call));
        } else {
            answer = failure(400, QStringLiteral("Nội dung yêu cầu không đọc được"));
        }
    } else {
        const QJsonDocument body = QJsonDocument::fromJson(request.body(), &error);
        // A blank body is no valid JSON but is accepted, as requests such as GET carry none; the
        // handler then sees an empty object.
        if (!request.body().trimmed().isEmpty() &&
            (error.error != QJsonParseError::NoError || (!body.isObject() && !body.isArray()))) {
            answer = failure(400, QStringLiteral("Nội dung yêu cầu không phải JSON"));
        } else {
            call.body = body.object();
            call.bodyList = body.array();
            call.bodyIsList = body.isArray();
            answer = dispatch(std::move(call));
        }
    }
    // The handler has run by now, so for Dropped and BadGateway its changes stay although the
    // client never sees its answer. A client that repeats the request meets the state the first
    // one left.
    switch (loss) {
    case AnswerLoss::None:
    case AnswerLoss::NotTaken:
        break;
    case AnswerLoss::Dropped: {
        // Closed after this request's handling, not inside it: the HTTP server still reads from it.
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(0, this, [alive] {
            if (alive)
                alive->abort();
        });
        return true;
    }
    case AnswerLoss::BadGateway:
        makeResponder(request, socket)
            .write("<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html",
                   QHttpServerResponder::StatusCode::BadGateway);
        return true;
    }
    // A set content type marks an answer of raw bytes; the others are sent as JSON from
    // answer.body.
    if (!answer.contentType.isEmpty()) {
        makeResponder(request, socket)
            .write(answer.raw, answer.contentType,
                   static_cast<QHttpServerResponder::StatusCode>(answer.status));
        return true;
    }
    if (delayMs <= 0) {
        makeResponder(request, socket)
            .write(QJsonDocument(answer.body), static_cast<QHttpServerResponder::StatusCode>(answer.status));
        return true;
    }
    // Held back: written later on the same connection, unless the client has gone meanwhile.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    QPointer<QTcpSocket> alive(socket);
    // The responder can be moved but not copied, and the shared pointer keeps it alive after this
    // function has returned. The answer is captured by value for the same reason.
    QTimer::singleShot(delayMs, this, [responder, alive, answer] {
        if (alive && alive->state() == QAbstractSocket::ConnectedState)
            responder->write(QJsonDocument(answer.body),
                             static_cast<QHttpServerResponder::StatusCode>(answer.status));
    });
    return true;
}

// handleRequest() returns true on every path, unknown routes included, so nothing is left to
// answer here.
void SampleServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}

} // namespace sample
