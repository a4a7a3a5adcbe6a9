// The cash-book list: tabs from the display configuration, the range of the query, pages of 40
// grouped by day, search, load-more and replies that arrive late, against a server on loopback.

#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_receipt_payment/feat/controller/create_receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/feat/controller/receipt_payment_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::receipt_payment;

namespace {

// Builds one voucher the way the list call returns it. The number is "PT" whatever the type, so
// tests tell vouchers apart by id or amount, and the note carries the id as well.
QJsonObject cashEntry(qint64 id, int type, const QString& date, double amount) {
    return {{"id", id},         {"type", type},
            {"date", date},     {"no", "PT"},
            {"amount", amount}, {"note", QStringLiteral("Phiếu %1").arg(id)},
            {"customerId", 0},  {"businessTypeName", "Bán hàng"}};
}

// Wraps entries in an accepted reply. The two totals are handed in and not summed from the
// entries, so a test that checks the balance must pass them itself. Left out, they are zero even
// when the entries have amounts.
QJsonObject cashPage(const QJsonArray& entries, double receipts = 0, double payments = 0) {
    return test::accepted(QJsonObject{{"comId", 2001},
                                      {"receiptAmount", receipts},
                                      {"paymentAmount", payments},
                                      {"receiptPaymentList", entries}});
}

// `count` receipts of 1,000 each on 15 February 2024.
QJsonArray cashRun(int first, int count) {
    QJsonArray out;
    // Ids count up from `first`: cashRun(1, 40) gives 1 to 40 and cashRun(41, 7) gives 41 to 47,
    // so two pages queued one after the other share no id.
    for (int i = 0; i < count; ++i)
        out.append(cashEntry(first + i, 0, "2024-02-15 08:00:00", 1000));
    return out;
}

using Tab = std::optional<std::tuple<bool, QString, int>>; // active, display name, position

} // namespace

