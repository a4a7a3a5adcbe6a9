// The list kit against the fake server: however the replies to refreshes and load-mores arrive
// (in order, overtaken, refused, empty, without a connection), the rows and the page index after
// each step are the ones of the newest load that succeeded; a next page is inserted, not a reset.

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "support/app_fixture.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

// Drives a paged list controller against a scripted local server and checks rows, page index,
// requests and feedback. A refresh or load-more runs the fetch that PagedNameList hands to the
// kit, which goes through PagedNameRepository to the server and comes back as PagedName rows. The
// table in replyOrders_data holds scripts of Step values, and replyOrders plays them one by one on
// a single list, so a step starts from what the steps before it left. Two further tests watch the
// model's signals and the keyword of a search. Each test and table row gets its own fixture, so
// recorded requests and feedback start from nothing.
struct PagedName {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
public:
    QString name;
    static PagedName fromJson(const QJsonObject& o) { return {kmt::JsonReader(o).text(u"name")}; }
    QJsonObject toJson() const { return {{"name", name}}; }
};

class PagedNameRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;
    // The keyword is sent even when empty, so a request of this list always carries both keys. The
    // tests read them back from the recorded query.
    QCoro::Task<kmt::BaseResponseBoList<PagedName>> list(QString keyword, int page) {
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"keyword", keyword}, {"page", page}};
        return sendListOnWorker<PagedName>(QStringLiteral("/names"), kmt::RequestMethod::GET,
                                           std::move(args));
    }
};

// A list controller written with the kit: nothing but its fetch.
class PagedNameList : public kmt::BaseSearchAppbarController {
public:
    explicit PagedNameList(kmt::BaseRequest* request)
        : BaseSearchAppbarController(request), repository(request, this) {
        // The search text is read when a page is fetched, not when the list is built, so a load
        // started after a search carries the new keyword. The page number comes from the kit; the
        // lambda never chooses it. Because it captures this, it must not outlive the controller.
        rows = makePagedList<PagedName>([this](int page) { return repository.list(searchText(), page); });
    }
    QStringList names() const {
        QStringList out;
        for (const PagedName& n : rows->rows())
            out.append(n.name);
        return out;
    }

    PagedNameRepository repository;
    kmt::GadgetListModel<PagedName>* rows = nullptr;
};

// Builds an accepted reply with one object per name. No names give an accepted but empty page,
// which is how the scripts end a list. The 100 is the same for every page, so the differing
// end-of-list results in the table come from the rows alone.
QJsonObject pageOf(const QStringList& names) {
    QJsonArray data;
    for (const QString& n : names)
        data.append(QJsonObject{{"name", n}});
    return kmt::test::acceptedPage(data, 100);
}

// Sent by the server in refused steps and compared with the text of the snack bar, so both ends
// have to use this one constant.
const QString kRefusal = QStringLiteral("Phiên làm việc đã hết hạn");

// One step of a scenario: what the user does, how the server answers the page it asks for, and
// what the list holds once the step is checked.
struct Step {
    enum Act { Refresh, LoadMore } act = Refresh;
    // Rows is an accepted page, possibly empty. Refused is a reply whose body refuses. Offline
    // points the request at an address where nobody listens. NoRequest expects that the list sends
    // nothing at all.
    enum Answer { Rows, Refused, Offline, NoRequest } answer = Rows;
    QStringList reply;
    // Applies to accepted pages only; replyOrders sends a refusal without it.
    int delayMs = 0;
    // Wait until every action has ended before checking; else the rows are awaited as they come.
    bool idle = true;
    // When false, the next step starts while this reply may still be on its way, and rowsAfter and
    // pageAfter are not looked at.
    bool check = true;
    QStringList rowsAfter;
    int pageAfter = 0;
};

// A step that is checked once the list is idle: idle and check keep their defaults of true and the
// reply has no delay.
Step step(Step::Act act, Step::Answer answer, QStringList reply, QStringList rowsAfter, int pageAfter) {
    Step s;
    s.act = act;
    s.answer = answer;
    s.reply = std::move(reply);
    s.rowsAfter = std::move(rowsAfter);
    s.pageAfter = pageAfter;
    return s;
}

// A step whose accepted reply is held back for delayMs and which is not checked, so that the next
// step can overtake it.
Step slow(Step::Act act, QStringList reply, int delayMs) {
    Step s;
    s.act = act;
    s.reply = std::move(reply);
    s.delayMs = delayMs;
    s.check = false;
    return s;
}

