// The invoice list against a server on loopback: tabs and the query, pages of ten and the end of
// the list, grouping by arising date, the selection, the bulk publish with its date question, and
// the filter sheet's results.

#include "kmt_core/utils/translate.h"
#include "kmt_feat_invoice/invoice/filter_invoice/filter_ctrl.h"
#include "kmt_feat_invoice/invoice/list_invoice/invoices_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::invoice;

namespace {

// Passing null for `no` makes the invoice unpublished, and those are the rows the selection
// accepts. A `no` of 0 is a different case from null, which theSelectionTable relies on. The id is
// repeated in the name and the ikey, so rows stay distinct.
QJsonObject listInvoice(qint64 id, const QString& day, const QJsonValue& no = QJsonValue::Null,
                        const QJsonValue& taxCheckStatus = QJsonValue::Null) {
    return {{"id", id},
            {"customerName", QStringLiteral("Khách %1").arg(id)},
            {"arisingDate", day},
            {"no", no},
            {"taxCheckStatus", taxCheckStatus},
            {"ikey", QStringLiteral("IK%1").arg(id)},
            {"totalAmount", 108000},
            {"amount", 100000}};
}

// Ids run from `first` to `first + count - 1`, so listRun(100, 3) gives 100, 101 and 102, and
// pages started at 1 and at 100 share no id. A count of 0 gives the empty array that stands for an
// empty page.
QJsonArray listRun(qint64 first, int count, const QString& day = QStringLiteral("05/03/2024")) {
    QJsonArray out;
    for (int i = 0; i < count; ++i)
        out.append(listInvoice(first + i, day));
    return out;
}

} // namespace

