// The card pages in both layouts with populated controllers: the management page's tabs and
// columns, the card rows, the detail's form and holders, the order page's drag, the action sheet.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_tag/feat/tag/controller/tag_ctrl.h"
#include "kmt_feat_tag/feat/tag_detail/controller/tag_detail_ctrl.h"
#include "kmt_feat_tag/feat/tag_manage/controller/tag_manage_ctrl.h"
#include "kmt_feat_tag/feat/tag_sort/controller/tag_sort_ctrl.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/search_outline.h"
#include "support/test_env.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace kmt::tag;
using kmt::test::FakeReply;

namespace {

// The trailing slash belongs to this path; the by-id and card-policy paths used below have none.
const QString kPagesAll = QStringLiteral("/api/client/page/card/get-all/");

// Builds one card as the server sends it. No "count" key is written, so a caller that wants one
// inserts it afterwards, and without the last argument the card gets an empty list of holders.
QJsonObject pageCard(qint64 id, const QString& name, bool isDefault, int status,
                     const QJsonArray& customers = {}) {
    return {
        {"id", id}, {"name", name}, {"isDefault", isDefault}, {"status", status}, {"customers", customers}};
}

// An empty `phone` is still written as a key with an empty string, so two of the gold card's
// holders arrive with a blank phone number, not an absent one.
QJsonObject pageHolder(qint64 id, const QString& name, const QString& phone, qint64 points, double money) {
    return {{"id", id},
            {"name", name},
            {"phoneNumber", phone},
            {"pointBalance", points},
            {"moneyBalance", money}};
}

// The four cards sit in id order, 71 at index 0 to 74 at index 3. Tests lean on that order:
// `at(2)` has to be the gold card 73, and the order page expects card 72 to start at rank 2. Card
// 71 is the default one and card 74 the one with status 2, which the rows show as inactive.
QJsonArray pageCards() {
    QJsonObject gold =
        pageCard(73, "Thẻ vàng", false, 1,
                 {pageHolder(606, "Phan Minh Tuấn", "0910047514", 1222, 280000),
                  pageHolder(616, "Lê Thu Hà", "", 10, 0), pageHolder(626, "Vũ Nam", "", 5, 0)});
    // The count differs on purpose from the three holders in the list. The management page is
    // expected to show "3" for this card, so a row that took its number from this key would show 7
    // and fail.
    gold.insert("count", 7);
    return {pageCard(71, "Thẻ thường", true, 1), pageCard(72, "Thẻ bạc", false, 1), gold,
            pageCard(74, "Thẻ kim cương", false, 2)};
}

// Wraps rows in the paged envelope that the card list is answered with; an empty array gives a
// successful answer without cards.
QJsonObject pageList(const QJsonArray& rows) {
    return kmt::test::acceptedPage(rows);
}

// The plain envelope for a single record. The policy replies go through it too, as a policy is one
// object and not a page of rows.
QJsonObject pageOne(const QJsonObject& card) {
    return kmt::test::accepted(card);
}

// The name is read as Latin-1 and appended to the module's resource root, so it must be plain
// ASCII and relative to that root, such as "feat/tag/ui/TagPage.qml".
QUrl tagPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Tag/") + QLatin1String(file));
}

// A null item reads as an empty text, so comparing a missing item with a non-empty text ends in a
// readable failure and not in a crash.
QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// Null counts as not shown. A negated check therefore holds both for an item that was never
// created and for one that is hidden, also when it is hidden through a parent, since `isVisible`
// gives the effective visibility.
bool shownItem(QQuickItem* item) {
    return item && item->isVisible();
}

// The entry's name as the server gives it: none when `name` is none.
kmt::DisplayConfigModel pageEntry(const QString& code, bool active, int position,
                                  const std::optional<QString>& name = std::nullopt) {
    kmt::DisplayConfigModel e;
    e.code = code;
    e.active = active;
    e.position = position;
    e.displayName = name;
    return e;
}