// Turns a step into one checked as soon as its rows appear. Waiting for idle would also wait for
// the overtaken reply, and the moment when only the newer reply is in would go unseen.
Step awaited(Step s) {
    s.idle = false;
    return s;
}

} // namespace

// Lets a data column hold a whole script. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Step>)

class TestPagedList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Runs before each test function and each table row, so the counts in replyOrders never
    // include the requests of another row.
    void init() { m_app = std::make_unique<kmt::test::AppFixture>(); }
    void cleanup() { m_app.reset(); }

    void replyOrders_data();
    void replyOrders();
    void nextPageIsInsertedNotReset();
    void searchStartsFromTheFirstPage();

private:
    QString closedAddress();
    std::unique_ptr<kmt::test::AppFixture> m_app;
};

// Gives an address on this machine where the test's own server no longer listens, so that a
// connection fails. Listening without naming a port lets the system pick a free one. The result is
// empty when listening fails, which the caller checks.
QString TestPagedList::closedAddress() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return {};
    // Read before close, because a server that is not listening reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void TestPagedList::replyOrders_data() {
    using S = Step;
    // The values streamed into each row below must follow the order and types of these columns.
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("finalRows");
    QTest::addColumn<int>("finalPage");
    // Pages in the order in which the server received them. Steps that are offline or send no
    // request leave no entry.
    QTest::addColumn<QList<int>>("pagesAsked");
    // The kind of feedback call expected, empty when the user is to be told nothing.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("shownTimes");
    QTest::addColumn<bool>("endOfList");

    QTest::newRow("refresh then load-more")
        << QList<Step>{step(S::Refresh, S::Rows, {"an", "ba"}, {"an", "ba"}, 0),
                       step(S::LoadMore, S::Rows, {"cu"}, {"an", "ba", "cu"}, 1),
                       step(S::LoadMore, S::Rows, {"da", "em"}, {"an", "ba", "cu", "da", "em"}, 2)}
        << QStringList{"an", "ba", "cu", "da", "em"} << 2 << QList<int>{0, 1, 2} << QString() << 0 << false;

    // The refresh supersedes the load-more in flight: its page, arriving last, is dropped.
    QTest::newRow("load-more then refresh")
        << QList<Step>{step(S::Refresh, S::Rows, {"an"}, {"an"}, 0), slow(S::LoadMore, {"old"}, 400),
                       awaited(step(S::Refresh, S::Rows, {"fresh"}, {"fresh"}, 0))}
        << QStringList{"fresh"} << 0 << QList<int>{0, 1, 0} << QString() << 0 << false;

    // An older refresh answered after the newer one never replaces its rows.
    QTest::newRow("stale reply") << QList<Step>{slow(S::Refresh, {"old", "older"}, 400),
                                                awaited(step(S::Refresh, S::Rows, {"new"}, {"new"}, 0))}
                                 << QStringList{"new"} << 0 << QList<int>{0, 0} << QString() << 0 << false;

    // The refusal leaves the index at 0, so the next load-more asks for 0 + 1 = 1 again and the
    // server sees 0, 1, 1.
    QTest::newRow("refused page") << QList<Step>{step(S::Refresh, S::Rows, {"an", "ba"}, {"an", "ba"}, 0),
                                                 step(S::LoadMore, S::Refused, {}, {"an", "ba"}, 0),
                                                 // The same page is asked again and comes.
                                                 step(S::LoadMore, S::Rows, {"cu"}, {"an", "ba", "cu"}, 1)}
                                  << QStringList{"an", "ba", "cu"} << 1 << QList<int>{0, 1, 1}
                                  << QStringLiteral("snackBar") << 1 << false;

    // A refused refresh must not fall back to the first page: both rows and index 1 stay, although
    // page 0 was asked last.
    QTest::newRow("refused refresh") << QList<Step>{step(S::Refresh, S::Rows, {"an"}, {"an"}, 0),
                                                    step(S::LoadMore, S::Rows, {"ba"}, {"an", "ba"}, 1),
                                                    step(S::Refresh, S::Refused, {}, {"an", "ba"}, 1)}
                                     << QStringList{"an", "ba"} << 1 << QList<int>{0, 1, 0}
                                     << QStringLiteral("snackBar") << 1 << false;

    // An empty next page ends the list; the index stays and nothing more is asked.
    QTest::newRow("empty page") << QList<Step>{step(S::Refresh, S::Rows, {"an"}, {"an"}, 0),
                                               step(S::LoadMore, S::Rows, {}, {"an"}, 0),
                                               step(S::LoadMore, S::NoRequest, {}, {"an"}, 0)}
                                << QStringList{"an"} << 0 << QList<int>{0, 1} << QString() << 0 << true;

    // A refresh after the end opens the list again.
    QTest::newRow("empty page, then refresh")
        << QList<Step>{step(S::Refresh, S::Rows, {"an"}, {"an"}, 0),
                       step(S::LoadMore, S::Rows, {}, {"an"}, 0),
                       step(S::Refresh, S::Rows, {"an", "ba"}, {"an", "ba"}, 0),
                       step(S::LoadMore, S::Rows, {"cu"}, {"an", "ba", "cu"}, 1)}
        << QStringList{"an", "ba", "cu"} << 1 << QList<int>{0, 1, 0, 1} << QString() << 0 << false;

    // An empty first page ends the list as an empty later page does, so the load-more after it
    // sends nothing.
    QTest::newRow("empty list") << QList<Step>{step(S::Refresh, S::Rows, {}, {}, 0),
                                               step(S::LoadMore, S::NoRequest, {}, {}, 0)}
                                << QStringList{} << 0 << QList<int>{0} << QString() << 0 << true;

    // Without a connection the list stays as it was and says why; once back, the same page.
    QTest::newRow("offline") << QList<Step>{step(S::Refresh, S::Rows, {"an"}, {"an"}, 0),
                                            step(S::LoadMore, S::Offline, {}, {"an"}, 0),
                                            step(S::Refresh, S::Offline, {}, {"an"}, 0),
                                            step(S::LoadMore, S::Rows, {"ba"}, {"an", "ba"}, 1)}
                             << QStringList{"an", "ba"} << 1 << QList<int>{0, 1}
                             << QStringLiteral("errorMessage") << 2 << false;
}

