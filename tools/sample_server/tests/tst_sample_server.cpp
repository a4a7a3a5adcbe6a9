/*
 * Talks to a sample server over HTTP on the loopback address and checks the envelopes, status
 * codes and stored changes its callers rely on. The test functions share one server and run in the
 * order they are declared, so what one of them writes is still there for the next. JSON helpers
 * log in, send a call and return its status and body, while a raw socket helper sends bytes that
 * are malformed, cut short or too large. Tests that need another clock or time limit start a
 * server of their own. Client and server run in the same thread, so each wait has to keep the
 * event loop turning.
 */
#include "sample_server/feature.h"
#include "sample_server/sample_server.h"
#include "support/envelopes.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>

namespace {

// A feature outside the handler folder registers the same way: by being linked.
sample::Answer whoAmI(sample::SampleServer&, const sample::Call& call) {
    // The handler makes no check of its own: a call with a bad token is answered 401 before it
    // gets here, so the user is known at this point.
    return sample::SampleServer::ok(call.user.value(u"userName"));
}

// Constructed before main runs, which puts the route in place before a server takes its first
// call. Nothing else refers to it, yet the who-am-i tests fail without it.
const sample::Feature probe({{"GET", QStringLiteral("/api/test/who-am-i"), &whoAmI}});

// A raw exchange, for what a well-behaved client never sends.
struct RawReply {
    // Stays 0 when no status line came back, which tells a server that is still waiting from one
    // that answered.
    int status = 0;
    QJsonObject body;
    // Whether the connection had ended by the time the exchange stopped; false means the wait ran
    // out with it still open.
    bool closed = false;
};

// Sends the bytes as they are and collects what comes back until the connection ends or waitMs has
// passed. A connection the server keeps open costs the full waitMs, so callers that expect one
// pass a short time such as 200 or 500.
RawReply rawExchange(quint16 port, const QByteArray& bytes, int waitMs = 5000) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // This blocks without running the event loop, but the system completes the connection for a
    // listening port by itself, so the server need not act yet.
    if (!socket.waitForConnected(2000))
        return {};
    socket.write(bytes);
    QByteArray received;
    RawReply reply;
    QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState) {
        // qWait runs the event loop, in which the server reads the request and writes its answer.
        // A blocking read on the socket would keep the server from ever being served.
        QTest::qWait(10);
        received += socket.readAll();
    }
    received += socket.readAll();
    reply.closed = socket.state() != QAbstractSocket::ConnectedState;
    // The headers end at the first blank line and the rest is parsed as one JSON text. "HTTP/1.1
    // 408 ..." splits at the spaces and its second word gives 408. With nothing received there is
    // no second word, so the status is 0 and the body an empty object.
    const qsizetype split = received.indexOf("\r\n\r\n");
    const QList<QByteArray> statusLine = received.left(received.indexOf("\r\n")).split(' ');
    reply.status = statusLine.value(1).toInt();
    reply.body = QJsonDocument::fromJson(received.mid(split + 4)).object();
    return reply;
}

} // namespace

class TestSampleServer : public QObject {
    Q_OBJECT

    sample::SampleServer m_server;
    QNetworkAccessManager m_nam;
    // The address the JSON helpers put before each path. A test that starts its own server points
    // it there for a while and must set it back, or later tests would call a server that is gone.
    QString m_base;

    // Sends no token, which suits logging in and calls that must be answered without one. The spy
    // can be attached after the post because the reply finishes from the event loop, not inside
    // the call. No answer within 5 seconds gives status 0 and an empty object.
    QPair<int, QJsonObject> post(const QString& path, const QJsonObject& body) {
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = m_nam.post(request, QJsonDocument(body).toJson());
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(5000);
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

    // Takes the verb as text so that GET, POST and PUT share one path. The body is always written,
    // so a GET without one carries an empty JSON object.
    QPair<int, QJsonObject> send(const QByteArray& verb, const QString& path, const QByteArray& token,
                                 const QJsonObject& body = {}) {
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("Authorization", "Bearer " + token);
        QNetworkReply* reply = m_nam.sendCustomRequest(request, verb, QJsonDocument(body).toJson());
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(5000);
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

    // The first sample login works for companies 2001, 2002 and 2003 and names none here, so its
    // token speaks for 2001.
    QByteArray login() { return loginAs(m_server.sampleUserName(), m_server.samplePassword()); }
    // Gives an empty token when the login is refused, which callers use as the sign of a refusal.
    // The status is not checked, because a user of several companies gets a token together with
    // status false.
    QByteArray loginAs(const QString& user, const QString& password) {
        const auto [status, body] = post(QStringLiteral("/api/client/common/authenticate"),
                                         {{"username", user}, {"password", password}});
        return body.value("data").toObject().value("id_token").toString().toLatin1();
    }

    // A failed check returns from this helper alone: the test is marked as failed, but the caller
    // goes on with its next line.
    static void verifyFailureEnvelope(const QJsonObject& body) {
        QCOMPARE(body.value("status").toBool(true), false);
        QVERIFY(!body.value("reason").toString().isEmpty());
        QVERIFY(body.value("message").isArray());
    }

private Q_SLOTS:
    // Handler files register in link order and the first match answers: a second handler for
    // one call would silently never run (or silently win, when the files are renamed).
    void everyCallHasOneHandler() {
        QSet<QString> seen;
        for (const sample::Route& route : sample::Feature::all()) {
            // The method is part of the key, so a GET and a PUT on one path are two calls and may
            // both exist.
            const QString key = QString::fromLatin1(route.method) + u' ' + route.path;
            QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("two handlers for ") + key));
            seen.insert(key);
        }
        // Without a lower bound the test would also pass when the handler files are not linked in
        // and the list is nearly empty.
        QVERIFY(seen.size() > 50);
    }