class TestCashBook : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Built from the fixture's clock and registry. Declared after `app`, so it is also destroyed
    // before it when the object goes away without cleanup().
    std::unique_ptr<DateFilterManager> dates;

    // Hands out plain pointers into the fixture and `dates`. A controller made from them must be
    // gone before cleanup() resets both; the tests get this by keeping it as a local of the test
    // function.
    ReceiptPaymentServices cashServices(bool tablet = false) {
        ReceiptPaymentServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.registry = &app->registry;
        s.tablet = tablet;
        s.clock = &app->clock;
        s.dateFilter = dates.get();
        return s;
    }

    // Replaces the whole display configuration. An empty Tab adds no entry, which differs from an
    // entry that is present but inactive; the data rows cover both cases.
    void setCashTabs(const Tab& receipts, const Tab& payments) {
        QList<DisplayConfigModel> entries;
        const auto add = [&](const QString& code, const Tab& tab) {
            if (!tab)
                return;
            DisplayConfigModel e;
            e.code = code;
            e.active = std::get<0>(*tab);
            e.displayName = std::get<1>(*tab);
            e.position = std::get<2>(*tab);
            entries.append(e);
        };
        add(QStringLiteral("TT"), receipts);
        add(QStringLiteral("TC"), payments);
        app->appInfor.listDisplayConfig = entries;
        // Runs after the new list is assigned and before a controller builds its tabs, so that
        // list and map describe the same entries.
        app->appInfor.convertListDisplayConfigToMap();
    }

    // Starts the list and waits for its first page.
    void startList(ReceiptPaymentCtrlImp& list) {
        // Set before onInit(), so that a message raised by the very first load would already be
        // recorded by the fixture.
        list.setFeedback(&app->feedback);
        list.onInit();
        // The load is asynchronous. Waiting until no action runs means that the tests can count
        // requests and rows straight after this call.
        QTRY_COMPARE(list.runningActions(), 0);
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Runs before each test and each data row, so every case starts with a new server, registry
    // and request log. The request counts below depend on that.
    void init() {
        app = std::make_unique<test::AppFixture>();
        // The expected values hang on this day: 2024 is a leap year, so "this month" runs from 1
        // to 29 February, and 15 February is the day labelled as today.
        app->clock.setNow(QDateTime(QDate(2024, 2, 15), QTime(10, 20, 35)));
        dates = std::make_unique<DateFilterManager>(app->clock, &app->registry);
        app->appInfor.lastCompany.id = 2001;
        // The default answer is an empty page. A test that needs vouchers registers or queues its
        // own reply for the same address before it starts the list.
        app->server.on("GET", ReceiptPaymentUrl::getAll, test::FakeReply::json(200, cashPage({})));
    }
    void cleanup() {
        // The reverse of init(): the date filter manager refers to objects inside the fixture and
        // has to go first.
        dates.reset();
        app.reset();
    }

    void tabsFollowTheDisplayConfiguration_data() {
        QTest::addColumn<Tab>("receipts");
        QTest::addColumn<Tab>("payments");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QVariantList>("types");
        // An invalid QVariant stands for "no type", which is the all tab. It can't be 0, because 0
        // is the type of receipts.
        const QVariant all;
        QTest::newRow("neither entry: the all tab alone")
            << Tab() << Tab() << QStringList{"receiptPayment_all"} << QVariantList{all};
        QTest::newRow("inactive entries count as absent")
            << Tab({false, "Thu", 1}) << Tab({false, "Chi", 2}) << QStringList{"receiptPayment_all"}
            << QVariantList{all};
        // Payments at position 1 come before receipts at 3. The all tab takes no part in the
        // sorting and stays in front.
        QTest::newRow("positions 3 and 1: payments first")
            << Tab({true, "Thu", 3}) << Tab({true, "Chi", 1})
            << QStringList{"receiptPayment_all", "Chi", "Thu"} << QVariantList{all, 1, 0};
        QTest::newRow("a tie keeps receipts first")
            << Tab({true, "Thu", 2}) << Tab({true, "Chi", 2})
            << QStringList{"receiptPayment_all", "Thu", "Chi"} << QVariantList{all, 0, 1};
        // The fallbacks are compared as text keys, not as translated words.
        QTest::newRow("no display name: the fallback texts")
            << Tab({true, "", 1}) << Tab({true, "", 2})
            << QStringList{"receiptPayment_all", "receiptPayment_createReceive",
                           "receiptPayment_createPayment"}
            << QVariantList{all, 0, 1};
        // Position 0 is a valid position, and even then the tab stands after the all tab.
        QTest::newRow("payments alone") << Tab() << Tab({true, "Chi", 0})
                                        << QStringList{"receiptPayment_all", "Chi"} << QVariantList{all, 1};
    }
    void tabsFollowTheDisplayConfiguration() {
        QFETCH(Tab, receipts);
        QFETCH(Tab, payments);
        QFETCH(QStringList, names);
        QFETCH(QVariantList, types);
        setCashTabs(receipts, payments);
        ReceiptPaymentCtrlImp list(cashServices());
        // Called by itself instead of through startList(): the tabs come from the display
        // configuration, so no reply has to be awaited.
        list.initFilter();
        QStringList gotNames;
        QVariantList gotTypes;
        for (const ReceiptFilterMode& mode : list.filterModes()) {
            gotNames.append(mode.name);
            // Names and types are gathered in separate lists and both compared in order, so a tab
            // with the right name but the wrong type fails too.
            gotTypes.append(mode.qmlType());
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotTypes, types);
        // At start the query has no type: the first tab, of every voucher, is the selected one.
        QCOMPARE(list.selectedType(), QVariant());
    }

    void theFirstLoadAsksThisMonthWithBareTypeAndKeyword() {
        ReceiptPaymentCtrlImp list(cashServices());
        startList(list);
        const auto sent = app->server.requestsTo("GET", ReceiptPaymentUrl::getAll);
        // Exactly one request, so starting the list must not load the first page twice.
        QCOMPARE(sent.size(), 1);
        // The raw text is compared because a parsed query would hide what matters here: the order
        // of the items, the blank sent as %20 and the colon as %3A, and `type` and `keyword` sent
        // without an equals sign while they are unset.
        QCOMPARE(sent.constFirst().rawQuery,
                 QStringLiteral("comId=2001&fromDate=2024-02-01%2000%3A00&toDate=2024-02-29%2000%3A00"
                                "&type&keyword&page=0&size=40"));
        QCOMPARE(list.dateFilterLabel(), QStringLiteral("receiptPayment_thisMonth"));
    }

    void theRangeComesFromTheDateFilterSheet_data() {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("fromDate");
        QTest::addColumn<QString>("toDate");
        // An invalid result is what a dismissed sheet gives back. The label and range stay as they
        // were and no second request goes out.
        QTest::newRow("dismissed: nothing changes")
            << QVariant() << QStringLiteral("receiptPayment_thisMonth") << QStringLiteral("2024-02-01 00:00")
            << QStringLiteral("2024-02-29 00:00");
        // The range equals the one at start, so only the label, now home_thisMonth, and the second
        // request show that the reset was applied.
        QTest::newRow("reset: this month's preset")
            << QVariant(QVariantMap{{"date_filter_model", QStringLiteral("reset")}})
            << QStringLiteral("home_thisMonth") << QStringLiteral("2024-02-01 00:00")
            << QStringLiteral("2024-02-29 00:00");
        // The result is left empty here and filled in by the test body, because the list frees the
        // model it receives, so the model is made right where it is handed over. Its dates are
        // written day first: 10/01/2024 becomes 2024-01-10.
        QTest::newRow("a picked range, the last day at 00:00")
            << QVariant() << QString() << QStringLiteral("2024-01-10 00:00")
            << QStringLiteral("2024-02-03 00:00");
    }
    void theRangeComesFromTheDateFilterSheet() {
        QFETCH(QVariant, result);
        QFETCH(QString, label);
        QFETCH(QString, fromDate);
        QFETCH(QString, toDate);
        ReceiptPaymentCtrlImp list(cashServices());
        startList(list);
        // A picked range is handed over as the sheet hands it: the list takes it and frees it.
        if (QByteArray(QTest::currentDataTag()).startsWith("a picked"))
            result =
                QVariantMap{{"date_filter_model",
                             QVariant::fromValue(new DateFilterModel(QString(), QStringLiteral("10/01/2024"),
                                                                     QStringLiteral("03/02/2024")))}};
        list.applyFilterResult(result);
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(list.dateFilterLabel(), label);
        const auto sent = app->server.requestsTo("GET", ReceiptPaymentUrl::getAll);
        // For the dismissed row the last request is still that of the first load, so this shows
        // the range unchanged. FullyDecoded turns %20 and %3A back into a blank and a colon.
        QCOMPARE(sent.constLast().query.queryItemValue("fromDate", QUrl::FullyDecoded), fromDate);
        QCOMPARE(sent.constLast().query.queryItemValue("toDate", QUrl::FullyDecoded), toDate);
        // Only the dismissed row still has a null result at this point, as the picked range was
        // filled in above. The other rows expect the first load plus one reload.
        QCOMPARE(sent.size(), result.isNull() ? 1 : 2);
    }

    void daysCarryTheirCountAndTotalsAndStartCollapsed() {
        // The reply mixes the days on purpose: 13 February comes before the 15th, and 20 January
        // last. The totals match the entries: 100,000 + 50,000 + 1,000 = 151,000 received, and
        // 30,000 + 7,000 = 37,000 paid.
        app->server.on("GET", ReceiptPaymentUrl::getAll,
                       test::FakeReply::json(200, cashPage({cashEntry(1, 0, "2024-02-13 09:00:00", 100000),
                                                            cashEntry(2, 1, "2024-02-15 10:00:00", 30000),
                                                            cashEntry(3, 0, "2024-02-15 11:00:00", 50000),
                                                            cashEntry(4, 2, "2024-02-15 12:00:00", 7000),
                                                            cashEntry(5, 0, "2024-01-20 08:00:00", 1000)},
                                                           151000, 37000)));
        ReceiptPaymentCtrlImp list(cashServices());
        startList(list);
        // Receipts minus payments: 151,000 - 37,000 = 114,000.
        QCOMPARE(list.balance(), 114000.0);
        QCOMPARE(list.days.size(), 3);
        // Newest day first, whatever order the reply had. The keys are ISO dates, while the
        // lookups and toggleDay() below take the day as dd/MM/yyyy.
        QCOMPARE(list.days.at(0).key, QStringLiteral("2024-02-15"));
        QCOMPARE(list.days.at(1).key, QStringLiteral("2024-02-13"));
        QCOMPARE(list.days.at(2).key, QStringLiteral("2024-01-20"));
        QCOMPARE(list.getTotalGroup("15/02/2024"), 3);
        // The flag picks the side: false sums the receipts, here voucher 3 alone, and true sums
        // the payments.
        QCOMPARE(list.getTotalAmountHeader("15/02/2024", false), 50000.0);
        // Every type other than a receipt counts as a payment.
        QCOMPARE(list.getTotalAmountHeader("15/02/2024", true), 37000.0);
        // A day without a payment gives zero.
        QCOMPARE(list.getTotalAmountHeader("13/02/2024", true), 0.0);
        // Collapsed: the three headers only, labelled from the clock's day.
        QCOMPARE(list.rows().size(), 3);
        QCOMPARE(list.rows().at(0).dayLabel, QStringLiteral("home_today"));
        // Two days before the clock's day the label opens with the count of days; the wording
        // after it is left open. A day as far back as 20 January shows its date.
        QVERIFY(list.rows().at(1).dayLabel.startsWith(QStringLiteral("2 ")));
        QCOMPARE(list.rows().at(2).dayLabel, QStringLiteral("20/01/2024"));

        list.toggleDay("15/02/2024");
        // Three headers plus the three vouchers of 15 February. Row 0 stays the header, and the
        // vouchers follow right under it, starting with id 2.
        QCOMPARE(list.rows().size(), 6);
        QVERIFY(list.rows().at(0).expanded);
        QCOMPARE(list.rows().at(1).item.id, qint64(2));
        list.toggleDay("15/02/2024");
        QCOMPARE(list.rows().size(), 3);
        // Closing the day must also drop it from the set of open days, not just hide its rows.
        QVERIFY(list.expandedDays().isEmpty());
    }

    void aSearchOpensEveryDayButABlankOneDoesNot_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("searching");
        QTest::addColumn<int>("rows");
        // One voucher on each of two days: a search opens both, giving two headers and two
        // vouchers, while blanks leave just the two headers.
        QTest::newRow("a word") << QStringLiteral("thuê") << true << 4;
        QTest::newRow("blanks only") << QStringLiteral("   ") << false << 2;
    }
    void aSearchOpensEveryDayButABlankOneDoesNot() {
        QFETCH(QString, text);
        QFETCH(bool, searching);
        QFETCH(int, rows);
        app->server.on("GET", ReceiptPaymentUrl::getAll,
                       test::FakeReply::json(200, cashPage({cashEntry(1, 0, "2024-02-13 09:00:00", 100000),
                                                            cashEntry(2, 1, "2024-02-15 10:00:00", 30000)})));
        ReceiptPaymentCtrlImp list(cashServices());
        startList(list);
        list.search(text);
        QTRY_COMPARE(list.runningActions(), 0);
        // Blanks alone don't count as a search, although the request below still carries them
        // untrimmed.
        QCOMPARE(list.isSearching(), searching);
        QCOMPARE(list.rows().size(), rows);
        // Sent as typed.
        QCOMPARE(app->server.requests().constLast().query.queryItemValue("keyword", QUrl::FullyDecoded),
                 text);
    }

    void loadMoreAsksTheNextPageOnlyAfterAFullOne() {
        // Queued replies are used up in order: a full page of 40 for the first load, then 7 for
        // the second.
        app->server.queue("GET", ReceiptPaymentUrl::getAll,
                          {test::FakeReply::json(200, cashPage(cashRun(1, 40))),
                           test::FakeReply::json(200, cashPage(cashRun(41, 7)))});
        ReceiptPaymentCtrlImp list(cashServices());
        startList(list);
        QCOMPARE(list.itemCount(), 40);
        // Exactly 40 entries fill the page, so the list can't know yet whether more follow.
        QVERIFY(!list.isEndOfList());
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        // The second page is added to the first instead of replacing it: 40 + 7 = 47.
        QCOMPARE(list.itemCount(), 47);
        QCOMPARE(list.pageIndex(), 1);
        QCOMPARE(app->server.requests().constLast().query.queryItemValue("page"), QStringLiteral("1"));
        // Seven came for forty: the end. Load-more asks nothing more.
        QVERIFY(list.isEndOfList());
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        // Counts every request the server saw, so the load-more at the end of the list sent none.
        QCOMPARE(app->server.requests().size(), 2);
        // Both pages hold vouchers of the same day, so the second page has to be counted into the
        // day the first one opened.
        QCOMPARE(list.getTotalGroup("15/02/2024"), 47);
    }

    void aFailedLoadMoreKeepsThePageIndex() {
        app->server.queue("GET", ReceiptPaymentUrl::getAll,
                          {test::FakeReply::json(200, cashPage(cashRun(1, 40))),
                           test::FakeReply::json(500, test::refused("Lỗi"))});
        ReceiptPaymentCtrlImp list(cashServices());
        startList(list);
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        // The index moves on only with a page that arrived. Had it become 1 here, a later
        // load-more would go past the page that failed.
        QCOMPARE(list.pageIndex(), 0);
        QCOMPARE(list.itemCount(), 40);
    }

    void anOlderReplyNeverReplacesANewerOne() {
        // The receipts tab's reply comes late; the payments tab, chosen after it, wins.
        app->server.on(
            "GET", ReceiptPaymentUrl::getAll + QStringLiteral("?type=0"),
            test::FakeReply::json(200, cashPage({cashEntry(1, 0, "2024-02-15 08:00:00", 5)}), 400));
        // The more specific addresses answer by type. The first load sends `type` without a value,
        // so it gets the empty default page from init().
        app->server.on("GET", ReceiptPaymentUrl::getAll + QStringLiteral("?type=1"),
                       test::FakeReply::json(200, cashPage({cashEntry(2, 1, "2024-02-14 08:00:00", 9)})));
        ReceiptPaymentCtrlImp list(cashServices());
        startList(list);
        // Both tabs are asked for without waiting in between, so the two requests overlap and the
        // replies come back in the opposite order.
        list.getFilter(0);
        list.getFilter(1);
        QTRY_COMPARE(list.runningActions(), 0);
        // Waits longer than the 400 ms delay of the receipts reply. Without it the checks could
        // run before that reply had a chance to overwrite the list.
        QTest::qWait(500);
        QCOMPARE(list.itemCount(), 1);
        QCOMPARE(list.receiptPaymentItems.constFirst().id, qint64(2));
        QCOMPARE(list.selectedType(), QVariant(1));
    }

    void aRefusedPageChangesNothingAndSaysNothing() {
        app->server.queue(
            "GET", ReceiptPaymentUrl::getAll,
            {test::FakeReply::json(200, cashPage({cashEntry(1, 0, "2024-02-15 08:00:00", 5)}, 5)),
             test::FakeReply::json(200, test::refused("Không được"))});
        ReceiptPaymentCtrlImp list(cashServices());
        startList(list);
        list.getFilter(1);
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(list.itemCount(), 1);
        // The total from the first page stays along with its entry, so list and totals keep
        // describing the same reply.
        QCOMPARE(list.receiptAmount(), 5.0);
        // The refusal does carry a message, and still nothing is shown to the user.
        QVERIFY(app->feedback.calls().isEmpty());
    }

    void onTabletsTheAddButtonsFillThePaneBeside() {
        ReceiptPaymentCtrlImp list(cashServices(true));
        startList(list);
        CreateReceiptPaymentCtrl* form = list.formCtrl();
        QVERIFY(form);
        // The pane's controller is also the one found in the registry, so a lookup by type and the
        // list reach the same form.
        QCOMPARE(app->registry.find<CreateReceiptPaymentCtrl>(), form);
        // The form has its own start-up work, which must be over before its empty state means
        // anything.
        QTRY_COMPARE(form->runningActions(), 0);
        QVERIFY(form->isEmpty());
        list.createReceiptPayment(kPayment);
        QTRY_COMPARE(list.runningActions(), 0);
        QVERIFY(!form->isEmpty());
        // Filled but not in edit mode: the pane holds a new voucher, not a stored one.
        QVERIFY(!form->isEdit());
        QCOMPARE(form->receiptPaymentModel().type, std::optional<int>(kPayment));
        QCOMPARE(form->title(), QStringLiteral("receiptPayment_createPayment"));
        // A new voucher starts with the text "0" in the amount field, not with a blank field.
        QCOMPARE(form->amountController()->text(), QStringLiteral("0"));
    }
};

// These tests need an event loop but no window. The class is declared in a .cpp file, so its moc
// output has to be included at the end.
QTEST_GUILESS_MAIN(TestCashBook)
#include "tst_cash_book.moc"