// For each step it scripts the reply, starts the action, waits until the server has the request,
// then compares. After the last step it waits for late replies and compares the whole outcome
// again, which is where a stale reply that overwrote newer rows would show.
void TestPagedList::replyOrders() {
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, finalRows);
    QFETCH(int, finalPage);
    QFETCH(QList<int>, pagesAsked);
    QFETCH(QString, shown);
    QFETCH(int, shownTimes);
    QFETCH(bool, endOfList);

    kmt::test::FakeServer& server = m_app->server;
    const QString online = server.baseUrl();
    const QString offline = closedAddress();
    QVERIFY(!offline.isEmpty());
    PagedNameList list(&m_app->request);
    list.setFeedback(&m_app->feedback);
    list.onInit();

    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step& s = steps.at(i);
        // Worked out before the action starts, from the index of the last load that succeeded.
        // With the index at 1, a load-more is scripted as page 2 and a refresh as page 0.
        const int page = s.act == Step::Refresh ? 0 : list.pageIndex() + 1;
        // Set on every step, not just the offline ones, so that the step after an offline one
        // reaches the server again.
        m_app->env.setBaseUrl(s.answer == Step::Offline ? offline : online);
        const QString path = QStringLiteral("/names?page=%1").arg(page);
        // The refusal travels with status 200, so only the body tells it from an accepted page.
        // Offline and NoRequest steps also script a page here, which is expected to stay unasked.
        if (s.answer == Step::Refused)
            server.on("GET", path, kmt::test::FakeReply::json(200, kmt::test::refusedSaying("E1", kRefusal)));
        else
            server.on("GET", path, kmt::test::FakeReply::json(200, pageOf(s.reply), s.delayMs));

        // Taken before the action, as the base for both checks: one request more for an answered
        // step, none more for NoRequest.
        const qsizetype before = server.requests().size();
        if (s.act == Step::Refresh)
            list.refresh();
        else
            list.loadMore();
        // The server has the request before the next step scripts the same page again.
        if (s.answer == Step::Rows || s.answer == Step::Refused)
            QVERIFY(server.waitForRequests(int(before) + 1));

        if (!s.check)
            continue;
        // Refused and offline steps expect the rows that are already there. Without this wait, the
        // comparison below would pass at once, before the failure had been handled.
        if (s.idle)
            QTRY_COMPARE(list.runningActions(), 0);
        QTRY_COMPARE(list.names(), s.rowsAfter);
        // Compared without another wait, so the index must already be right at the moment the new
        // rows are seen.
        QVERIFY2(list.pageIndex() == s.pageAfter,
                 qPrintable(QStringLiteral("step %1: page %2").arg(i).arg(list.pageIndex())));
        if (s.answer == Step::NoRequest)
            QCOMPARE(server.requests().size(), before);
    }

    // Every reply is in, the late ones too.
    QTRY_COMPARE(list.runningActions(), 0);
    QVERIFY(!list.isRefreshing());
    QVERIFY(!list.isLoadingMore());
    // Compared again because a delayed reply may have come in since the last step. In "stale
    // reply" the rows "old" and "older" arrive about 400 ms late and must leave "new" in place.
    QCOMPARE(list.names(), finalRows);
    QCOMPARE(list.pageIndex(), finalPage);
    QCOMPARE(list.isEndOfList(), endOfList);
    // The offline script has four steps but expects only 0, 1, since its two offline steps never
    // reached this server.
    QList<int> asked;
    for (const kmt::test::RecordedRequest& r : server.requestsTo("GET", QStringLiteral("/names")))
        asked.append(r.query.queryItemValue(QStringLiteral("page")).toInt());
    QCOMPARE(asked, pagesAsked);

    // The total over all kinds of feedback. Together with the count of the expected kind below, it
    // rules out an additional message of another kind.
    QCOMPARE(m_app->feedback.calls().size(), shownTimes);
    if (shownTimes > 0) {
        QCOMPARE(m_app->feedback.callsOf(shown).size(), shownTimes);
        // A refusal shows the server's own words. For a failed connection the wording is left open
        // and only has to be there.
        if (shown == QLatin1String("snackBar"))
            QCOMPARE(m_app->feedback.callsOf(shown).first().text, kRefusal);
        else
            QVERIFY(!m_app->feedback.callsOf(shown).first().text.isEmpty());
    }
}

