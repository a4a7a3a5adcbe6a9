// The voucher pages in both layouts with a populated controller: the coupon cards, the editor's
// form and its kinds and statuses, the management page's tabs, and the right half of tablets.

#include "foot_bar_check.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_feat_voucher/routes/route_page_voucher.h"
#include "kmt_feat_voucher/voucher/create_voucher/create_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/management/management_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_ctrl.h"
#include "menu_gate_check.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/qml_harness.h"
#include "support/search_outline.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

using namespace kmt::voucher;
using kmt::test::FakeReply;

namespace {

// Registered bare and with query strings appended, such as "?type=2" or "?page=1", so the codes,
// the promotions and the second pages can each get an answer of their own.
const QString kPagesListPath = QStringLiteral("/api/client/page/voucher/get-with-paging");

// A page of the list whose whole has the two vouchers of pagesRows().
QJsonObject pagesEnvelope(const QJsonArray& rows) {
    // The total stays 2 whatever `rows` holds. An empty page or the single promotion still comes
    // with a total of 2, so in those tests it is the rows that differ, not the total.
    return kmt::test::acceptedPage(rows, 2);
}

// The order counts: row 0 becomes "voucherCard0", row 1 "voucherCard1". The rows differ on purpose
// for the checks: the first is a percent discount with an end date, the second an amount
// (`discountType` 1) with no `endTime` and no `applyType`. The first row is also fed straight to
// VoucherModel::fromJson, so a changed value here changes the texts several tests expect.
QJsonArray pagesRows() {
    return {QJsonObject{
                {"id", 1},
                {"code", "GIAM20"},
                {"name", "Giảm 20%"},
                {"applyType", "BILL"},
                {"status", 1},
                {"type", 300},
                {"endTime", "2025-04-30T00:00:00"},
                {"conditions", QJsonArray{QJsonObject{
                                   {"discountValue", 20}, {"discountPercent", 20}, {"discountType", 0}}}}},
            QJsonObject{
                {"id", 2},
                {"code", "TRU50K"},
                {"name", "Giảm 50.000"},
                {"status", 2},
                {"type", 300},
                {"conditions", QJsonArray{QJsonObject{
                                   {"discountValue", 50000}, {"discountPercent", 0}, {"discountType", 1}}}}}};
}

QUrl voucherPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Voucher/ui/") + QLatin1String(file));
}

// A missing item gives an empty string, so comparing it with a real text fails instead of
// dereferencing null. When the expected text is itself empty, a missing item would pass too; such
// a check has to establish first that the item exists.
QString textIn(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// The code form of `argument` as the layout shows it: the phone's page, or on tablets the form
// of the list's right half; none when it did not load.
CreateVoucherCtrlImp* showVoucherForm(kmt::test::PageFixture& app, bool tablet,
                                      const ArgumentToVoucherDetail& argument = {}) {
    // The controller is started before anything is shown, so rights, the clock and server answers
    // must be set on `app` before this helper is called.
    auto* ctrl = app.start(new CreateVoucherCtrlImp(app.services(tablet), &app.clock, argument));
    // The tablet form is only a part of a page, so it gets its controller and layout as initial
    // properties and no page controller. The explicit QObject* makes the variant hold the base
    // pointer type rather than the implementation's own.
    const bool shown = tablet ? app.show(voucherPage("CreateVoucherForm.qml"), nullptr, tablet,
                                         {{QStringLiteral("ctrl"), QVariant::fromValue<QObject*>(ctrl)},
                                          {QStringLiteral("tablet"), true}})
                              : app.show(voucherPage("CreateVoucherPage.qml"), ctrl, tablet);
    // A load failure comes back as null, and the callers wrap the result in QVERIFY, so it is the
    // test itself that stops and not just this helper.
    return shown ? ctrl : nullptr;
}

} // namespace

