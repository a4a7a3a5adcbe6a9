// A promotion's assignment sheet against a server on loopback: its rows by apply type, the
// collected changes, select-all, the change of apply type, the query and the answer.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_feat_voucher/promotion/voucher_apply/promotion_apply_ctrl.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace kmt;
using kmt::test::FakeReply;
using kmt::voucher::ApplyItem;
using kmt::voucher::promotion::ApplyCustomer;
using kmt::voucher::promotion::ApplyResponse;
using kmt::voucher::promotion::PromotionApplyController;
using kmt::voucher::promotion::PromotionApplyControllerImp;
using kmt::voucher::promotion::PromotionApplyRow;
using kmt::voucher::promotion::VoucherResponse;

namespace {

// The GET path serves the sheet's rows. The two POST paths tell the saves apart: the tests expect
// the first while no select-all choice was made, with "checkAllType" null, and the second once
// checkAll() was called.
const QString kAppliesPath = QStringLiteral("/api/client/page/voucher/apply/detail");
const QString kPromoApplyPath = QStringLiteral("/api/client/page/voucher/apply");
const QString kPromoApplyAllPath = QStringLiteral("/api/client/page/voucher/apply-all");

// `total` rows of the asked type (cards 101..., customers 201...), those in `assigned` holding
// promotion 55, paged by "page" and "size".
struct PromoShop {
    // Three rows fit the sheet's page of 20, so a test that leaves this alone has a single page.
    // Tests of load-more set 25.
    int total = 3;
    // Holds card or customer ids, not row numbers: 102 marks the card at index 1.
    QSet<qint64> assigned;

    QJsonObject page(const test::RecordedRequest& request) const {
        const int type = request.query.queryItemValue("type").toInt();
        const int page = request.query.queryItemValue("page").toInt();
        const int size = request.query.queryItemValue("size").toInt();
        QJsonArray rows;
        // With 25 rows and a size of 20, page 0 runs from 0 to 19 and page 1 from 20 to 24. Page 2
        // would start at 40, past the end, and give an empty array.
        for (int i = page * size; i < std::min(total, (page + 1) * size); ++i) {
            const qint64 key = (type == 1 ? 101 : 201) + i;
            QJsonObject o =
                type == 1 ? QJsonObject{{"cardId", key}, {"cardName", "Thẻ"}, {"totalCustomer", 2}}
                          : QJsonObject{{"customerId", key}, {"customerName", "Khách"}, {"taxCode", 123}};
            // An assigned row gets 800 plus its key as assignment id, so card 102 carries 902. A
            // free row has no "id" at all, which is why its change is later sent with a null id.
            if (assigned.contains(key)) {
                o.insert("id", 800 + key);
                o.insert("voucherId", 55);
            }
            rows.append(o);
        }
        // The total goes out beside the rows of this page, so with 25 rows the first answer holds
        // 20 and still says 25.
        return test::acceptedPage(rows, total);
    }
};

// An answer saying `reason`, with a message beside it that the screens do not show.
QJsonObject answer(bool status, const QString& reason) {
    // The message text differs from every reason used here, so a sheet that showed the message
    // would fail the text comparisons.
    const QJsonArray messages{test::message("1", "thông điệp")};
    if (!status)
        return test::refused(reason, messages);
    QJsonObject reply = test::accepted(QJsonValue::Null, messages);
    reply.insert("reason", reason);
    return reply;
}

// Only the id is filled in. It must equal the "voucherId" that PromoShop writes on assigned rows,
// and the tests look for it in the query and in the bodies sent.
VoucherResponse promotion55() {
    VoucherResponse v;
    v.id = 55;
    return v;
}

// Reads the ticks as shown, in row order. They can differ from applyItems(), which holds the
// collected changes, so tests check both.
QList<bool> tickedRows(const PromotionApplyControllerImp& c) {
    QList<bool> out;
    for (const PromotionApplyRow& r : c.rows()->rows())
        out.append(r.ticked());
    return out;
}

} // namespace