// The tests build their controllers as locals, so a controller is destroyed when its test function
// returns, before cleanup() takes away the fixture its services point into.
class TestInvoiceList : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;

    // The services hold plain pointers into the current fixture. They have to be built anew in
    // each test and must not be kept past cleanup().
    InvoiceServices listServices(bool tablet = false) {
        InvoiceServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.registry = &app->registry;
        s.clock = &app->clock;
        s.tablet = tablet;
        return s;
    }

    // Starts the list and waits for its first page.
    void startList(InvoicesCtrlImp& list) {
        // The feedback is attached before onInit, because onInit starts the first load and a
        // message from that load must already have somewhere to go.
        list.setFeedback(&app->feedback);
        list.onInit();
        // A count of zero says the load has ended, not that it went well. Tests that need rows
        // check invoiceCount themselves.
        QTRY_COMPARE(list.runningActions(), 0);
    }

    // Requests are matched by path whatever their query, in order of arrival. The first page asked
    // for by startList is therefore counted too, and constLast() is the newest one.
    QList<test::RecordedRequest> listRequests() { return app->server.requestsTo("GET", InvoiceUrl::list); }

    // Answers the publish question for the two invoices chosen: both go out in one call.
    void confirmThePublishOfTwo() {
        // The last confirm is taken because a date question may have been asked before it; in the
        // bulk tests the publish question is the second entry.
        QCOMPARE(app->feedback.callsOf("confirm").constLast().text,
                 kmt::tr("invoice_messageConfirmPublishInvoices", {{"amount", "2"}}));
        // The fake feedback only records a question. Running its stored action stands for the
        // user's yes, and nothing is posted until then.
        app->feedback.callsOf("confirm").constLast().action();
        QTRY_COMPARE(app->server.requestsTo("POST", InvoiceUrl::publish).size(), 1);
        // The body is a bare JSON array with one entry per invoice. One POST holding two entries
        // shows that the invoices were not sent one by one.
        QCOMPARE(QJsonDocument::fromJson(app->server.requestsTo("POST", InvoiceUrl::publish).first().body)
                     .array()
                     .size(),
                 2);
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        // Today is 5 March 2024 for whatever reads the services' clock. The past-date check of the
        // publish and the bounds of the date pickers both rest on this day.
        app->clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        // The default answer is an empty list. A later on() for the same path replaces it, while
        // one with a query such as `?page=0` answers just the requests that match and leaves the
        // rest to this default.
        app->server.on("GET", InvoiceUrl::list, test::FakeReply::json(200, test::accepted(QJsonArray{})));
    }
    void cleanup() { app.reset(); }

    void aTabSendsItsStatus_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("status");
        // True when the key must go out with no equals sign at all.
        QTest::addColumn<bool>("bare");
        QTest::newRow("all: the bare key") << 0 << "" << true;
        QTest::newRow("not yet published") << 1 << "0" << false;
        QTest::newRow("valid") << 2 << "1" << false;
        QTest::newRow("index 3: not valid") << 3 << "-2" << false;
    }
    // Selects the tab under test after standing on another one, then reads the newest list
    // request.
    void aTabSendsItsStatus() {
        QFETCH(int, index);
        QFETCH(QString, status);
        QFETCH(bool, bare);
        InvoicesCtrlImp list(listServices());
        startList(list);
        // Makes the final selectTab a real change of tab: index 0 goes to 1 and back to 0, index 2
        // goes by way of 0.
        list.selectTab(index == 0 ? 1 : 0);
        QTRY_COMPARE(list.runningActions(), 0);
        list.selectTab(index);
        QTRY_COMPARE(list.runningActions(), 0);
        const test::RecordedRequest last = listRequests().constLast();
        // queryItemValue gives an empty string for a bare key, for `key=` and for a missing key
        // alike. The raw query is what tells the bare form apart: the key comes first and is
        // followed directly by `&`.
        QCOMPARE(last.rawQuery.startsWith(QStringLiteral("taxCheckStatus&")), bare);
        QCOMPARE(last.query.queryItemValue("taxCheckStatus"), status);
        QCOMPARE(list.tabStatus(), tabStatusOf(index));
    }

    // Dates go as the server's; an open end as the empty value; a text that is no date stops the
    // load with an error instead of going out blank.
    void theFilterDatesGoAsServerDates_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // False means that the load must stop before the network: no new request, and one
        // errorMessage.
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("sentFrom");
        QTest::addColumn<QString>("sentTo");
        QTest::newRow("both") << "05/03/2024"
                              << "12/03/2024" << true << "2024-03-05"
                              << "2024-03-12";
        QTest::newRow("open ends") << ""
                                   << "" << true << ""
                                   << "";
        // The text has the right shape but names a day February does not have, so checking the
        // pattern alone would let it through.
        QTest::newRow("no such day") << "31/02/2024"
                                     << "12/03/2024" << false << ""
                                     << "";
        QTest::newRow("not a date") << "05/03/2024"
                                    << "hôm nay" << false << ""
                                    << "";
    }
    // Hands the dates over as the sheet does, in dd/MM/yyyy, and compares what reaches the server,
    // where 05/03/2024 must read 2024-03-05.
    void theFilterDatesGoAsServerDates() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, sent);
        QFETCH(QString, sentFrom);
        QFETCH(QString, sentTo);
        InvoicesCtrlImp list(listServices());
        startList(list);
        // Taken after the first load, so the difference is the filter's own request.
        const qsizetype before = listRequests().size();
        list.applyFilterResult(InvoiceParams{.taxCheckStatus = {},
                                             .page = 0,
                                             .customerName = "An",
                                             .fromDate = from,
                                             .toDate = to,
                                             .size = 10});
        QTRY_COMPARE(list.runningActions(), 0);
        // runningActions is back at 0 for a stopped load too, so the count can be compared at
        // once: before + 0 for a bad date, before + 1 otherwise.
        QCOMPARE(listRequests().size(), before + (sent ? 1 : 0));
        QCOMPARE(app->feedback.callsOf("errorMessage").size(), sent ? 0 : 1);
        if (!sent)
            return;
        const QUrlQuery query = listRequests().constLast().query;
        // An open end must still be present in the query. Without this check a missing key would
        // pass the comparison below, because both read as empty.
        QVERIFY(query.hasQueryItem("fromDate"));
        QCOMPARE(query.queryItemValue("fromDate"), sentFrom);
        QCOMPARE(query.queryItemValue("toDate"), sentTo);
        QCOMPARE(query.queryItemValue("customerName"), QStringLiteral("An"));
        // The filter counts as a date filter when both ends are set; the row with open ends
        // expects false.
        QCOMPARE(list.isFilterDate(), !from.isEmpty() && !to.isEmpty());
    }

    void pagingEndsOnAShortPage_data() {
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<int>("secondPage");
        QTest::addColumn<bool>("hasMoreAfter");
        // Counts every list request of the test, the first page included. A value of 1 thus means
        // that neither pull sent anything.
        QTest::addColumn<int>("asksAfterTwoPulls");
        QTest::newRow("9 rows end the list") << 9 << 0 << false << 1;
        // Pages 0, 1 and 2 are asked for. An empty page does not end the list, unlike one with 1
        // to 9 rows, so hasMore stays true and the next pull moves on.
        QTest::newRow("10 then an empty page ask the following page") << 10 << 0 << true << 3;
        // 10 + 4 = 14 rows. The page of four is short of ten, so the second pull sends nothing.
        QTest::newRow("10 then 4 end it") << 10 << 4 << false << 2;
    }
    // Serves pages 0 and 1 by their query. A request for page 2 has no answer of its own and gets
    // the empty list set in init().
    void pagingEndsOnAShortPage() {
        QFETCH(int, firstPage);
        QFETCH(int, secondPage);
        QFETCH(bool, hasMoreAfter);
        QFETCH(int, asksAfterTwoPulls);
        app->server.on("GET", InvoiceUrl::list + "?page=0",
                       test::FakeReply::json(200, test::accepted(listRun(1, firstPage))));
        app->server.on("GET", InvoiceUrl::list + "?page=1",
                       test::FakeReply::json(200, test::accepted(listRun(100, secondPage))));
        InvoicesCtrlImp list(listServices());
        startList(list);
        QCOMPARE(list.invoiceCount(), firstPage);
        // Each pull is waited for, so that the second one decides from the state the first has
        // left behind.
        for (int pull = 0; pull < 2; ++pull) {
            list.loadMore();
            QTRY_COMPARE(list.runningActions(), 0);
        }
        QCOMPARE(list.hasMore(), hasMoreAfter);
        QCOMPARE(listRequests().size(), asksAfterTwoPulls);
        // Rows of a further page are added to those already held, so the count is the sum of both
        // pages.
        QCOMPARE(list.invoiceCount(), firstPage + secondPage);
        // After an empty page each further pull asks the following page.
        if (asksAfterTwoPulls == 3)
            QCOMPARE(listRequests().constLast().query.queryItemValue("page"), QStringLiteral("2"));
    }

    // A page that fails must not move the index on, or its rows would be skipped by the next pull.
    void aFailedPageIsAskedAgain() {
        app->server.on("GET", InvoiceUrl::list + "?page=0",
                       test::FakeReply::json(200, test::accepted(listRun(1, 10))));
        // Queued answers are used up in order: the first request for page 1 fails, the second
        // brings ids 100 to 102.
        app->server.queue("GET", InvoiceUrl::list + "?page=1",
                          {test::FakeReply::json(500, QJsonObject{}),
                           test::FakeReply::json(200, test::accepted(listRun(100, 3)))});
        InvoicesCtrlImp list(listServices());
        startList(list);
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        // The index still names the last page that arrived. The next pull asks for index + 1,
        // which is page 1 again and not page 2.
        QCOMPARE(list.pageIndex(), 0);
        QCOMPARE(list.invoiceCount(), 10);
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(listRequests().constLast().query.queryItemValue("page"), QStringLiteral("1"));
        QCOMPARE(list.invoiceCount(), 13);
        QCOMPARE(list.pageIndex(), 1);
    }

    // The refusal comes inside a normal 200 reply and carries the server's own text. That text is
    // shown in the snack bar and the old rows stay.
    void aRefusedRefreshKeepsTheRowsAndSaysWhy() {
        InvoicesCtrlImp list(listServices());
        app->server.on("GET", InvoiceUrl::list, test::FakeReply::json(200, test::accepted(listRun(1, 3))));
        startList(list);
        // Replaces the answer for the refresh alone; the first load has already taken its three
        // rows.
        app->server.on("GET", InvoiceUrl::list,
                       test::FakeReply::json(200, test::refusedSaying("E1", "Máy chủ bận")));
        list.refresh();
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(list.invoiceCount(), 3);
        QCOMPARE(app->feedback.callsOf("snackBar").constLast().text, QStringLiteral("Máy chủ bận"));
    }

    // The counterpart of the refused refresh: here the HTTP status itself is a failure and there
    // is no server text to show, so the error count must not move.
    void aRefreshThatCannotReachTheServerKeepsTheRowsQuietly() {
        InvoicesCtrlImp list(listServices());
        app->server.on("GET", InvoiceUrl::list, test::FakeReply::json(200, test::accepted(listRun(1, 3))));
        startList(list);
        const qsizetype messagesBefore = app->feedback.callsOf("errorMessage").size();
        app->server.on("GET", InvoiceUrl::list, test::FakeReply::raw(502, "Bad Gateway"));
        list.refresh();
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(list.invoiceCount(), 3);
        QCOMPARE(app->feedback.callsOf("errorMessage").size(), messagesBefore);
        // The refreshing state has to end on failure as well, or the list would go on showing a
        // refresh that is over.
        QVERIFY(!list.isRefreshing());
    }

    void anOlderReplyNeverOverwritesANewerSearch() {
        // This reply is held back 600 ms, long enough for the second search to be answered first.
        app->server.on("GET", InvoiceUrl::list + "?customerName=An",
                       test::FakeReply::json(200, test::accepted(listRun(1, 2)), 600));
        app->server.on("GET", InvoiceUrl::list + "?customerName=Bình",
                       test::FakeReply::json(200, test::accepted(listRun(50, 1))));
        InvoicesCtrlImp list(listServices());
        startList(list);
        list.search("An");
        // Two requests are the first page and the first search. Waiting for them makes sure the
        // slow request is really under way before the second search is typed.
        QTRY_COMPARE(listRequests().size(), 2);
        list.search(QStringLiteral("Bình"));
        QTRY_COMPARE(list.runningActions(), 0);
        // One row with id 50 is the second search's reply. Had the slow one been taken, there
        // would be two rows with ids 1 and 2.
        QCOMPARE(list.invoiceCount(), 1);
        QCOMPARE(list.listData.first().id, qint64(50));
    }

    // Groups are ordered by where their day first occurs, not by date. Invoice 3 joins invoice 1
    // although invoice 2 stands between them, and invoice 4, which has no date, gets no header.
    void groupsFollowFirstAppearance() {
        const QList<InvoiceResponse> invoices = {
            InvoiceResponse::fromJson(listInvoice(1, "05/03/2024")),
            InvoiceResponse::fromJson(listInvoice(2, "04/03/2024")),
            InvoiceResponse::fromJson(listInvoice(3, "05/03/2024")),
            InvoiceResponse::fromJson(listInvoice(4, "")),
        };
        const QList<InvoiceRow> rows = groupByArisingDate(invoices);
        // Flattens the rows to one string each, a header as "day (count)" and an invoice as its
        // id, so that a single comparison covers order, counts and grouping.
        QStringList shape;
        for (const InvoiceRow& row : rows)
            shape.append(row.isHeader ? QStringLiteral("%1 (%2)").arg(row.day).arg(row.count)
                                      : QString::number(row.invoice.id));
        QCOMPARE(shape, (QStringList{"05/03/2024 (2)", "1", "3", "04/03/2024 (1)", "2", "4"}));
    }

    // Walks one list through the selection rules in sequence, so each step starts from the
    // selection the step before has left.
    void theSelectionTable() {
        app->server.on(
            "GET", InvoiceUrl::list,
            test::FakeReply::json(
                200, test::accepted(QJsonArray{listInvoice(1, "05/03/2024"), listInvoice(2, "05/03/2024", 0),
                                               listInvoice(3, "05/03/2024", 4, 1),
                                               listInvoice(4, "05/03/2024"), listInvoice(5, "04/03/2024")})));
        InvoicesCtrlImp list(listServices());
        startList(list);
        QVERIFY(!list.selectionMode());
        // A long press on an invoice numbered 0 does nothing: it cannot be selected.
        list.longPressInvoice(2);
        QVERIFY(!list.selectionMode());
        // Invoice 1 has no number, so the long press both turns the mode on and selects it.
        list.longPressInvoice(1);
        QVERIFY(list.selectionMode());
        QCOMPARE(list.selectedIds(), (QVariantList{qint64(1)}));
        // With the mode on, a tap toggles rather than opening the detail.
        list.tapInvoice(4);
        // The selection runs from 1 to 1 and 4, then to 4 alone. The tap on invoice 3 changes
        // nothing because it has a number.
        list.tapInvoice(1);
        list.tapInvoice(3);
        QCOMPARE(list.selectedIds(), (QVariantList{qint64(4)}));
        // The missing invoices are added after those already chosen, in list order: 4 stays first,
        // then come 1 and 5. Invoices 2 and 3 are numbered and stay out, which gives a count of 3.
        list.addAll();
        QVERIFY(list.isSelectAllOn());
        QCOMPARE(list.selectedIds(), (QVariantList{qint64(4), qint64(1), qint64(5)}));
        QCOMPARE(list.selectedCount(), 3);
        // With everything selected the same call clears the selection and leaves the mode.
        list.addAll();
        QVERIFY(!list.selectionMode());
        QCOMPARE(list.selectedCount(), 0);
        // A search keeps the mode and the selection; a tab change ends both.
        list.longPressInvoice(5);
        // The server answers any query with the same five rows here, so what is tested is the
        // controller keeping its selection through a reload.
        list.search("x");
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(list.selectedCount(), 1);
        QVERIFY(list.selectionMode());
        list.selectTab(1);
        QTRY_COMPARE(list.runningActions(), 0);
        QVERIFY(!list.selectionMode());
        QCOMPARE(list.selectedCount(), 0);
    }

    // Follows a publish of one past-dated and one current invoice through both questions: the date
    // change goes out on the first yes, the publish on the second.
    void aBulkPublishChangesPastDatesFirst() {
        app->server.on("GET", InvoiceUrl::list,
                       test::FakeReply::json(200, test::accepted(QJsonArray{listInvoice(1, "04/03/2024"),
                                                                            listInvoice(2, "05/03/2024")})));
        app->server.on("PUT", InvoiceUrl::urlEditInvoice(1),
                       test::FakeReply::json(200, test::accepted(true)));
        app->server.on("POST", InvoiceUrl::publish,
                       test::FakeReply::json(200, test::acceptedWithReason("Đã phát hành", true)));
        InvoicesCtrlImp list(listServices());
        startList(list);
        list.longPressInvoice(1);
        // With the mode on, a further long press adds to the selection; the publish question later
        // speaks of two.
        list.longPressInvoice(2);
        list.publishInvoice();
        QCOMPARE(app->feedback.callsOf("confirm").size(), 1);
        QCOMPARE(app->feedback.callsOf("confirm").constLast().text,
                 QStringLiteral("invoice_confirmPublishInvoice"));
        app->feedback.callsOf("confirm").constLast().action();
        // The second question is the one about publishing. It comes after the date change, so the
        // PUT can be checked right after this wait.
        QTRY_COMPARE(app->feedback.callsOf("confirm").size(), 2);
        const QList<test::RecordedRequest> edits =
            app->server.requestsTo("PUT", InvoiceUrl::urlEditInvoice(1));
        QCOMPARE(edits.size(), 1);
        // The new date is the fixture's today, written in the dd/MM/yyyy form the list uses.
        QCOMPARE(edits.first().jsonBody().value("arisingDate").toString(), QStringLiteral("05/03/2024"));
        // Invoice 2 already bears today's date and must not be edited.
        QCOMPARE(app->server.requestsTo("PUT", InvoiceUrl::urlEditInvoice(2)).size(), 0);
        // Taken before the publish, to show at the end that a successful publish asks for no new
        // list.
        const qsizetype loadsBefore = app->server.requestsTo("GET", InvoiceUrl::list).size();
        confirmThePublishOfTwo();
        // A failing check returns from the helper alone. Without this test the function would go
        // on and report failures that merely follow from the first.
        if (QTest::currentTestFailed())
            return;
        // The success state is a passing one: it comes on with the answer and is off again once
        // the selection has ended, so it has to be caught before that wait.
        QTRY_VERIFY(list.isIssueSuccess());
        QTRY_COMPARE_WITH_TIMEOUT(list.selectionMode(), false, 3000);
        QTRY_COMPARE(list.runningActions(), 0);
        QVERIFY(!list.isIssueSuccess());
        // The selection ends; the list itself is not asked again.
        QCOMPARE(list.selectedCount(), 0);
        QCOMPARE(app->server.requestsTo("GET", InvoiceUrl::list).size(), loadsBefore);
    }

    // The date changes' answers are not looked at: a refused one stops nothing.
    void aRefusedDateChangeDoesNotStopThePublish() {
        app->server.on("GET", InvoiceUrl::list,
                       test::FakeReply::json(200, test::accepted(QJsonArray{listInvoice(1, "01/03/2024"),
                                                                            listInvoice(2, "02/03/2024")})));
        // The refusal is for the first of the two, so the second PUT and the publish both show
        // that the run went on.
        app->server.on("PUT", InvoiceUrl::urlEditInvoice(1),
                       test::FakeReply::json(200, test::refused("Hóa đơn đang được xử lý")));
        app->server.on("PUT", InvoiceUrl::urlEditInvoice(2),
                       test::FakeReply::json(200, test::accepted(true)));
        app->server.on("POST", InvoiceUrl::publish,
                       test::FakeReply::json(200, test::acceptedWithReason("Đã phát hành", true)));
        InvoicesCtrlImp list(listServices());
        startList(list);
        list.longPressInvoice(1);
        list.longPressInvoice(2);
        list.publishInvoice();
        app->feedback.callsOf("confirm").constLast().action();
        QTRY_COMPARE(app->feedback.callsOf("confirm").size(), 2);
        // Both invoices are older than today, so one date change goes out for each of them.
        QCOMPARE(app->server.requestsTo("PUT", InvoiceUrl::urlEditInvoice(1)).size(), 1);
        QCOMPARE(app->server.requestsTo("PUT", InvoiceUrl::urlEditInvoice(2)).size(), 1);
        QVERIFY(app->feedback.callsOf("snackBar").isEmpty());
        confirmThePublishOfTwo();
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(list.runningActions(), 0);
    }

    // The date comes as yyyy-MM-dd, not in the dd/MM/yyyy form the list uses. Whether it lies in
    // the past cannot be told, so the publish ends before any question.
    void anUnreadableDateStopsWithAMessage() {
        app->server.on("GET", InvoiceUrl::list,
                       test::FakeReply::json(200, test::accepted(QJsonArray{listInvoice(1, "2024-03-01")})));
        InvoicesCtrlImp list(listServices());
        startList(list);
        list.longPressInvoice(1);
        list.publishInvoice();
        QCOMPARE(app->feedback.callsOf("confirm").size(), 0);
        // isSuccess is optional, and the comparison demands an explicit false; an unset value
        // would fail.
        QCOMPARE(app->feedback.callsOf("snackBar").constLast().isSuccess, std::optional<bool>(false));
        // The one request is the first page of the list: neither a date change nor a publish went
        // out.
        QCOMPARE(app->server.requests().size(), 1);
    }

    void aRefusedPublishKeepsTheSelection() {
        app->server.on("GET", InvoiceUrl::list,
                       test::FakeReply::json(200, test::accepted(QJsonArray{listInvoice(1, "05/03/2024")})));
        app->server.on("POST", InvoiceUrl::publish,
                       test::FakeReply::json(200, test::refused("Chưa cấu hình mẫu hóa đơn")));
        InvoicesCtrlImp list(listServices());
        startList(list);
        list.longPressInvoice(1);
        list.publishInvoice();
        // Today's invoice alone: no date question, the one-invoice publish question.
        QCOMPARE(app->feedback.callsOf("confirm").constLast().text,
                 kmt::tr("invoice_messageConfirmPublishAInvoice"));
        app->feedback.callsOf("confirm").constLast().action();
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(app->feedback.callsOf("snackBar").constLast().text,
                 QStringLiteral("Chưa cấu hình mẫu hóa đơn"));
        // The invoice stays selected, so the publish can be tried again without choosing it anew.
        QCOMPARE(list.selectedCount(), 1);
    }

    void theFilterSheet_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("apply");
        // Says whether closing the sheet must ask for the list again. The columns after it
        // describe the newest list request in either case.
        QTest::addColumn<bool>("reloads");
        QTest::addColumn<QString>("sentFrom");
        QTest::addColumn<QString>("sentTo");
        QTest::addColumn<QString>("sentName");
        // Nothing is asked for here, so the newest request is still the search made before the
        // sheet opened; that is why the name is expected in it.
        QTest::newRow("cancel without dates: no reload") << ""
                                                         << "" << false << false << ""
                                                         << ""
                                                         << "An";
        // Cancelling a sheet that holds both dates works as a reset: the list is asked for again
        // without dates and without the name.
        QTest::newRow("cancel with both dates clears them and the name")
            << "01/03/2024"
            << "05/03/2024" << false << true << ""
            << ""
            << "";
        // One date is enough to apply and is sent with the other end empty, yet isFilterDate stays
        // false because it wants both.
        QTest::newRow("apply one date alone") << "01/03/2024"
                                              << "" << true << true << "2024-03-01"
                                              << ""
                                              << "An";
        QTest::newRow("apply both") << "01/03/2024"
                                    << "05/03/2024" << true << true << "2024-03-01"
                                    << "2024-03-05"
                                    << "An";
    }
    void theFilterSheet() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, apply);
        QFETCH(bool, reloads);
        QFETCH(QString, sentFrom);
        QFETCH(QString, sentTo);
        QFETCH(QString, sentName);
        app->server.on("GET", InvoiceUrl::list, test::FakeReply::json(200, test::accepted(listRun(1, 1))));
        InvoicesCtrlImp list(listServices());
        startList(list);
        // Gives the sheet a name to take over, and gives the row without a reload a known last
        // request.
        list.search("An");
        QTRY_COMPARE(list.runningActions(), 0);
        list.longPressInvoice(1);
        QVERIFY(list.selectionMode());
        const qsizetype asked = listRequests().size();
        list.showFilterPage();
        QTRY_VERIFY(list.filterCtrl());
        FilterCtrl* sheet = list.filterCtrl();
        // The sheet's controller is reachable from the list and from the registry, and both must
        // let go of it when the sheet closes.
        QCOMPARE(app->registry.find<FilterCtrl>(), sheet);
        QCOMPARE(sheet->customerName(), QStringLiteral("An"));
        if (!from.isEmpty())
            sheet->pickFromDate(QDate::fromString(from, "dd/MM/yyyy").startOfDay());
        if (!to.isEmpty())
            sheet->pickToDate(QDate::fromString(to, "dd/MM/yyyy").startOfDay());
        if (apply)
            sheet->apply();
        else
            sheet->cancel();
        // The list drops the controller when the sheet closes, so `sheet` is not used below this
        // line.
        QTRY_VERIFY(!list.filterCtrl());
        QTRY_COMPARE(list.runningActions(), 0);
        QVERIFY(!app->registry.find<FilterCtrl>());
        // The selection ends with the sheet even when it was cancelled and nothing was loaded.
        QVERIFY(!list.selectionMode());
        QCOMPARE(listRequests().size(), asked + (reloads ? 1 : 0));
        const QUrlQuery query = listRequests().constLast().query;
        QCOMPARE(query.queryItemValue("fromDate"), sentFrom);
        QCOMPARE(query.queryItemValue("toDate"), sentTo);
        QCOMPARE(query.queryItemValue("customerName"), sentName);
        QCOMPARE(list.isFilterDate(), !sentFrom.isEmpty() && !sentTo.isEmpty());
    }

    // Drives the sheet's controller alone. Each pick narrows the range of the other date, so the
    // order of the picks matters.
    void thePickerBounds() {
        InvoicesCtrlImp list(listServices());
        InvoiceParams current;
        FilterCtrlImp sheet(listServices(), current);
        sheet.onInit();
        // Nothing chosen: from today back ten years; the to-date from then to next 1 January.
        QCOMPARE(sheet.fromInitial(), QDate(2024, 3, 5));
        QCOMPARE(sheet.fromMax(), QDate(2024, 3, 5));
        // The range starts on 1 January of the year ten back, 2024 - 10 = 2014, not on the same
        // day of that year.
        QCOMPARE(sheet.fromMin(), QDate(2014, 1, 1));
        QCOMPARE(sheet.toMin(), QDate(2014, 1, 1));
        QCOMPARE(sheet.toMax(), QDate(2025, 1, 1));
        // A day after today is not offered for the from-date.
        sheet.pickFromDate(QDate(2024, 3, 6).startOfDay());
        QCOMPARE(sheet.fromDateStr(), QString());
        sheet.pickToDate(QDate(2024, 2, 20).startOfDay());
        // The chosen to-date becomes the latest from-date, and with no from-date yet it is also
        // where that picker opens.
        QCOMPARE(sheet.fromMax(), QDate(2024, 2, 20));
        QCOMPARE(sheet.fromInitial(), QDate(2024, 2, 20));
        // One day past the to-date: the pick is dropped and the text stays empty.
        sheet.pickFromDate(QDate(2024, 2, 21).startOfDay());
        QCOMPARE(sheet.fromDateStr(), QString());
        sheet.pickFromDate(QDate(2024, 2, 10).startOfDay());
        QCOMPARE(sheet.fromDateStr(), QStringLiteral("10/02/2024"));
        QCOMPARE(sheet.toMin(), QDate(2024, 2, 10));
        // One day before the from-date of 10 February. The pick is dropped and the earlier to-date
        // stays, rather than being cleared.
        sheet.pickToDate(QDate(2024, 2, 9).startOfDay());
        QCOMPARE(sheet.toDateStr(), QStringLiteral("20/02/2024"));
    }
};

// The test class has Q_OBJECT and is defined in a .cpp file, so its moc output has to be included
// below, after the class.
QTEST_MAIN(TestInvoiceList)
#include "tst_invoice_list.moc"