// Each slot except initTestCase is a test with a PageFixture of its own, so rights, stubbed
// answers, the clock and the window do not carry over from one row to the next. The tests share an
// order: set rights, clock and answers first, then start the controller or open the route, then
// act on items found by their object names. They end by checking that QML reported no problems,
// which also catches warnings raised while forms were closing.
class TestVoucherPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The checks compare Vietnamese texts as shown, so the translation has to be in place
        // before the first page loads. Qt Test runs none of the tests when initTestCase fails.
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    // The rows fill the bool column `tablet` that the test fetches, so the body below runs once
    // per layout.
    void listPage_data() { kmt::test::layouts(); }
    void listPage() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        app.server.on("GET", kPagesListPath, FakeReply::json(200, pagesEnvelope(pagesRows())));
        auto* ctrl = app.start(new VoucherManagementCtrlImp(app.services(tablet), &app.config));
        // The rows are waited for before the page is shown, because the card checks further down
        // read their items once, without retrying.
        QTRY_COMPARE(ctrl->rows()->rowCount(), 2);
        QVERIFY(app.show(voucherPage(tablet ? "VoucherManagementPageW.qml" : "VoucherManagementPage.qml"),
                         ctrl, tablet));
        QCOMPARE(textIn(app.find("voucherCardCode0")), QStringLiteral("GIAM20"));
        QCOMPARE(textIn(app.find("voucherCardDiscount0")), QStringLiteral("Giảm giá 20%"));
        // The expiry is the date part of `endTime` with the day first: "2025-04-30T00:00:00" reads
        // 30/04/2025.
        QCOMPARE(textIn(app.find("voucherCardExpiry0")), QStringLiteral("HSD: 30/04/2025"));
        // With `discountType` 1 the card shows the amount, 50000 grouped as 50,000, and not its
        // percent, which is 0 in this row.
        QCOMPARE(textIn(app.find("voucherCardDiscount1")), QStringLiteral("Giảm giá 50,000 ₫"));
        // The second row has no `endTime`: the label stays, with nothing after it, and no made-up
        // date appears.
        QCOMPARE(textIn(app.find("voucherCardExpiry1")), QStringLiteral("HSD: "));
        // The search field's own look: a grey outline, fully rounded.
        const kmt::test::SearchOutline search = kmt::test::searchOutlineOf(app.find("voucherSearch"));
        QCOMPARE(search.color, kmt::AppColors::divider());
        QCOMPARE(search.radius, 25.0);
        // The desktop's "Xem thêm" under the tablet's list.
        QQuickItem* seeMore = app.find("voucherSeeMore");
        // On tablets the button must exist and be visible. On phones the check holds both when the
        // item is absent and when it is only hidden.
        QCOMPARE(seeMore && seeMore->isVisible(), tablet);
        KMT_SCREENSHOT(app,
                       tablet ? QStringLiteral("voucher_list_tablet") : QStringLiteral("voucher_list_phone"));
        if (tablet) {
            QVERIFY(app.find("voucherDetailPrompt")->isVisible());
            // Card 1 is the amount voucher, so the form that opens must hold TRU50K and have the
            // amount kind chosen. Opening the other card would fail both checks.
            KMT_CLICK(app, "voucherCard1");
            // The form loads after the tap, so its field is waited for; the checks that follow may
            // then read the items directly.
            QTRY_VERIFY(app.find("voucherCodeInput"));
            QCOMPARE(textIn(app.find("voucherCodeInput")), QStringLiteral("TRU50K"));
            QVERIFY(!app.find("voucherDetailPrompt")->isVisible());
            // Edit mode: all four statuses, the amount kind, the menu.
            QVERIFY(app.find("voucherStatus3"));
            QVERIFY(app.find("voucherMenuButton")->isVisible());
            // Kind 1 is selected because the voucher's condition carries `discountType` 1, while a
            // new code starts on percent.
            QCOMPARE(app.find("voucherKind1")->property("selected").toBool(), true);
            KMT_SCREENSHOT(app, QStringLiteral("voucher_editor_tablet"));
        }
        KMT_VERIFY_QML_CLEAN(app);
    }

    // No code, before a search and after one that finds nothing: "Không có voucher nào" both times.
    void anEmptyListSaysSoAlsoAfterASearch_data() { kmt::test::layouts(); }
    void anEmptyListSaysSoAlsoAfterASearch() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        app.server.on("GET", kPagesListPath, FakeReply::json(200, pagesEnvelope({})));
        auto* ctrl = app.start(new VoucherManagementCtrlImp(app.services(tablet), &app.config));
        // The row count is 0 both before and after an empty answer, so it cannot tell that loading
        // is over. The count of running actions can.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QVERIFY(app.show(voucherPage(tablet ? "VoucherManagementPageW.qml" : "VoucherManagementPage.qml"),
                         ctrl, tablet));
        // The item may not exist yet on the first tries, so it is tested for null before its
        // visibility is read.
        QTRY_VERIFY(app.find("voucherEmpty") && app.find("voucherEmpty")->isVisible());
        QCOMPARE(textIn(app.find("voucherEmpty")), QStringLiteral("Không có voucher nào"));
        ctrl->search(QStringLiteral("TET"));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Confirms that the controller now holds a search. Without this the second check could
        // pass on the plain empty list left from before.
        QVERIFY(ctrl->isSearchText());
        QTRY_VERIFY(app.find("voucherEmpty")->isVisible());
        QCOMPARE(textIn(app.find("voucherEmpty")), QStringLiteral("Không có voucher nào"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "/voucher" is the code list alone: the tablet page on tablets, the phone page otherwise,
    // decided when the route is built.
    void voucherRouteFollowsTheLayout_data() { kmt::test::layouts(); }
    void voucherRouteFollowsTheLayout() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        app.server.on("GET", kPagesListPath, FakeReply::json(200, pagesEnvelope(pagesRows())));
        QVERIFY(app.showNavigator(tablet, kmt::voucher::RoutePageVoucher::route()));
        app.navigator.open(kmt::voucher::RoutePageVoucher::voucher);
        KMT_WAIT_FOR_ITEM(app, tablet ? "voucherManagementPageW" : "voucherManagementPage");
        // The page of the other layout must not exist at all, not merely be hidden.
        QVERIFY(!app.find(tablet ? "voucherManagementPage" : "voucherManagementPageW"));
        QTRY_VERIFY(app.find("voucherCardCode0"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The code form opened and closed as a user does it from the list: a code, another code in
    // its place (tablets) or the back button (phones), then a new code saved. No form reads its
    // editor once the editor has gone, and the editors that went are deleted all the same.
    void editorOpensAndClosesWithoutAWord_data() { kmt::test::layouts(); }
    void editorOpensAndClosesWithoutAWord() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        app.server.on("GET", kPagesListPath, FakeReply::json(200, pagesEnvelope(pagesRows())));
        // Answers the save at the end of the test; the form closes only after the click on save,
        // which sends this request.
        app.server.on("POST", "/api/client/page/voucher/create",
                      FakeReply::json(200, kmt::test::acceptedSaying("Tạo voucher thành công")));
        QVERIFY(app.showNavigator(tablet, kmt::voucher::RoutePageVoucher::route()));
        app.navigator.open(kmt::voucher::RoutePageVoucher::voucher);
        QTRY_VERIFY(app.find("voucherCardCode1"));
        // Opens a form through the item named `item` and waits until its code field reads `code`.
        // On phones the form is a page of its own that has to come to rest before it is used; on
        // tablets it replaces whatever the right half showed.
        const auto open = [&app, tablet](const char* item, const QString& code) {
            KMT_TRY_AT_REST(app.find(QLatin1String(item)));
            KMT_CLICK(app, item);
            if (!tablet) {
                KMT_WAIT_FOR_ITEM(app, "createVoucherPage");
                KMT_TRY_AT_REST(app.find("createVoucherPage"));
            }
            // The field's existence is checked on its own because a new code expects an empty
            // text, which textIn also gives for a missing item.
            QTRY_VERIFY(app.find("voucherCodeInput"));
            // On tablets the field found first may still be the previous form's, so the text is
            // retried until it is that of the code just opened: from TRU50K to GIAM20 in this
            // test.
            QTRY_COMPARE(textIn(app.find("voucherCodeInput")), code);
        };
        // Asks the registered list controller for its current editor, or gives null when no list
        // is registered. It is used on tablets only, where the list holds the editor as its
        // `detail`.
        const auto editor = [&app]() -> QObject* {
            auto* list = app.registry.find<VoucherManagementCtrl>();
            return list ? list->detail() : nullptr;
        };

        open("voucherCard1", QStringLiteral("TRU50K"));
        // A check that fails inside the lambda returns from the lambda alone. Without this test
        // the body would go on clicking in a form that never opened.
        if (QTest::currentTestFailed())
            return;
        if (tablet) {
            // QPointer turns null when the object is destroyed, which lets the test see the
            // deletion without keeping the editor alive or touching a dangling pointer.
            const QPointer<QObject> first = editor();
            QVERIFY(first);
            open("voucherCard0", QStringLiteral("GIAM20"));
            if (QTest::currentTestFailed())
                return;
            QVERIFY(editor() != first);
            // The deletion may come a little after the swap, so it is waited for. An editor that
            // was replaced but never deleted fails here.
            QTRY_VERIFY(first.isNull());
        } else {
            KMT_CLICK(app, "appBarBack");
            KMT_WAIT_FOR_ITEM_GONE(app, "createVoucherPage");
        }
        // Checked halfway so that a warning raised by replacing or closing the first form is
        // reported here, before the new code's steps add theirs.
        QVERIFY2(app.problems().isEmpty(), qPrintable(app.problems().join(u'\n')));

        open("voucherAdd", QString());
        if (QTest::currentTestFailed())
            return;
        // Taken while the new form is open, since after the save the list has moved on from it. On
        // phones it stays null and is not looked at again.
        const QPointer<QObject> added = tablet ? editor() : nullptr;
        KMT_TYPE_TEXT(app, "voucherCodeInput", "MOI");
        KMT_TYPE_TEXT(app, "voucherNameInput", "Mới");
        KMT_TYPE_TEXT(app, "voucherValueInput_field", "15");
        kmt::test::checkVoucherFootBar({app.find("voucherSaveButton")});
        if (QTest::currentTestFailed())
            return;
        KMT_CLICK(app, "voucherSaveButton");
        // A successful save closes the form by itself: on tablets the form leaves the right half,
        // on phones the whole page goes.
        KMT_WAIT_FOR_ITEM_GONE(app, tablet ? "voucherCodeInput" : "createVoucherPage");
        if (tablet) {
            // With the form gone the right half falls back to its prompt, and the editor of the
            // saved code must be deleted as the replaced one was.
            QTRY_VERIFY(app.find("voucherDetailPrompt")->isVisible());
            QTRY_VERIFY(added.isNull());
        }
        // Exactly one request: a click that saved twice would show up here even though the form
        // had closed properly.
        QCOMPARE(app.server.requestsTo("POST", "/api/client/page/voucher/create").size(), 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Runs for the phone layout only, so it has no data function.
    void editorPage() {
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        // Set before the controller starts, because a new code takes its start date from the
        // clock: 15 March 2025 gives "Từ ngày: 15/03/2025".
        app.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
        // The empty argument carries no voucher, which makes this a new code rather than an edited
        // one.
        auto* ctrl = app.start(new CreateVoucherCtrlImp(app.services(false), &app.clock, {}));
        QVERIFY(app.show(voucherPage("CreateVoucherPage.qml"), ctrl, false));
        QCOMPARE(textIn(app.find("appBarTitle")), QStringLiteral("Tạo voucher"));
        // Create mode: two statuses, no menu, percent first.
        QVERIFY(app.find("voucherStatus1"));
        QVERIFY(app.find("voucherStatus0"));
        QVERIFY(!app.find("voucherStatus2"));
        // The floating button exists but is hidden here, so its visibility can be read directly.
        QVERIFY(!app.find("voucherMenuButton")->isVisible());
        QCOMPARE(textIn(app.find("voucherFromDate")), QStringLiteral("Từ ngày: 15/03/2025"));
        KMT_CLICK(app, "voucherKind1");
        QTRY_COMPARE(ctrl->applyAccording(), 1);
        QCOMPARE(textIn(app.find("voucherValueLabel")), QStringLiteral("Giá trị *"));
        // Saved with the code still empty: the form must stay and name the problem beside the
        // field. No answer for a create request is set up in this test.
        KMT_CLICK(app, "voucherSaveButton");
        QTRY_COMPARE(textIn(app.find("voucherCodeError")), QStringLiteral("Mã voucher không được để trống!"));
        KMT_SCREENSHOT(app, QStringLiteral("voucher_editor_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // An edited code's menu: on phones the app bar's action, on tablets (the list's right half)
    // the floating button; either opens the menu sheet.
    void editorMenu_data() { kmt::test::layouts(); }
    void editorMenu() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        ArgumentToVoucherDetail argument;
        // An argument with a voucher in it puts the form in edit mode, where the menu belongs. No
        // list request is needed for that.
        argument.voucher = VoucherModel::fromJson(pagesRows().first().toObject());
        QVERIFY(showVoucherForm(app, tablet, argument));
        QTRY_COMPARE(textIn(app.find("voucherCodeInput")), QStringLiteral("GIAM20"));
        // The floating button is present in both layouts and differs only in being visible, so a
        // phone does not show two ways into the same menu.
        QCOMPARE(app.find("voucherMenuButton")->isVisible(), tablet);
        if (!tablet) {
            QCOMPARE(textIn(app.find("appBarTitle")), QStringLiteral("Chi tiết voucher"));
            QVERIFY(app.find("voucherAppBarMenu") && app.find("voucherAppBarMenu")->isVisible());
        }
        KMT_CLICK(app, tablet ? "voucherMenuButton" : "voucherAppBarMenu");
        // Both ways in are held to the same sheet, so the checks from here on do not branch by
        // layout.
        KMT_WAIT_FOR_ITEM(app, "voucherMenuDelete");
        QVERIFY(app.find("voucherMenuApply")->isVisible());
        KMT_SCREENSHOT(app,
                       tablet ? QStringLiteral("voucher_menu_tablet") : QStringLiteral("voucher_menu_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The code form's texts show whole: each choice and each date lies inside the window with its
    // full width, and none lies over the one beside it (on a phone's width too).
    void formTextsShowWhole_data() {
        // The layout's column comes first, then `item` and `beside`, so the values streamed into a
        // row fill the last two. Each pair is listed both ways round because the width checks look
        // at `item` alone: four rows per layout, eight in all.
        kmt::test::layoutColumns();
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("beside");
        for (bool tablet : {false, true}) {
            kmt::test::layoutRow(tablet, "percent kind") << "voucherKind0"
                                                         << "voucherKind1";
            kmt::test::layoutRow(tablet, "amount kind") << "voucherKind1"
                                                        << "voucherKind0";
            kmt::test::layoutRow(tablet, "from date") << "voucherFromDate"
                                                      << "voucherToDate";
            kmt::test::layoutRow(tablet, "to date") << "voucherToDate"
                                                    << "voucherFromDate";
        }
    }
    void formTextsShowWhole() {
        QFETCH(bool, tablet);
        QFETCH(QString, item);
        QFETCH(QString, beside);
        kmt::test::PageFixture app;
        app.clock.setNow(QDateTime(QDate(2025, 12, 25), QTime(9, 0)));
        QVERIFY(showVoucherForm(app, tablet));
        KMT_WAIT_FOR_ITEM(app, item);
        QQuickItem* shown = app.find(item);
        QQuickItem* other = app.find(beside);
        QVERIFY(other);
        // The two items may sit in different parents, so both rectangles are taken to scene
        // coordinates before they are compared with the window and with each other.
        const QRectF rect = shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
        const QRectF otherRect = other->mapRectToScene(QRectF(0, 0, other->width(), other->height()));
        // Only the left and right edges are held to the window; an item may lie lower than the
        // window shows.
        QVERIFY2(
            rect.left() >= 0 && rect.right() <= app.window().width(),
            qPrintable(QStringLiteral("%1 spans %2 to %3").arg(item).arg(rect.left()).arg(rect.right())));
        // The implicit width is what the content asks for. An item given less would have to cut or
        // squeeze its text even while lying neatly inside the window.
        QVERIFY2(shown->width() >= shown->implicitWidth(), qPrintable(QStringLiteral("%1 is %2 wide for %3")
                                                                          .arg(item)
                                                                          .arg(shown->width())
                                                                          .arg(shown->implicitWidth())));
        // Rectangles that merely share an edge do not intersect, so items standing flush beside
        // each other pass.
        QVERIFY(!rect.intersects(otherRect));
        // A choice's title at its own size and whole: "Theo phần trăm (%)" on a phone's half width.
        if (QQuickItem* title = kmt::test::WindowDriver::findIn(shown, QStringLiteral("radioText"))) {
            // Half a pixel is allowed for rounding: a title that asks for 120.4 may be 120 wide,
            // but not 119.8.
            QVERIFY2(title->width() >= title->implicitWidth() - 0.5,
                     qPrintable(QStringLiteral("%1's title is %2 wide for %3")
                                    .arg(item)
                                    .arg(title->width())
                                    .arg(title->implicitWidth())));
            QVERIFY(!title->property("truncated").toBool());
        }
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A menu action passes its rights check before the menu closes: refused, the menu stays with
    // the gate's word; allowed, it closes and the action goes on.
    void menuClosesOnlyPastTheRightsCheck_data() { kmt::test::menuGateRows("voucher"); }
    void menuClosesOnlyPastTheRightsCheck() {
        QFETCH(bool, tablet);
        QFETCH(QString, item);
        QFETCH(QString, granted);
        QFETCH(bool, closes);
        kmt::test::PageFixture app;
        // Only the row's one right is granted, set before the form starts, so whether the menu
        // closes hangs on that right alone.
        app.permission.grantFromLogin({granted});
        ArgumentToVoucherDetail argument;
        argument.voucher = VoucherModel::fromJson(pagesRows().first().toObject());
        QVERIFY(showVoucherForm(app, tablet, argument));
        QTRY_COMPARE(textIn(app.find("voucherCodeInput")), QStringLiteral("GIAM20"));
        kmt::test::checkMenuGate(app, tablet ? "voucherMenuButton" : "voucherAppBarMenu", item, closes);
        // The shared check is a function of its own, so a failure in it returns only from there
        // and has to be noticed here.
        if (QTest::currentTestFailed())
            return;
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The period's two dates open "Chọn ngày" on one date each: the start from 1 January of last
    // year, the end not before the start; "Huỷ bỏ" keeps the date as it was.
    void dateSheets_data() { kmt::test::layouts(); }
    void dateSheets() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        // Both dates of a new code start on this day, 15/03/2025, which the marks and texts below
        // count from.
        app.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
        auto* ctrl = showVoucherForm(app, tablet);
        QVERIFY(ctrl);
        KMT_WAIT_FOR_ITEM(app, "voucherFromDate");
        // A day counts as marked only when its mark exists and is visible, so a mark that was
        // never created reads as unmarked.
        const auto marked = [&app](int day) {
            QQuickItem* mark = app.find(QStringLiteral("dateSheetMark%1").arg(day));
            return mark && mark->isVisible();
        };
        KMT_CLICK(app, "voucherFromDate");
        KMT_WAIT_FOR_ITEM(app, "dateSheetConfirm");
        QCOMPARE(textIn(app.find("sheetTitle")), QStringLiteral("Chọn ngày"));
        // Looked up inside the cancel button, so that another button's title of the same name
        // cannot be taken for it.
        QCOMPARE(textIn(kmt::test::QmlHarness::findItem(app.find("dateSheetCancel"), "buttonTitle")),
                 QStringLiteral("Huỷ bỏ"));
        QCOMPARE(textIn(app.find("dateSheetMonth")), QStringLiteral("Tháng 3/2025"));
        QVERIFY(marked(15));
        // The sheet stands at March 2025 and the start may go back to 1 January 2024, so there are
        // earlier months to turn to.
        QVERIFY(app.find("dateSheetPrevious")->isEnabled());
        KMT_CLICK(app, "dateSheetDay18");
        QTRY_VERIFY(marked(18));
        // Choosing a day moves the mark: the sheet picks one date, not a range from 15 to 18.
        QVERIFY(!marked(15));
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("voucher_dates_tablet")
                                   : QStringLiteral("voucher_dates_phone"));
        KMT_CLICK(app, "dateSheetConfirm");
        QTRY_COMPARE(textIn(app.find("voucherFromDate")), QStringLiteral("Từ ngày: 18/03/2025"));
        // The sheet must be gone before the next one opens, or the wait for its confirm button
        // would be met by the one still closing.
        KMT_WAIT_FOR_ITEM_GONE(app, "dateSheetConfirm");
        // The end lay before the new start: the sheet opens on the start, earlier days off.
        KMT_CLICK(app, "voucherToDate");
        KMT_WAIT_FOR_ITEM(app, "dateSheetConfirm");
        QVERIFY(marked(18));
        QVERIFY(!app.find("dateSheetDay17")->isEnabled());
        KMT_CLICK(app, "dateSheetDay25");
        KMT_CLICK(app, "dateSheetCancel");
        KMT_WAIT_FOR_ITEM_GONE(app, "dateSheetConfirm");
        // Still 15/03, neither the 25 that was tapped nor the 18 the sheet opened on. Opening the
        // sheet on a later day does not by itself write that day to the end date.
        QCOMPARE(textIn(app.find("voucherToDate")), QStringLiteral("Đến ngày: 15/03/2025"));
        KMT_CLICK(app, "voucherToDate");
        KMT_WAIT_FOR_ITEM(app, "dateSheetConfirm");
        KMT_CLICK(app, "dateSheetDay25");
        KMT_CLICK(app, "dateSheetConfirm");
        QTRY_COMPARE(textIn(app.find("voucherToDate")), QStringLiteral("Đến ngày: 25/03/2025"));
        // The chosen day is kept with the time at midnight, although the clock stands at 9:00.
        QCOMPARE(ctrl->endTime(), QStringLiteral("2025-03-25 00:00:00"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void managementPage_data() { kmt::test::layouts(); }
    void managementPage() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        app.server.on("GET", kPagesListPath, FakeReply::json(200, pagesEnvelope(pagesRows())));
        app.server.on(
            "GET", kPagesListPath + "?type=2",
            FakeReply::json(200, pagesEnvelope({QJsonObject{{"id", 9},
                                                            {"code", "KM9"},
                                                            {"name", "Giảm 10% hóa đơn"},
                                                            {"status", 1},
                                                            {"type", 100},
                                                            {"startTime", "2025-03-01T00:00:00"}}})));
        // One page each: the short lists ask page 1, which ends them.
        app.server.on("GET", kPagesListPath + "?page=1", FakeReply::json(200, pagesEnvelope({})));
        app.server.on("GET", kPagesListPath + "?type=2&page=1", FakeReply::json(200, pagesEnvelope({})));
        auto* ctrl = app.start(new ManagementVoucherCtrl(app.services(tablet), &app.config));
        // The codes are waited for before the page is shown; the promotions are left alone until
        // their tab is chosen.
        QTRY_COMPARE(ctrl->voucherList()->listItem()->rowCount(), 2);
        QVERIFY(app.show(voucherPage(tablet ? "ManagementVoucherPageW.qml" : "ManagementVoucherPage.qml"),
                         ctrl, tablet));
        QCOMPARE(textIn(app.find("appBarTitle")), QStringLiteral("Quản lý voucher"));
        QTRY_VERIFY(app.find("voucherCardCode0"));
        ctrl->selectTab(ManagementVoucherCtrl::promotionTab);
        // The promotions are asked for when their tab is first shown.
        QTRY_COMPARE(textIn(app.find("promotionCardName0")), QStringLiteral("Giảm 10% hóa đơn"));
        // Counts the requests for page 0 over both lists, as they share one path and differ in the
        // query. One for the codes and one for the promotions make 2; a list that loaded its first
        // page twice would make it 3.
        int firstPages = 0;
        for (const auto& asked : app.server.requestsTo("GET", kPagesListPath))
            firstPages += asked.query.queryItemValue("page") == QStringLiteral("0");
        QCOMPARE(firstPages, 2);
        ctrl->selectTab(ManagementVoucherCtrl::voucherTab);
        QTRY_VERIFY(app.find("voucherCardCode0"));
        if (tablet) {
            // A tapped code opens its editor in the right half.
            KMT_CLICK(app, "voucherCard0");
            QTRY_VERIFY(app.find("voucherCodeInput"));
            QCOMPARE(textIn(app.find("voucherCodeInput")), QStringLiteral("GIAM20"));
        }
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("voucher_management_tablet")
                                   : QStringLiteral("voucher_management_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Tab titles read as the table writes them, and whole: the page's two tabs on phones, and on
    // tablets a promotion's three tabs in the right pane, a third of the pane each.
    void tabTitlesReadWhole_data() { kmt::test::layouts(); }
    void tabTitlesReadWhole() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        app.server.on("GET", kPagesListPath, FakeReply::json(200, pagesEnvelope(pagesRows())));
        app.server.on(
            "GET", kPagesListPath + "?type=2",
            FakeReply::json(200, pagesEnvelope({QJsonObject{{"id", 9},
                                                            {"code", "KM9"},
                                                            {"name", "Giảm 10% hóa đơn"},
                                                            {"status", 1},
                                                            {"type", 100},
                                                            {"startTime", "2025-03-01T00:00:00"}}})));
        app.server.on("GET", kPagesListPath + "?page=1", FakeReply::json(200, pagesEnvelope({})));
        app.server.on("GET", kPagesListPath + "?type=2&page=1", FakeReply::json(200, pagesEnvelope({})));
        auto* ctrl = app.start(new ManagementVoucherCtrl(app.services(tablet), &app.config));
        QVERIFY(app.show(voucherPage(tablet ? "ManagementVoucherPageW.qml" : "ManagementVoucherPage.qml"),
                         ctrl, tablet));
        QStringList names;
        QStringList titles;
        if (tablet) {
            ctrl->selectTab(ManagementVoucherCtrl::promotionTab);
            // The page was shown without waiting for any rows, so the promotion's card has to be
            // waited for before it is clicked.
            KMT_WAIT_FOR_ITEM(app, "promotionCard0");
            KMT_CLICK(app, "promotionCard0");
            KMT_WAIT_FOR_ITEM(app, "promotionDetailTabs");
            // `names` and `titles` are parallel: the same index means the same tab, so a tab added
            // to one needs its title in the other.
            names = {"promotionDetailTab0", "promotionDetailTab1", "promotionDetailTab2"};
            titles = {QStringLiteral("Chi tiết khuyến mại"), QStringLiteral("Điều kiện khuyến mại"),
                      QStringLiteral("Lịch sử khuyến mại")};
        } else {
            names = {"voucherTab0", "voucherTab1"};
            titles = {QStringLiteral("Voucher"), QStringLiteral("Khuyến mại")};
        }
        QQuickItem* bar = app.find(tablet ? "promotionDetailTabs" : "voucherTabBar");
        // The bar is handed to the wholeness check as the bounds for its tabs, so it must exist
        // before the loop starts.
        QVERIFY(bar);
        for (qsizetype i = 0; i < names.size(); ++i) {
            // A tab that is still moving could be measured at a place it does not keep.
            KMT_TRY_AT_REST(app.find(names.at(i)));
            QCOMPARE(kmt::test::shownText(app.find(names.at(i))), titles.at(i));
            // An empty result means the text is whole. Comparing strings instead of a bool puts
            // the returned reason in the failure message.
            QCOMPARE(kmt::test::notWhole(app.find(names.at(i)), bar), QString());
        }
        KMT_VERIFY_QML_CLEAN(app);
    }
};

// The test class is declared with Q_OBJECT in this source file, so its moc output has to be
// included after it; without that the slots would not be known to Qt Test and the program would
// not link.
QTEST_MAIN(TestVoucherPages)
#include "tst_voucher_pages.moc"