// Each test, and each data row, gets a new fixture with its own server. A test shapes `shop` first
// and then calls sheet(), because the sheet asks for its first page as it starts. It acts on the
// controller, waits for the request or for the actions to end, and reads the recorded requests and
// feedback.
class TestPromotionApply : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> app;
    // A member and not a local, because the server's handler captures `this` and reads it at each
    // request.
    PromoShop shop;

    PromotionApplyControllerImp* sheet() {
        return app->start(new PromotionApplyControllerImp(app->services(false), promotion55()));
    }
    QList<test::RecordedRequest> pageCalls() const { return app->server.requestsTo("GET", kAppliesPath); }
    // Takes the newest POST to the path. Wait until one has arrived before calling it, since
    // last() must not be called on an empty list.
    QJsonObject sentTo(const QString& path) const {
        return QJsonDocument::fromJson(app->server.requestsTo("POST", path).last().body).object();
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        app = std::make_unique<test::PageFixture>();
        // The two company ids have to differ. If both were 2001, a query built from the stored key
        // would pass as well; the tests expect 3003.
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        // The sheet's company is the last company chosen, not the stored key.
        app->appInfor.lastCompany.id = 3003;
        // Qt Test runs all tests on one object, so without this the 25 rows or the assigned ids of
        // one test would reach the next.
        shop = PromoShop{};
        app->server.on("GET", kAppliesPath,
                       [this](const test::RecordedRequest& r) { return FakeReply::json(200, shop.page(r)); });
        app->server.on("POST", kPromoApplyPath, FakeReply::json(200, answer(true, "Đã áp dụng")));
        app->server.on("POST", kPromoApplyAllPath, FakeReply::json(200, answer(true, "Đã áp dụng tất cả")));
    }
    void cleanup() { app.reset(); }

    void rowsReadByTheQueriedType() {
        // The object holds the keys of both kinds at once, so the type argument alone decides
        // which are read: 1 takes "cardId" and "cardName", 2 takes the customer's.
        const QJsonObject json{{"id", 9},         {"voucherId", 55},          {"cardId", 101},
                               {"cardName", "V"}, {"customerId", 201},        {"customerName", "An"},
                               {"taxCode", 3100}, {"code2", QJsonArray{1, 2}}};
        const PromotionApplyRow card = PromotionApplyRow::fromJson(json, 1);
        QVERIFY(card.isCard());
        QCOMPARE(card.applyId(), qint64(101));
        QCOMPARE(card.title(), QStringLiteral("V"));
        const PromotionApplyRow customer = PromotionApplyRow::fromJson(json, 2);
        QVERIFY(!customer.isCard());
        QCOMPARE(customer.applyId(), qint64(201));
        // Any kind of value is taken for the tax code and "code2".
        QCOMPARE(customer.taxCodeText(), QStringLiteral("3100"));
        QCOMPARE(customer.customer.code2, QJsonValue(QJsonArray{1, 2}));
        QCOMPARE(ApplyCustomer::fromJson(QJsonObject{{"taxCode", "0301"}}).toJson().value("taxCode"),
                 QJsonValue("0301"));
        // Without "id" and "voucherId" the row counts as free, and a missing name reads as empty
        // text.
        QVERIFY(!PromotionApplyRow::fromJson(QJsonObject{{"customerId", 1}}, 2).ticked());
        QCOMPARE(PromotionApplyRow::fromJson(QJsonObject{{"customerId", 1}}, 2).title(), QString());
    }

    void bodyKeepsItsKeyOrderAndANullChoice() {
        ApplyResponse body;
        body.comId = 3003;
        body.voucherId = 55;
        body.applyType = 1;
        body.applyItem = {ApplyItem{std::nullopt, 101}};
        // Compared as bytes, because parsing would lose the order. QJsonObject sorts its keys, so
        // text made from one would begin with "applyItem". Empty optionals must appear as null and
        // not be left out.
        QCOMPARE(json::toText(body),
                 QByteArray(R"({"comId":3003,"voucherId":55,"checkAllType":null,"applyType":1,)"
                            R"("applyItem":[{"id":null,"applyId":101}]})"));
    }

    void queryIsTwentyOfTheLastCompanyWithTheFieldsText() {
        shop.total = 25;
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 20);
        QCOMPARE(pageCalls().last().rawQuery,
                 QStringLiteral("type=1&page=0&size=20&comId=3003&voucherId=55&keyword=&getDefault=false"));
        // Every load reads the search field, the load-more too.
        c->setSearchText(QStringLiteral("  Thẻ "));
        c->loadMore();
        QTRY_COMPARE(c->rows()->count(), 25);
        QCOMPARE(pageCalls().last().query.queryItemValue("page"), QStringLiteral("1"));
        QCOMPARE((pageCalls().last().query.queryItemValue("keyword", QUrl::FullyDecoded)),
                 QStringLiteral("Thẻ"));
        // Offline it asks anyway.
        app->config.setIsOffline(true);
        c->refresh();
        // Three requests are the first load, the load-more and this refresh. Setting the search
        // text is not among them: the text waits for the next load, which sends it trimmed.
        QTRY_COMPARE(pageCalls().size(), 3);
    }

    void tickAndUntickSendNothing() {
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 3);
        c->toggleRow(1);
        QCOMPARE(c->applyItems().size(), 1);
        c->toggleRow(1);
        QVERIFY(c->applyItems().isEmpty());
        // The second tap takes the change out of the list but does not make the sheet untouched
        // again. isUnchanged() therefore can't be replaced by a test for an empty list.
        QVERIFY(!c->isUnchanged());
        QSignalSpy finished(c, &PromotionApplyController::finished);
        c->applyVoucher();
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("Danh sách áp dụng đang trống"));
        QCOMPARE(app->feedback.calls().last().isSuccess, std::optional<bool>(false));
        // Waiting for the actions to end gives the zero below its meaning; checked at once, it
        // could just mean that the request had not left yet.
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", kPromoApplyPath).size(), 0);
        QCOMPARE(finished.size(), 0);
    }

    void singleChangesGoWithoutAChoice() {
        shop.assigned = {102};
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 3);
        QCOMPARE(tickedRows(*c), QList<bool>({false, true, false}));
        c->toggleRow(0);
        c->toggleRow(1);
        QCOMPARE(tickedRows(*c), QList<bool>({true, false, false}));
        // A search that brings the rows again keeps the changes on screen.
        c->search(QStringLiteral("Thẻ"));
        // The server still reports 102 as assigned and 101 as free after the search, so the ticks
        // checked next can hold only if the collected changes are laid over the new rows.
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(tickedRows(*c), QList<bool>({true, false, false}));
        c->applyVoucher();
        QTRY_COMPARE(app->server.requestsTo("POST", kPromoApplyPath).size(), 1);
        const QJsonObject body = sentTo(kPromoApplyPath);
        QCOMPARE(body.value("checkAllType"), QJsonValue(QJsonValue::Null));
        QCOMPARE(body.value("comId").toInteger(), 3003);
        QCOMPARE(body.value("voucherId").toInteger(), 55);
        // Ticking free card 101 sends a null id, and unticking assigned card 102 sends its
        // assignment id, 800 + 102 = 902. The items stand in the order of the taps.
        QCOMPARE(body.value("applyItem").toArray(),
                 QJsonArray({QJsonObject{{"id", QJsonValue::Null}, {"applyId", 101}},
                             QJsonObject{{"id", 902}, {"applyId", 102}}}));
    }

    void handTickBeforeSelectAllGoesWithApplyAll_data() {
        QTest::addColumn<int>("checkAllTaps");
        QTest::addColumn<int>("checkAllType");
        // One tap ticks every row and sends type 1; a second tap clears them and sends type 2.
        // Both are a choice, so isCheckAll() stays true and the save goes to the apply-all path.
        QTest::newRow("all") << 1 << 1;
        QTest::newRow("all, then none") << 2 << 2;
    }
    void handTickBeforeSelectAllGoesWithApplyAll() {
        QFETCH(int, checkAllTaps);
        QFETCH(int, checkAllType);
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 3);
        c->toggleRow(2);
        for (int i = 0; i < checkAllTaps; ++i)
            c->checkAll();
        QVERIFY(c->isCheckAll());
        // After two taps card 103 is shown unticked although its hand tick is still in
        // applyItems(). The shown ticks follow the choice, and the earlier change is sent along
        // with it.
        QCOMPARE(tickedRows(*c), QList<bool>(3, checkAllType == 1));
        QCOMPARE(c->applyItems().size(), 1);
        c->applyVoucher();
        QTRY_COMPARE(app->server.requestsTo("POST", kPromoApplyAllPath).size(), 1);
        const QJsonObject body = sentTo(kPromoApplyAllPath);
        QCOMPARE(body.value("checkAllType").toInt(), checkAllType);
        QCOMPARE(body.value("applyItem").toArray(),
                 QJsonArray({QJsonObject{{"id", QJsonValue::Null}, {"applyId", 103}}}));
    }

    void selectAllTileFollowsTheLoadedRows_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<qint64>>("assigned");
        QTest::addColumn<bool>("allSelected");
        QTest::newRow("every row assigned") << 3 << QList<qint64>{101, 102, 103} << true;
        QTest::newRow("one free") << 3 << QList<qint64>{101, 102} << false;
        // An empty list must not count as fully selected, though no row in it is unticked.
        QTest::newRow("empty list") << 0 << QList<qint64>{} << false;
    }
    void selectAllTileFollowsTheLoadedRows() {
        QFETCH(int, total);
        QFETCH(QList<qint64>, assigned);
        QFETCH(bool, allSelected);
        shop.total = total;
        shop.assigned = QSet<qint64>(assigned.cbegin(), assigned.cend());
        auto* c = sheet();
        // With an empty list the row count is 0 before and after the load, so the test waits for
        // the request and then for the end of the actions.
        QTRY_COMPARE(pageCalls().size(), 1);
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(c->isAllSelected(), allSelected);
    }

    void selectAllHoldsForLaterPagesUntilTheTypeChanges() {
        shop.total = 25;
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 20);
        // Only 20 rows are loaded at this point. The server marks none of the 25 as assigned, so
        // the ticks on the last five can come from nothing but this choice.
        c->checkAll();
        c->loadMore();
        QTRY_COMPARE(c->rows()->count(), 25);
        // The free rows of the next page follow the choice; the tile keeps it.
        QVERIFY(c->isAllSelected());
        QCOMPARE(tickedRows(*c), QList<bool>(25, true));
        // No row was tapped by hand, yet the save goes out: with a select-all choice an empty
        // change list is no obstacle, unlike in tickAndUntickSendNothing.
        c->applyVoucher();
        QTRY_COMPARE(app->server.requestsTo("POST", kPromoApplyAllPath).size(), 1);
        QCOMPARE(sentTo(kPromoApplyAllPath).value("checkAllType").toInt(), 1);
    }

    void typeChangeAsksOnceTouched_data() {
        QTest::addColumn<bool>("touched");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("untouched") << false << false;
        QTest::newRow("touched, cancelled") << true << false;
        QTest::newRow("touched, confirmed") << true << true;
    }
    void typeChangeAsksOnceTouched() {
        QFETCH(bool, touched);
        QFETCH(bool, confirm);
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 3);
        // A hand tick and a select-all choice, so that both kinds of state are seen to survive a
        // cancel and to vanish on a confirm.
        if (touched) {
            c->toggleRow(0);
            c->checkAll();
        }
        // Counted after the taps, so that the one extra call can be put down to toggleApplies().
        const qsizetype shown = app->feedback.calls().size();
        c->toggleApplies();
        if (touched) {
            QCOMPARE(app->feedback.calls().size(), shown + 1);
            const auto dialog = app->feedback.calls().last();
            QCOMPARE(dialog.kind, QStringLiteral("confirm"));
            QCOMPARE(c->applyType(), 1);
            if (!confirm) {
                if (dialog.cancel)
                    dialog.cancel();
                QCOMPARE(c->applyType(), 1);
                QCOMPARE(c->applyItems().size(), 1);
                QVERIFY(c->isCheckAll());
                return;
            }
            // The dialog is merely recorded, so the test runs its confirm callback itself. From
            // here on the confirmed and the untouched case must end in the same state.
            dialog.action();
        }
        QCOMPARE(c->applyType(), 2);
        QVERIFY(c->applyItems().isEmpty());
        QVERIFY(!c->isCheckAll());
        QVERIFY(c->isUnchanged());
        // The first load and one reload for the new type, which starts again at page 0.
        QTRY_COMPARE(pageCalls().size(), 2);
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(pageCalls().last().query.queryItemValue("type"), QStringLiteral("2"));
        QCOMPARE(pageCalls().last().query.queryItemValue("page"), QStringLiteral("0"));
        QVERIFY(!c->rows()->at(0).isCard());
        QVERIFY(!c->isAllSelected());
    }

    void sheetClosesWhateverTheAnswerAndShowsTheReason_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("text");
        QTest::newRow("applied") << answer(true, "Đã áp dụng") << true << QStringLiteral("Đã áp dụng");
        QTest::newRow("refused") << answer(false, "Khuyến mại đã kết thúc") << false
                                 << QStringLiteral("Khuyến mại đã kết thúc");
        QTest::newRow("refused without a reason")
            << answer(false, QString()) << false << QStringLiteral("Lỗi máy chủ nội bộ");
    }
    void sheetClosesWhateverTheAnswerAndShowsTheReason() {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, success);
        QFETCH(QString, text);
        app->server.on("POST", kPromoApplyPath, FakeReply::json(200, reply, 50));
        auto* c = sheet();
        QTRY_COMPARE(c->rows()->count(), 3);
        QSignalSpy finished(c, &PromotionApplyController::finished);
        c->toggleRow(0);
        // The second press comes while the first save is still running and must not send another
        // POST; one request and one finished signal are expected, for a refusal as well.
        c->applyVoucher();
        c->applyVoucher();
        QTRY_COMPARE(finished.size(), 1);
        QTRY_COMPARE(c->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", kPromoApplyPath).size(), 1);
        QCOMPARE(app->feedback.calls().last().isSuccess, std::optional<bool>(success));
        // A refusal without a reason is asked only to show some text; the other rows must show the
        // reason word for word.
        if (success || !reply.value("reason").toString().isEmpty())
            QCOMPARE(app->feedback.calls().last().text, text);
        else
            QVERIFY(!app->feedback.calls().last().text.isEmpty());
    }
};

// QTEST_MAIN supplies main(). The .moc include after it is needed because the Q_OBJECT class is
// defined in a .cpp file, so its generated code has to be compiled here.
QTEST_MAIN(TestPromotionApply)
#include "tst_promotion_apply.moc"