// The list is replaced first and converted afterwards, so that the map is made from the new
// entries. Callers run this before they start the controller, which then finds the entries in
// place.
void setPageEntries(kmt::test::PageFixture& app, const QList<kmt::DisplayConfigModel>& entries) {
    app.appInfor.listDisplayConfig = entries;
    app.appInfor.convertListDisplayConfigToMap();
}

} // namespace

// Each test builds its own fixture, so replies, rights and windows never pass from one test to the
// next. The usual order is rights, display entries and server replies first, then the controller,
// then the page, because a started controller may ask the server at once. Answers arrive through
// the event loop, which is why the first look at loaded data uses a QTRY macro, while checks on
// items that came with it can read directly. Each test ends by requiring that QML reported no
// problems.
class TestTagPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. The translations must be in place before a page is loaded, and
    // if this function fails Qt Test runs none of the tests.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    void managementPage_data() { kmt::test::layouts(); }
    // Runs once per layout. It checks what both layouts share, then goes through the tablet's
    // tiles or the phone's tabs, and ends with the offer to switch to the policy, which again is
    // common to both.
    void managementPage() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        // Just the CARD entry carries a name, and the phone's app bar is expected to show it. DST
        // and CST stand for the card and the policy tab, which gives the two tabs counted below.
        setPageEntries(app, {pageEntry("CARD", true, 0, "Thẻ thành viên"), pageEntry("DST", true, 1),
                             pageEntry("CST", true, 2), pageEntry("SXT", true, 3)});
        app.server.on("GET", kPagesAll, FakeReply::json(200, pageList(pageCards())));
        // Index 2 of the sample list is card 73, so the record read by id agrees with the row that
        // is clicked in the list.
        app.server.on("GET", "/api/client/page/card/by-id/73",
                      FakeReply::json(200, pageOne(pageCards().at(2).toObject())));
        // A single rule is enough here: its card name has to turn up in the first policy row, in
        // both layouts.
        const QJsonObject rule{
            {"cardId", 71}, {"cardName", "Thẻ thường"}, {"isDefault", true}, {"checked", true}};
        app.server.on("GET", "/api/client/page/card-policy/get-all",
                      FakeReply::json(200, pageOne(QJsonObject{{"id", 501},
                                                               {"upgradeType", 1},
                                                               {"conditions", QJsonArray{rule}},
                                                               {"fromDate", "2024-05-01"}})));
        auto* ctrl = app.start(new TagManageCtrlImp(app.services(tablet)));
        // The cards are awaited before the page is shown, so the page is built over a filled
        // controller.
        QTRY_COMPARE(ctrl->tagCtrl()->rows().size(), 4);
        QCOMPARE(ctrl->listTab().size(), 2);
        QVERIFY2(app.show(tagPage(tablet ? "feat/tag_manage/ui/TagManageW.qml"
                                         : "feat/tag_manage/ui/TagManagePage.qml"),
                          ctrl, tablet),
                 qPrintable(app.problems().join(u'\n')));
        // Row items may be created a little after the page is shown. Once this one exists, the
        // other rows are read without waiting.
        QTRY_VERIFY(app.find("tagRowName_73"));
        QCOMPARE(textOf(app.find("tagRowName_71")), QStringLiteral("Thẻ thường"));
        QCOMPARE(textOf(app.find("tagRowCustomers_73")), QStringLiteral("3"));
        QCOMPARE(textOf(app.find("tagRowStatus_71")), kmt::tr("tag_statusActive"));
        QCOMPARE(textOf(app.find("tagRowStatus_74")), kmt::tr("tag_statusInactive"));
        QCOMPARE(app.find("tagRowStatus_71")->property("color").value<QColor>(), QColor(0x82, 0xC3, 0x41));
        // The alpha 0xCC is 204 of 255, so the inactive colour is 80 percent opaque; the active
        // one has no alpha given and is fully opaque.
        QCOMPARE(app.find("tagRowStatus_74")->property("color").value<QColor>(),
                 QColor(0xEF, 0x44, 0x44, 0xCC));
        // The search field's own corners of 8.
        QCOMPARE(kmt::test::searchOutlineOf(app.find("tagSearch")).radius, 8.0);
        if (tablet) {
            QVERIFY(shownItem(app.find("tagMenu_0")));
            QVERIFY(shownItem(app.find("tagMenu_1")));
            // The two tiles read as one box: the card tile round at the top, the policy tile below.
            QVERIFY(app.find("tagMenu_0")->property("roundTop").toBool());
            QVERIFY(!app.find("tagMenu_0")->property("roundBottom").toBool());
            QVERIFY(!app.find("tagMenu_1")->property("roundTop").toBool());
            QVERIFY(app.find("tagMenu_1")->property("roundBottom").toBool());
            // Nothing is selected yet, so the detail column shows its empty state until a row is
            // clicked.
            QVERIFY(shownItem(app.find("tagDetailEmpty")));
            // On the tablet a row opens its detail beside the list. The name field fills when the
            // by-id reply arrives, hence the wait that follows.
            KMT_CLICK(app, "tagRow_73");
            QTRY_COMPARE(textOf(app.find("tagName_input_field")), QStringLiteral("Thẻ vàng"));
            // Holder items count from 0, so number 2 is the third and last holder of the gold
            // card.
            QTRY_VERIFY(app.find("tagCustomer_2"));
            QVERIFY(shownItem(app.find("tagDelete")));
            KMT_SCREENSHOT(app, QStringLiteral("tag_manage_tablet"));
            KMT_CLICK(app, "tagMenu_1");
            QTRY_COMPARE(ctrl->currentTab(), 1);
            QVERIFY(shownItem(app.find("tagPolicyPage")));
            // The tablet shows the basis choice next to the rules; the phone branch looks for a
            // row, "policyBasisRow", in its place.
            QVERIFY(shownItem(app.find("choosePolicyWindow")));
            QTRY_COMPARE(textOf(app.find("policyRowName_0")), QStringLiteral("Thẻ thường"));
        } else {
            // The title follows the tab: the name of the CARD entry here, and the policy's own
            // title after the click on the second tab.
            QCOMPARE(textOf(app.find("appBarTitle")), QStringLiteral("Thẻ thành viên"));
            QVERIFY(shownItem(app.find("tagTabs")));
            QVERIFY(shownItem(app.find("tagActions")));
            KMT_SCREENSHOT(app, QStringLiteral("tag_manage_phone"));
            KMT_CLICK(app, "tagTab_1");
            QTRY_COMPARE(ctrl->currentTab(), 1);
            QTRY_VERIFY(shownItem(app.find("tagPolicyPage")));
            QCOMPARE(textOf(app.find("appBarTitle")), kmt::tr("tag_policy"));
            QTRY_COMPARE(textOf(app.find("policyRowName_0")), QStringLiteral("Thẻ thường"));
            QVERIFY(shownItem(app.find("policyBasisRow")));
            // The actions belong to the card tab and must be gone on the policy tab.
            QVERIFY(!shownItem(app.find("tagActions")));
        }
        // The offer after a create: ticked, then confirmed, it is kept and the policy shows.
        KMT_CLICK(app, tablet ? "tagMenu_0" : "tagTab_0");
        // Both branches above end on tab 1. Without this way back to tab 0, the check for tab 1
        // after the confirmation would pass without any switch.
        QTRY_COMPARE(ctrl->currentTab(), 0);
        // The popup host is given the window's content item before the offer is made, because the
        // next steps look for the dialog's items in this window.
        app.popup.attach(app.window().contentItem());
        ctrl->offerSwitchPage(false);
        KMT_WAIT_FOR_ITEM(app, "switchDontShow");
        KMT_CLICK(app, "switchDontShow");
        // The tick has to reach the controller before the confirmation, which is the step that
        // stores it.
        QTRY_VERIFY(ctrl->dontShowAgain());
        KMT_CLICK(app, "confirmButton");
        QTRY_COMPARE(ctrl->currentTab(), 1);
        // The stored flag is awaited, as the confirmation may finish the switch of tabs before the
        // value can be read back.
        QTRY_VERIFY(app.appBox.get(QStringLiteral("key_visible_noti")).toBool());
        KMT_VERIFY_QML_CLEAN(app);
    }

    void managementPageWithNothingToShow_data() { kmt::test::layouts(); }
    // The entries exist but are inactive and none is named CARD, so no tab is left and the title
    // falls back to a fixed text, a different one in each layout.
    void managementPageWithNothingToShow() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        setPageEntries(app, {pageEntry("DST", false, 1), pageEntry("CST", false, 2)});
        app.server.on("GET", kPagesAll, FakeReply::json(200, pageList({})));
        auto* ctrl = app.start(new TagManageCtrlImp(app.services(tablet)));
        QVERIFY2(app.show(tagPage(tablet ? "feat/tag_manage/ui/TagManageW.qml"
                                         : "feat/tag_manage/ui/TagManagePage.qml"),
                          ctrl, tablet),
                 qPrintable(app.problems().join(u'\n')));
        QTRY_COMPARE(textOf(app.find("appBarTitle")), kmt::tr(tablet ? "home_tagManager" : "tag_tagLabel"));
        QVERIFY(!shownItem(app.find("tagRow_71")));
        QVERIFY(!shownItem(app.find("tagTabs")));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The desktop menu: the card entry has a divider under it whether the policy entry shows or
    // not, and wherever the display configuration places it; the policy entry has none.
    void menuDividerStandsUnderTheCardEntry_data() {
        QTest::addColumn<bool>("cards");
        QTest::addColumn<bool>("policy");
        // The policy entry stays at position 2, so 1 puts the cards before it and 3 puts them
        // after it.
        QTest::addColumn<int>("cardsPosition");
        QTest::newRow("both, cards first") << true << true << 1;
        QTest::newRow("both, policy first") << true << true << 3;
        QTest::newRow("cards alone") << true << false << 1;
        QTest::newRow("policy alone") << false << true << 1;
    }
    // The numbers in the item names go with the entry, not with its place: 0 is the card entry and
    // 1 the policy entry even in the row where the policy comes first. That lets one set of checks
    // serve the four rows.
    void menuDividerStandsUnderTheCardEntry() {
        QFETCH(bool, cards);
        QFETCH(bool, policy);
        QFETCH(int, cardsPosition);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        setPageEntries(app, {pageEntry("DST", cards, cardsPosition), pageEntry("CST", policy, 2)});
        app.server.on("GET", kPagesAll, FakeReply::json(200, pageList(pageCards())));
        app.server.on("GET", "/api/client/page/card-policy/get-all",
                      FakeReply::json(200, pageOne(QJsonObject{{"id", 501}, {"upgradeType", 1}})));
        auto* ctrl = app.start(new TagManageCtrlImp(app.services(true)));
        QVERIFY2(app.show(tagPage("feat/tag_manage/ui/TagManageW.qml"), ctrl, true),
                 qPrintable(app.problems().join(u'\n')));
        QTRY_COMPARE(shownItem(app.find("tagMenu_0")), cards);
        QCOMPARE(shownItem(app.find("tagMenu_1")), policy);
        QCOMPARE(shownItem(app.find("tagMenuDivider_0")), cards);
        QVERIFY(!shownItem(app.find("tagMenuDivider_1")));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Qt Test wants the columns declared before the first row. The layout column is therefore
    // added apart from its rows, which leaves room for the `sxt` column between them.
    void listAloneAndItsActionSheet_data() {
        kmt::test::layoutColumns();
        QTest::addColumn<bool>("sxt");
        kmt::test::layoutRow(false, "SXT on") << true;
        kmt::test::layoutRow(true, "SXT on") << true;
        kmt::test::layoutRow(true, "SXT off") << false;
    }
    // Shows the card list without the management page around it, first empty and then with its
    // action sheet open. The sheet offers creating in each row, but sorting just when the SXT
    // entry is active.
    void listAloneAndItsActionSheet() {
        QFETCH(bool, tablet);
        QFETCH(bool, sxt);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        setPageEntries(app, {pageEntry("DST", true, 1), pageEntry("SXT", sxt, 3)});
        app.server.on("GET", kPagesAll, FakeReply::json(200, pageList({})));
        auto* ctrl = app.start(new TagCtrlImp(app.services(tablet)));
        QVERIFY2(
            app.show(tagPage(tablet ? "feat/tag/ui/TagPageW.qml" : "feat/tag/ui/TagPage.qml"), ctrl, tablet),
            qPrintable(app.problems().join(u'\n')));
        QTRY_VERIFY(shownItem(app.find("tagEmpty")));
        QCOMPARE(textOf(app.find("tagEmpty")), kmt::tr("tag_emptyTag"));
        ctrl->manageCard();
        QTRY_VERIFY(shownItem(app.find("tagActionCreate")));
        QCOMPARE(shownItem(app.find("tagActionSort")), sxt);
        // The small form of the sheet: its body a fifth of the window high.
        const QObject* sheet = app.find("tagActionSheet")->parent();
        // Dividing by 5.0 keeps the fraction: a window 812 high gives 162.4, where a whole-number
        // division would give 162. The property is read from the QObject parent of the named item,
        // which is not necessarily its visual parent.
        QCOMPARE(sheet->property("bodyHeight").toReal(), app.window().height() / 5.0);
        if (sxt) {
            KMT_CLICK(app, "tagActionSort");
            // The sort controller appears as a result of the tap, so it is awaited before the
            // items that show it. The note seen here is hidden when the order page stands alone.
            QTRY_VERIFY(ctrl->sortCtrl());
            QTRY_VERIFY(shownItem(app.find("tagSortNote")));
            QTRY_VERIFY(shownItem(app.find("tagSortSave")));
            KMT_SCREENSHOT(app, tablet ? QStringLiteral("tag_sort_sheet_tablet")
                                       : QStringLiteral("tag_sort_sheet_phone"));
        }
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The list is empty before and after the search, so what changes is the text: no longer "no
    // cards yet" but "no result".
    void aSearchWithoutResultSaysSo() {
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        app.server.on("GET", kPagesAll, FakeReply::json(200, pageList({})));
        auto* ctrl = app.start(new TagCtrlImp(app.services(false)));
        QVERIFY2(app.show(tagPage("feat/tag/ui/TagPage.qml"), ctrl, false),
                 qPrintable(app.problems().join(u'\n')));
        ctrl->search(QStringLiteral("vàng"));
        QTRY_COMPARE(textOf(app.find("tagEmpty")), QStringLiteral("Không có kết quả tìm kiếm"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void detailPage_data() { kmt::test::layouts(); }
    // The controller gets the phone's services in both layouts; only the window in which the page
    // is shown changes.
    void detailPage() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        app.server.on("GET", "/api/client/page/card/by-id/73",
                      FakeReply::json(200, pageOne(pageCards().at(2).toObject())));
        auto* ctrl = app.start(new TagDetailCtrlImp(app.services(false), TagDetailArgument{.id = 73}));
        QVERIFY2(app.show(tagPage("feat/tag_detail/ui/TagDetailPage.qml"), ctrl, tablet),
                 qPrintable(app.problems().join(u'\n')));
        QTRY_COMPARE(textOf(app.find("tagName_input_field")), QStringLiteral("Thẻ vàng"));
        QCOMPARE(textOf(app.find("appBarTitle")), kmt::tr("tag_update"));
        QVERIFY(shownItem(app.find("tagDelete")));
        QVERIFY(shownItem(app.find("tagCustomersHeading")));
        // An existing card that is not the default may be made so. The test of a new first card
        // expects this switch to be locked.
        QVERIFY(app.find("tagDefaultSwitch")->isEnabled());
        KMT_SCREENSHOT(app,
                       tablet ? QStringLiteral("tag_detail_tablet") : QStringLiteral("tag_detail_phone"));
        KMT_CLICK(app, "tagCustomer_0");
        QTRY_VERIFY(shownItem(app.find("tagCustomerPoints")));
        QVERIFY(shownItem(app.find("tagCustomerPhone")));
        QVERIFY(app.find("tagCustomerMoney"));
        // The holder's sheet in its small form: its body a fifth of the window high.
        const QObject* sheet = app.find("tagCustomerSheet")->parent();
        QCOMPARE(sheet->property("bodyHeight").toReal(), app.window().height() / 5.0);
        // The holder's sheet is closed first, so that its closing also falls before the check for
        // QML problems.
        app.popup.dismissDialog();
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Id 0 stands for a card that does not exist yet: the page takes the create title, has neither
    // delete button nor holders, and both switches are locked.
    void detailOfANewFirstCard() {
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        auto* ctrl = app.start(new TagDetailCtrlImp(app.services(false), TagDetailArgument{.id = 0}));
        QVERIFY2(app.show(tagPage("feat/tag_detail/ui/TagDetailPage.qml"), ctrl, false),
                 qPrintable(app.problems().join(u'\n')));
        QTRY_COMPARE(textOf(app.find("appBarTitle")), kmt::tr("tag_create"));
        QVERIFY(!shownItem(app.find("tagDelete")));
        QVERIFY(!shownItem(app.find("tagCustomersHeading")));
        QVERIFY(!app.find("tagDefaultSwitch")->isEnabled());
        QVERIFY(!app.find("tagStatusSwitch")->isEnabled());
        KMT_CLICK(app, "tagSave");
        // The name is still empty, so the save stops at the controller. Waiting for the error
        // first shows that the click was handled, and only then does the absence of a POST mean
        // something.
        QTRY_VERIFY(!ctrl->nameError().isEmpty());
        QVERIFY(app.server.requestsTo("POST", "/api/client/page/card/create").isEmpty());
        KMT_VERIFY_QML_CLEAN(app);
    }

    void orderPage_data() { kmt::test::layouts(); }
    void orderPage() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        app.server.on("GET", kPagesAll, FakeReply::json(200, pageList(pageCards())));
        auto* ctrl = app.start(new TagSortCtrlImp(app.services(tablet), true));
        QTRY_COMPARE(ctrl->rows().size(), 4);
        QVERIFY2(app.show(tagPage("feat/tag_sort/ui/TagSortPage.qml"), ctrl, tablet),
                 qPrintable(app.problems().join(u'\n')));
        QTRY_VERIFY(app.find("tagSortRank_74"));
        // Ranks count from 1, so the card at index 1 shows rank 2.
        QCOMPARE(textOf(app.find("tagSortRank_72")), kmt::tr("tag_rank") + QStringLiteral(": 2"));
        QVERIFY(!shownItem(app.find("tagSortNote")));
        // The whole row drags: "Thẻ bạc" pressed and dropped on the last row goes last.
        QQuickItem* from = app.find("tagSortRow_72");
        QQuickItem* to = app.find("tagSortRow_74");
        // Mouse events take window coordinates, so both points are mapped out of their rows, and
        // before the press, because rows may move during the drag.
        const QPoint start = from->mapToScene(QPointF(from->width() / 2, from->height() / 2)).toPoint();
        // Three quarters down the target is past its middle, so the drop counts as after the last
        // row and not before it.
        const QPoint end = to->mapToScene(QPointF(to->width() / 2, to->height() * 0.75)).toPoint();
        QTest::mousePress(&app.window(), Qt::LeftButton, {}, start);
        // The pointer travels in ten steps, with a short wait in each for the page to follow. For
        // rows 180 pixels apart a step is 18 pixels, and the tenth lands exactly on `end`.
        for (int i = 1; i <= 10; ++i) {
            QTest::mouseMove(&app.window(), start + (end - start) * i / 10);
            QTest::qWait(10);
        }
        QTest::mouseRelease(&app.window(), Qt::LeftButton, {}, end);
        // The order is now 71, 73, 74, 72: the dragged card takes rank 4 and the first card stays
        // where it was.
        QTRY_COMPARE(ctrl->rows().last().id, 72);
        QTRY_COMPARE(textOf(app.find("tagSortRank_72")), kmt::tr("tag_rank") + QStringLiteral(": 4"));
        QCOMPARE(ctrl->rows().first().id, 71);
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("tag_sort_tablet") : QStringLiteral("tag_sort_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

// Supplies `main` and runs the class. The generated moc file is included after it because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestTagPages)
#include "tst_tag_pages.moc"
