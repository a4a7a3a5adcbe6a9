#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <utility>

namespace sample {

class SampleServer;

// One request as a handler sees it.
struct Call {
    QByteArray method;
    QString path;
    QString tail; // what follows a prefix route, e.g. the id of ".../get-company-configs/<id>"
    QUrlQuery query;
    QJsonObject body;
    QJsonArray bodyList; // the body when it is a JSON list (only routes that take one see it)
    bool bodyIsList = false;
    QByteArray authorization;
    QJsonObject user; // the signed-in user of a route that needs one
    QString origin;   // scheme, host and port the call came to: "http://127.0.0.1:8080"
};

struct Answer {
    // An envelope answer, `{status, body}`; a file answer sets `raw` and `contentType` after.
    Answer(int status = 200, QJsonObject body = {}) : status(status), body(std::move(body)) {}

    int status = 200;
    QJsonObject body;
    // A file rather than an envelope (a stored picture): its bytes go out with this type.
    QByteArray raw;
    QByteArray contentType;
};

// The server's failure envelope.
inline QJsonObject failureEnvelope(const QString& reason) {
    return {{"status", false}, {"reason", reason}, {"message", QJsonArray{}}};
}

using Handler = std::function<Answer(SampleServer& server, const Call& call)>;

struct Route {
    QByteArray method;
    QString path;
    Handler handler;
    // The path is a prefix: ".../get-owner-info/" answers ".../get-owner-info/2001".
    bool prefix = false;
    // Answered only with a live token the server issued (else 401 with the failure envelope).
    bool signedIn = true;
    // The body may be a JSON list (Call::bodyList); other routes refuse one with 400.
    bool listBody = false;
};

// The calls of one feature. Each handler file in handlers/ holds one, as a static object, and
// the server takes every feature's routes when it starts:
//
//     namespace {
//     const sample::Feature orders({
//         {"GET", "/api/client/page/order/list", &listOrders},
//         {"POST", "/api/client/page/order/create", &createOrder},
//     });
//     }
//
// Adding a feature's calls is adding its file (and its fixtures in data/), nothing else.
class Feature {
public:
    explicit Feature(QList<Route> routes);

    static const QList<Route>& all();
};

} // namespace sample
