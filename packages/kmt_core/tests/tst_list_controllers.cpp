// Searchable, paged lists: a reply to an older search never replaces a newer one, and the page
// index moves only when its page arrived.

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "support/app_fixture.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Drives a small searchable list against a fake server to see which replies may change its rows,
// page index and busy flags. A search, refresh or load-more ends in a coroutine that takes a
// ticket, asks the repository for the ticket's page and, once the reply is back, touches the rows
// only if acceptPage() takes the ticket. The tests make replies overtake one another with delayed
// answers. Where two requests use the same route, they wait until the first has reached the server
// before giving the route its next answer.
struct Name {
    QString name;
    static Name fromJson(const QJsonObject& o) { return {kmt::JsonReader(o).text(u"name")}; }
    QJsonObject toJson() const { return {{"name", name}}; }
};

// Asks for one page of names. The keyword and page travel in the query string, so the routes in
// the tests read /names?keyword=a&page=0, and an empty keyword is still sent, as keyword=.
class NameRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;
    QCoro::Task<kmt::BaseResponseBoList<Name>> list(QString keyword, int page) {
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"keyword", keyword}, {"page", page}};
        return sendList<Name>(QStringLiteral("/names"), kmt::RequestMethod::GET, std::move(args));
    }
};

// The smallest list with both paging paths. Its members are public so that the tests can read the
// rows and counters directly.
class NameListController : public kmt::BaseSearchAppbarController {
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;
    // Built after the base class, so baseRequest() can already be called here.
    NameRepository repository{baseRequest(), this};
    QStringList rows;
    int searches = 0;
    // Replies that came back, taken or not.
    int replies = 0;

protected:
    // A search is a refresh with the new text: it starts again from the first page and replaces
    // the rows.
    kmt::Action<> functionSearch() override {
        ++searches;
        co_await onRefresh();
    }
    kmt::Action<> onRefresh() override {
        // The ticket is taken before the wait. When another refresh begins meanwhile, it gets a
        // newer ticket, and this one is no longer accepted.
        const PageTicket ticket = beginRefresh();
        // Read before the wait, so the request carries the text as it stood when this refresh
        // began.
        const QString keyword = searchText();
        const auto reply = co_await repository.list(keyword, ticket.page);
        // Counted ahead of the ticket check, so a test can wait for a reply that is then dropped.
        ++replies;
        if (!acceptPage(ticket))
            co_return;
        // Cleared only once the new page is in hand: the old rows stay up during the wait, and a
        // dropped reply leaves them alone.
        rows.clear();
        for (const Name& n : reply.data)
            rows.append(n.name);
    }
    // Differs from onRefresh() in its ticket, which names the page after the current one, and in
    // adding to the rows instead of replacing them.
    kmt::Action<> onLoadMore() override {
        const PageTicket ticket = beginLoadMore();
        const QString keyword = searchText();
        const auto reply = co_await repository.list(keyword, ticket.page);
        ++replies;
        if (!acceptPage(ticket))
            co_return;
        // The rows are not cleared: page 0 with a, b followed by page 1 with c gives a, b, c.
        for (const Name& n : reply.data)
            rows.append(n.name);
    }
};

// A successful reply whose rows have the one field that Name::fromJson reads.
QJsonObject page(const QStringList& names) {
    QJsonArray data;
    for (const QString& n : names)
        data.append(QJsonObject{{"name", n}});
    return kmt::test::acceptedPage(data, 100);
}

} // namespace

class TestListControllers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init();
    void cleanup();

    void olderSearchReplyNeverOverwritesNewer();
    void pageIndexAdvancesOnlyWhenThePageArrived();
    void refreshDuringLoadMoreWins();
    void clearingTheSearchSearchesAgain();
    void toTopFrom100Pixels_data();
    void toTopFrom100Pixels();
    void closedListTakesNothing();
    void staleRefreshKeepsTheNewerRefreshing();
    void staleLoadMoreKeepsTheNewerLoading();

private:
    // Owns the server, the request and the feedback. The two pointers below point into it, so they
    // hold only from init() to cleanup().
    std::unique_ptr<kmt::test::AppFixture> m_app;
    kmt::test::FakeServer* m_server = nullptr;
    kmt::BaseRequest* m_request = nullptr;
};

void TestListControllers::init() {
    m_app = std::make_unique<kmt::test::AppFixture>();
    m_server = &m_app->server;
    m_request = &m_app->request;
}

// Runs after each test function has returned, so the test's local controller is gone before the
// request it uses.
void TestListControllers::cleanup() {
    m_app.reset();
}