// The first load may reset the model; the next page has to arrive as one insertion behind the
// existing rows, so a view is not told to start over.
void TestPagedList::nextPageIsInsertedNotReset() {
    m_app->server.on("GET", "/names?page=0", kmt::test::FakeReply::json(200, pageOf({"an", "ba"})));
    m_app->server.on("GET", "/names?page=1", kmt::test::FakeReply::json(200, pageOf({"cu", "da"})));
    PagedNameList list(&m_app->request);
    list.setFeedback(&m_app->feedback);
    // Checks the model's consistency as its signals come and reports a violation as a test
    // failure. Like the two spies, it is attached before the first load so that it sees every
    // change.
    QAbstractItemModelTester tester(list.rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(list.rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(list.rows, &QAbstractItemModel::rowsInserted);
    list.onInit();

    list.refresh();
    QTRY_COMPARE(list.rows->count(), 2);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(inserts.size(), 0);

    list.loadMore();
    QTRY_COMPARE(list.rows->count(), 4);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(inserts.size(), 1);
    // The arguments of rowsInserted are parent, first and last. Two new rows behind two old ones
    // make 2 and 3.
    QCOMPARE(inserts.first().at(1).toInt(), 2);
    QCOMPARE(inserts.first().at(2).toInt(), 3);
    // PagedName has a single property, and the role right after ModelDataRole is the one that
    // reads it. Row 3 is the last of the four.
    QCOMPARE(list.listItem()
                 ->data(list.listItem()->index(3), kmt::GadgetListModelBase::ModelDataRole + 1)
                 .toString(),
             QStringLiteral("da"));
}

// The scripts name the keyword as well, because page 0 is asked twice with different results: with
// no keyword and with "b".
void TestPagedList::searchStartsFromTheFirstPage() {
    m_app->server.on("GET", "/names?keyword=&page=0", kmt::test::FakeReply::json(200, pageOf({"an", "ba"})));
    m_app->server.on("GET", "/names?keyword=&page=1", kmt::test::FakeReply::json(200, pageOf({"cu"})));
    m_app->server.on("GET", "/names?keyword=b&page=0", kmt::test::FakeReply::json(200, pageOf({"ba"})));
    PagedNameList list(&m_app->request);
    list.onInit();
    list.refresh();
    QTRY_COMPARE(list.names().size(), 2);
    list.loadMore();
    // The list has to stand on page 1 first; otherwise the index 0 after the search would prove
    // nothing.
    QTRY_COMPARE(list.pageIndex(), 1);

    // No refresh follows: the search itself has to start the load of the first page.
    list.search(QStringLiteral("b"));
    QTRY_COMPARE(list.names(), QStringList{"ba"});
    QCOMPARE(list.pageIndex(), 0);
    QVERIFY(list.isSearchText());
    QCOMPARE(m_app->server.requests().last().query.queryItemValue(QStringLiteral("keyword")),
             QStringLiteral("b"));
}

QTEST_GUILESS_MAIN(TestPagedList)
#include "tst_paged_list.moc"
