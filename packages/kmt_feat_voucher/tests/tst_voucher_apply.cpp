// A discount code's assignment sheet against a server on loopback: the records and their key
// orders, the query, the ticks, select-all and its counter, the per-type tick memory, the change of
// apply type, the body "Lưu" sends and what follows the answer.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/registry.h"
#include "kmt_feat_voucher/voucher/apply_voucher/apply_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_ctrl.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace kmt;
using namespace kmt::voucher;
using kmt::test::FakeReply;

namespace {

const QString kApplyDetailPath = QStringLiteral("/api/client/page/voucher/apply/detail");
const QString kApplyPath = QStringLiteral("/api/client/page/voucher/apply");
// A sheet whose select-all was never tapped posts to the plain path. One tap or more moves it to
// this path, even when the second tap has cleared everything again.
const QString kApplyAllPath = QStringLiteral("/api/client/page/voucher/apply-all");

// The server's lists: `cards` loyalty cards (ids 101...) and `customers` customers (ids 201...),
// the ones in `assigned` holding the code (row "id" 900 + their id), paged by "page" and "size".
struct ApplyShop {
    // Four cards fit in one page of ten, while 25 customers need three (10, 10 and 5), so paging
    // tests switch to customers.
    int cards = 4;
    int customers = 25;
    // Read afresh for each request, so a test can change it between two loads and the next page
    // shows the new state.
    QSet<qint64> assigned;

    // The index counts from zero over the whole list, not within a page: type 1, index 3 is card
    // 104, and type 2, index 3 is customer 204.
    QJsonObject row(int type, int index) const {
        const qint64 key = (type == 1 ? 101 : 201) + index;
        QJsonObject o;
        if (type == 1) {
            o = {{"cardId", key}, {"cardName", QStringLiteral("Thẻ %1").arg(key)}, {"totalCustomer", 3}};
        } else {
            // Customers at an even index get an empty tax code, so both forms occur in one page.
            o = {{"customerId", key},
                 {"customerName", QStringLiteral("Khách %1").arg(key)},
                 {"taxCode", index % 2 ? QStringLiteral("03%1").arg(key) : QString()}};
        }
        // A row that does not hold the code has no "id" key at all. Card 101 when assigned carries
        // id 1001, the number the sent items must repeat.
        if (assigned.contains(key)) {
            o.insert("id", 900 + key);
            o.insert("voucherId", 7);
        }
        return o;
    }
    // Pages count from zero: page 2 of size 10 over 25 customers gives indexes 20 to 24, with 25
    // still reported as the total. The keyword is ignored, so a search returns the same rows and
    // only the request shows what was searched.
    QJsonObject page(const test::RecordedRequest& request) const {
        const int type = request.query.queryItemValue("type").toInt();
        const int page = request.query.queryItemValue("page").toInt();
        const int size = request.query.queryItemValue("size").toInt();
        const int total = type == 1 ? cards : customers;
        QJsonArray rows;
        // The upper bound is clamped to the total, and a page that starts past it skips the loop
        // and comes back empty.
        for (int i = page * size; i < std::min(total, (page + 1) * size); ++i)
            rows.append(row(type, i));
        return test::acceptedPage(rows, total);
    }
};

VoucherModel code7() {
    VoucherModel v;
    v.id = 7;
    v.code = QStringLiteral("GIAM20");
    v.status = 1;
    return v;
}

// A body that is not a JSON object reads as an empty one, so the later value checks fail instead
// of the helper itself.
QJsonObject bodyOf(const test::RecordedRequest& request) {
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

// Qt Test runs all slots on one object, so state left in a member would reach the next test. The
// fixture and the server's lists are therefore rebuilt before each one.
class TestVoucherApply : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> app;
    ApplyShop shop;

    // Starting the controller already asks for the first page, so settings, replies and `shop`
    // values that the first load must see have to be in place before this call. Passing nullopt
    // opens the sheet with no code.
    ApplyVoucherCtrlImp* sheet(std::optional<VoucherModel> voucher = code7()) {
        return app->start(new ApplyVoucherCtrlImp(app->services(false), &app->config, std::move(voucher)));
    }
    QList<test::RecordedRequest> pageCalls() const { return app->server.requestsTo("GET", kApplyDetailPath); }
    // Copies the ticks in row order, so a test can compare a whole page at once or keep a snapshot
    // from before an action.
    static QList<bool> ticks(const ApplyVoucherCtrlImp& c) {
        QList<bool> out;
        for (const ApplyVoucherModel& r : c.rows()->rows())
            out.append(r.isSelected);
        return out;
    }

private Q_SLOTS:
    // Runs once before any data slot. Some of those call qtTrId for their expected texts, so the
    // translations have to be installed by then.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        app = std::make_unique<test::PageFixture>();
        app->permission.grantFromLogin(Permission::knownCodes());
        // Waits for the write to finish before a sheet can start, because the query and the bodies
        // are expected to carry company 2001.
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        shop = ApplyShop{};
        // Cards 101 and 102 start ticked with 103 and 104 free; among the customers the first
        // three are ticked.
        shop.assigned = {101, 102, 201, 202, 203};
        // The handler captures `this` and builds the page when asked, so changes a test makes to
        // `shop` after init still take effect.
        app->server.on("GET", kApplyDetailPath,
                       [this](const test::RecordedRequest& r) { return FakeReply::json(200, shop.page(r)); });
        app->server.on("POST", kApplyPath, FakeReply::json(200, test::acceptedSaying("Áp dụng thành công")));
        app->server.on("POST", kApplyAllPath,
                       FakeReply::json(200, test::acceptedSaying("Áp dụng tất cả thành công")));
    }
    void cleanup() { app.reset(); }