    // Qt Test calls this before the other test functions wherever it stands in the class. If it
    // fails, the rest do not run, since they all depend on the address.
    void initTestCase() {
        const quint16 port = m_server.start();
        QVERIFY(port != 0);
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

    void authenticateAsksTheManyCompaniesUserToChoose() {
        const auto [status, body] =
            post(QStringLiteral("/api/client/common/authenticate"), {{"username", m_server.sampleUserName()},
                                                                     {"password", m_server.samplePassword()},
                                                                     {"companyId", QJsonValue::Null}});
        QCOMPARE(status, 200);
        // Status false with HTTP 200 and a token is no refusal: it asks the user to pick one of
        // the listed companies.
        QCOMPARE(body.value("status").toBool(true), false);
        const QJsonObject data = body.value("data").toObject();
        QVERIFY(!data.value("id_token").toString().isEmpty());
        QList<qint64> ids;
        for (const QJsonValue& c : data.value("companies").toArray())
            ids.append(c.toObject().value("id").toInteger());
        // The lists are compared in order, so the companies must come back in the order shown and
        // not just be the same three.
        QCOMPARE(ids, (QList<qint64>{2001, 2002, 2003}));
        // The answer describes the user without the stored password or the plain list of company
        // ids, which the "companies" entries stand in for.
        QVERIFY(!data.contains("password"));
        QVERIFY(!data.contains("companyIds"));
    }

    void authenticateSignsTheOneCompanyUserInAtOnce() {
        const auto [status, body] =
            post(QStringLiteral("/api/client/common/authenticate"),
                 {{"username", "0900000002"}, {"password", m_server.samplePassword()}});
        QCOMPARE(status, 200);
        QCOMPARE(body.value("status").toBool(), true);
        const QJsonObject data = body.value("data").toObject();
        QCOMPARE(data.value("companyId").toInteger(), 2002);
        QCOMPARE(data.value("companies").toArray().size(), 1);
    }

    // The one-company user is the shop's cashier: it signs in with the rights of its role
    // "Thu ngân" in the permission tree, and they are a cashier's: selling, the bills, the tables
    // and the reports, which the home page's order button, the bills tab, the tap on a table
    // ("Ăn tại bàn", "Chọn bàn") and the report tile ask for.
    void theCashierSignsInWithTheRightsOfItsRole() {
        const auto [status, body] =
            post(QStringLiteral("/api/client/common/authenticate"),
                 {{"username", "0900000002"}, {"password", m_server.samplePassword()}});
        QCOMPARE(status, 200);
        QSet<QString> granted;
        for (const QJsonValue& code : body.value("data").toObject().value("permissionList").toArray())
            granted.insert(code.toString());
        // Checked one by one so that a failure names the missing code; the comparison of whole
        // sets at the end would not say which right the home page lacks.
        for (const char* code : {"0701", "0702", "1402", "1502", "2701"})
            QVERIFY2(granted.contains(QLatin1String(code)), code);

        // Its role, as the staff pages read it, and the codes the tree gives that role's ticks.
        const QByteArray owner = login();
        // Read with the owner's token. The username check below makes sure that employee 1002 is
        // the very user who logged in above.
        const QJsonObject member = send("GET", QStringLiteral("/api/client/page/employee/by-id/1002"), owner)
                                       .second.value("data")
                                       .toObject();
        QCOMPARE(member.value("username").toString(), QStringLiteral("0900000002"));
        const QJsonArray companies = member.value("companies").toArray();
        QCOMPARE(companies.size(), 1);
        const QJsonArray roles = companies.first().toObject().value("roles").toArray();
        QCOMPARE(roles.size(), 1);
        const QJsonObject role = send("GET",
                                      QStringLiteral("/api/client/page/role/by-id/%1")
                                          .arg(roles.first().toObject().value("roleId").toInteger()),
                                      owner)
                                     .second.value("data")
                                     .toObject();
        QCOMPARE(role.value("name").toString(), QStringLiteral("Thu ngân"));
        // The role lists its ticks as node ids while the login lists codes, so the tree is needed
        // to turn one into the other. Codes are taken from the children of each top group, one
        // level down.
        QHash<qint64, QString> codeOf;
        const QJsonArray tree = send("GET", QStringLiteral("/api/client/page/role/permission/get-all"), owner)
                                    .second.value("data")
                                    .toArray();
        for (const QJsonValue& group : tree)
            for (const QJsonValue& node : group.toObject().value("children").toArray())
                codeOf.insert(node.toObject().value("id").toInteger(),
                              node.toObject().value("value").toString());
        QSet<QString> ofRole;
        // An id that is not among those children, as a group's own would be, has no code to
        // compare and is left out.
        for (const QJsonValue& id : role.value("permissions").toArray())
            if (codeOf.contains(id.toInteger()))
                ofRole.insert(codeOf.value(id.toInteger()));
        // Equal sets: the login may grant nothing beyond the role's ticks and may drop none of
        // them.
        QCOMPARE(granted, ofRole);
    }

    // Every bill the program saves carries a tax-authority code, from which a receipt, printed
    // then or again from the bill's detail, draws its lookup QR code: the listed bills carry one too.
    void everyListedBillCarriesItsTaxAuthorityCode() {
        const QByteArray owner = loginAs(m_server.sampleUserName(), m_server.samplePassword());
        const auto [status, page] =
            send("GET", QStringLiteral("/api/client/page/bill/get-with-paging?page=0&size=100"), owner);
        QCOMPARE(status, 200);
        const QJsonArray rows = page.value("data").toArray();
        // Keeps the loop from passing on an empty or short list, where there would be nothing to
        // check.
        QVERIFY(rows.size() >= 25);
        for (const QJsonValue& row : rows) {
            const qint64 id = row.toObject().value("id").toInteger();
            // The code is looked for in the bill's detail, since that is what a receipt is printed
            // from, so each listed id is fetched again.
            const QJsonObject bill =
                send("GET", QStringLiteral("/api/client/page/bill/by-id/%1").arg(id), owner)
                    .second.value("data")
                    .toObject();
            QVERIFY2(!bill.value("taxAuthorityCode").toString().isEmpty(), qPrintable(QString::number(id)));
        }
    }

    // A bill the program created but whose answer it lost is found again by the tax-authority code
    // it made: the list's keyword takes the whole code, as the bill was saved, and nothing else.
    void aCreatedBillIsFoundByItsTaxAuthorityCode() {
        const QByteArray owner = login();
        // Must not belong to another bill on the server, because the search below has to return
        // exactly the one created here.
        const QString code = QStringLiteral("M1-26-TLR-55501234");
        const QString billDate =
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:15:00");
        const QJsonObject bill{{"comId", 2001},        {"status", 0},
                               {"customerId", 0},      {"deliveryType", 2},
                               {"totalAmount", 77000}, {"taxAuthorityCode", code},
                               {"billDate", billDate}, {"products", QJsonArray{}}};
        const auto [status, created] =
            send("POST", QStringLiteral("/api/client/page/bill/create"), owner, bill);
        QCOMPARE(status, 200);
        const qint64 id = created.value("data").toObject().value("id").toInteger();
        // The keyword is percent-encoded so that its characters cannot be read as part of the
        // query string. It returns the ids of the first 100 matches in list order, so a second
        // match would show up as a longer list.
        const auto find = [&](const QString& keyword) {
            QList<qint64> ids;
            const QJsonArray rows =
                send("GET",
                     QStringLiteral("/api/client/page/bill/get-with-paging?page=0&size=100&keyword=") +
                         QString::fromLatin1(QUrl::toPercentEncoding(keyword)),
                     owner)
                    .second.value("data")
                    .toArray();
            for (const QJsonValue& row : rows)
                ids.append(row.toObject().value("id").toInteger());
            return ids;
        };
        QCOMPARE(find(code), QList<qint64>{id});
        // Letter case makes no difference to the match: the lower-case form finds the same single
        // bill.
        QCOMPARE(find(code.toLower()), QList<qint64>{id});
        // Another device's code, or a part of this one, names no bill of this one.
        QVERIFY(!find(QStringLiteral("M1-26-TLR-55501235")).contains(id));
        QVERIFY(!find(QStringLiteral("55501234")).contains(id));
    }

    // An unpaid bill of the shop's own list, opened in the order page from the bill list, saves
    // its change, and the list and the bill show it.
    // A card's change says what it changed: a top-up the money, the point actions the points.
    void aCardChangeNamesWhatItChanged_data() {
        // Type 0 is the top-up and has a reason of its own, while types 1, 2 and 3 share the one
        // about points.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("reason");
        QTest::newRow("top-up") << 0 << QStringLiteral("Nạp tiền thành công");
        QTest::newRow("points added") << 1 << QStringLiteral("Cập nhật điểm thành công");
        QTest::newRow("points taken") << 2 << QStringLiteral("Cập nhật điểm thành công");
        QTest::newRow("points exchanged") << 3 << QStringLiteral("Cập nhật điểm thành công");
    }
    void aCardChangeNamesWhatItChanged() {
        QFETCH(int, type);
        QFETCH(QString, reason);
        // A top-up sends an amount of 10000 and 0 points; the other types send an amount of 0 and
        // 1 point. The rows all act on customer 604 of one server, so their changes add up.
        const QJsonObject change{{"comId", 2001},
                                 {"customerIds", QJsonArray{604}},
                                 {"type", type},
                                 {"amount", type == 0 ? 10000 : 0},
                                 {"point", type == 0 ? 0 : 1},
                                 {"description", ""}};
        const auto [status, body] =
            send("POST", QStringLiteral("/api/client/page/card/save-point"), login(), change);
        QCOMPARE(status, 200);
        QVERIFY2(body.value("status").toBool(), qPrintable(body.value("reason").toString()));
        QCOMPARE(body.value("reason").toString(), reason);
    }

    void aListedBillCanBeUpdated() {
        const QByteArray owner = login();
        // The list is narrowed to status 0, the unpaid bills, and the first of them is used, so
        // the test does not depend on a fixed id.
        const QJsonArray rows =
            send("GET", QStringLiteral("/api/client/page/bill/get-with-paging?page=0&size=100&status=0"),
                 owner)
                .second.value("data")
                .toArray();
        QVERIFY(!rows.isEmpty());
        const qint64 id = rows.first().toObject().value("id").toInteger();
        const QString byId = QStringLiteral("/api/client/page/bill/by-id/%1").arg(id);
        // The update sends a whole bill, so the stored one is read first and changed in one field.
        // A body built from scratch would also have to supply its products and totals.
        QJsonObject bill = send("GET", byId, owner).second.value("data").toObject();
        QCOMPARE(bill.value("id").toInteger(), id);
        // Kept to show that an update leaves the bill's own code alone instead of giving it a new
        // one.
        const QString code = bill.value("code").toString();
        bill.insert("description", QStringLiteral("Ít đá"));
        const auto [status, body] = send("POST", QStringLiteral("/api/client/page/bill/update"), owner, bill);
        QCOMPARE(status, 200);
        QVERIFY2(body.value("status").toBool(), qPrintable(body.value("reason").toString()));
        const QJsonObject after = send("GET", byId, owner).second.value("data").toObject();
        QCOMPARE(after.value("description").toString(), QStringLiteral("Ít đá"));
        QCOMPARE(after.value("code").toString(), code);
        // Listed once, not twice.
        const QJsonArray listed =
            send("GET", QStringLiteral("/api/client/page/bill/get-with-paging?page=0&size=200"), owner)
                .second.value("data")
                .toArray();
        int times = 0;
        for (const QJsonValue& row : listed)
            times += row.toObject().value("id").toInteger() == id;
        QCOMPARE(times, 1);
    }

    // A kitchen line of company 2001's bar.
    static QJsonObject kitchenLine(qint64 unit, const QString& name, double quantity) {
        // The id is null because the server has not stored the line yet. The product id follows
        // from the unit by the fixture's numbering: unit 4101 gives product 401. The notified
        // quantity starts at 0, and the processing area decides whose ticket names the dish.
        return {{"id", QJsonValue::Null},
                {"productProductUnitId", unit},
                {"productId", unit - 3700},
                {"productName", name},
                {"quantity", quantity},
                {"notifiedQuantity", 0},
                {"processingArea", QJsonObject{{"id", 1}, {"name", QStringLiteral("Quầy pha chế")}}}};
    }

    // The dishes (name and quantity) of the tickets by processing area of a bill's print `type`.
    QStringList dishesOnTickets(const QByteArray& token, qint64 billId, int type) {
        // Walks from the areas through each ticket to its lines and writes a dish as name and
        // quantity, for example "Bạc xỉu 1". An empty list means that no area has anything to
        // print.
        const QJsonArray areas =
            send("GET",
                 QStringLiteral("/api/client/common/print-template/get-by-processing-area?billId=%1&type=%2")
                     .arg(billId)
                     .arg(type),
                 token)
                .second.value("data")
                .toArray();
        QStringList dishes;
        for (const QJsonValue& area : areas)
            for (const QJsonValue& line :
                 area.toObject().value("dataResponse").toObject().value("billProducts").toArray())
                dishes.append(line.toObject().value("productName").toString() + u' ' +
                              QString::number(line.toObject().value("quantity").toDouble()));
        // Sorted so that the tests need not know the order in which areas and lines come back.
        dishes.sort();
        return dishes;
    }

    // With the kitchen flow on, each save tells the kitchen what it adds and cancels: the lines
    // record what the kitchen was told, whatever the client sends, and the kitchen ticket and the
    // cancel notice name only the dishes of the last save.
    void theKitchenHearsOfEachDishAddedAndCancelled() {
        const QByteArray owner = login();
        const QJsonObject created =
            send("POST", QStringLiteral("/api/client/page/bill/create"), owner,
                 {{"comId", 2001},
                  {"status", 0},
                  {"products", QJsonArray{kitchenLine(4101, QStringLiteral("Cà phê sữa đá"), 2),
                                          kitchenLine(4102, QStringLiteral("Bạc xỉu"), 1)}}})
                .second.value("data")
                .toObject();
        const qint64 id = created.value("id").toInteger();
        QVERIFY(id > 0);
        QJsonArray lines = created.value("products").toArray();
        // The lines were sent with a notified quantity of 0 and come back with 2 and 1: saving
        // counts as telling the kitchen, so the whole quantity is now on record.
        QCOMPARE(lines.at(0).toObject().value("notifiedQuantity").toDouble(), 2.0);
        QCOMPARE(lines.at(1).toObject().value("notifiedQuantity").toDouble(), 1.0);
        // Type 2 is the kitchen ticket and type 3, used further down, the cancel notice. The
        // expected names stand in sorted order, as the helper returns them.
        QCOMPARE(dishesOnTickets(owner, id, 2),
                 (QStringList{QStringLiteral("Bạc xỉu 1"), QStringLiteral("Cà phê sữa đá 2")}));

        // Bạc xỉu removed, Cà phê đen đá added; the client's zero for the kept line changes nothing.
        QJsonObject kept = lines.at(0).toObject();
        kept.insert("notifiedQuantity", 0);
        QJsonObject bill = created;
        // A dish is cancelled by leaving its line out of the products; nothing else in the request
        // says that Bạc xỉu has gone.
        bill.insert("products", QJsonArray{kept, kitchenLine(4103, QStringLiteral("Cà phê đen đá"), 1)});
        QJsonObject updated = send("POST", QStringLiteral("/api/client/page/bill/update"), owner, bill)
                                  .second.value("data")
                                  .toObject();
        // The server keeps its own count of 2 against the 0 sent. Had it believed the client, the
        // two dishes would count as new and be cooked again.
        QCOMPARE(updated.value("products").toArray().at(0).toObject().value("notifiedQuantity").toDouble(),
                 2.0);
        // The kept line has quantity 2 and notified 2, so it adds nothing and stays off the
        // ticket, though it is still on the bill.
        QCOMPARE(dishesOnTickets(owner, id, 2), QStringList{QStringLiteral("Cà phê đen đá 1")});
        // The removed line is no longer in the bill, yet the notice names it with the quantity the
        // kitchen had been told, 1.
        QCOMPARE(dishesOnTickets(owner, id, 3), QStringList{QStringLiteral("Bạc xỉu 1")});

        // One of the two Cà phê sữa đá cancelled: the line keeps what is left and what went.
        lines = updated.value("products").toArray();
        kept = lines.at(0).toObject();
        kept.insert("quantity", 1);
        lines.replace(0, kept);
        updated.insert("products", lines);
        updated = send("POST", QStringLiteral("/api/client/page/bill/update"), owner, updated)
                      .second.value("data")
                      .toObject();
        const QJsonObject cancelled = updated.value("products").toArray().at(0).toObject();
        // The quantity went from 2 to 1 with 2 notified: 1 is cancelled, and the notified count
        // drops to the 1 still wanted.
        QCOMPARE(cancelled.value("notifiedQuantity").toDouble(), 1.0);
        QCOMPARE(cancelled.value("canceledQuantity").toDouble(), 1.0);
        QCOMPARE(dishesOnTickets(owner, id, 3), QStringList{QStringLiteral("Cà phê sữa đá 1")});
        // The last save added nothing, so the kitchen ticket is empty and does not repeat the dish
        // added in the save before.
        QVERIFY(dishesOnTickets(owner, id, 2).isEmpty());
    }

    // A bill sold with a topping counts the topping in the day's revenue, as its receipt does.
    void aToppingCountsInTheRevenue() {
        const QByteArray owner = login();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // The single arg call fills both places marked %1, so the range starts and ends today and
        // the figure covers one day.
        const auto revenue = [&] {
            return send("GET",
                        QStringLiteral("/api/client/page/home/revenue-common-stats?comId=2001&fromDate=%1"
                                       "&toDate=%1&type=0")
                            .arg(today),
                        owner)
                .second.value("data")
                .toObject()
                .value("revenue")
                .toDouble();
        };
        // Other tests create bills on the same server, so the day's total is not known beforehand;
        // the difference between two readings is compared instead.
        const double before = revenue();
        QJsonObject line = kitchenLine(4101, QStringLiteral("Cà phê sữa đá"), 1);
        line.insert("amount", 29000);
        // The topping has its own quantity and amount inside the line: 29000 for the drink and 1 x
        // 10000 for the topping make the 39000 expected below. A sum over the lines alone would
        // give 29000.
        line.insert("toppings", QJsonArray{QJsonObject{
                                    {"productName", "Kem cheese"}, {"quantity", 1}, {"amount", 10000}}});
        // Saved with status 1 and not with the 0 of an unpaid bill, since the bill has to count as
        // a sale.
        const auto [status, body] = send("POST", QStringLiteral("/api/client/page/bill/create"), owner,
                                         {{"comId", 2001}, {"status", 1}, {"products", QJsonArray{line}}});
        QCOMPARE(status, 200);
        QVERIFY(body.value("data").toObject().value("id").toInteger() > 0);
        QCOMPARE(revenue() - before, 39000.0);
    }

    void everyPrintedLoginLogsIn() {
        // The list is what the start script can print for people, so every entry is tried for real
        // and its company count compared with what the login returns.
        const QList<sample::SampleServer::SampleLogin> logins = m_server.sampleLogins();
        QCOMPARE(logins.size(), 3);
        QCOMPARE(logins.constFirst().userName, m_server.sampleUserName());
        for (const sample::SampleServer::SampleLogin& login : logins) {
            const auto [status, body] = post(QStringLiteral("/api/client/common/authenticate"),
                                             {{"username", login.userName}, {"password", login.password}});
            QCOMPARE(status, 200);
            const QJsonObject data = body.value("data").toObject();
            QVERIFY2(!data.value("id_token").toString().isEmpty(), qPrintable(login.userName));
            QCOMPARE(data.value("companies").toArray().size(), login.companies);
            // One company signs in at once; several ask which.
            QCOMPARE(body.value("status").toBool(), login.companies == 1);
        }
        QVERIFY(!m_server.signUpPassword().isEmpty());
    }

    // Each row spoils a single thing. In the last one the user and password are right, but the
    // user works for 2002 alone, so 2001 is what gets it refused.
    void refusalsCarryTheirCode_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QJsonValue>("companyId");
        QTest::addColumn<QString>("code");
        QTest::newRow("wrong password") << QStringLiteral("0900000001") << QStringLiteral("wrong")
                                        << QJsonValue() << QStringLiteral("PASSWORD_INVALID");
        QTest::newRow("unknown user") << QStringLiteral("0999999999") << QStringLiteral("sample-123")
                                      << QJsonValue() << QStringLiteral("USER_NOT_FOUND");
        QTest::newRow("company of another user")
            << QStringLiteral("0900000002") << QStringLiteral("sample-123") << QJsonValue("2001")
            << QStringLiteral("COMPANY_NOT_FOUND");
    }

