// The hidden HTTP log pages: the list, the detail tabs, the JSON view and the floating button,
// over exchanges recorded by the real request service against the fake server. Every secret is
// masked on screen and in every copied text.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "http_log_kmt/theme/log_style.h"
#include "http_log_kmt/utils/mask.h"
#include "http_log_kmt/widget/json_tree.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/route/route_page_core.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/fake_server.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using kmt::test::FakeReply;

namespace {

// The mask as a QString, so the checks below can join it into the exact lines and copied texts
// they expect.
const QString kMask = QString::fromLatin1(kmt::httplog::kMask);
// One value stands in both the request's secret field and the answer's token, so a single search
// for it covers both sides of an exchange. It is distinctive enough not to match an ordinary
// label.
const QString kSecretValue = QStringLiteral("s3cr3t-VALUE");
// Only the part after "Bearer " is kept here; recordSample() adds the prefix when it builds the
// Authorization header.
const QString kBearer = QStringLiteral("bearer-TOKEN-9");

// `path` and `args` come by value because the coroutine can suspend: its frame then holds its own
// copies, while references to a caller's temporaries could dangle. `request` is a plain pointer
// and has to outlive the send.
QCoro::Task<> sendIgnoringErrors(kmt::BaseRequest* request, QString path, kmt::RequestMethod method,
                                 kmt::SendArgs args) {
    try {
        // A refused or timed-out exchange is a wanted part of the sample, so RequestError ends
        // here. Another exception type still reaches the awaiting caller and fails the test.
        co_await request->sendRequest(path, method, nullptr, std::move(args));
    } catch (const kmt::RequestError&) {
    }
}

// Every text under `root`, shown or not.
void collectTexts(QQuickItem* root, QStringList& out) {
    // The null check lets a caller pass the result of a failed lookup; the text list then simply
    // stays as it is.
    if (!root)
        return;
    // property() gives an invalid QVariant for an item that has no `text`, so the type test skips
    // it, as it skips a `text` that is not a string.
    const QVariant text = root->property("text");
    if (text.metaType().id() == QMetaType::QString && !text.toString().isEmpty())
        out.append(text.toString());
    // childItems() also holds invisible items, so a secret in a hidden part of the page is found
    // too. A parent's text comes before those of its children.
    for (QQuickItem* child : root->childItems())
        collectTexts(child, out);
}

// The line break between texts keeps a search from matching across two items: "ab" and "cd" become
// "ab\ncd", which does not contain "bc".
QString allTexts(QQuickWindow& window) {
    QStringList out;
    collectTexts(window.contentItem(), out);
    return out.join(u'\n');
}

// The lines a JSON view shows, top to bottom.
QStringList viewLines(QQuickItem* view) {
    // A missing view gives an empty list, so the caller's comparison fails with a readable
    // difference instead of a crash.
    QStringList out;
    if (!view)
        return out;
    // The order of childItems() is the stacking order, which need not be the order on screen, so
    // the lines are sorted by their y. The sort is stable: children at the same height keep their
    // relative order.
    QList<QQuickItem*> lines = view->childItems();
    std::stable_sort(lines.begin(), lines.end(),
                     [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    // A child without a "jsonText" item inside it adds no line.
    for (QQuickItem* line : lines)
        if (QQuickItem* text = kmt::test::QmlHarness::findItem(line, QStringLiteral("jsonText")))
            out.append(text->property("text").toString());
    return out;
}

// Reads the clipboard anew at each call, so a test has to call it after the click whose result it
// wants.
QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

// Takes the name as a run-time string, so a data-driven test can append its row tag and give the
// phone and tablet pictures different names.
void shoot(kmt::test::QmlHarness& harness, const QString& name) {
    KMT_SCREENSHOT(harness, name);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so no log entry,
// page or button is carried from one to the next. The usual path is: send() drives the request
// service against the fake server, the service records into the pool, openList() shows that pool
// in a window, and the test clicks through the pages and reads item properties or the clipboard.
// Recording comes before openList() in the tests that need entries.
class TestHttpLogPages : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::FakeServer> m_server;
    // Shared by pointer between the request service, which is given it in init(), and the list
    // controller, which is given it in openList(). It is destroyed after both.
    std::unique_ptr<kmt::httplog::LogPoolManager> m_pool;
    // Points the request service at the fake server's address; the service keeps working through
    // this pointer, so it goes after the service in cleanup().
    std::unique_ptr<kmt::EnvSwitcher> m_env;
    std::unique_ptr<kmt::BaseRequest> m_request;
    // Holds the window, the QML engine and the registry that the navigator is built on.
    std::unique_ptr<kmt::test::QmlHarness> m_harness;
    std::unique_ptr<kmt::Navigator> m_navigator;
    // Gives the floating button through debugButton(); the list controller gets the same button,
    // so page and test act on one object.
    std::unique_ptr<kmt::HttpLog> m_opener;

    // Waits for the exchange to end before returning, so consecutive calls never overlap and the
    // order of the calls is the order in the log.
    void send(const QString& path, kmt::RequestMethod method, kmt::SendArgs args = {}) {
        kmt::test::await(sendIgnoringErrors(m_request.get(), path, method, std::move(args)));
    }

    // A login whose body holds `secretName`, answered with a token; a list read with a query; a
    // request that times out. Newest first in the pool: timeout, list, login.
    void recordSample(const QString& secretName) {
        // The answer nests objects and an array under its data, which gives the JSON view closed
        // levels to open; `id_token` sits among them as the value to mask.
        m_server->on(
            "POST", "/api/client/common/authenticate",
            FakeReply::json(200, kmt::test::accepted(QJsonObject{
                                     {"id_token", kSecretValue},
                                     {"fullName", "An"},
                                     {"companies", QJsonArray{QJsonObject{{"id", 12}, {"amount", 5}}}}})));
        // A 500 answer: the exchange has a status code but counts as failed, unlike the slow one,
        // which has no status at all.
        m_server->on("GET", "/api/client/page/bill/get-with-paging",
                     FakeReply::json(500, kmt::test::refused("BILL_FAILED")));
        // The reply is held back for 3000 ms while init() sets a receive limit of 300 ms, so the
        // client gives up long before the answer comes.
        m_server->on("GET", "/api/slow", FakeReply::json(200, kmt::test::accepted(), 3000));
        kmt::SendArgs login;
        // The secret's name is a parameter so that the masking test can run the same login under
        // each name; `username` stays as a field that must remain readable.
        login.jsonMap = kmt::RequestMap{{"username", "0900"}, {secretName, kSecretValue}};
        // The headers are a list of pairs, not a map, so their order is fixed:
        // copyHeaderGivesTheHeadersTextForm() compares the copied text in exactly this order.
        login.headersUrlOther = QList<QPair<QByteArray, QByteArray>>{
            {"Content-Type", "application/json"}, {"Authorization", "Bearer " + kBearer.toUtf8()}};
        send(QStringLiteral("/api/client/common/authenticate"), kmt::RequestMethod::POST, login);
        kmt::SendArgs list;
        // On a GET the map travels as the query. `page` goes in as the number 0 and is shown as
        // the text "0", which detailPageInBothLayouts() checks.
        list.jsonMap = kmt::RequestMap{{"keyword", "an"}, {"page", 0}};
        send(QStringLiteral("/api/client/page/bill/get-with-paging"), kmt::RequestMethod::GET, list);
        // Sent last, so it becomes httpLogItem_0; the list read is httpLogItem_1 and the login
        // httpLogItem_2. The tests pick their exchange by these numbers, so a new send here would
        // shift them.
        send(QStringLiteral("/api/slow"), kmt::RequestMethod::GET);
    }

    // Loads the list page over the recorded pool and returns it, or null when the page did not
    // load, is not an item or its window was not exposed. Callers wrap it in QVERIFY, so a null
    // ends the test there.
    QQuickItem* openList(const QSize& size, const QString& hint = {}) {
        auto* controller = new kmt::HttpLogCtrl(m_pool.get(), m_opener->debugButton(), hint);
        // The window gets its size before the page is loaded, so the page is laid out for phone or
        // tablet from the start.
        m_harness->window().resize(size);
        QObject* page = m_harness->load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/HttpLogPage.qml")),
                                        {{QStringLiteral("controller"), QVariant::fromValue(controller)}});
        // The controller is created without a parent because the page needs it as an initial
        // property. Once the page exists it becomes the owner, and the controller is deleted with
        // it.
        if (page)
            controller->setParent(page);
        m_harness->window().show();
        // Clicks and visibility checks need a window that is really on screen, so the tests go on
        // only after it is exposed.
        if (!QTest::qWaitForWindowExposed(&m_harness->window()))
            return nullptr;
        return qobject_cast<QQuickItem*>(page);
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Builds from the bottom up, since each object takes plain pointers to earlier ones: the
    // service needs the environment and the pool, the navigator the harness's engine and registry,
    // the opener the navigator.
    void init() {
        m_server = std::make_unique<kmt::test::FakeServer>();
        m_pool = std::make_unique<kmt::httplog::LogPoolManager>();
        // Only the first address is set; the other two stay empty because these tests talk to one
        // server.
        m_env = std::make_unique<kmt::EnvSwitcher>(kmt::ServerAddresses{m_server->baseUrl(), {}, {}});
        m_request = std::make_unique<kmt::BaseRequest>(m_env.get(), m_pool.get());
        kmt::RequestOptions options;
        // Short enough that recording the timed-out exchange costs about a third of a second per
        // test, yet ample for a local server to answer the other requests.
        options.receiveTimeoutMs = 300;
        m_request->setDefaultOptions(options);
        m_harness = std::make_unique<kmt::test::QmlHarness>();
        m_navigator = std::make_unique<kmt::Navigator>(&m_harness->engine(), &m_harness->registry());
        m_opener = std::make_unique<kmt::HttpLog>(m_navigator.get());
        // Both objects are registered before openList() loads a page, so they are in place when
        // the page's QML starts.
        m_harness->registry().put(m_navigator.get());
        m_harness->registry().put(m_opener.get());
    }

    // Destroys users before what they use: the opener before its navigator, the service before the
    // environment and the pool. The harness goes before the navigator, so this is not the plain
    // reverse of init().
    void cleanup() {
        m_opener.reset();
        m_harness.reset();
        m_navigator.reset();
        m_request.reset();
        m_env.reset();
        m_pool.reset();
        m_server.reset();
    }

    // One width for each layout of the pages; the height is the same, so the rows differ only in
    // width.
    void listShowsEveryExchangeNewestFirst_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(400, 860);
        QTest::newRow("tablet") << QSize(1280, 860);
    }

    void listShowsEveryExchangeNewestFirst() {
        QFETCH(QSize, size);
        recordSample(QStringLiteral("password"));
        QVERIFY(openList(size, QStringLiteral("All requests")));
        // Card 2 is the oldest of the three, so its arrival means that the list has filled.
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogItem_2");
        QCOMPARE(m_harness->find("httpLogTitle")->property("text").toString(),
                 QStringLiteral("Request Logs"));
        QCOMPARE(m_harness->find("httpLogHint")->property("text").toString(), QStringLiteral("All requests"));

        // Each card has parts with the same object names, such as "logItemStatus", so the search
        // has to start from one card and not from the window.
        const auto field = [this](const char* card, const char* name) {
            return kmt::test::QmlHarness::findItem(m_harness->find(card), name);
        };
        // Newest first: the time-out, the refused list read, the login.
        QQuickItem* slowStatus = field("httpLogItem_0", "logItemStatus");
        // An exchange without an answer has no status code and shows the word "null", in red like
        // an error status.
        QCOMPARE(slowStatus->property("text").toString(), QStringLiteral("null"));
        QCOMPARE(slowStatus->property("color").value<QColor>(), kmt::httplog::LogStyle::red());
        QCOMPARE(field("httpLogItem_0", "logItemTime")->property("color").value<QColor>(),
                 kmt::httplog::LogStyle::red());
        QVERIFY(field("httpLogItem_0", "logItemUrl")->property("text").toString().endsWith("/api/slow"));
        QCOMPARE(field("httpLogItem_1", "logItemStatus")->property("text").toString(), QStringLiteral("500"));
        QCOMPARE(field("httpLogItem_1", "logItemStatus")->property("color").value<QColor>(),
                 kmt::httplog::LogStyle::red());
        QQuickItem* loginStatus = field("httpLogItem_2", "logItemStatus");
        QCOMPARE(loginStatus->property("text").toString(), QStringLiteral("200"));
        QCOMPARE(loginStatus->property("color").value<QColor>(), kmt::httplog::LogStyle::green());
        // The time is red on the timed-out card but keeps the normal text colour on a successful
        // one.
        QCOMPARE(field("httpLogItem_2", "logItemTime")->property("color").value<QColor>(),
                 kmt::httplog::LogStyle::text());
        // The measured time differs from run to run, so only the fixed start and the unit at the
        // end are checked.
        QVERIFY(
            field("httpLogItem_2", "logItemTime")->property("text").toString().startsWith("requestTime: "));
        QVERIFY(field("httpLogItem_2", "logItemTime")->property("text").toString().endsWith(" ms"));
        // Opening the list shows the floating button.
        QTRY_VERIFY(m_opener->debugButton()->isShown());
        shoot(*m_harness, QStringLiteral("http_log_list_") + QTest::currentDataTag());
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // Each secret name: masked in the list, on the request tab, on the answer tab, and in every
    // text the copy buttons put on the clipboard.
    void secretsAreMaskedOnScreenAndInEveryCopy_data() {
        // The last four names hold a secret word inside a longer one, in various positions and
        // letter cases: "newPassword" ends with it, "otpCode" begins with it. Masking must
        // therefore not depend on an exact match.
        QTest::addColumn<QString>("name");
        for (const char* name : {"password", "pass", "token", "otp", "hash", "secret", "newPassword",
                                 "otpCode", "passCode", "accessToken"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void secretsAreMaskedOnScreenAndInEveryCopy() {
        QFETCH(QString, name);
        recordSample(name);
        QVERIFY(openList(QSize(400, 860)));
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogItem_2");
        // The floating button lies over the copy buttons.
        QTRY_VERIFY(m_opener->debugButton()->isShown());
        // Dismissed only after it has been seen: the button appears some time after the page
        // opens, so dismissing it earlier could leave it to show up later and catch the clicks.
        m_opener->debugButton()->dismissDebugBtn();
        KMT_CLICK(*m_harness, "httpLogItem_2");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogRequestTab");

        // Takes hidden items too, so a secret that is loaded but not visible fails the test as
        // well. The text is passed as the failure message.
        QString screen = allTexts(m_harness->window());
        QVERIFY2(!screen.contains(kSecretValue), qPrintable(screen));
        QVERIFY2(!screen.contains(kBearer), qPrintable(screen));
        // For the row "otp" this looks for otp:"…" with the mask between the quotes: the field's
        // name stays readable and only its value is replaced.
        QVERIFY2(screen.contains(name + u':' + u'"' + kMask + u'"'), qPrintable(screen));
        QVERIFY2(screen.contains(QStringLiteral("Authorization:\"") + kMask + u'"'), qPrintable(screen));
        // An ordinary field keeps its value, which shows that masking goes by name and does not
        // blank the whole body.
        QVERIFY(screen.contains(QStringLiteral("username:\"0900\"")));

        for (const char* button : {"httpLogCopyAll", "httpLogCopyHeader", "httpLogCopyBody"}) {
            // Cleared before each click, so text left by the previous button cannot pass for this
            // button's result.
            QGuiApplication::clipboard()->clear();
            KMT_CLICK(*m_harness, button);
            const QString copied = clipboardText();
            QVERIFY2(!copied.isEmpty(), button);
            QVERIFY2(!copied.contains(kSecretValue) && !copied.contains(kBearer), qPrintable(copied));
            // Each of the three copies has something to hide: the headers hold Authorization, the
            // body the secret field, and "copy all" holds both.
            QVERIFY2(copied.contains(kMask), qPrintable(copied));
        }
        // The loop ended with the body on the clipboard, so "copy all" is clicked again before its
        // text is examined.
        KMT_CLICK(*m_harness, "httpLogCopyAll");
        QVERIFY(clipboardText().startsWith(QStringLiteral("url:") + m_server->baseUrl()));
        QVERIFY(clipboardText().contains(QStringLiteral("method:POST\n")));
        // The message repeats the copied text in full. It is therefore one more place where a
        // secret could appear, and equality with the checked clipboard text covers it.
        QCOMPARE(m_harness->find("httpLogSnackBarText")->property("text").toString(),
                 clipboardText() + QStringLiteral("\n\n copy success to clipboard"));

        // The answer's token is masked too, on screen and in its "copy json".
        KMT_CLICK(*m_harness, "httpLogTabResponse");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogResponseTab");
        QTRY_COMPARE(m_harness->find("httpLogTabs")->property("currentIndex").toInt(), 1);
        // currentIndex changes before the tabs have stopped sliding. Without the pause the next
        // click could be aimed at a position the button is still leaving.
        QTest::qWait(400);
        // Inner levels start closed and show as {...}, so the token's line exists only after
        // everything is opened; the screen text is read again after that.
        KMT_CLICK(*m_harness, "httpLogShowAll");
        screen = allTexts(m_harness->window());
        QVERIFY2(!screen.contains(kSecretValue), qPrintable(screen));
        QVERIFY2(screen.contains(QStringLiteral("id_token:\"") + kMask + u'"'), qPrintable(screen));
        KMT_CLICK(*m_harness, "httpLogCopyJson_data");
        QVERIFY(!clipboardText().contains(kSecretValue));
        QVERIFY(clipboardText().contains(kMask));
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // A JSON body is shown and copied in its own key order, not sorted, on the request and the
    // answer tab; its secrets stay masked.
    void jsonKeepsTheBodysKeyOrder() {
        // The body is given as raw text because a QJsonObject keeps its keys sorted and would lose
        // the order under test. "zeta" before "alpha" makes sorting visible at the first line.
        m_server->on("POST", "/api/order",
                     FakeReply::raw(200,
                                    "{\"zeta\":1,\"alpha\":{\"y\":2.50,\"b\":[3,{\"k\":true}]},\"mid\":\"m\","
                                    "\"id_token\":\"" +
                                        kSecretValue.toUtf8() + "\"}",
                                    "application/json"));
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"zeta", 1}, {"alpha", "a"}, {"password", kSecretValue}};
        send(QStringLiteral("/api/order"), kmt::RequestMethod::POST, args);
        QVERIFY(openList(QSize(400, 860)));
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogItem_0");
        QTRY_VERIFY(m_opener->debugButton()->isShown());
        m_opener->debugButton()->dismissDebugBtn();
        KMT_CLICK(*m_harness, "httpLogItem_0");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogRequestTab");

        // In the view each value and each closing brace of an object ends with a comma, even the
        // last, so the final line is "},". The copied text below is proper JSON with quoted keys
        // and no trailing comma.
        QCOMPARE(viewLines(m_harness->find("httpLogBodyJson")),
                 (QStringList{"{", "zeta:1,", "alpha:\"a\",", "password:\"" + kMask + "\",", "},"}));
        KMT_CLICK(*m_harness, "httpLogCopyBody");
        QCOMPARE(clipboardText(),
                 "{\n  \"zeta\": 1,\n  \"alpha\": \"a\",\n  \"password\": \"" + kMask + "\"\n}");
        KMT_CLICK(*m_harness, "httpLogCopyAll");
        QVERIFY2(clipboardText().contains("body:{\n  \"zeta\": 1,\n  \"alpha\": \"a\","),
                 qPrintable(clipboardText()));

        KMT_CLICK(*m_harness, "httpLogTabResponse");
        QTRY_COMPARE(m_harness->find("httpLogTabs")->property("currentIndex").toInt(), 1);
        QTest::qWait(400); // the slide to the tab
        KMT_CLICK(*m_harness, "httpLogShowAll");
        // 2.50 appears as 2.5, because the number is shown and not its spelling in the body. Array
        // entries have no name: the value 3 becomes ":3," and an object in the array opens with a
        // bare "{".
        QTRY_COMPARE(viewLines(m_harness->find("httpLogResponse_data")),
                     (QStringList{"{", "zeta:1,", "alpha:{", "y:2.5,", "b:[", ":3,", "{", "k:true,", "},",
                                  "]", "},", "mid:\"m\",", "id_token:\"" + kMask + "\",", "},"}));
        KMT_CLICK(*m_harness, "httpLogCopyJson_data");
        // The copy has the same key order as the view, indented by two spaces per level, with the
        // mask in place of the token.
        QCOMPARE(clipboardText(),
                 "{\n  \"zeta\": 1,\n  \"alpha\": {\n    \"y\": 2.5,\n    \"b\": [\n      3,\n"
                 "      {\n        \"k\": true\n      }\n    ]\n  },\n  \"mid\": \"m\",\n"
                 "  \"id_token\": \"" +
                     kMask + "\"\n}");
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // An answer that is not JSON is shown and copied as its text, in both layouts.
    void textAnswerIsShownAsItsText_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(400, 860);
        QTest::newRow("tablet") << QSize(1280, 860);
    }

    void textAnswerIsShownAsItsText() {
        QFETCH(QSize, size);
        // The inner quotes in the body are there to test the escaping: they have to come out as \"
        // in the view and in the copy.
        m_server->on("GET", "/api/text",
                     FakeReply::raw(502, "Bad gateway: upstream \"pos\" down", "text/plain"));
        send(QStringLiteral("/api/text"), kmt::RequestMethod::GET);
        QVERIFY(openList(size));
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogItem_0");
        QTRY_VERIFY(m_opener->debugButton()->isShown());
        m_opener->debugButton()->dismissDebugBtn();
        KMT_CLICK(*m_harness, "httpLogItem_0");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogRequestTab");
        KMT_CLICK(*m_harness, "httpLogTabResponse");
        QTRY_COMPARE(m_harness->find("httpLogTabs")->property("currentIndex").toInt(), 1);
        QTest::qWait(400); // the slide to the tab
        // A text answer is treated as a single JSON string, so it has outer quotes and escaped
        // inner ones, and makes exactly one line with no comma.
        const QString shown = QStringLiteral("\"Bad gateway: upstream \\\"pos\\\" down\"");
        QCOMPARE(viewLines(m_harness->find("httpLogResponse_data")), QStringList{shown});
        KMT_CLICK(*m_harness, "httpLogCopyJson_data");
        QCOMPARE(clipboardText(), shown);
        // The answer's headers, in their order, each a list of values.
        QVERIFY(viewLines(m_harness->find("httpLogResponse_headers")).contains("Content-Type:[...]"));
        shoot(*m_harness, QStringLiteral("http_log_text_answer_") + QTest::currentDataTag());
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // "copy header" and the end of "copy all" give the request headers' text form, in their
    // order, the secret one masked.
    void copyHeaderGivesTheHeadersTextForm() {
        recordSample(QStringLiteral("password"));
        QVERIFY(openList(QSize(1280, 860)));
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogItem_2");
        QTRY_VERIFY(m_opener->debugButton()->isShown());
        m_opener->debugButton()->dismissDebugBtn();
        KMT_CLICK(*m_harness, "httpLogItem_2");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogRequestTab");
        // This form has no quotes around names or values. The whole Authorization value gives way
        // to the mask, the word "Bearer" included.
        const QString headers = "{Content-Type: application/json, Authorization: " + kMask + "}";
        KMT_CLICK(*m_harness, "httpLogCopyHeader");
        QCOMPARE(clipboardText(), headers);
        KMT_CLICK(*m_harness, "httpLogCopyAll");
        // The headers are the last section of "copy all", so the text has to end with them.
        QVERIFY2(clipboardText().endsWith("\nheader:" + headers), qPrintable(clipboardText()));
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // Follows the slow request through the three tabs, then opens the login in the same window to
    // check that no failure text from the first exchange remains.
    void timedOutExchangeHasNoAnswerAndShowsItsFailure() {
        recordSample(QStringLiteral("password"));
        QVERIFY(openList(QSize(1280, 860)));
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogItem_0");
        QTRY_VERIFY(m_opener->debugButton()->isShown());
        m_opener->debugButton()->dismissDebugBtn();
        KMT_CLICK(*m_harness, "httpLogItem_0");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogRequestTab");
        QVERIFY(m_harness->find("httpLogDetailTitle")->property("text").toString().endsWith("/api/slow"));
        // The client did wait for its receive limit, but an exchange that got no answer is shown
        // with a duration of 0.
        QCOMPARE(m_harness->find("httpLogLine_duration")->property("text").toString(),
                 QStringLiteral("duration: 0ms"));
        KMT_CLICK(*m_harness, "httpLogTabResponse");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogResponseTab");
        QVERIFY(allTexts(m_harness->window()).contains(QStringLiteral("no response")));
        KMT_CLICK(*m_harness, "httpLogTabError");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogErrorTab");
        const QString error = m_harness->find("httpLogErrorText")->property("text").toString();
        // The wording of the failure is left open; it only has to exist and differ from "no
        // error", the text used when nothing failed.
        QVERIFY2(!error.isEmpty() && error != QStringLiteral("no error"), qPrintable(error));
        shoot(*m_harness, QStringLiteral("http_log_detail_error_tablet"));
        // Back on the list, the login has no failure.
        KMT_CLICK(*m_harness, "httpLogDetailBack");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogItem_2");
        KMT_CLICK(*m_harness, "httpLogItem_2");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogRequestTab");
        KMT_CLICK(*m_harness, "httpLogTabError");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogErrorTab");
        QTRY_COMPARE(m_harness->find("httpLogErrorText")->property("text").toString(),
                     QStringLiteral("no error"));
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    void detailPageInBothLayouts_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(400, 860);
        QTest::newRow("tablet") << QSize(1280, 860);
    }

    // Opens the refused list read, a GET, so its parameters come from the query and not from a
    // JSON body.
    void detailPageInBothLayouts() {
        QFETCH(QSize, size);
        recordSample(QStringLiteral("password"));
        QVERIFY(openList(size));
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogItem_1");
        QTRY_VERIFY(m_opener->debugButton()->isShown());
        m_opener->debugButton()->dismissDebugBtn();
        KMT_CLICK(*m_harness, "httpLogItem_1");
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogRequestTab");
        QCOMPARE(m_harness->find("httpLogLine_method")->property("text").toString(),
                 QStringLiteral("method: GET"));
        const QString screen = allTexts(m_harness->window());
        QVERIFY(screen.contains(QStringLiteral("keyword:\"an\",")));
        QVERIFY(screen.contains(QStringLiteral("page:\"0\",")));
        // Long-pressing a line copies its value.
        QQuickItem* method = m_harness->find("httpLogLine_method");
        // Press and release are sent apart, since a long press needs the button held; the wait of
        // 1000 ms exceeds Qt's default hold time of 800 ms. The point is near the left end, at
        // half height, and mapped to the scene because window events use window coordinates.
        QTest::mousePress(&m_harness->window(), Qt::LeftButton, {},
                          method->mapToScene(QPointF(10, method->height() / 2)).toPoint());
        QTest::qWait(1000);
        QTest::mouseRelease(&m_harness->window(), Qt::LeftButton, {},
                            method->mapToScene(QPointF(10, method->height() / 2)).toPoint());
        // Only the value is copied: the line reads "method: GET" and the clipboard gets "GET".
        QTRY_COMPARE(clipboardText(), QStringLiteral("GET"));
        shoot(*m_harness, QStringLiteral("http_log_detail_request_") + QTest::currentDataTag());
        KMT_CLICK(*m_harness, "httpLogTabResponse");
        QTRY_COMPARE(m_harness->find("httpLogTabs")->property("currentIndex").toInt(), 1);
        shoot(*m_harness, QStringLiteral("http_log_detail_response_") + QTest::currentDataTag());
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    void clearEmptiesTheListAndKeepsTheButton() {
        recordSample(QStringLiteral("password"));
        QVERIFY(openList(QSize(400, 860)));
        KMT_WAIT_FOR_ITEM(*m_harness, "httpLogItem_0");
        QTRY_VERIFY(m_opener->debugButton()->isShown());
        KMT_CLICK(*m_harness, "httpLogClear");
        QTRY_VERIFY(m_harness->find("httpLogEmpty")->isVisible());
        QCOMPARE(m_harness->find("httpLogEmpty")->property("text").toString(),
                 QStringLiteral("no request log"));
        // The pool itself is empty, not just the view, so the recorded exchanges are gone for
        // later pages too.
        QVERIFY(m_pool->keys().isEmpty());
        QVERIFY(m_opener->debugButton()->isShown());
        // The overlay action follows the button.
        QCOMPARE(m_harness->find("httpLogOverlayToggle")->property("text").toString(),
                 QStringLiteral("close overlay"));
        KMT_CLICK(*m_harness, "httpLogOverlayToggle");
        // The button is gone at once, whereas the label follows through a binding and is polled
        // for.
        QVERIFY(!m_opener->debugButton()->isShown());
        QTRY_COMPARE(m_harness->find("httpLogOverlayToggle")->property("text").toString(),
                     QStringLiteral("open overlay"));
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // The button starts at (30, 100), is replaced by a new one at the start when shown again,
    // stays one point inside the window when dragged past its edge, and opens the list.
    void floatingButton() {
        // Nothing is recorded first: the button comes with the list page even when the log is
        // empty.
        QVERIFY(openList(QSize(400, 860)));
        kmt::httplog::DebugButton* button = m_opener->debugButton();
        QTRY_VERIFY(button->isShown());
        // Kept so that the item shown later can be told apart from this one.
        QQuickItem* first = button->button();
        QCOMPARE(first->position(), QPointF(30, 100));
        QCOMPARE(first->width(), 66.0);

        // A drag moves it by the drag's movement.
        const QPoint from = first->mapToScene(QPointF(33, 33)).toPoint();
        // The pointer moves in ten steps of (10, 5), as a real drag would, and not in one jump.
        // The total of (100, 50) takes the button from (30, 100) to (130, 150).
        QTest::mousePress(&m_harness->window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&m_harness->window(), from + QPoint(step * 10, step * 5));
        QTest::mouseRelease(&m_harness->window(), Qt::LeftButton, {}, from + QPoint(100, 50));
        QTRY_COMPARE(first->position(), QPointF(130, 150));
        // Dragged past an edge, it stays one point inside.
        first->setProperty("offsetX", 5000);
        first->setProperty("offsetY", 9000);
        // The upper limits are the window size less the button size: 5000 becomes 334 and 9000
        // becomes 794. The lower limit below is 1 on both axes, for -300 as well as for -1.
        QCOMPARE(first->position(), QPointF(400 - 66, 860 - 66));
        first->setProperty("offsetX", -300);
        first->setProperty("offsetY", -1);
        QCOMPARE(first->position(), QPointF(1, 1));

        button->showDebugBtn(m_harness->find("httpLogPage"));
        // `first` is used only as an address from here on, since its item may already be deleted
        // after the replacement.
        QTRY_VERIFY(button->button() && button->button() != first);
        QCOMPARE(button->button()->position(), QPointF(30, 100));
        // Counts visible buttons by name directly under the window's content item; a second
        // showDebugBtn() must not leave two of them on screen.
        int shown = 0;
        for (QQuickItem* child : m_harness->window().contentItem()->childItems())
            shown += child->objectName() == QLatin1String("httpLogFloatingButton") && child->isVisible();
        QCOMPARE(shown, 1);

        // A tap opens the list with the hint.
        QSignalSpy tapped(button, &kmt::httplog::DebugButton::tapped);
        QTest::mouseClick(&m_harness->window(), Qt::LeftButton, {},
                          button->button()->mapToScene(QPointF(33, 33)).toPoint());
        QTRY_COMPARE(tapped.size(), 1);
        button->dismissDebugBtn();
        QVERIFY(!button->isShown());
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // Works on the tree object alone, without a page. Each call of toggle() or setShowAll() acts
    // on the state left by the previous ones, so the order of the steps matters.
    void jsonViewOpensOnlyItsOutermostLevel() {
        kmt::httplog::JsonTree tree;
        tree.setValue(QJsonObject{{"data", QJsonObject{{"inner", QJsonObject{{"n", 12345}}}}},
                                  {"list", QJsonArray{1, QJsonObject{{"a", 1}}}}});
        // Asks the tree for its lines at each call, so every comparison sees the state after the
        // latest toggle.
        const auto texts = [&tree] {
            QStringList out;
            for (const QVariant& line : tree.lines())
                out.append(line.toMap().value("text").toString());
            return out;
        };
        // The root is open and its two entries are closed, with {...} for an object and [...] for
        // an array.
        QCOMPARE(texts(), (QStringList{"{", "data:{...}", "list:[...]", "},"}));
        // The outermost header does not close.
        tree.toggle(QStringLiteral("$"));
        tree.toggle(QStringLiteral("$"));
        QCOMPARE(texts(), (QStringList{"{", "data:{...}", "list:[...]", "},"}));
        tree.setShowAll(true);
        QCOMPARE(texts(), (QStringList{"{", "data:{", "inner:{", "n:12345,", "},", "},", "list:[", ":1,", "{",
                                       "a:1,", "},", "]", "},"}));
        // While show-all is on, a first tap leaves a node open, a second closes it.
        tree.toggle(QStringLiteral("$/data"));
        QCOMPARE(texts().at(1), QStringLiteral("data:{"));
        tree.toggle(QStringLiteral("$/data"));
        QCOMPARE(texts().at(1), QStringLiteral("data:{...}"));
        // Opening one node leaves the others as they were.
        tree.setShowAll(false);
        // Show-all is off again, so only the list opens, and the object inside it stays closed as
        // {...}.
        tree.toggle(QStringLiteral("$/list"));
        QCOMPARE(texts(), (QStringList{"{", "data:{...}", "list:[", ":1,", "{...}", "]", "},"}));
        // Opening a node above keeps the state of each node by its place, not by its number in the
        // drawing: the list stays open and the newly drawn inner object closed.
        tree.toggle(QStringLiteral("$/data"));
        QCOMPARE(texts(),
                 (QStringList{"{", "data:{", "inner:{...}", "},", "list:[", ":1,", "{...}", "]", "},"}));
        // A long press on a number copies its digits; on a list's header the whole list.
        tree.toggle(QStringLiteral("$/data/inner"));
        for (const QVariant& line : tree.lines())
            if (line.toMap().value("text") == QStringLiteral("n:12345,"))
                QCOMPARE(line.toMap().value("copyText").toString(), QStringLiteral("12345"));
        // The copied form is one line with unquoted keys, and it includes the content of the
        // object that is still closed in the view.
        for (const QVariant& line : tree.lines())
            if (line.toMap().value("text") == QStringLiteral("list:["))
                QCOMPARE(line.toMap().value("copyText").toString(), QStringLiteral("[1, {a: 1}]"));
    }
};

// Starts a GUI application, which the windows and the clipboard need. The .moc include that
// follows is required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestHttpLogPages)
#include "tst_http_log_pages.moc"