    // ---- records -------------------------------------------------------------------------------

    void rowReadsItsKeysAndStartsAsTheServerSays_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<qint64>("cardId");
        QTest::addColumn<QString>("name");
        QTest::newRow("assigned card")
            << QByteArray(R"({"id":5,"cardId":101,"cardName":"Thẻ vàng","totalCustomer":3,"voucherId":7})")
            << true << qint64(101) << QStringLiteral("Thẻ vàng");
        // A customer row has no "cardId" and a null "cardName", and both must read as the defaults
        // 0 and empty. The null "id" must count as not assigned, just like a missing one.
        QTest::newRow("free customer, nulls read as defaults")
            << QByteArray(
                   R"({"id":null,"customerId":201,"customerName":"An","taxCode":null,"cardName":null})")
            << false << qint64(0) << QString();
        QTest::newRow("empty object") << QByteArray("{}") << false << qint64(0) << QString();
    }
    void rowReadsItsKeysAndStartsAsTheServerSays() {
        QFETCH(QByteArray, json);
        QFETCH(bool, selected);
        QFETCH(qint64, cardId);
        QFETCH(QString, name);
        const ApplyVoucherModel row = ApplyVoucherModel::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(row.isSelected, selected);
        // The two agree only because the row was just read. A hand tick changes isSelected, while
        // assigned() keeps telling what the server holds, and the difference between them decides
        // what is sent.
        QCOMPARE(row.assigned(), selected);
        QCOMPARE(row.cardId, cardId);
        QCOMPARE(row.cardName, name);
        // The tick never travels.
        QVERIFY(!row.toJson().contains("isSelected"));
    }

    // Compares the text byte by byte, since a QJsonObject sorts its keys and would hide a wrong
    // order. It also pins that a missing id is written as null rather than left out.
    void bodiesKeepTheirKeyOrder() {
        ApplyVoucherRequest body;
        body.comId = 2001;
        body.voucherId = 7;
        body.applyType = 2;
        body.applyItem = {ApplyItem{905, 5}, ApplyItem{std::nullopt, 6}};
        body.checkAllType = ApplyVoucherRequest::checkAll;
        QCOMPARE(
            json::toText(body),
            QByteArray(R"({"comId":2001,"voucherId":7,"applyType":2,"applyItem":[{"id":905,"applyId":5},)"
                       R"({"id":null,"applyId":6}],"checkAllType":1})"));
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the comma inside them would split the macro's arguments.
        QCOMPARE((ApplyItem{std::nullopt, 6}.toString()), QStringLiteral("ApplyItem(id: null, applyId: 6)"));
        QCOMPARE((ApplyItem{905, 5}.toString()), QStringLiteral("ApplyItem(id: 905, applyId: 5)"));
    }

    // ---- query ---------------------------------------------------------------------------------

    void queryAsksTenRowsOfTheCompanyWithoutDefaults() {
        // Type 1, the cards, is what the sheet opens on, and starting it sends exactly one
        // request.
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 4);
        QCOMPARE(pageCalls().size(), 1);
        // No keyword before the first search: the bare key.
        QCOMPARE(pageCalls().last().rawQuery,
                 QStringLiteral("comId=2001&voucherId=7&type=1&getDefault=false&page=0&size=10&keyword"));
        c->search(QStringLiteral("  Thẻ 10 "));
        // The row count cannot show that the search ended, as the server ignores the keyword, so
        // the test waits for the running actions to reach zero.
        QTRY_COMPARE(c->runningActions(), 0);
        // The blanks around the typed text are trimmed before it is sent, while the one inside
        // stays.
        QCOMPARE((pageCalls().last().query.queryItemValue("keyword", QUrl::FullyDecoded)),
                 QStringLiteral("Thẻ 10"));
        QVERIFY(c->isSearchText());
        // Refresh and load-more keep the searched keyword; they do not read the field again.
        c->setSearchText(QStringLiteral("other"));
        c->refresh();
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE((pageCalls().last().query.queryItemValue("keyword", QUrl::FullyDecoded)),
                 QStringLiteral("Thẻ 10"));
    }

    void nothingLoadsWithoutACodeOrOffline_data() {
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<bool>("offline");
        QTest::newRow("no code") << false << false;
        QTest::newRow("offline") << true << true;
    }
    void nothingLoadsWithoutACodeOrOffline() {
        QFETCH(bool, withCode);
        QFETCH(bool, offline);
        // Set before the sheet starts, because the first load happens on start and must already
        // see the offline state.
        app->config.setIsOffline(offline);
        auto* c = sheet(withCode ? std::optional<VoucherModel>(code7()) : std::nullopt);
        // With the load on start this makes three chances to send a request, and none may reach
        // the server.
        c->refresh();
        c->loadMore();
        QTRY_COMPARE(c->runningActions(), 0);
        // A refresh that gives up early must still clear its flag, or the list would go on showing
        // that it is loading.
        QVERIFY(!c->isRefreshing());
        QCOMPARE(pageCalls().size(), 0);
        QCOMPARE(c->rows()->count(), 0);
    }

    void refusedPageKeepsTheRowsAndSaysWhy() {
        shop.customers = 25;
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 4);
        // With four cards the next page would start at index 10, past the end, so there is nothing
        // to add.
        c->loadMore();
        QTRY_COMPARE(c->runningActions(), 0);
        // An empty next page ends the list without moving the index.
        QCOMPARE(c->pageIndex(), 0);
        QVERIFY(c->isEndOfList());
        // Replaces the handler for the path from here on; the four rows already loaded came from
        // the earlier one.
        app->server.on("GET", kApplyDetailPath,
                       FakeReply::json(200, test::refusedSaying("500", "Máy chủ bận")));
        c->refresh();
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(c->rows()->count(), 4);
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("Máy chủ bận"));
    }

    // ---- the items "Lưu" sends ---------------------------------------------------------------

    void itemsFollowTheTickAndSelectAll_data() {
        QTest::addColumn<int>("selectAllTaps"); // 0: untouched, 1: all, 2: none
        QTest::addColumn<bool>("assigned");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("sendsItem");
        const char* states[] = {"untouched", "all", "none"};
        for (int taps = 0; taps < 3; ++taps)
            for (bool assigned : {false, true})
                for (bool ticked : {false, true}) {
                    // An item is sent when the tick differs from a baseline. Untouched, the
                    // baseline is what the server holds; after one tap it is everything ticked,
                    // after two nothing ticked. So with two taps a ticked card is sent even if it
                    // already has an id, because true differs from false.
                    const bool expected = taps == 0 ? ticked != assigned : ticked != (taps == 1);
                    QTest::addRow("%s, %s, %s", states[taps], assigned ? "with id" : "without id",
                                  ticked ? "ticked" : "unticked")
                        << taps << assigned << ticked << expected;
                }
    }
    void itemsFollowTheTickAndSelectAll() {
        QFETCH(int, selectAllTaps);
        QFETCH(bool, assigned);
        QFETCH(bool, ticked);
        QFETCH(bool, sendsItem);
        shop.cards = 1;
        shop.assigned = assigned ? QSet<qint64>{101} : QSet<qint64>{};
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 1);
        // One tap leaves everything ticked and two leave nothing ticked. The hand tick has to come
        // afterwards, since select-all overwrites the rows and empties the tick memory.
        for (int i = 0; i < selectAllTaps; ++i)
            c->toggleSelectAll();
        // Taps only when the row is not yet in the wanted state, so the "all, ticked" case has no
        // hand tick at all.
        if (c->rows()->at(0).isSelected != ticked)
            c->toggleItem(0);
        // Applying posts even when nothing differs; the list of items is then empty, but the
        // request is still expected.
        c->applyVoucher();
        const QString path = selectAllTaps == 0 ? kApplyPath : kApplyAllPath;
        QTRY_COMPARE(app->server.requestsTo("POST", path).size(), 1);
        QCOMPARE(app->server.requestsTo("POST", selectAllTaps == 0 ? kApplyAllPath : kApplyPath).size(), 0);
        const QJsonObject body = bodyOf(app->server.requestsTo("POST", path).first());
        QCOMPARE(body.value("comId").toInteger(), 2001);
        QCOMPARE(body.value("voucherId").toInteger(), 7);
        QCOMPARE(body.value("applyType").toInt(), 1);
        // Only the "all" state sends 1. Both "none" and an untouched sheet send 2, so the path is
        // what tells those two apart.
        QCOMPARE(body.value("checkAllType").toInt(), selectAllTaps == 1 ? 1 : 2);
        const QJsonArray items = body.value("applyItem").toArray();
        QCOMPARE(items.size(), sendsItem ? 1 : 0);
        if (sendsItem) {
            QCOMPARE(items.first().toObject().value("applyId").toInteger(), 101);
            // Card 101 holding the code has id 900 + 101 = 1001; without it the key must be
            // present and null.
            QCOMPARE(items.first().toObject().value("id"),
                     assigned ? QJsonValue(1001) : QJsonValue(QJsonValue::Null));
        }
    }

    // ---- counter and tick memory --------------------------------------------------------------

    void counterCountsFromTheServersTotal() {
        // 3 rows on screen of 25 on the server.
        app->server.on("GET", kApplyDetailPath, [](const test::RecordedRequest&) {
            QJsonArray rows;
            for (int i = 0; i < 3; ++i)
                rows.append(QJsonObject{{"cardId", 101 + i}, {"cardName", "Thẻ"}});
            // The first card already holds the code.
            QJsonObject first = rows.first().toObject();
            first.insert("id", 900);
            rows.replace(0, first);
            return FakeReply::json(200, test::acceptedPage(rows, 25));
        });
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 3);
        QCOMPARE(c->totalCount(), 25);
        // Before select-all an untick never makes the counter negative.
        c->toggleItem(0);
        // The counter stops at zero: the untick leaves 0, the next tick gives 1, and one more
        // untick returns to 0.
        QCOMPARE(c->selectedCount(), 0);
        c->toggleItem(0);
        QCOMPARE(c->selectedCount(), 1);
        c->toggleItem(0);
        QCOMPARE(c->selectedCount(), 0);
        // Hand ticks alone leave the state at none. This is not the same as false, which is
        // reached only by tapping select-all off.
        QCOMPARE(c->selectAllState(), int(ApplyVoucherCtrl::selectAllNone));
        c->toggleSelectAll();
        QCOMPARE(c->selectAllState(), int(ApplyVoucherCtrl::selectAllTrue));
        // Select-all counts the server's 25, not the three rows on screen, and a later untick
        // takes one off, giving 24.
        QCOMPARE(c->selectedCount(), 25);
        QCOMPARE(ticks(*c), QList<bool>({true, true, true}));
        c->toggleItem(1);
        QCOMPARE(c->selectedCount(), 24);
        // With one row unticked by hand the state is still true, so this tap clears everything
        // instead of ticking the missing row again.
        c->toggleSelectAll();
        QCOMPARE(c->selectAllState(), int(ApplyVoucherCtrl::selectAllFalse));
        QCOMPARE(c->selectedCount(), 0);
        QCOMPARE(ticks(*c), QList<bool>({false, false, false}));
        // Select-all emptied the memory of hand ticks.
        QVERIFY(c->cardCache().isEmpty());
    }

    void handTicksSurvivePagingSearchAndRefresh() {
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 4);
        QCOMPARE(ticks(*c), QList<bool>({true, true, false, false}));
        c->toggleItem(0); // 101 unticked
        c->toggleItem(2); // 103 ticked
        c->refresh();
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(pageCalls().size(), 2);
        // The server still reports 101 as assigned and 103 as free, so these ticks can only come
        // from the memory laid over the fresh rows.
        QCOMPARE(ticks(*c), QList<bool>({false, true, true, false}));
        c->search(QStringLiteral("Thẻ"));
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(ticks(*c), QList<bool>({false, true, true, false}));
        c->applyVoucher();
        QTRY_COMPARE(app->server.requestsTo("POST", kApplyPath).size(), 1);
        // Only the two changed cards travel: 101 with its id 1001 to be taken off, 103 with null
        // to be added. Card 102 kept its tick and is left out. The array comparison also fixes
        // their order.
        QCOMPARE(bodyOf(app->server.requestsTo("POST", kApplyPath).first()).value("applyItem").toArray(),
                 QJsonArray({QJsonObject{{"id", 1001}, {"applyId", 101}},
                             QJsonObject{{"id", QJsonValue::Null}, {"applyId", 103}}}));
    }

    void afterSelectAllLaterPagesArriveTickedThenTheMemoryApplies() {
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 4);
        c->changeApplyForType(2); // nothing touched yet: at once
        // Ten rows are the first page of 25 customers, which shows that the new type has been
        // loaded.
        QTRY_COMPARE(c->rows()->count(), 10);
        QCOMPARE(c->applyType(), 2);
        c->toggleSelectAll();
        c->toggleItem(3); // 204 unticked after select-all
        c->loadMore();
        QTRY_COMPARE(c->rows()->count(), 20);
        QCOMPARE(c->pageIndex(), 1);
        // Loading the second page does not touch the counter, which stays at 25 - 1 = 24.
        QCOMPARE(c->selectedCount(), 24);
        // On the server only 201 to 203 hold the code, so ticks on 205 and later come from
        // select-all, and the gap at index 3 is the remembered untick of 204.
        QList<bool> expected(20, true);
        expected[3] = false;
        QCOMPARE(ticks(*c), expected);
        c->refresh();
        QTRY_COMPARE(c->runningActions(), 0);
        // Refresh goes back to the first page, so only the first ten expected ticks remain to
        // compare.
        QCOMPARE(ticks(*c), expected.mid(0, 10));
        c->applyVoucher();
        QTRY_COMPARE(app->server.requestsTo("POST", kApplyAllPath).size(), 1);
        const QJsonObject body = bodyOf(app->server.requestsTo("POST", kApplyAllPath).first());
        QCOMPARE(body.value("checkAllType").toInt(), 1);
        QCOMPARE(body.value("applyType").toInt(), 2);
        // After select-all the items are the exceptions: customer 204 alone is listed, with a null
        // id since it never held the code, and checkAllType 1 covers the other 24.
        QCOMPARE(body.value("applyItem").toArray(),
                 QJsonArray({QJsonObject{{"id", QJsonValue::Null}, {"applyId", 204}}}));
    }

    // ---- changing the apply type ------------------------------------------------------------

    void typeChangeAsksOnceSomethingWasTouched_data() {
        QTest::addColumn<QString>("touch"); // "", "tick", "selectAll"
        QTest::addColumn<bool>("confirm");
        QTest::newRow("untouched: at once") << QString() << false;
        QTest::newRow("tick, cancelled") << "tick" << false;
        QTest::newRow("tick, confirmed") << "tick" << true;
        QTest::newRow("select-all, cancelled") << "selectAll" << false;
        QTest::newRow("select-all, confirmed") << "selectAll" << true;
    }
    void typeChangeAsksOnceSomethingWasTouched() {
        QFETCH(QString, touch);
        QFETCH(bool, confirm);
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 4);
        if (touch == "tick")
            c->toggleItem(2);
        else if (touch == "selectAll")
            c->toggleSelectAll();
        const QList<bool> before = ticks(*c);
        const int selected = c->selectedCount();
        // Feedback is counted from here, so the checks below see only what the type change itself
        // shows.
        const qsizetype shown = app->feedback.calls().size();
        c->changeApplyForType(1); // the current type: nothing
        QCOMPARE(app->feedback.calls().size(), shown);
        c->changeApplyForType(2);
        if (touch.isEmpty()) {
            QCOMPARE(app->feedback.calls().size(), shown);
            QCOMPARE(c->applyType(), 2);
            QTRY_COMPARE(c->rows()->count(), 10);
            return;
        }
        QCOMPARE(app->feedback.calls().size(), shown + 1);
        // Kept as a copy, so its callbacks can still be called whatever feedback is recorded
        // later.
        const auto dialog = app->feedback.calls().last();
        QCOMPARE(dialog.kind, QStringLiteral("confirm"));
        QCOMPARE(dialog.text, QStringLiteral("voucher_changeApplyTypeMessage"));
        // Asking alone changes nothing; the type moves only when the dialog's action runs.
        QCOMPARE(c->applyType(), 1);
        if (!confirm) {
            // The dialog may have been shown without a cancel callback, and calling an empty one
            // would throw.
            if (dialog.cancel)
                dialog.cancel();
            QCOMPARE(c->applyType(), 1);
            QCOMPARE(ticks(*c), before);
            // Still only the request from the start, so cancelling reloads nothing.
            QCOMPARE(pageCalls().size(), 1);
            return;
        }
        dialog.action();
        QCOMPARE(c->applyType(), 2);
        QVERIFY(c->cardCache().isEmpty());
        QVERIFY(c->customerCache().isEmpty());
        QCOMPARE(c->selectAllState(), int(ApplyVoucherCtrl::selectAllNone));
        // The counters are not reset.
        QCOMPARE(c->selectedCount(), selected);
        // The total still belongs to the cards until the customers' page arrives and brings 25.
        QCOMPARE(c->totalCount(), 4);
        QTRY_COMPARE(c->rows()->count(), 10);
        QCOMPARE(c->totalCount(), 25);
        // Customer 204 arriving unticked shows that an earlier select-all no longer applies; only
        // the three the server has assigned are ticked.
        QCOMPARE(ticks(*c).mid(0, 4), QList<bool>({true, true, true, false}));
    }

    // ---- the answer ------------------------------------------------------------------------

    void answerDecidesWhetherTheSheetCloses_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("text");
        QTest::newRow("saved") << test::acceptedSaying("Áp dụng thành công") << true
                               << QStringLiteral("Áp dụng thành công");
        QTest::newRow("saved without a message")
            << test::accepted() << true << QStringLiteral("Áp dụng khuyến mại thành công!");
        // The first message wins over both the second one and the reason "lý do".
        QTest::newRow("refused: first message")
            << test::refused("lý do",
                             {test::message("400", "Voucher đã kết thúc"), test::message("401", "khác")})
            << false << QStringLiteral("Voucher đã kết thúc");
        QTest::newRow("refused without a message: the reason")
            << test::refused("Không tìm thấy voucher") << false << QStringLiteral("Không tìm thấy voucher");
    }
    void answerDecidesWhetherTheSheetCloses() {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, closes);
        QFETCH(QString, text);
        app->server.on("POST", kApplyPath, FakeReply::json(200, reply, 50));
        app->server.on("GET", "/api/client/page/voucher/get-with-paging",
                       FakeReply::json(200, test::acceptedPage({})));
        VoucherManagementCtrlImp list(app->services(false), &app->config);
        list.setFeedback(&app->feedback);
        // The code list must be registered before applying, as this is how a successful save
        // reaches it to reload.
        app->registry.put<VoucherManagementCtrl>(&list);
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 4);
        QSignalSpy finished(c, &ApplyVoucherCtrl::finished);
        // Ticks card 104, which is free, so there is a real change to send.
        c->toggleItem(3);
        c->applyVoucher();
        // One confirm at a time.
        QVERIFY(c->busy().value("save").toBool());
        // This second call falls while the first is still saving and must be ignored; the single
        // POST counted below proves it.
        c->applyVoucher();
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", kApplyPath).size(), 1);
        QCOMPARE(finished.size(), closes ? 1 : 0);
        QCOMPARE(app->feedback.calls().last().text, text);
        QCOMPARE(app->feedback.calls().last().isSuccess, std::optional<bool>(closes));
        // The code list reloads only after a success; its reload runs on its own.
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(app->server.requestsTo("GET", "/api/client/page/voucher/get-with-paging").size(),
                 closes ? 1 : 0);
        // The registry holds a plain pointer to a local object, so the entry has to go before
        // `list` is destroyed.
        app->registry.remove<VoucherManagementCtrl>();
    }

    // A change whose answer was lost, then "Lưu" again: the rows are read back first. The card
    // ticked holding the code, the change was made (nothing more is sent, the sheet closes); still
    // without it, the change is sent; the read-back unanswered, nothing is sent.
    void aChangeWhoseAnswerWasLostIsReadBackFirst_data() {
        QTest::addColumn<bool>("made");
        QTest::addColumn<bool>("readBackLost");
        QTest::addColumn<int>("posts");
        QTest::addColumn<QString>("said");
        QTest::newRow("made") << true << false << 1 << qtTrId("voucher_applyFoundOnServer");
        QTest::newRow("not made") << false << false << 2 << QStringLiteral("Áp dụng thành công");
        QTest::newRow("read-back unanswered") << false << true << 1 << qtTrId("voucher_applyStateUnknown");
    }
    // The counts include the first, lost POST: 1 means that the second tap sent nothing, and 2
    // that the change was sent again.
    void aChangeWhoseAnswerWasLostIsReadBackFirst() {
        QFETCH(bool, made);
        QFETCH(bool, readBackLost);
        QFETCH(int, posts);
        QFETCH(QString, said);
        // The server takes the first change (card 104 gets the code) and its answer is lost.
        auto calls = std::make_shared<int>(0);
        app->server.on("POST", kApplyPath, [this, calls, made](const test::RecordedRequest&) {
            if (++*calls == 1) {
                // The assignment is stored before the answer is dropped, so the read-back finds
                // card 104 with id 1004.
                if (made)
                    shop.assigned.insert(104);
                return FakeReply::dropped();
            }
            shop.assigned.insert(104);
            return FakeReply::json(200, test::acceptedSaying("Áp dụng thành công"));
        });
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 4);
        QSignalSpy finished(c, &ApplyVoucherCtrl::finished);
        c->toggleItem(3);
        c->applyVoucher();
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(*calls, 1);
        // A lost answer must not close the sheet, since the user has to be able to apply again.
        QCOMPARE(finished.size(), 0);
        // Clears the message about the lost answer, so the check below sees only what the second
        // attempt says.
        app->feedback.clear();
        // Changed only now, because the first page had to load normally before a card could be
        // ticked.
        if (readBackLost)
            app->server.on("GET", kApplyDetailPath, FakeReply::dropped());

        c->applyVoucher();
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(*calls, posts);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).constLast().text, said);
        QCOMPARE(finished.size(), readBackLost ? 0 : 1);
        // Card 104 ends up assigned if the first change was stored or the second was sent; with
        // the read-back lost and nothing stored it stays free.
        QCOMPARE(shop.assigned.contains(104), !readBackLost || made);
    }
};

// The test class is declared in this source file, so its generated moc code has to be included
// below for the Q_OBJECT parts to link.
QTEST_MAIN(TestVoucherApply)
#include "tst_voucher_apply.moc"
