// The two assignment sheets opened by their route names in both layouts: the rows and their
// ticks, select-all and its counter, the empty list, the confirm and the closing sheet.

#include "foot_bar_check.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_voucher/routes/route_page_voucher.h"
#include "kmt_feat_voucher/voucher/create_voucher/create_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/model/voucher_models.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>

using kmt::test::FakeReply;

namespace {

// Both sheets, the code's and the promotion's, read their cards from this one path.
const QString kSheetRowsPath = QStringLiteral("/api/client/page/voucher/apply/detail");

// Four cards, the first two assigned.
QJsonObject sheetCards() {
    // A row counts as assigned by carrying an "id", the assignment's own: card 101 has 1001 and
    // card 102 has 1002, while 103 and 104 have neither "id" nor "voucherId".
    QJsonArray rows;
    for (int i = 0; i < 4; ++i) {
        QJsonObject row{
            {"cardId", 101 + i}, {"cardName", QStringLiteral("Thẻ %1").arg(101 + i)}, {"totalCustomer", i}};
        if (i < 2) {
            row.insert("id", 1001 + i);
            row.insert("voucherId", 7);
        }
        rows.append(row);
    }
    return kmt::test::acceptedPage(rows);
}

// One page of cards: the sheet asks page 1 while its rows do not fill the view, which ends it.
void onSheetRows(kmt::test::PageFixture& app) {
    // The reply for page 1 is registered under the path with its query. It has no rows but still
    // passes the count of 4, in step with the four cards of the first page.
    app.server.on("GET", kSheetRowsPath, FakeReply::json(200, sheetCards()));
    app.server.on("GET", kSheetRowsPath + "?page=1", FakeReply::json(200, kmt::test::acceptedPage({}, 4)));
}

QString sheetText(QQuickItem* item) {
    // A missing item reads as an empty text, so a comparison fails with a message instead of the
    // test crashing on a null pointer.
    return item ? item->property("text").toString() : QString();
}

bool ticked(kmt::test::PageFixture& app, const QString& name) {
    // A missing item counts as not ticked. A check for "not ticked" therefore says something only
    // after the row is known to exist, which is why the tests wait for the last row's title first.
    QQuickItem* item = app.find(name.toUtf8().constData());
    return item && item->property("checked").toBool();
}

// The navigator in a window with a plain page below the sheet.
QQuickItem* sheetHost(kmt::test::PageFixture& app, bool tablet) {
    // Once the sheet has closed, the current route is "/below" again; the tests use that as their
    // proof of closing. Without a page underneath there would be nothing to compare with.
    app.navigator.addRoutes(
        {{QStringLiteral("/below"), QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"))}});
    QQuickItem* host = app.showNavigator(tablet, kmt::voucher::RoutePageVoucher::route());
    // The host can be null, so the page is opened only when there is one, and the callers verify
    // the result.
    if (host)
        app.navigator.open(QStringLiteral("/below"));
    return host;
}

// The promotion's sheet against a shop that keeps its assignments: four cards, 101 and 102
// assigned (their assignment ids 1001, 1002), one page.
struct PromotionShop {
    // The shop's whole state: page() builds its rows from this set at each request, so a read
    // after a change shows what the change did.
    QSet<qint64> assigned{101, 102};

    QJsonObject page(const kmt::test::RecordedRequest& request) const {
        QJsonArray rows;
        // Any page after the first is empty. A request without a page parameter converts to 0 and
        // so gets the four cards too.
        if (request.query.queryItemValue("page").toInt() == 0)
            for (qint64 card = 101; card <= 104; ++card) {
                QJsonObject row{{"cardId", card}, {"cardName", QStringLiteral("Thẻ %1").arg(card)}};
                if (assigned.contains(card)) {
                    // 900 + 101 gives 1001 and 900 + 102 gives 1002. The id follows from the card,
                    // so a card removed and assigned again gets the same one back.
                    row.insert("id", 900 + card);
                    row.insert("voucherId", 55);
                }
                rows.append(row);
            }
        return kmt::test::acceptedPage(rows, 4);
    }
    // What a change does to the shop: each item with an assignment id removed, without one made;
    // after select-all every card takes the choice, the items listed the other state.
    void take(const QJsonObject& body) {
        // Example without select-all: the items for 101 with id 1001, and for 103 and 104 with a
        // null id, turn {101, 102} into {102, 103, 104}.
        QSet<qint64> listed;
        for (const QJsonValue& v : body.value("applyItem").toArray()) {
            const qint64 card = v.toObject().value("applyId").toInteger();
            listed.insert(card);
            // After select-all the listed cards are only collected here; what happens to them is
            // settled below, together with the cards not listed.
            if (!body.value("checkAllType").isNull())
                continue;
            // Only an explicit JSON null matches. A key left out is undefined, for which isNull()
            // is false, so a body without "id" would count as a removal.
            if (v.toObject().value("id").isNull())
                assigned.insert(card);
            else
                assigned.remove(card);
        }
        if (body.value("checkAllType").isNull())
            return;
        // 1 means that every card is assigned except those listed; any other number means that
        // none is, except those listed.
        const bool all = body.value("checkAllType").toInt() == 1;
        for (qint64 card = 101; card <= 104; ++card) {
            // With type 1 and card 102 listed, 101, 103 and 104 end up assigned and 102 does not.
            // With type 1 and nothing listed, all four are.
            if (listed.contains(card) ? !all : all)
                assigned.insert(card);
            else
                assigned.remove(card);
        }
    }
};

} // namespace

// Each test builds its own PageFixture, so the fake server's replies, the recorded requests, the
// clock and the navigator start afresh and the tests do not depend on their order.
class TestApplyPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The tests compare texts as the user sees them and look some up by id, so the
        // translations have to be installed before the first page is shown.
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    void codeSheet_data() { kmt::test::layouts(); }
    void codeSheet() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        // The company id is put in the app box before the sheet opens. The promotion's tests set
        // it on appInfor.lastCompany instead.
        kmt::test::await(app.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        onSheetRows(app);
        app.server.on("POST", QStringLiteral("/api/client/page/voucher/apply-all"),
                      FakeReply::json(200, kmt::test::acceptedSaying("Đã lưu")));
        QVERIFY(sheetHost(app, tablet));
        kmt::voucher::VoucherModel code;
        code.id = 7;
        app.navigator.open(
            kmt::route_names::voucherApply,
            kmt::voucher::ArgumentToVoucherDetail{.voucher = code, .tag = std::nullopt}.toArgs());
        // Waiting for the last of the four rows makes the checks below run against a complete
        // list.
        KMT_WAIT_FOR_ITEM(app, "applyVoucherRowTitle3");
        QCOMPARE(sheetText(app.find("applyVoucherRowTitle0")), QStringLiteral("Thẻ 101"));
        QVERIFY(ticked(app, "applyVoucherTick0"));
        QVERIFY(ticked(app, "applyVoucherTick1"));
        QVERIFY(!ticked(app, "applyVoucherTick2"));
        QCOMPARE(sheetText(app.find("applyVoucherListTitle")),
                 QStringLiteral("Danh sách thẻ khách hàng áp dụng"));
        // The counter belongs to select-all: it is hidden at first, although two cards are ticked
        // already.
        QVERIFY(!app.find("applyVoucherCounter")->isVisible());
        // Ticked by hand before select-all, card 103 must leave no trace of its own in the body
        // sent at the end.
        KMT_CLICK(app, "applyVoucherRow2");
        QTRY_VERIFY(ticked(app, "applyVoucherTick2"));
        KMT_CLICK(app, "applyVoucherSelectAllArea");
        QTRY_VERIFY(app.find("applyVoucherCounter")->isVisible());
        QCOMPARE(sheetText(app.find("applyVoucherCounter")), QStringLiteral("4 / 4"));
        QVERIFY(ticked(app, "applyVoucherSelectAllMark"));
        // An exception to select-all: 4 / 4 becomes 3 / 4, and this card is the only one the
        // request has to name.
        KMT_CLICK(app, "applyVoucherRow1");
        QTRY_COMPARE(sheetText(app.find("applyVoucherCounter")), QStringLiteral("3 / 4"));
        QVERIFY(!ticked(app, "applyVoucherTick1"));
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("voucher_apply_tablet")
                                   : QStringLiteral("voucher_apply_phone"));
        kmt::test::checkVoucherFootBar({app.find("applyVoucherSave")});
        // A failed check inside the helper returns from the helper only, so the test has to ask
        // for itself whether to go on.
        if (QTest::currentTestFailed())
            return;
        KMT_CLICK(app, "applyVoucherSave");
        QTRY_COMPARE(app.server.requestsTo("POST", "/api/client/page/voucher/apply-all").size(), 1);
        const QJsonObject body =
            QJsonDocument::fromJson(
                app.server.requestsTo("POST", "/api/client/page/voucher/apply-all").first().body)
                .object();
        // Select-all is sent as type 1 plus its exceptions: one item, card 102 with its assignment
        // id 1002, and none of the three cards that stay ticked.
        QCOMPARE(body.value("checkAllType").toInt(), 1);
        QCOMPARE(body.value("applyItem").toArray(),
                 QJsonArray({QJsonObject{{"id", 1002}, {"applyId", 102}}}));
        // Saved: the sheet goes and the page below is on top again.
        QTRY_COMPARE(app.navigator.currentRoute(), QStringLiteral("/below"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // No editor page is shown here: the controller is started by itself and its action called
    // directly, and only the sheet it opens is checked on screen.
    void editorMenuOpensTheSheetWithItsCode() {
        kmt::test::PageFixture app;
        app.permission.grantFromLogin({QStringLiteral("0905")});
        kmt::test::await(app.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        onSheetRows(app);
        QVERIFY(sheetHost(app, false));
        kmt::voucher::ArgumentToVoucherDetail argument;
        argument.voucher = kmt::voucher::VoucherModel{};
        argument.voucher->id = 7;
        argument.tag = QStringLiteral("1");
        auto* editor =
            app.start(new kmt::voucher::CreateVoucherCtrlImp(app.services(false), &app.clock, argument));
        editor->applyVoucher();
        KMT_WAIT_FOR_ITEM(app, "applyVoucherRowTitle0");
        QCOMPARE(app.navigator.currentRoute(), QString(kmt::route_names::voucherApply));
        // The 7 set on the editor's argument has travelled through the route's arguments into the
        // sheet's first request.
        QCOMPARE(app.server.requestsTo("GET", kSheetRowsPath).first().query.queryItemValue("voucherId"),
                 QStringLiteral("7"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void bareRouteLoadsNothing_data() { kmt::test::layouts(); }
    void bareRouteLoadsNothing() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        // The replies are registered even though no request is expected, so that an unwanted load
        // would really bring rows and fail the checks below.
        onSheetRows(app);
        QVERIFY(sheetHost(app, tablet));
        app.navigator.open(kmt::route_names::voucherApply);
        KMT_WAIT_FOR_ITEM(app, "applyVoucherSheet");
        QTRY_VERIFY(app.find("applyVoucherSave") && app.find("applyVoucherSave")->isVisible());
        // Something that must not happen cannot be waited for, so a stray request gets a fixed 100
        // ms to show up before the count is taken.
        QTest::qWait(100);
        QCOMPARE(app.server.requestsTo("GET", kSheetRowsPath).size(), 0);
        QVERIFY(!app.find("applyVoucherRow0"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void promotionSheet_data() { kmt::test::layouts(); }
    void promotionSheet() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.appInfor.lastCompany.id = 2001;
        // The same cards as for the code's sheet: their voucherId is 7 while the promotion's id is
        // 55, and the first two are ticked all the same.
        onSheetRows(app);
        app.server.on("POST", QStringLiteral("/api/client/page/voucher/apply-all"),
                      FakeReply::json(200, kmt::test::acceptedWithReason("Áp dụng thành công")));
        QVERIFY(sheetHost(app, tablet));
        kmt::voucher::promotion::VoucherResponse promotion;
        promotion.id = 55;
        app.navigator.open(kmt::route_names::promotionApply, kmt::voucher::PromotionArgs{promotion}.toArgs());
        KMT_WAIT_FOR_ITEM(app, "promotionApplyTitle3");
        QCOMPARE(sheetText(app.find("promotionApplyTitle2")), QStringLiteral("Thẻ 103"));
        QVERIFY(ticked(app, "promotionApplyTick0"));
        QVERIFY(!ticked(app, "promotionApplyTick2"));
        QVERIFY(!ticked(app, "promotionApplySelectAll"));
        KMT_CLICK(app, "promotionApplyRow2");
        QTRY_VERIFY(ticked(app, "promotionApplyTick2"));
        // Unticked by a tap of its own, past the tap guard's window.
        app.clock.advance(kmt::TapGuard::windowMs + 1);
        // Ticking and unticking the same card brings the list back to where it started, so the
        // confirm below has no change to send.
        KMT_CLICK(app, "promotionApplyRow2");
        QTRY_VERIFY(!ticked(app, "promotionApplyTick2"));
        kmt::test::checkVoucherFootBar({app.find("promotionApplyConfirm")});
        if (QTest::currentTestFailed())
            return;
        KMT_CLICK(app, "promotionApplyConfirm");
        QTRY_COMPARE(app.feedback.calls().last().text, QStringLiteral("Danh sách áp dụng đang trống"));
        // With nothing to send, the confirm only says so and the sheet stays open.
        QCOMPARE(app.navigator.currentRoute(), QString(kmt::route_names::promotionApply));
        KMT_CLICK(app, "promotionApplySelectAll");
        QTRY_VERIFY(ticked(app, "promotionApplySelectAll"));
        QVERIFY(ticked(app, "promotionApplyTick2"));
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("promotion_apply_tablet")
                                   : QStringLiteral("promotion_apply_phone"));
        // A second tap on the same button counts once the tap guard's window has passed.
        app.clock.advance(kmt::TapGuard::windowMs + 1);
        KMT_CLICK(app, "promotionApplyConfirm");
        // One request after two confirms: the first, on the unchanged list, reached no server.
        QTRY_COMPARE(app.server.requestsTo("POST", "/api/client/page/voucher/apply-all").size(), 1);
        QTRY_COMPARE(app.navigator.currentRoute(), QStringLiteral("/below"));
        QCOMPARE(app.feedback.calls().last().text, QStringLiteral("Áp dụng thành công"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A change whose answer was lost, then "Xác nhận" again: the cards are read back first. Held
    // as the change left them, it was made (nothing more is sent, the sheet closes); as they
    // were, it is sent; some moved and some not, or the read-back unanswered, nothing is sent and
    // the sheet stays.
    void aPromotionChangeWhoseAnswerWasLostIsReadBackFirst_data() {
        kmt::test::layoutColumns();
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("server"); // what the lost change did: "made", "nothing", "half"
        QTest::addColumn<bool>("readBackLost");
        // Counts the lost request too: 1 means that nothing was sent after it, 2 that the change
        // was sent again.
        QTest::addColumn<int>("posts");
        // Either a translation id or the server's own words. Both can go through qtTrId(), which
        // returns its argument unchanged when it knows no such id.
        QTest::addColumn<QString>("said");
        for (const bool tablet : {false, true}) {
            kmt::test::layoutRow(tablet, "made")
                << false << "made" << false << 1 << "voucher_applyFoundOnServer";
            kmt::test::layoutRow(tablet, "not made")
                << false << "nothing" << false << 2 << "Áp dụng thành công";
            // Of the three changes asked for, the server makes only one, adding 103. The cards
            // then match neither the old state nor the wanted one.
            kmt::test::layoutRow(tablet, "half made")
                << false << "half" << false << 1 << "voucher_applyStateUnknown";
            // The server did make this change, but the sheet cannot learn that, so the expected
            // message is the one for an unknown state.
            kmt::test::layoutRow(tablet, "read-back unanswered")
                << false << "made" << true << 1 << "voucher_applyStateUnknown";
            kmt::test::layoutRow(tablet, "select-all, made")
                << true << "made" << false << 1 << "voucher_applyFoundOnServer";
            kmt::test::layoutRow(tablet, "select-all, not made")
                << true << "nothing" << false << 2 << "Áp dụng thành công";
        }
    }
    void aPromotionChangeWhoseAnswerWasLostIsReadBackFirst() {
        QFETCH(bool, tablet);
        QFETCH(bool, selectAll);
        QFETCH(QString, server);
        QFETCH(bool, readBackLost);
        QFETCH(int, posts);
        QFETCH(QString, said);
        kmt::test::PageFixture app;
        app.appInfor.lastCompany.id = 2001;
        // Shared with the reply handlers, which the fixture's server holds. The fixture is
        // declared first and destroyed last, so a plain local would be gone before its handlers
        // are.
        auto shop = std::make_shared<PromotionShop>();
        app.server.on("GET", kSheetRowsPath, [shop](const kmt::test::RecordedRequest& r) {
            return FakeReply::json(200, shop->page(r));
        });
        // Changes of single cards and changes after select-all go to different paths; just the one
        // this row needs gets a reply.
        const QString path = selectAll ? QStringLiteral("/api/client/page/voucher/apply-all")
                                       : QStringLiteral("/api/client/page/voucher/apply");
        auto calls = std::make_shared<int>(0);
        app.server.on("POST", path, [shop, calls, server](const kmt::test::RecordedRequest& r) {
            // Only the first change is lost. Any later one is applied and answered in the normal
            // way.
            if (++*calls == 1) {
                // The server acts (or not, or halfway), and its answer never comes.
                if (server == u"made")
                    shop->take(r.jsonBody());
                else if (server == u"half")
                    shop->assigned.insert(103);
                return FakeReply::dropped();
            }
            shop->take(r.jsonBody());
            return FakeReply::json(200, kmt::test::acceptedWithReason("Áp dụng thành công"));
        });
        QVERIFY(sheetHost(app, tablet));
        kmt::voucher::promotion::VoucherResponse promotion;
        promotion.id = 55;
        app.navigator.open(kmt::route_names::promotionApply, kmt::voucher::PromotionArgs{promotion}.toArgs());
        KMT_WAIT_FOR_ITEM(app, "promotionApplyTitle3");
        // Cards 103 and 104 get the promotion, 101 loses it.
        QSet<qint64> wanted{102, 103, 104};
        if (selectAll) {
            KMT_CLICK(app, "promotionApplySelectAll");
            QTRY_VERIFY(ticked(app, "promotionApplyTick3"));
            // The fixture's clock moves only when told to, so each tap is followed by a step past
            // the guard's window; otherwise the next tap could be swallowed.
            app.clock.advance(kmt::TapGuard::windowMs + 1);
            wanted.insert(101);
        } else {
            KMT_CLICK(app, "promotionApplyRow2");
            QTRY_VERIFY(ticked(app, "promotionApplyTick2"));
            app.clock.advance(kmt::TapGuard::windowMs + 1);
            KMT_CLICK(app, "promotionApplyRow3");
            QTRY_VERIFY(ticked(app, "promotionApplyTick3"));
            app.clock.advance(kmt::TapGuard::windowMs + 1);
            KMT_CLICK(app, "promotionApplyRow0");
            QTRY_VERIFY(!ticked(app, "promotionApplyTick0"));
            app.clock.advance(kmt::TapGuard::windowMs + 1);
        }
        KMT_CLICK(app, "promotionApplyConfirm");
        // The counter shows that the request reached the server, the error message that the sheet
        // has noticed the missing answer. Both are needed before the second confirm.
        QTRY_COMPARE(*calls, 1);
        QTRY_VERIFY(!app.feedback.callsOf("errorMessage").isEmpty());
        QCOMPARE(app.navigator.currentRoute(), QString(kmt::route_names::promotionApply));
        // Cleared so that the snack bar awaited below can only come from the second confirm.
        app.feedback.clear();
        if (readBackLost)
            app.server.on("GET", kSheetRowsPath, FakeReply::dropped());

        app.clock.advance(kmt::TapGuard::windowMs + 1);
        KMT_CLICK(app, "promotionApplyConfirm");
        QTRY_VERIFY(!app.feedback.callsOf("snackBar").isEmpty());
        // Found on the server or sent again, the change is done in both cases; only the unknown
        // state counts as not done.
        const bool done = said != u"voucher_applyStateUnknown";
        QCOMPARE(app.feedback.callsOf("snackBar").constLast().text, qtTrId(said.toUtf8().constData()));
        QCOMPARE(app.feedback.callsOf("snackBar").constLast().isSuccess, std::optional<bool>(done));
        // Checked after the snack bar has come, when the second confirm has already decided
        // whether to send.
        QCOMPARE(*calls, posts);
        if (done) {
            // The same set is expected whether the lost request made the change or the repeated
            // one did, so a change applied twice or halfway would show here.
            QCOMPARE(shop->assigned, wanted);
            QTRY_COMPARE(app.navigator.currentRoute(), QStringLiteral("/below"));
        } else {
            QCOMPARE(app.navigator.currentRoute(), QString(kmt::route_names::promotionApply));
        }
        KMT_VERIFY_QML_CLEAN(app);
    }
};

// Supplies main() with a GUI application. The Q_OBJECT class is declared in this .cpp file, so its
// generated .moc must be included after it.
QTEST_MAIN(TestApplyPages)
#include "tst_apply_pages.moc"