    void refusalsCarryTheirCode() {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QJsonValue, companyId);
        QFETCH(QString, code);
        const auto [status, body] =
            post(QStringLiteral("/api/client/common/authenticate"),
                 {{"username", userName}, {"password", password}, {"companyId", companyId}});
        // A refused login is answered with 500 rather than 401; the caller tells the reasons apart
        // by the code in the first entry of "message".
        QCOMPARE(status, 500);
        verifyFailureEnvelope(body);
        QCOMPARE(body.value("message").toArray().first().toObject().value("code").toString(), code);
        // Without "data" there is no token either, so a refused login cannot be mistaken for one
        // that asks for a company.
        QVERIFY(!body.contains("data"));
    }

    void authenticateChoosesTheGivenCompany_data() {
        // The id is accepted as a JSON number and as text. 2002 is the user's second company, so a
        // server that ignored the value would answer with 2001 and fail.
        QTest::addColumn<QJsonValue>("companyId");
        QTest::newRow("number") << QJsonValue(2002);
        QTest::newRow("text") << QJsonValue("2002");
    }

    void authenticateChoosesTheGivenCompany() {
        QFETCH(QJsonValue, companyId);
        const auto [status, body] =
            post(QStringLiteral("/api/client/common/authenticate"), {{"username", m_server.sampleUserName()},
                                                                     {"password", m_server.samplePassword()},
                                                                     {"companyId", companyId}});
        QCOMPARE(status, 200);
        QCOMPARE(body.value("data").toObject().value("companyId").toInteger(), 2002);
    }

    // A token speaks for the company its login named, as the real server's does: calls that name
    // no company (the offline downloads) answer with that company's rows, not the user's first.
    void aTokenSpeaksForTheCompanyItsLoginNamed_data() {
        // The three rows expect three different companies, so a token that always spoke for the
        // first would pass just the row that names none.
        QTest::addColumn<QJsonValue>("companyId");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("none named: the user's first") << QJsonValue(QJsonValue::Null) << qint64(2001);
        QTest::newRow("the second named") << QJsonValue(2002) << qint64(2002);
        QTest::newRow("the third named, as text") << QJsonValue("2003") << qint64(2003);
    }

    void aTokenSpeaksForTheCompanyItsLoginNamed() {
        QFETCH(QJsonValue, companyId);
        QFETCH(qint64, expected);
        const auto [loginStatus, loginBody] =
            post(QStringLiteral("/api/client/common/authenticate"), {{"username", m_server.sampleUserName()},
                                                                     {"password", m_server.samplePassword()},
                                                                     {"companyId", companyId}});
        QCOMPARE(loginStatus, 200);
        const QByteArray token = loginBody.value("data").toObject().value("id_token").toString().toLatin1();
        QVERIFY(!token.isEmpty());
        // Neither path names a company, which leaves the token as the one source for the choice.
        for (const QString& path : {QStringLiteral("/api/client/page/product/get-all-for-offline"),
                                    QStringLiteral("/api/client/page/product-group/get-all-for-offline")}) {
            const auto [status, body] = send("GET", path, token);
            QCOMPARE(status, 200);
            const QJsonArray rows = body.value("data").toArray();
            // An empty list would pass the loop below without comparing a single row.
            QVERIFY2(!rows.isEmpty(), qPrintable(path));
            for (const QJsonValue& row : rows)
                QCOMPARE(row.toObject().value("comId").toInteger(), expected);
        }
    }

    void unknownPathGivesJsonFailureEnvelope() {
        // Sent without a token and still answered with 404, not 401: a path that no route knows is
        // reported as such, in the same JSON form as other failures.
        const auto [status, body] = post(QStringLiteral("/api/client/nowhere"), {});
        QCOMPARE(status, 404);
        QCOMPARE(body.value("status").toBool(true), false);
        QVERIFY(!body.value("reason").toString().isEmpty());
    }

    // The feature tests script their replies with the test kit's envelopes: they must be the ones
    // this server sends, as built and over the wire.
    void answersAreTheTestKitsEnvelopes() {
        const QJsonObject data{{"id", 7}, {"name", "Cà phê"}};
        // First the builders are compared directly, with no connection involved, so a difference
        // in the envelope shows apart from one made on the way.
        QCOMPARE(sample::SampleServer::ok(data).body, kmt::test::accepted(data));
        QCOMPARE(sample::SampleServer::ok(QJsonValue::Null).body, kmt::test::accepted());
        const sample::Answer refusal = sample::SampleServer::failure(400, QStringLiteral("Không hợp lệ"));
        QCOMPARE(refusal.status, 400);
        QCOMPARE(refusal.body, kmt::test::refused(QStringLiteral("Không hợp lệ")));

        const auto [okStatus, okBody] = send("GET", QStringLiteral("/api/test/who-am-i"), login());
        QCOMPARE(okStatus, 200);
        QVERIFY(!okBody.value("data").toString().isEmpty());
        // The expected envelope is built from the answer's own data, so this compares the keys
        // around it. The check for non-empty data above is needed because missing data would
        // otherwise be compared with itself.
        QCOMPARE(okBody, kmt::test::accepted(okBody.value("data")));
        const auto [refusedStatus, refusedBody] =
            send("GET", QStringLiteral("/api/test/who-am-i"), "not-a-token");
        QCOMPARE(refusedStatus, 401);
        QVERIFY(!refusedBody.value("reason").toString().isEmpty());
        QCOMPARE(refusedBody, kmt::test::refused(refusedBody.value("reason").toString()));
    }

    void configCallsNeedAnIssuedToken_data() {
        // Two reads and one write, so the token check is shown for both kinds of call.
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::newRow("company configs")
            << QByteArray("GET") << QStringLiteral("/api/client/page/config/get-company-configs/2001");
        QTest::newRow("owner info") << QByteArray("GET")
                                    << QStringLiteral("/api/client/common/get-owner-info/2001");
        QTest::newRow("update") << QByteArray("PUT")
                                << QStringLiteral("/api/client/page/config/update-invoice-config");
    }

    void configCallsNeedAnIssuedToken() {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        // The same body goes out for the three rows, though the reads name their company in the
        // path. The token has never been issued, and the call is refused for that even though
        // company 2001 exists.
        const auto [status, body] = send(verb, path, "not-a-token", {{"comId", 2001}});
        QCOMPARE(status, 401);
        QCOMPARE(body.value("status").toBool(true), false);
        QVERIFY(!body.value("reason").toString().isEmpty());
    }

    void companyConfigsOfEachCompany() {
        const QByteArray token = login();
        const auto [status, body] =
            send("GET", QStringLiteral("/api/client/page/config/get-company-configs/2002"), token);
        QCOMPARE(status, 200);
        QCOMPARE(body.value("status").toBool(), true);
        const QJsonObject data = body.value("data").toObject();
        QCOMPARE(data.value("comId").toInteger(), 2002);
        // Read from company 2002, which is not the user's first, so an answer that ignored the id
        // in the path would show in both comparisons.
        QCOMPARE(data.value("invoicePattern").toString(), QStringLiteral("2C25TBC"));
        // The display configuration is a JSON list carried as text.
        const QJsonDocument display =
            QJsonDocument::fromJson(data.value("displayConfig").toString().toUtf8());
        QVERIFY(display.isArray());
        QVERIFY(!display.array().isEmpty());
    }

    // Each sample shop carries an entry for every code the program reads, as a shop's would: a
    // missing "BILL_ORDER" hides the home page's create-order button.
    void displayConfigurationHoldsEveryCodeTheProgramReads_data() {
        QTest::addColumn<int>("company");
        QTest::newRow("2001") << 2001;
        QTest::newRow("2002") << 2002;
        QTest::newRow("2003") << 2003;
    }
    void displayConfigurationHoldsEveryCodeTheProgramReads() {
        // Relies on the fixture's own lists, so it has to run before
        // displayConfigIsReplacedForOwnCompaniesOnly, which leaves company 2002 with a single
        // entry.
        QFETCH(int, company);
        const QByteArray token = login();
        const auto [status, body] =
            send("GET", QStringLiteral("/api/client/page/config/get-company-configs/%1").arg(company), token);
        QCOMPARE(status, 200);
        // A missing or unreadable text becomes an empty list here, and the first code looked for
        // below then fails by name.
        const QJsonArray entries =
            QJsonDocument::fromJson(body.value("data").toObject().value("displayConfig").toString().toUtf8())
                .array();
        QSet<QString> codes;
        for (const QJsonValue& entry : entries)
            codes.insert(entry.toObject().value("code").toString());
        for (const char* code : {"HOME",
                                 "BILL",
                                 "KITCHEN",
                                 "INVOICE_CONFIG",
                                 "BILL_ORDER",
                                 "INVOICE",
                                 "PRODUCT_GROUP",
                                 "CUSTOMER",
                                 "QLB",
                                 "RECEIPT_PAYMENT",
                                 "REPORT",
                                 "RS_INOUT_WARD",
                                 "PROCESSING_AREA",
                                 "NV/US",
                                 "CARD",
                                 "VOUCHER",
                                 "HD/CD",
                                 "BH/CD",
                                 "CI/CD",
                                 "COMPANY",
                                 "SP",
                                 "NSP",
                                 "NBK",
                                 "VT/US",
                                 "KH",
                                 "KHCC",
                                 "NCC",
                                 "DST",
                                 "CST",
                                 "SXT",
                                 "DC/DH",
                                 "HT/DH",
                                 "DH/DH",
                                 "KV",
                                 "CCB",
                                 "CCU",
                                 "TT",
                                 "TC"})
            QVERIFY2(codes.contains(QLatin1String(code)), code);
        // The result is used without comparing it with the end, because the loop above has already
        // returned from the test if "BILL_ORDER" is missing.
        const auto order = std::find_if(entries.begin(), entries.end(), [](const QJsonValue& e) {
            return e.toObject().value("code").toString() == u"BILL_ORDER";
        });
        // Being listed is not enough: an entry that is not active would not count as switched on.
        QVERIFY(order->toObject().value("active").toBool());
    }

    void ownerInfoWithPatterns() {
        const QByteArray token = login();
        const auto [status, body] =
            send("GET", QStringLiteral("/api/client/common/get-owner-info/2001"), token);
        QCOMPARE(status, 200);
        const QJsonObject data = body.value("data").toObject();
        QCOMPARE(data.value("comId").toInteger(), 2001);
        QVERIFY(!data.value("taxRegisterCode").toString().isEmpty());
        QCOMPARE(data.value("patterns").toArray().size(), 2);
    }

    void unknownCompanyIsRefused() {
        const QByteArray token = login();
        const auto [status, body] =
            send("GET", QStringLiteral("/api/client/common/get-owner-info/999"), token);
        // The exact status is left open, with 400 as the lower limit; what matters is that the
        // refusal is visible in the envelope and in the status alike.
        QCOMPARE(body.value("status").toBool(true), false);
        QVERIFY(status >= 400);
    }

    void updatedConfigIsReadBack() {
        const QByteArray token = login();
        auto [status, body] =
            send("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"), token);
        // The whole configuration is read, changed and sent back. Two keys are known to the server
        // and must be stored, while the third is not and must be dropped without the write being
        // refused.
        QJsonObject config = body.value("data").toObject();
        config.insert("overStock", 0);
        config.insert("invoicePattern", "1C26TPC");
        config.insert("unknownKey", 5);
        const auto [putStatus, putBody] =
            send("PUT", QStringLiteral("/api/client/page/config/update-invoice-config"), token, config);
        QCOMPARE(putStatus, 200);
        QCOMPARE(putBody.value("status").toBool(), true);

        // Assigns the new answer to the two names bound above, which is why they are not const.
        // Reading again is the real test, since the answer to the write does not show what was
        // stored.
        std::tie(status, body) =
            send("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"), token);
        const QJsonObject after = body.value("data").toObject();
        // The default of -1 tells a missing key from the stored 0, which toInt would otherwise
        // return for both.
        QCOMPARE(after.value("overStock").toInt(-1), 0);
        QCOMPARE(after.value("invoicePattern").toString(), QStringLiteral("1C26TPC"));
        QVERIFY(!after.contains("unknownKey"));
    }

    // The sample shop has one display configuration per company: the store configuration carries
    // the list the display-configuration call gives, and a write through either call is read back
    // by both.
    void storeAndDisplayConfigurationsAgree() {
        const QString storeConfig = QStringLiteral("/api/client/page/config/get-company-configs/2001");
        const QString display = QStringLiteral("/api/client/page/config/get-display_config?companyId=2001");
        const QByteArray token = login();
        const auto displayText = [&] {
            return send("GET", display, token).second.value("data").toObject().value("value").toString();
        };
        const auto storeText = [&] {
            return send("GET", storeConfig, token)
                .second.value("data")
                .toObject()
                .value("displayConfig")
                .toString();
        };
        // Kept both as the value to compare with and as the text to put back at the end.
        const QString first = displayText();
        // The whole list of the fixture, not a bare part of it (features keep adding entries).
        const QJsonArray entries = QJsonDocument::fromJson(first.toUtf8()).array();
        QVERIFY(entries.size() > 10);
        QVERIFY(std::any_of(entries.begin(), entries.end(), [](const QJsonValue& e) {
            return e.toObject().value("code") == QLatin1String("NV/US");
        }));
        QCOMPARE(storeText(), first);

        // Starts from the record as read, so the write carries the company id along with the new
        // value.
        QJsonObject info = send("GET", display, token).second.value("data").toObject();
        info.insert("value",
                    QStringLiteral(R"([{"code":"BILL","displayName":"Đơn","position":1,"active":true}])"));
        QCOMPARE(send("PUT", QStringLiteral("/api/client/page/config/update-display_config"), token, info)
                     .second.value("status")
                     .toBool(),
                 true);
        // Written through the display call and read through the store call; the second half below
        // goes the other way.
        QCOMPARE(storeText(), info.value("value").toString());

        QJsonObject config = send("GET", storeConfig, token).second.value("data").toObject();
        // Writes the fixture's list back through the store configuration. That proves the other
        // direction and also leaves company 2001 as later tests would find it without this one.
        config.insert("displayConfig", first);
        QCOMPARE(send("PUT", QStringLiteral("/api/client/page/config/update-invoice-config"), token, config)
                     .second.value("status")
                     .toBool(),
                 true);
        QCOMPARE(displayText(), first);
        QCOMPARE(storeText(), first);
    }

    void notificationsPageByKindAndKeepReadMarks() {
        const QByteArray token = login();
        const QString paging = QStringLiteral("/api/client/page/notification/get-with-paging");
        const QString count = QStringLiteral("/api/client/page/notification/count-unread");
        const QString update = QStringLiteral("/api/client/page/notification/update-status");
        // Every kind: 25 in pages of 20; the client sends "type" bare for all.
        auto [status, body] =
            send("GET", paging + QStringLiteral("?page=1&size=20&isUnRead=false&type"), token);
        QCOMPARE(status, 200);
        QCOMPARE(body.value("count").toInt(), 25);
        QCOMPARE(body.value("data").toArray().size(), 5);
        std::tie(status, body) =
            send("GET", paging + QStringLiteral("?page=0&size=20&isUnRead=false&type=1"), token);
        QCOMPARE(body.value("count").toInt(), 5);
        for (const QJsonValue& row : body.value("data").toArray())
            QCOMPARE(row.toObject().value("type").toInt(), 1);
        std::tie(status, body) =
            send("GET", paging + QStringLiteral("?page=0&size=20&isUnRead=true&type"), token);
        // The list filtered by unread and the separate counter below must agree on 6, since they
        // describe the same marks.
        QCOMPARE(body.value("count").toInt(), 6);
        std::tie(status, body) = send("GET", count, token);
        QCOMPARE(body.value("data").toInt(), 6);

        // Marks one notification as read, which takes the counter from 6 to 5. It works because
        // number 1 is unread in the fixture.
        std::tie(status, body) = send("PUT", update, token, {{"id", 1}, {"readAll", false}});
        QCOMPARE(body.value("status").toBool(), true);
        std::tie(status, body) = send("GET", count, token);
        QCOMPARE(body.value("data").toInt(), 5);
        // An id that does not exist is refused instead of being passed over in silence.
        std::tie(status, body) = send("PUT", update, token, {{"id", 999}, {"readAll", false}});
        QCOMPARE(status, 400);
        verifyFailureEnvelope(body);
        // With "readAll" set the id plays no part and is sent as null; the remaining 5 are marked
        // and the counter reaches 0.
        std::tie(status, body) = send("PUT", update, token, {{"id", QJsonValue::Null}, {"readAll", true}});
        QCOMPARE(body.value("status").toBool(), true);
        std::tie(status, body) = send("GET", count, token);
        QCOMPARE(body.value("data").toInt(), 0);
    }

    void displayConfigIsReplacedForOwnCompaniesOnly() {
        const QString get = QStringLiteral("/api/client/page/config/get-display_config");
        const QString put = QStringLiteral("/api/client/page/config/update-display_config");
        const QByteArray token = login();
        // Company 2002 is the second company of this login, named in the query because the token
        // itself speaks for 2001.
        auto [status, body] = send("GET", get + QStringLiteral("?companyId=2002"), token);
        QCOMPARE(status, 200);
        QJsonObject config = body.value("data").toObject();
        QCOMPARE(config.value("companyId").toInteger(), 2002);
        config.insert("value", QStringLiteral(R"([{"code":"HOME","displayName":"Quầy","position":1}])"));
        std::tie(status, body) = send("PUT", put, token, config);
        QCOMPARE(body.value("status").toBool(), true);
        std::tie(status, body) = send("GET", get + QStringLiteral("?companyId=2002"), token);
        QVERIFY(body.value("data").toObject().value("value").toString().contains(QStringLiteral("Quầy")));

        // A value that is not a JSON list changes nothing.
        config.insert("value", QStringLiteral("not a list"));
        std::tie(status, body) = send("PUT", put, token, config);
        QCOMPARE(status, 400);
        verifyFailureEnvelope(body);
        // Read again after the refusal: the list written before must still be there, neither
        // emptied nor replaced by the bad text.
        std::tie(status, body) = send("GET", get + QStringLiteral("?companyId=2002"), token);
        QVERIFY(body.value("data").toObject().value("value").toString().contains(QStringLiteral("Quầy")));

        // The one-company user reaches neither another company's configuration nor its writes.
        const QByteArray staff = loginAs(QStringLiteral("0900000002"), m_server.samplePassword());
        std::tie(status, body) = send("GET", get + QStringLiteral("?companyId=2001"), staff);
        QCOMPARE(status, 403);
        verifyFailureEnvelope(body);
        QJsonObject other = config;
        other.insert("companyId", 2001);
        // A valid empty list, so the write is refused with 403 because of the company and not with
        // 400 because of the value.
        other.insert("value", QStringLiteral("[]"));
        std::tie(status, body) = send("PUT", put, staff, other);
        QCOMPARE(status, 403);
        // With no company in the query the token's own is used, which for this user is 2002.
        std::tie(status, body) = send("GET", get, staff);
        QCOMPARE(status, 200);
        QCOMPARE(body.value("data").toObject().value("companyId").toInteger(), 2002);
    }

    // The new password stays in force on the shared server, so tests that sign in as 0900000002
    // with the sample password have to be declared before this one.
    void passwordChangeChecksTheOldOneAndTakesEffect() {
        const QString change = QStringLiteral("/api/client/user/change-password");
        const QString user = QStringLiteral("0900000002");
        const QByteArray token = loginAs(user, m_server.samplePassword());
        auto [status, body] = send(
            "POST", change, token,
            {{"oldPassword", "wrong-one"}, {"newPassword", "Moi@1234"}, {"confirmPassword", "Moi@1234"}});
        QCOMPARE(body.value("status").toBool(true), false);
        // Uses the original password as the old one, so its success also shows that the refused
        // attempt above changed nothing.
        std::tie(status, body) = send("POST", change, token,
                                      {{"oldPassword", m_server.samplePassword()},
                                       {"newPassword", "Moi@1234"},
                                       {"confirmPassword", "Moi@1234"}});
        QCOMPARE(body.value("status").toBool(), true);
        QVERIFY(!loginAs(user, QStringLiteral("Moi@1234")).isEmpty());
        // An empty token means the old password is refused; checking just the new one would miss a
        // server that accepts both.
        QVERIFY(loginAs(user, m_server.samplePassword()).isEmpty());
    }

    void featureFileRegistersItsCalls() {
        const auto [status, body] = send("GET", QStringLiteral("/api/test/who-am-i"), login());
        QCOMPARE(status, 200);
        // The name comes from the token alone, as the call has no body or query that says who is
        // asking.
        QCOMPARE(body.value("data").toString(), m_server.sampleUserName());
        const auto [refusedStatus, refused] = send("GET", QStringLiteral("/api/test/who-am-i"), "nope");
        QCOMPARE(refusedStatus, 401);
        verifyFailureEnvelope(refused);
    }

    void expiredTokenIsRefused() {
        // The clock of the test's own server, moved by hand so that nothing has to wait a minute.
        // The server reads it through a reference, so it is declared first and outlives the
        // server.
        qint64 now = 0;
        sample::SampleServer::Settings settings;
        settings.tokenLifetimeMs = 60000;
        settings.nowMs = [&now] { return now; };
        sample::SampleServer server(settings);
        const quint16 port = server.start();
        QVERIFY(port != 0);
        // The helpers add m_base to each path, so it is switched to the second server and kept
        // here for setting back. The login works there too, because both servers load the same
        // fixtures.
        const QString base = m_base;
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        const QByteArray token = login();
        const QString path = QStringLiteral("/api/client/common/get-owner-info/2001");

        // The token is issued at 0 with a lifetime of 60000, so it is still good at 59999 and
        // refused at exactly 60000: the end itself no longer counts.
        now = 59999;
        QCOMPARE(send("GET", path, token).first, 200);
        now = 60000;
        const auto [status, body] = send("GET", path, token);
        // Set back before the checks that follow, because a failed QCOMPARE leaves the function at
        // once.
        m_base = base;
        QCOMPARE(status, 401);
        verifyFailureEnvelope(body);
    }

    void wrongKindWriteIsRefusedAndChangesNothing_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        // The stored kind decides: "0" is refused for a number even though it could be read as
        // one, 5 is refused for a text, and so is a real list for the display configuration, which
        // is stored as text.
        QTest::newRow("text for a number") << "overStock" << QJsonValue("0");
        QTest::newRow("number for text") << "invoicePattern" << QJsonValue(5);
        QTest::newRow("list for text") << "displayConfig" << QJsonValue(QJsonArray{});
    }

    void wrongKindWriteIsRefusedAndChangesNothing() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        const QByteArray token = login();
        const QString get = QStringLiteral("/api/client/page/config/get-company-configs/2002");
        // The full configuration is kept, not just the key under test, so that the last comparison
        // notices a change anywhere in it.
        const QJsonObject before = send("GET", get, token).second.value("data").toObject();
        QJsonObject written = before;
        written.insert("typeDiscount", 1); // a good value beside the bad one is not kept either
        written.insert(key, value);
        const auto [status, body] =
            send("PUT", QStringLiteral("/api/client/page/config/update-invoice-config"), token, written);
        QCOMPARE(status, 400);
        verifyFailureEnvelope(body);
        // The reason has to name the offending key, as the write carries many and the caller could
        // not tell which one was wrong.
        QVERIFY(body.value("reason").toString().contains(key));
        QCOMPARE(send("GET", get, token).second.value("data").toObject(), before);
    }

    void nullIsTakenForAnyKind() {
        const QByteArray token = login();
        // Sends nothing but the company and the one key, so a write need not carry the whole
        // configuration; null passes here where the number 5 was refused for the same key.
        const auto [status, body] =
            send("PUT", QStringLiteral("/api/client/page/config/update-invoice-config"), token,
                 {{"comId", 2001}, {"invoicePattern", QJsonValue::Null}});
        QCOMPARE(status, 200);
        QCOMPARE(body.value("status").toBool(), true);
    }

    void bodyThatIsNotJsonIsRefused() {
        // Goes through the raw socket because the JSON helpers cannot produce an invalid body.
        // "nope!" is 5 bytes, as Content-Length says, so the request is complete and fails on its
        // content and not by waiting for more.
        const RawReply reply = rawExchange(m_server.serverPorts().value(0),
                                           "POST /api/client/common/authenticate HTTP/1.1\r\nHost: x\r\n"
                                           "Content-Type: application/json\r\nContent-Length: 5\r\n\r\nnope!",
                                           500);
        QCOMPARE(reply.status, 400);
        verifyFailureEnvelope(reply.body);
    }

    void oversizedBodyIsRefusedBeforeItIsRead_data() {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("status");
        // The limit is 4 x 1024 x 1024 = 4194304 bytes and is itself allowed. The expected status
        // of 0 stands for no answer yet.
        QTest::newRow("at the limit") << qint64(4 * 1024 * 1024) << 0; // waits for its body
        QTest::newRow("over the limit") << qint64(4 * 1024 * 1024 + 1) << 413;
        // 2 to the power of 40 does not fit in 32 bits, so a length cut down to an int would read
        // as 0 and slip through.
        QTest::newRow("a terabyte") << (qint64(1) << 40) << 413;
    }

    void oversizedBodyIsRefusedBeforeItIsRead() {
        QFETCH(qint64, length);
        // Promises the full length but sends one byte of the body. A 413 can then rest on the
        // header alone, whereas a server that read first would still be waiting. There is no token
        // either, so the size is judged before the login.
        QFETCH(int, status);
        const QByteArray head = "PUT /api/client/page/config/update-invoice-config HTTP/1.1\r\nHost: x\r\n"
                                "Content-Type: application/json\r\nContent-Length: " +
                                QByteArray::number(length) + "\r\n\r\n{";
        const RawReply reply = rawExchange(m_server.serverPorts().value(0), head, 500);
        QCOMPARE(reply.status, status);
        if (status == 413) {
            verifyFailureEnvelope(reply.body);
            QVERIFY(reply.closed);
        } else {
            // At the limit the server goes on waiting for the rest, so after 500 ms there is no
            // answer and the connection is still open.
            QVERIFY(!reply.closed);
        }
    }

    void bodyWithinTheLimitIsServed() {
        QJsonObject body{{"username", m_server.sampleUserName()}, {"password", m_server.samplePassword()}};
        // Adds 3 MiB in a key the login does not use. Each letter is one byte in UTF-8, so the
        // body stays below the 4 MiB limit and has to be read in full.
        body.insert("padding", QString(3 * 1024 * 1024, u'x'));
        const auto [status, answer] = post(QStringLiteral("/api/client/common/authenticate"), body);
        QCOMPARE(status, 200);
        QVERIFY(!answer.value("data").toObject().value("id_token").toString().isEmpty());
    }

    void tricklingHeadersCloseTheConnection() {
        sample::SampleServer::Settings settings;
        // Shortened to 300 ms so the test ends soon. The 5000 ms given to the exchanges below is
        // an upper bound, as they return once the connection is closed.
        settings.guard.headerTimeoutMs = 300;
        sample::SampleServer server(settings);
        const quint16 port = server.start();
        QVERIFY(port != 0);
        // Half a header block, then nothing.
        const RawReply slow =
            rawExchange(port, "GET /api/client/common/get-owner-info/2001 HTTP/1.1\r\nHo", 5000);
        QVERIFY(slow.closed);
        QCOMPARE(slow.status, 408);
        verifyFailureEnvelope(slow.body);
        // A silent connection is closed too.
        QVERIFY(rawExchange(port, QByteArray(), 5000).closed);
        // A request whose headers come in time is served.
        const RawReply quick = rawExchange(port, "GET /api/client/nowhere HTTP/1.1\r\nHost: x\r\n\r\n", 200);
        QCOMPARE(quick.status, 404);
    }

    void headerBlockTooLargeIsRefused() {
        // One header of 70 x 1024 = 71680 letters. The block is complete and well formed, so its
        // size is the reason for the 431, and the connection is closed after it.
        const RawReply reply =
            rawExchange(m_server.serverPorts().value(0),
                        "GET / HTTP/1.1\r\nX-Long: " + QByteArray(70 * 1024, 'a') + "\r\n\r\n", 2000);
        QCOMPARE(reply.status, 431);
        QVERIFY(reply.closed);
    }
};

// Runs the tests with a core application and no window system: they need an event loop for the
// network but nothing on screen.
QTEST_GUILESS_MAIN(TestSampleServer)
#include "tst_sample_server.moc"