// The answer to "a" is held back by 400 while "an" is answered at once, so the replies arrive in
// reverse order.
void TestListControllers::olderSearchReplyNeverOverwritesNewer() {
    m_server->on("GET", "/names?keyword=a&page=0",
                 kmt::test::FakeReply::json(200, page({"an", "anh", "ba"}), 400));
    m_server->on("GET", "/names?keyword=an&page=0", kmt::test::FakeReply::json(200, page({"an", "anh"})));
    NameListController list(m_request);
    list.setFeedback(&m_app->feedback);
    list.onInit();

    list.search("a");
    list.search("an");
    QTRY_COMPARE(list.rows, QStringList({"an", "anh"}));
    // The slow answer to "a" arrives later and is dropped.
    QTest::qWait(600);
    // Both searches did reach the server; the older one is dropped on its return, and without a
    // message to the user.
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(list.rows, QStringList({"an", "anh"}));
    QCOMPARE(list.searches, 2);
    QVERIFY(list.isSearchText());
    QVERIFY(m_app->feedback.calls().isEmpty());
}

void TestListControllers::pageIndexAdvancesOnlyWhenThePageArrived() {
    m_server->on("GET", "/names?keyword=&page=0", kmt::test::FakeReply::json(200, page({"a", "b"})));
    m_server->on("GET", "/names?keyword=&page=1", kmt::test::FakeReply::raw(500, "<html>down</html>"));
    NameListController list(m_request);
    list.setFeedback(&m_app->feedback);
    list.onInit();

    list.refresh();
    QTRY_VERIFY(!list.isRefreshing());
    QCOMPARE(list.rows, QStringList({"a", "b"}));
    QCOMPARE(list.pageIndex(), 0);

    list.loadMore();
    QVERIFY(list.isLoadingMore());
    QTRY_VERIFY(!list.isLoadingMore());
    // The index still names the last page that came. Had it moved to 1 on the failure, the next
    // load-more would ask page 2 and the row c would be skipped.
    QCOMPARE(list.pageIndex(), 0);
    QCOMPARE(m_app->feedback.callsOf("errorMessage").size(), 1);

    // The same page is asked again, and this time it comes.
    m_server->on("GET", "/names?keyword=&page=1", kmt::test::FakeReply::json(200, page({"c"})));
    list.loadMore();
    QTRY_VERIFY(!list.isLoadingMore());
    QCOMPARE(list.pageIndex(), 1);
    QCOMPARE(list.rows, QStringList({"a", "b", "c"}));
    QCOMPARE(m_server->requests().last().query.queryItemValue("page"), QStringLiteral("1"));
}

void TestListControllers::refreshDuringLoadMoreWins() {
    m_server->on("GET", "/names?keyword=&page=0", kmt::test::FakeReply::json(200, page({"a"})));
    NameListController list(m_request);
    list.onInit();
    list.refresh();
    QTRY_VERIFY(!list.isRefreshing());

    // Set only after the first refresh has ended, so that one got "a" and the next request for
    // page 0 gets "fresh".
    m_server->on("GET", "/names?keyword=&page=1", kmt::test::FakeReply::json(200, page({"old"}), 400));
    m_server->on("GET", "/names?keyword=&page=0", kmt::test::FakeReply::json(200, page({"fresh"})));
    list.loadMore();
    list.loadMore(); // ignored while the first waits
    list.refresh();
    QTRY_VERIFY(!list.isRefreshing());
    QTRY_VERIFY(!list.isLoadingMore());
    QCOMPARE(list.rows, QStringList({"fresh"}));
    QCOMPARE(list.pageIndex(), 0);
    // One for the first refresh, one for the two load-more calls together and one for the second
    // refresh.
    QCOMPARE(m_server->requests().size(), 3);
}

void TestListControllers::clearingTheSearchSearchesAgain() {
    m_server->on("GET", "/names?keyword=ba&page=0", kmt::test::FakeReply::json(200, page({"ba"})));
    m_server->on("GET", "/names?keyword=&page=0", kmt::test::FakeReply::json(200, page({"a", "ba"})));
    NameListController list(m_request);
    list.onInit();
    list.search("ba");
    QTRY_COMPARE(list.rows, QStringList({"ba"}));
    QVERIFY(list.isSearchText());
    QVERIFY(list.isShowClear());
    // An empty text is a search too: it counts as the second one and brings back the unfiltered
    // list.
    list.search(QString());
    QTRY_COMPARE(list.rows, QStringList({"a", "ba"}));
    QVERIFY(!list.isSearchText());
    QVERIFY(!list.isShowClear());
    QCOMPARE(list.searches, 2);
}

void TestListControllers::toTopFrom100Pixels_data() {
    QTest::addColumn<qreal>("offset");
    QTest::addColumn<bool>("shown");
    QTest::newRow("top") << 0.0 << false;
    // The limit itself belongs to the shown side: 99.9 hides the button and 100 shows it.
    QTest::newRow("99.9") << 99.9 << false;
    QTest::newRow("100") << 100.0 << true;
    QTest::newRow("far") << 2400.0 << true;
}

void TestListControllers::toTopFrom100Pixels() {
    QFETCH(qreal, offset);
    QFETCH(bool, shown);
    NameListController list(m_request);
    // Starts from far down, so the rows that expect false check that the button goes away again,
    // not merely that it was never shown.
    list.onScrolled(500);
    list.onScrolled(offset);
    QCOMPARE(list.isShowToTop(), shown);
}

void TestListControllers::closedListTakesNothing() {
    m_server->on("GET", "/names?keyword=&page=0", kmt::test::FakeReply::json(200, page({"a"}), 300));
    NameListController list(m_request);
    list.setFeedback(&m_app->feedback);
    list.onInit();
    list.refresh();
    // The request must be at the server before the list closes; otherwise the test would not cover
    // a reply still on its way.
    QVERIFY(m_server->waitForRequests(1));
    list.onClose();
    // Outlasts the reply's delay of 300, so the rows and the feedback are checked after the time
    // it was due.
    QTest::qWait(400);
    QVERIFY(list.rows.isEmpty());
    QVERIFY(m_app->feedback.calls().isEmpty());
}

void TestListControllers::staleRefreshKeepsTheNewerRefreshing() {
    m_server->on("GET", "/names?keyword=&page=0", kmt::test::FakeReply::json(200, page({"old"}), 100));
    NameListController list(m_request);
    list.onInit();
    list.refresh();
    // The first request has to be in before the route changes, or it could be given the answer
    // meant for the second.
    QVERIFY(m_server->waitForRequests(1));
    m_server->on("GET", "/names?keyword=&page=0", kmt::test::FakeReply::json(200, page({"new"}), 1500));
    list.refresh();
    QVERIFY(m_server->waitForRequests(2));

    // The older reply arrives and is dropped; the newer refresh is still running.
    QTRY_COMPARE(list.replies, 1);
    // Only the newest refresh may end the busy state. Were the older reply to clear it, the list
    // would look finished with no rows while "new" is still awaited.
    QVERIFY(list.isRefreshing());
    QVERIFY(list.rows.isEmpty());
    QTRY_VERIFY(!list.isRefreshing());
    QCOMPARE(list.rows, QStringList({"new"}));
}

void TestListControllers::staleLoadMoreKeepsTheNewerLoading() {
    m_server->on("GET", "/names?keyword=&page=0", kmt::test::FakeReply::json(200, page({"a"})));
    NameListController list(m_request);
    list.onInit();
    list.refresh();
    QTRY_VERIFY(!list.isRefreshing());

    // A slow load-more, overtaken by a refresh: its flag goes with the refresh.
    m_server->on("GET", "/names?keyword=&page=1", kmt::test::FakeReply::json(200, page({"stale"}), 600));
    list.loadMore();
    // Counts from the start of the test: the first refresh is request 1 and this load-more is
    // request 2.
    QVERIFY(m_server->waitForRequests(2));
    m_server->on("GET", "/names?keyword=&page=0", kmt::test::FakeReply::json(200, page({"b"})));
    list.refresh();
    // Checked straight after the call, before any reply can arrive: starting a refresh is what
    // clears the flag.
    QVERIFY(!list.isLoadingMore());
    QTRY_VERIFY(!list.isRefreshing());
    QCOMPARE(list.replies, 2); // the initial refresh and this one

    // A new load-more starts while the stale one still waits; the stale one ending leaves it on.
    m_server->on("GET", "/names?keyword=&page=1", kmt::test::FakeReply::json(200, page({"c"}), 2000));
    list.loadMore();
    QVERIFY(list.isLoadingMore());
    // The third reply is the stale page 1, delayed by 600; the new page 1, delayed by 2000, is
    // still out.
    QTRY_COMPARE(list.replies, 3);
    QVERIFY(list.isLoadingMore());
    QCOMPARE(list.rows, QStringList({"b"}));
    QTRY_VERIFY(!list.isLoadingMore());
    QCOMPARE(list.rows, QStringList({"b", "c"}));
    // Two requests for page 1 were answered, but only the accepted one moved the index, so it is 1
    // and not 2.
    QCOMPARE(list.pageIndex(), 1);
}

QTEST_GUILESS_MAIN(TestListControllers)
#include "tst_list_controllers.moc"
