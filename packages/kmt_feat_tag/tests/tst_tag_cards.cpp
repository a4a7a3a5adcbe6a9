// The card list, the card detail with its after-create offer, the card order and the management
// page's tabs, against a server on loopback.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_tag/feat/tag/controller/tag_ctrl.h"
#include "kmt_feat_tag/feat/tag_detail/controller/tag_detail_ctrl.h"
#include "kmt_feat_tag/feat/tag_manage/controller/tag_manage_ctrl.h"
#include "kmt_feat_tag/feat/tag_sort/controller/tag_sort_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::tag;
using test::FakeReply;

namespace {

// A search is registered as this path plus its encoded keyword, while requestsTo with the bare
// path counts the searches too.
const QString kAll = QStringLiteral("/api/client/page/card/get-all/");
const QString kCreate = QStringLiteral("/api/client/page/card/create");
const QString kUpdate = QStringLiteral("/api/client/page/card/update");
const QString kSort = QStringLiteral("/api/client/page/card/sort");

// The status is part of each card because a card without one makes the whole list load fail.
QJsonObject card(qint64 id, const QString& name, bool isDefault = false, int status = 1) {
    return {{"id", id}, {"name", name}, {"isDefault", isDefault}, {"status", status}};
}

QJsonObject cardList(const QJsonArray& rows) {
    return test::acceptedPage(rows);
}

// The text is what the user is told after the call; an empty one gives a reply that says nothing.
QJsonObject saidOk(const QString& text, const QJsonValue& data = QJsonValue::Null) {
    return test::acceptedSaying(text, data);
}

// The tests send this with HTTP status 200: the refusal is in the envelope, so it takes another
// way through the controllers than a 500 does.
QJsonObject refused(const QString& text) {
    return test::refused(text, {test::message("E", text)});
}

// The entry's name as the server gives it: none when `name` is none.
DisplayConfigModel entry(const QString& code, bool active, int position,
                         const std::optional<QString>& name = std::nullopt) {
    DisplayConfigModel e;
    e.code = code;
    e.active = active;
    e.position = position;
    e.displayName = name;
    return e;
}

// Starts from all known codes because a new grant replaces the one made in init(); granting just a
// few codes would take away the other rights as well.
QStringList grantedBut(const QStringList& refusedCodes) {
    QStringList codes = Permission::knownCodes();
    for (const QString& code : refusedCodes)
        codes.removeAll(code);
    return codes;
}

} // namespace

// Each test gets its own fixture, whose server answers by method and path and records what it was
// asked. Controllers are made through start(), and their snack bars, errors and confirms are
// recorded instead of shown; a test answers a confirm by running its action. Replies come in
// through the event loop, so results are awaited with the QTRY macros, and a fixed qWait stands
// where a test must give something unwanted the time to happen.
class TestTagCards : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<Permission> permission;
    std::unique_ptr<BasicFunction> gate;
    // The controllers of the running test, owned here and closed by cleanup() before the objects
    // they point to.
    std::vector<std::unique_ptr<BaseController>> held;

    // The services hold raw pointers into the fixture, the permission and the gate, so a
    // controller built from them must be gone before those are. The layout is chosen per
    // controller by `tablet`.
    TagServices services(bool tablet) {
        TagServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = tablet;
        return s;
    }

    // The feedback is set before onInit, so that a message from the very first load is recorded
    // too. From here `held` owns the controller; the returned pointer is for the test's calls and
    // must not be deleted.
    template <typename C>
    C* start(C* controller) {
        controller->setFeedback(&app->feedback);
        controller->onInit();
        held.emplace_back(controller);
        return controller;
    }

    // The map is built from the list, so both change together here; a new list alone would leave
    // the map with the former entries.
    void setEntries(const QList<DisplayConfigModel>& entries) {
        app->appInfor.listDisplayConfig = entries;
        app->appInfor.convertListDisplayConfigToMap();
    }

    QList<qint64> ids(const QList<TagModel>& rows) {
        QList<qint64> out;
        for (const TagModel& row : rows)
            out.append(row.id);
        return out;
    }

    // Counts successes and refusals alike; a test that must tell them apart reads isSuccess of the
    // call.
    int snackBars() { return int(app->feedback.callsOf(QStringLiteral("snackBar")).size()); }

    // The management page of a tablet with the list and its detail pane, loaded.
    TagManageCtrlImp* tabletPage() {
        auto* manage = start(new TagManageCtrlImp(services(true)));
        // On failure QTRY_VERIFY leaves with a plain return, which a function returning a pointer
        // does not allow; the lambda gives it a void function to leave. A failure is recorded, yet
        // the lines after it still run.
        [&] { QTRY_VERIFY(app->server.requestsTo("GET", kAll).size() >= 1); }();
        // The request has arrived, but its reply may still be on the way; the short wait lets the
        // list settle before the test goes on.
        QTest::qWait(50);
        return manage;
    }

private Q_SLOTS:
    // Runs once, ahead of the data functions as well, so titles_data() can already use translated
    // texts.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Runs before each data row, not just each test function. Rights, entries and the policy reply
    // set here are defaults: a test that needs others sets them again before it makes its
    // controller.
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        app->appInfor.lastCompany.id = 2001;
        setEntries({entry("DST", true, 1), entry("CST", true, 2), entry("SXT", true, 3)});
        // The management page loads the rank policy too: an empty one, which says nothing.
        app->server.on(
            "GET", QStringLiteral("/api/client/page/card-policy/get-all"),
            FakeReply::json(200, saidOk(QString(), QJsonObject{{"id", 1}, {"conditions", QJsonArray{}}})));
    }
    // The order matters: the controllers are closed and destroyed first, as they point to the
    // gate, the permission and the app. The gate goes before the app because it holds the app's
    // feedback.
    void cleanup() {
        for (auto& c : held)
            c->onClose();
        held.clear();
        gate.reset();
        permission.reset();
        app.reset();
    }

    // ---- the list

    void theListCountsTheHoldersNotTheCount() {
        // The card says 7 in "count" but lists three customers, so the expected 3 can come from
        // the customer list alone.
        QJsonObject gold = card(73, "Thẻ vàng");
        gold.insert("count", 7);
        gold.insert("customers",
                    QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}, QJsonObject{{"id", 3}}});
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(71, "Thẻ thường", true), gold})));
        auto* list = start(new TagCtrlImp(services(false)));
        QTRY_COMPARE(list->rows().size(), 2);
        QCOMPARE(list->rows().at(1).customerCount(), 3);
        QVERIFY(list->hasDefault());
        QCOMPARE(list->listItem()->rowCount(), 2);
    }

    // A search that leaves the default card out asks once more without a keyword. That check is
    // the search's helper: answered, it tells of the default; refused or failed, the search's
    // cards still show, nothing is said, and what was known of the default stays.
    void aSearchWithoutTheDefaultCardStillKnowsTheDefault_data() {
        QTest::addColumn<int>("check");
        QTest::newRow("the check answers") << 0;
        QTest::newRow("the check is refused") << 1;
        QTest::newRow("the check fails") << 2;
    }
    void aSearchWithoutTheDefaultCardStillKnowsTheDefault() {
        QFETCH(int, check);
        app->server.on("GET", kAll,
                       FakeReply::json(200, cardList({card(71, "Thẻ thường", true), card(73, "Thẻ vàng")})));
        // The path carries the keyword percent-encoded in UTF-8, as it travels: "à" is the two
        // bytes C3 A0. This reply holds no default card, which is what sets off the extra check.
        app->server.on("GET", kAll + "?keyword=v%C3%A0ng",
                       FakeReply::json(200, cardList({card(73, "Thẻ vàng")})));
        auto* list = start(new TagCtrlImp(services(false)));
        QTRY_COMPARE(list->rows().size(), 2);
        QVERIFY(list->hasDefault());
        // Replaced after the first load has been answered, so the new reply meets the check
        // without a keyword; the search itself still gets its own reply from above.
        if (check == 1)
            app->server.on("GET", kAll, FakeReply::json(200, refused("Không có quyền")));
        else if (check == 2)
            app->server.on("GET", kAll, FakeReply::raw(500, "oops"));
        list->search(QStringLiteral("vàng"));
        // The three requests are the first load, the search and the check without a keyword, all
        // counted under the bare path.
        QTRY_COMPARE(app->server.requestsTo("GET", kAll).size(), 3);
        QTRY_COMPARE(ids(list->rows()), QList<qint64>{73});
        // The check's request may be seen before its reply has been handled, so a message it
        // wrongly raised needs this time to show up.
        QTest::qWait(100);
        QVERIFY(list->hasDefault());
        QCOMPARE(list->keyword(), QStringLiteral("vàng"));
        QVERIFY(list->isSearchText());
        QCOMPARE(snackBars(), 0);
        QVERIFY(app->feedback.callsOf(QStringLiteral("errorMessage")).isEmpty());
    }

    // The keyword goes as typed, blanks and all.
    void theKeywordGoesAsTyped() {
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(71, "Thẻ thường", true)})));
        auto* list = start(new TagCtrlImp(services(false)));
        QTRY_COMPARE(list->rows().size(), 1);
        list->search(QStringLiteral(" vàng "));
        QTRY_COMPARE(app->server.requestsTo("GET", kAll).size(), 2);
        // Index 1 is the search, since index 0 is the first load. The value is fully decoded, so
        // the blanks and the accent compare as they were typed.
        QCOMPARE(
            app->server.requestsTo("GET", kAll).at(1).query.queryItemValue("keyword", QUrl::FullyDecoded),
            QStringLiteral(" vàng "));
        QCOMPARE(list->keyword(), QStringLiteral(" vàng "));
    }

    // The older search answers after 400 ms and the newer one at once, so the older reply arrives
    // last and must be dropped. The wait of 600 ms outlasts it; without that wait the test would
    // pass before the late reply came. The newer reply holds a default card, so no further check
    // is needed.
    void theNewestSearchWins() {
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(71, "A", true)})));
        app->server.on("GET", kAll + "?keyword=b%E1%BA%A1c",
                       FakeReply::json(200, cardList({card(72, "Thẻ bạc")}), 400));
        app->server.on("GET", kAll + "?keyword=v%C3%A0ng",
                       FakeReply::json(200, cardList({card(73, "Thẻ vàng", true)})));
        auto* list = start(new TagCtrlImp(services(false)));
        QTRY_COMPARE(list->rows().size(), 1);
        list->search(QStringLiteral("bạc"));
        list->search(QStringLiteral("vàng"));
        QTRY_COMPARE(ids(list->rows()), QList<qint64>{73});
        QTest::qWait(600);
        QCOMPARE(ids(list->rows()), QList<qint64>{73});
    }

    // The two rows fail at different points: a refusal is told in a snack bar, while a reply that
    // cannot be read as cards is told as an error message.
    void aFailedLoadKeepsTheListAndSaysWhy_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("kind");
        QJsonObject bad = card(9, "X");
        bad.remove("status");
        QTest::newRow("refused") << refused("Không có quyền") << "snackBar";
        QTest::newRow("a card without status") << cardList({bad}) << "errorMessage";
    }
    void aFailedLoadKeepsTheListAndSaysWhy() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, kind);
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(71, "A", true)})));
        auto* list = start(new TagCtrlImp(services(false)));
        QTRY_COMPARE(list->rows().size(), 1);
        // The bad reply is put in place after a good load, so there are rows and a known default
        // that the failed refresh could wrongly clear.
        app->server.on("GET", kAll, FakeReply::json(200, reply));
        list->refresh();
        QTRY_COMPARE(app->feedback.callsOf(kind).size(), 1);
        QCOMPARE(ids(list->rows()), QList<qint64>{71});
        QVERIFY(list->hasDefault());
    }

    // An entry that is absent is tested apart from one that is switched off; both hide the
    // sorting.
    void theSortEntryFollowsSXT_data() {
        QTest::addColumn<std::optional<bool>>("sxt");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on") << std::optional<bool>(true) << true;
        QTest::newRow("off") << std::optional<bool>(false) << false;
        QTest::newRow("absent") << std::optional<bool>() << false;
    }
    void theSortEntryFollowsSXT() {
        QFETCH(std::optional<bool>, sxt);
        QList<DisplayConfigModel> entries{entry("DST", true, 1)};
        if (sxt)
            entries.append(entry("SXT", *sxt, 2));
        setEntries(entries);
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        auto* list = start(new TagCtrlImp(services(false)));
        QTEST(list->canSort(), "shown");
    }

    // ---- the detail beside the list (tablet)

    void theFirstCardIsALockedDefault() {
        // With no card at all there is no default yet, so the first card created has to become it:
        // the form opens with default and status on and does not let them be changed.
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        app->server.on("POST", kCreate, FakeReply::json(200, saidOk("Thêm mới thẻ thành công")));
        auto* manage = tabletPage();
        auto* list = manage->tagCtrl();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        QVERIFY(!detail->hasArgument());
        list->goToDetailPage(0);
        QTRY_VERIFY(detail->isCreate());
        QVERIFY(detail->defaultValue());
        QVERIFY(detail->statusValue());
        QVERIFY(detail->locked());
        QVERIFY(!detail->canDelete());
        // The blanks on both sides are there to be cut off: the body checked below carries the
        // bare name.
        detail->nameController()->setText(QStringLiteral("  Thẻ thường "));
        // The list that follows the save holds the new default card.
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(71, "Thẻ thường", true)})));
        detail->updateTag();
        QTRY_COMPARE(app->server.requestsTo("POST", kCreate).size(), 1);
        // The whole object is compared, so a key too many fails as well as one missing. A new card
        // sends its id as an explicit null rather than leaving it out.
        QCOMPARE(QJsonDocument::fromJson(app->server.requestsTo("POST", kCreate).first().body).object(),
                 (QJsonObject{
                     {"id", QJsonValue::Null}, {"name", "Thẻ thường"}, {"isDefault", true}, {"status", 1}}));
        // The form goes blank at once, as the list stood before its reload; "Tạo mới" after the
        // reload gives an ordinary card.
        QTRY_COMPARE(detail->nameController()->text(), QString());
        QVERIFY(detail->isCreate());
        QTRY_VERIFY(list->hasDefault());
        list->goToDetailPage(0);
        QTRY_VERIFY(!detail->defaultValue());
        QVERIFY(!detail->locked());
        QVERIFY(detail->isCreate());
    }

    // A list reload that fails after a save must not leave the saved card's values in the form,
    // where the next "Tạo mới" would create the card again.
    void aFailedReloadAfterASaveStillBlanksTheForm_data() {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << 0 << 200;
        QTest::newRow("no answer") << 0 << 500;
        QTest::newRow("slow") << 400 << 200;
    }
    void aFailedReloadAfterASaveStillBlanksTheForm() {
        QFETCH(int, delayMs);
        QFETCH(int, status);
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        app->server.on("POST", kCreate, FakeReply::json(200, saidOk("Thêm mới thẻ thành công")));
        auto* manage = tabletPage();
        auto* list = manage->tagCtrl();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        list->goToDetailPage(0);
        QTRY_VERIFY(detail->isCreate());
        detail->nameController()->setText(QStringLiteral("Thẻ thường"));
        // Only the first row reloads with a refusal. "no answer" sends its body under status 500,
        // and "slow" sends a good list after 400 ms, which leaves time to see the form go blank
        // while the reload is still open.
        const QJsonObject reload =
            status == 200 && delayMs == 0 ? refused("Máy chủ bận") : cardList({card(71, "Thẻ thường", true)});
        app->server.on("GET", kAll, FakeReply::json(status, reload, delayMs));
        detail->updateTag();
        QTRY_COMPARE(app->server.requestsTo("POST", kCreate).size(), 1);
        // Blank before the reload has answered, whatever it answers.
        QTRY_COMPARE(detail->nameController()->text(), QString());
        QVERIFY(detail->isCreate());
        QVERIFY(detail->defaultValue());
        // Outlasts the reload in each row: 550 ms for the slow one, 150 ms for the others.
        QTest::qWait(delayMs + 150);
        list->goToDetailPage(0);
        QTRY_VERIFY(detail->isCreate());
        // Saves the form as it stands. Being blank, it is stopped by the name check, and the count
        // staying at 1 shows that the first card was not created a second time.
        detail->updateTag();
        QTest::qWait(100);
        QCOMPARE(app->server.requestsTo("POST", kCreate).size(), 1);
        QVERIFY(!detail->nameError().isEmpty());
    }

    void aNewCardOfACompanyWithADefaultIsOrdinary() {
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(71, "Thẻ thường", true)})));
        app->server.on("POST", kCreate, FakeReply::json(200, saidOk("Thêm mới thẻ thành công")));
        auto* manage = tabletPage();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        QTRY_VERIFY(manage->tagCtrl()->hasDefault());
        manage->tagCtrl()->goToDetailPage(0);
        QTRY_VERIFY(detail->isCreate());
        QVERIFY(!detail->defaultValue());
        QVERIFY(!detail->locked());
        detail->nameController()->setText(QStringLiteral("Thẻ bạc"));
        // On a new card the default switch asks for no confirmation and is simply sent, unlike on
        // an existing card, where makingACardTheDefaultAsksAndCancelSendsNothing expects a
        // confirm.
        detail->setDefaultValue(true);
        detail->updateTag();
        QTRY_COMPARE(app->server.requestsTo("POST", kCreate).size(), 1);
        QVERIFY(app->feedback.callsOf(QStringLiteral("confirm")).isEmpty());
        QCOMPARE(app->server.requestsTo("POST", kCreate).first().jsonBody().value("isDefault").toBool(),
                 true);
    }

    // A second tap on the save while the first waits for its answer makes no second card, and a
    // second tap on the order's save sends no second order.
    void aSecondSaveWhileTheFirstWaitsSendsNothing_data() {
        QTest::addColumn<bool>("order");
        QTest::newRow("new card") << false;
        QTest::newRow("card order") << true;
    }
    void aSecondSaveWhileTheFirstWaitsSendsNothing() {
        QFETCH(bool, order);
        app->server.on("GET", kAll,
                       FakeReply::json(200, cardList({card(71, "Thẻ thường", true), card(72, "B")})));
        // The 300 ms keep the first save unanswered while the second call comes in; both calls are
        // made without returning to the event loop.
        app->server.on("POST", kCreate, FakeReply::json(200, saidOk("Thêm mới thẻ thành công"), 300));
        app->server.on("POST", kSort, FakeReply::json(200, saidOk("Đã sắp xếp"), 300));
        if (order) {
            auto* sort = start(new TagSortCtrlImp(services(false), false));
            QTRY_COMPARE(sort->rows().size(), 2);
            sort->saveOrder();
            sort->saveOrder();
            QTRY_COMPARE(app->server.requestsTo("POST", kSort).size(), 1);
            QTRY_VERIFY(!sort->saving());
            // Counted again after the save has ended, because a second order that had merely been
            // queued would go out only then.
            QCOMPARE(app->server.requestsTo("POST", kSort).size(), 1);
            return;
        }
        auto* manage = tabletPage();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        QTRY_VERIFY(manage->tagCtrl()->hasDefault());
        manage->tagCtrl()->goToDetailPage(0);
        QTRY_VERIFY(detail->isCreate());
        detail->nameController()->setText(QStringLiteral("Thẻ bạc"));
        detail->updateTag();
        detail->updateTag();
        QTRY_COMPARE(app->server.requestsTo("POST", kCreate).size(), 1);
        QTRY_VERIFY(!detail->saving());
        QCOMPARE(app->server.requestsTo("POST", kCreate).size(), 1);
        // One message also means one completed save: a second one would have told its own success.
        QCOMPARE(snackBars(), 1);
    }

    void theDefaultCardIsLockedAndCannotBeDeleted() {
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(71, "Thẻ thường", true)})));
        // The list and the detail are separate calls, so the card is given to both; the lock is
        // checked on the card loaded by its id.
        app->server.on("GET", "/api/client/page/card/by-id/71",
                       FakeReply::json(200, saidOk("", card(71, "Thẻ thường", true))));
        auto* manage = tabletPage();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        manage->tagCtrl()->goToDetailPage(71);
        QTRY_VERIFY(detail->loaded());
        QVERIFY(detail->locked());
        QVERIFY(!detail->canDelete());
        // The detail's title is compared with a translation key, not with the translated text.
        QCOMPARE(detail->title(), QStringLiteral("tag_update"));
    }

    void switchingOffARenamedCardNamesItsLoadedName() {
        app->server.on("GET", kAll,
                       FakeReply::json(200, cardList({card(71, "Thẻ thường", true), card(72, "Thẻ bạc")})));
        app->server.on("GET", "/api/client/page/card/by-id/72",
                       FakeReply::json(200, saidOk("", card(72, "Thẻ bạc"))));
        app->server.on("PUT", kUpdate, FakeReply::json(200, saidOk("Cập nhật thẻ thành công")));
        auto* manage = tabletPage();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        manage->tagCtrl()->goToDetailPage(72);
        QTRY_VERIFY(detail->loaded());
        QVERIFY(detail->canDelete());
        // The new name is typed before the status is switched off, so the form holds one name and
        // the loaded card another, and the confirm has to choose.
        detail->nameController()->setText(QStringLiteral("Thẻ bạch kim"));
        detail->setStatusValue(false);
        detail->updateTag();
        const auto confirms = app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(confirms.size(), 1);
        QVERIFY(confirms.first().text.contains(QStringLiteral("Thẻ bạc")));
        // Needed besides the line above: "Thẻ bạch kim" begins with the letters of "Thẻ bạc", so
        // the first check alone would also pass with the new name.
        QVERIFY(!confirms.first().text.contains(QStringLiteral("bạch kim")));
        // updateTag() has only asked so far; the update goes out when the confirm's action is run.
        QVERIFY(app->server.requestsTo("PUT", kUpdate).isEmpty());
        confirms.first().action();
        QTRY_COMPARE(app->server.requestsTo("PUT", kUpdate).size(), 1);
        const QJsonObject body = app->server.requestsTo("PUT", kUpdate).first().jsonBody();
        QCOMPARE(body.value("id").toInteger(), 72);
        QCOMPARE(body.value("status").toInt(), 0);
        // The confirm names the loaded name, but the body carries the typed one.
        QCOMPARE(body.value("name").toString(), QStringLiteral("Thẻ bạch kim"));
        // The pane goes blank after the reload, under the same title.
        QTRY_COMPARE(detail->nameController()->text(), QString());
        QCOMPARE(snackBars(), 1);
    }

    void makingACardTheDefaultAsksAndCancelSendsNothing() {
        app->server.on("GET", kAll,
                       FakeReply::json(200, cardList({card(71, "Thẻ thường", true), card(72, "Thẻ bạc")})));
        app->server.on("GET", "/api/client/page/card/by-id/72",
                       FakeReply::json(200, saidOk("", card(72, "Thẻ bạc"))));
        app->server.on("PUT", kUpdate, FakeReply::json(200, saidOk("Cập nhật thẻ thành công")));
        auto* manage = tabletPage();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        manage->tagCtrl()->goToDetailPage(72);
        QTRY_VERIFY(detail->loaded());
        // The loaded card is not the default, so switching this on is the change that needs a
        // confirm; saving it unchanged would not show that.
        detail->setDefaultValue(true);
        detail->updateTag();
        const auto confirms = app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(confirms.size(), 1);
        QCOMPARE(confirms.first().text, kmt::tr(QStringLiteral("tag_dialog_defaultTitle")));
        // The cancel callback may be unset; leaving the confirm unanswered then stands for the
        // cancel.
        if (confirms.first().cancel)
            confirms.first().cancel();
        QTest::qWait(100);
        QVERIFY(app->server.requestsTo("PUT", kUpdate).isEmpty());
    }

    void aBlankNameIsRefused() {
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        auto* manage = tabletPage();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        manage->tagCtrl()->goToDetailPage(0);
        QTRY_VERIFY(detail->isCreate());
        // Blanks alone are neither empty text nor a name, so this passes only if the name is
        // trimmed before it is checked.
        detail->nameController()->setText(QStringLiteral("   "));
        detail->updateTag();
        // Read without waiting, since the name is checked before anything is sent. Only the end of
        // the message is compared, which leaves its beginning open.
        QVERIFY(detail->nameError().endsWith(QStringLiteral("không được để trống!")));
        QTest::qWait(50);
        QVERIFY(app->server.requestsTo("POST", kCreate).isEmpty());
    }

    void aRefusedSaveKeepsTheForm() {
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        // The refusal comes from the server after the form's own check has passed, so what is
        // tested is the form after a completed call, not the name check.
        app->server.on("POST", kCreate, FakeReply::json(200, refused("Tên thẻ đã tồn tại")));
        auto* manage = tabletPage();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        manage->tagCtrl()->goToDetailPage(0);
        QTRY_VERIFY(detail->isCreate());
        detail->nameController()->setText(QStringLiteral("Thẻ A"));
        detail->updateTag();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).first().text,
                 QStringLiteral("Tên thẻ đã tồn tại"));
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).first().isSuccess,
                 std::optional<bool>(false));
        QCOMPARE(detail->nameController()->text(), QStringLiteral("Thẻ A"));
    }

    void aNewerCardChoiceWinsAndAFailedLoadLeavesNoOtherCard() {
        app->server.on("GET", kAll,
                       FakeReply::json(200, cardList({card(71, "A", true), card(72, "B"), card(73, "C")})));
        // Card 72 answers 400 ms after it was asked for and card 73 at once, so the reply to the
        // older choice comes in last. Card 71 is refused, for the second half of the test.
        app->server.on("GET", "/api/client/page/card/by-id/72",
                       FakeReply::json(200, saidOk("", card(72, "B")), 400));
        app->server.on("GET", "/api/client/page/card/by-id/73",
                       FakeReply::json(200, saidOk("", card(73, "C"))));
        app->server.on("GET", "/api/client/page/card/by-id/71",
                       FakeReply::json(200, refused("Không tìm thấy thẻ")));
        auto* manage = tabletPage();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        manage->tagCtrl()->goToDetailPage(72);
        manage->tagCtrl()->goToDetailPage(73);
        QTRY_VERIFY(detail->loaded());
        // Longer than the 400 ms of card 72, so its late reply has come and could have overwritten
        // card 73 by now.
        QTest::qWait(600);
        QCOMPARE(detail->tagModel().id, 73);
        QCOMPARE(detail->nameController()->text(), QStringLiteral("C"));
        manage->tagCtrl()->goToDetailPage(71);
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        // The form keeps the card it showed, and that card is neither saved nor deleted now.
        QVERIFY(!detail->loaded());
        QVERIFY(!detail->canDelete());
        QCOMPARE(detail->nameController()->text(), QStringLiteral("C"));
        // The fields still show card 73 although card 71 was asked for, so a save now could write
        // to a card the user had not chosen; nothing may be sent.
        detail->updateTag();
        QTest::qWait(50);
        QVERIFY(app->server.requestsTo("PUT", kUpdate).isEmpty());
    }

    void deletingAsksThenReloads() {
        app->server.on("GET", kAll,
                       FakeReply::json(200, cardList({card(71, "A", true), card(72, "Thẻ bạc")})));
        app->server.on("GET", "/api/client/page/card/by-id/72",
                       FakeReply::json(200, saidOk("", card(72, "Thẻ bạc"))));
        app->server.on("PUT", "/api/client/page/card/delete/72",
                       FakeReply::json(200, saidOk("Xóa thẻ thành công")));
        auto* manage = tabletPage();
        auto* detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
        manage->tagCtrl()->goToDetailPage(72);
        QTRY_VERIFY(detail->loaded());
        // Taken just before the deletion, so the check below asks for exactly one more load,
        // however many the page made while it opened.
        const int loads = int(app->server.requestsTo("GET", kAll).size());
        detail->deleteTag();
        const auto confirms = app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(confirms.size(), 1);
        QVERIFY(confirms.first().text.contains(QStringLiteral("Thẻ bạc")));
        confirms.first().action();
        QTRY_COMPARE(app->server.requestsTo("PUT", "/api/client/page/card/delete/72").size(), 1);
        QTRY_COMPARE(int(app->server.requestsTo("GET", kAll).size()), loads + 1);
        // Read without waiting, so the message has to be up by the time the reload's request is
        // seen.
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).last().text,
                 QStringLiteral("Xóa thẻ thành công"));
    }

    // ---- the offer after a create

    void theOfferAfterACreate_data() {
        // Both layouts run with CST off and on, and with the tick stored or not. CST off gives
        // neither dialog nor change of tab.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("cst");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("tab");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, CST off", layout) << tablet << false << false << false << 0;
            QTest::addRow("%s, CST off, stored", layout) << tablet << false << true << false << 0;
            QTest::addRow("%s, CST on", layout) << tablet << true << false << true << 0;
            // The one pair where the layouts differ: the tablet, which knows the stored tick,
            // skips the dialog and goes to tab 1; the phone still asks and stays on tab 0.
            QTest::addRow("%s, CST on, stored", layout)
                << tablet << true << true << !tablet << (tablet ? 1 : 0);
        }
    }
    void theOfferAfterACreate() {
        QFETCH(bool, tablet);
        QFETCH(bool, cst);
        QFETCH(bool, stored);
        setEntries({entry("DST", true, 1), entry("CST", cst, 2)});
        // Stored and awaited before the page is made, because the tablet's pane reads the tick as
        // it starts; a later write would go unnoticed.
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyVisibleNoti), stored));
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(71, "A", true)})));
        app->server.on("POST", kCreate, FakeReply::json(200, saidOk("Thêm mới thẻ thành công")));
        auto* manage = start(new TagManageCtrlImp(services(tablet)));
        QSignalSpy asked(manage, &TagManageCtrl::switchDialogRequested);
        TagDetailCtrlImp* detail = nullptr;
        if (tablet) {
            detail = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
            // Id 0 stands for a new card, here as in the phone's argument below.
            manage->tagCtrl()->goToDetailPage(0);
        } else {
            // The phone's page of its own, made as its route makes it.
            detail = new TagDetailCtrlImp(services(false), TagDetailArgument{.id = 0});
            detail->setListPane(manage->tagCtrl());
            detail->setManage(manage);
            start(detail);
        }
        QTRY_VERIFY(detail->isCreate());
        // A phone's page opened to create a card never reads the stored tick; the tablet pane
        // read it when it started.
        QCOMPARE(detail->dontShowAgain(), tablet && stored);
        detail->nameController()->setText(QStringLiteral("Thẻ bạc"));
        detail->updateTag();
        QTRY_COMPARE(snackBars(), 1);
        // The snack bar tells that the save went through; the offer may follow it, so it gets a
        // moment before the dialog and the tab are checked.
        QTest::qWait(50);
        QFETCH(bool, dialog);
        QCOMPARE(asked.size() == 1, dialog);
        QTEST(manage->currentTab(), "tab");
        QCOMPARE(snackBars(), 1);
    }

    // The dialog's tick is the form's: ticked after a first card, the tablet pane's next card
    // goes to the rank policy without asking; a phone's next card is made on a page of its own,
    // which asks again, unticked, and an untouched tick then stores false.
    void aTickedOfferHoldsForTheFormsNextCard_data() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("phone") << false;
        QTest::newRow("tablet") << true;
    }
    void aTickedOfferHoldsForTheFormsNextCard() {
        QFETCH(bool, tablet);
        setEntries({entry("DST", true, 1), entry("CST", true, 2)});
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyVisibleNoti), false));
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(71, "A", true)})));
        app->server.on("POST", kCreate, FakeReply::json(200, saidOk("Thêm mới thẻ thành công")));
        auto* manage = start(new TagManageCtrlImp(services(tablet)));
        QSignalSpy asked(manage, &TagManageCtrl::switchDialogRequested);
        // Gives the form for the next new card. The tablet returns the same pane on each call,
        // while the phone builds a new page each time, and this difference decides whether the
        // tick survives to the second card.
        const auto createForm = [&]() -> TagDetailCtrlImp* {
            if (tablet) {
                auto* pane = static_cast<TagDetailCtrlImp*>(manage->tagDetailCtrl());
                manage->tagCtrl()->goToDetailPage(0);
                return pane;
            }
            auto* page = new TagDetailCtrlImp(services(false), TagDetailArgument{.id = 0});
            page->setListPane(manage->tagCtrl());
            page->setManage(manage);
            return start(page);
        };
        TagDetailCtrlImp* form = createForm();
        QTRY_VERIFY(form->isCreate());
        form->nameController()->setText(QStringLiteral("Thẻ bạc"));
        form->updateTag();
        QTRY_COMPARE(asked.size(), 1);
        // The user ticks "tag_switchDontShow" and confirms.
        QVERIFY(!manage->dontShowAgain());
        manage->setDontShowAgain(true);
        // Does what the dialog's confirm does: it stores the tick and goes to the policy tab, as
        // the next two checks show.
        manage->dialogFunc();
        QTRY_VERIFY(app->appBox.get(QString::fromLatin1(app_info::keyVisibleNoti)).toBool());
        QTRY_COMPARE(manage->currentTab(), 1);
        // Back to the cards, so that tab 1 seen after the second card is a new move and not left
        // from the first.
        manage->onChangeTab(0);
        QCOMPARE(manage->currentTab(), 0);

        if (!tablet)
            form = createForm();
        QTRY_VERIFY(form->isCreate());
        // On the tablet the pane now holds the tick made in the dialog; the phone's new page
        // starts without it, although true is stored.
        QCOMPARE(form->dontShowAgain(), tablet);
        form->nameController()->setText(QStringLiteral("Thẻ đồng"));
        form->updateTag();
        QTRY_COMPARE(app->server.requestsTo("POST", kCreate).size(), 2);
        QTest::qWait(50);
        if (tablet) {
            // Still the one request from the first card: the tablet moved to the policy without
            // asking.
            QCOMPARE(asked.size(), 1);
            QTRY_COMPARE(manage->currentTab(), 1);
        } else {
            QTRY_COMPARE(asked.size(), 2);
            QVERIFY(!manage->dontShowAgain());
            manage->dialogFunc();
            QTRY_VERIFY(!app->appBox.get(QString::fromLatin1(app_info::keyVisibleNoti)).toBool());
        }
        // The outcome of both ways: the tablet keeps the stored true, while on the phone the
        // second dialog, confirmed unticked, has put false over it.
        QVERIFY(app->appBox.get(QString::fromLatin1(app_info::keyVisibleNoti)).toBool() == tablet);
    }

    void theDialogKeepsItsTick_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("unticked") << false;
    }
    void theDialogKeepsItsTick() {
        QFETCH(bool, ticked);
        // The opposite value is stored first, so the expected one can come only from dialogFunc()
        // and not from what was there before.
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyVisibleNoti), !ticked));
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        auto* manage = start(new TagManageCtrlImp(services(false)));
        manage->offerSwitchPage(false);
        manage->setDontShowAgain(ticked);
        manage->dialogFunc();
        QTRY_COMPARE(app->appBox.get(QString::fromLatin1(app_info::keyVisibleNoti)).toBool(), ticked);
        QCOMPARE(manage->currentTab(), 1);
        QCOMPARE(manage->tabIndex(), 1);
    }

    void withoutThePolicyTabTheDialogChangesNothing() {
        // Without right 1101 the policy tab is not made, which leaves the card tab alone although
        // its CST entry is on.
        permission->grantFromLogin(grantedBut({QStringLiteral("1101")}));
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        auto* manage = start(new TagManageCtrlImp(services(true)));
        QCOMPARE(manage->listTab().size(), 1);
        manage->setDontShowAgain(true);
        manage->dialogFunc();
        // The tick is stored even though there is no tab to go to.
        QTRY_VERIFY(app->appBox.get(QString::fromLatin1(app_info::keyVisibleNoti)).toBool());
        QCOMPARE(manage->currentTab(), 0);
    }

    // ---- the order

    void reorder_data() {
        // Positions count from 0 and the target counts the dragged row. "B to the end" therefore
        // drops at 4 in a list of four, which becomes 3 once B is taken out; "D up one" moves
        // upwards and needs no such step. The first two rows touch the default card's place and
        // change nothing.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<qint64>>("order");
        QTest::newRow("the first row dragged") << 0 << 3 << QList<qint64>{1, 2, 3, 4};
        QTest::newRow("dropped at the top") << 2 << 0 << QList<qint64>{1, 2, 3, 4};
        QTest::newRow("B to the end") << 1 << 4 << QList<qint64>{1, 3, 4, 2};
        QTest::newRow("D up one") << 3 << 2 << QList<qint64>{1, 2, 4, 3};
        QTest::newRow("in place") << 2 << 2 << QList<qint64>{1, 2, 3, 4};
    }
    void reorder() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<qint64>, order);
        app->server.on(
            "GET", kAll,
            FakeReply::json(200, cardList({card(1, "A", true), card(2, "B"), card(3, "C"), card(4, "D")})));
        app->server.on("POST", kSort, FakeReply::json(200, saidOk("Sắp xếp thẻ thành công")));
        // Made as a sheet, because only there does a save emit the signal the spy waits for; as a
        // page it would go back instead.
        auto* sort = start(new TagSortCtrlImp(services(false), false));
        QTRY_COMPARE(sort->rows().size(), 4);
        QSignalSpy saved(sort, &TagSortCtrl::saved);
        sort->reOrder(from, to);
        QCOMPARE(ids(sort->rows()), order);
        // Checked before the save: the ranks on screen follow the move at once and do not wait for
        // the server.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(sort->rows().at(i).shownRank(), i + 1);
        sort->saveOrder();
        QTRY_COMPARE(saved.size(), 1);
        const QJsonArray sent =
            QJsonDocument::fromJson(app->server.requestsTo("POST", kSort).first().body).array();
        QCOMPARE(sent.size(), 4);
        // The ids show the order and the ranks run from 1 without a gap, also for the cards that
        // did not move.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(sent.at(i).toObject().value("id").toInteger(), order.at(i));
            QCOMPARE(sent.at(i).toObject().value("rank").toInt(), i + 1);
        }
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).first().isSuccess,
                 std::optional<bool>(true));
    }

    void noCardsSendsAnEmptyList() {
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        app->server.on("POST", kSort, FakeReply::json(200, saidOk("Sắp xếp thẻ thành công")));
        // Made as a page of its own, the counterpart to the sheets of the other order tests.
        auto* sort = start(new TagSortCtrlImp(services(false), true));
        QVERIFY(!sort->inSheet());
        QTRY_COMPARE(app->server.requestsTo("GET", kAll).size(), 1);
        sort->saveOrder();
        QTRY_COMPARE(app->server.requestsTo("POST", kSort).size(), 1);
        // With no cards the call is still made, and its body is an empty array rather than nothing
        // or null.
        QCOMPARE(app->server.requestsTo("POST", kSort).first().body, QByteArray("[]"));
    }

    void aRefusedOrderStaysOpen() {
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(1, "A", true), card(2, "B")})));
        app->server.on("POST", kSort, FakeReply::json(200, refused("Không lưu được")));
        auto* sort = start(new TagSortCtrlImp(services(false), false));
        QTRY_COMPARE(sort->rows().size(), 2);
        QSignalSpy saved(sort, &TagSortCtrl::saved);
        sort->saveOrder();
        QTRY_COMPARE(snackBars(), 1);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).first().isSuccess,
                 std::optional<bool>(false));
        // No signal means that the sheet is not told to close, and saving() is false again, so the
        // user can try once more.
        QCOMPARE(saved.size(), 0);
        QVERIFY(!sort->saving());
    }

    void theSortSheetClosedSendsNothingAndReloadsTheList() {
        app->server.on("GET", kAll, FakeReply::json(200, cardList({card(1, "A", true), card(2, "B")})));
        auto* list = start(new TagCtrlImp(services(false)));
        QTRY_COMPARE(list->rows().size(), 2);
        list->goToSortPage();
        QVERIFY(list->sortCtrl());
        QVERIFY(list->sortCtrl()->inSheet());
        QTRY_COMPARE(list->sortCtrl()->rows().size(), 2);
        // Taken after the sheet has loaded, because the sheet reads its cards from the same path
        // as the list; the one load added later is then the list's own.
        const int loads = int(app->server.requestsTo("GET", kAll).size());
        list->sortCtrl()->reOrder(1, 0);
        list->sortSheetClosed();
        // The sheet's controller goes away with the sheet, so a pointer to it must not be kept
        // beyond this call.
        QVERIFY(!list->sortCtrl());
        QTRY_COMPARE(int(app->server.requestsTo("GET", kAll).size()), loads + 1);
        QVERIFY(app->server.requestsTo("POST", kSort).isEmpty());
    }

    void theOrderNeedsItsRight() {
        // Code 1005 is the right asked for here. Without it the sheet's controller is not even
        // made, and the user gets an error message.
        permission->grantFromLogin(grantedBut({QStringLiteral("1005")}));
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        auto* list = start(new TagCtrlImp(services(false)));
        list->goToSortPage();
        QVERIFY(!list->sortCtrl());
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
    }

    // ---- the management page

    void tabs_data() {
        QTest::addColumn<bool>("dst");
        QTest::addColumn<bool>("cst");
        QTest::addColumn<bool>("canTag");
        QTest::addColumn<bool>("canPolicy");
        QTest::addColumn<int>("dstPosition");
        QTest::addColumn<int>("cstPosition");
        // The expected tabs by type, in the order shown: 0 is the cards, 1 the policy. A tab needs
        // both its entry switched on (DST or CST) and its right (1002 or 1101). The smaller
        // position comes first, and equal positions leave the cards in front.
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("both, cards first") << true << true << true << true << 1 << 2 << QList<int>{0, 1};
        QTest::newRow("both, policy placed first")
            << true << true << true << true << 3 << 2 << QList<int>{1, 0};
        QTest::newRow("both, equal positions") << true << true << true << true << 2 << 2 << QList<int>{0, 1};
        QTest::newRow("no 1101") << true << true << true << false << 1 << 2 << QList<int>{0};
        QTest::newRow("no 1002") << true << true << false << true << 1 << 2 << QList<int>{1};
        QTest::newRow("DST off") << false << true << true << true << 1 << 2 << QList<int>{1};
        QTest::newRow("CST off") << true << false << true << true << 1 << 2 << QList<int>{0};
        QTest::newRow("nothing") << false << false << true << true << 1 << 2 << QList<int>{};
    }
    void tabs() {
        QFETCH(bool, dst);
        QFETCH(bool, cst);
        QFETCH(bool, canTag);
        QFETCH(bool, canPolicy);
        QFETCH(int, dstPosition);
        QFETCH(int, cstPosition);
        QFETCH(QList<int>, types);
        QStringList refusedCodes;
        if (!canTag)
            refusedCodes.append(QStringLiteral("1002"));
        if (!canPolicy)
            refusedCodes.append(QStringLiteral("1101"));
        permission->grantFromLogin(grantedBut(refusedCodes));
        setEntries({entry("DST", dst, dstPosition), entry("CST", cst, cstPosition)});
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        auto* manage = start(new TagManageCtrlImp(services(false)));
        QList<int> shown;
        for (const TagFilterModel& tab : manage->listTab())
            shown.append(tab.type);
        QCOMPARE(shown, types);
        // A single tab shows no bar, and no tab at all shows no body either.
        QCOMPARE(manage->showTabBar(), types.size() == 2);
        QCOMPARE(manage->showBody(), !types.isEmpty());
        // The current tab is a type and not a place in the bar: with the policy placed first it is
        // 1 at the start. Without tabs it is 0.
        QCOMPARE(manage->currentTab(), types.isEmpty() ? 0 : types.first());
        // Both parts load at once, whichever shows.
        QTRY_COMPARE(app->server.requestsTo("GET", kAll).size(), 1);
    }

    // The default names stand in for a name the server did not give; a name given as "" shows
    // as "", in the titles and in the tabs alike.
    void titles_data() {
        QTest::addColumn<std::optional<QString>>("cardName");
        QTest::addColumn<std::optional<QString>>("policyName");
        QTest::addColumn<QString>("cardTitle");
        QTest::addColumn<QString>("policyTitle");
        QTest::addColumn<QString>("emptyTitle");
        QTest::addColumn<QString>("policyTab");
        using N = std::optional<QString>;
        // N(...) holds a name and N() holds none. This row has names for both, so the defaults
        // must not appear anywhere.
        QTest::newRow("named") << N("Hạng thẻ") << N("Xét hạng") << "Hạng thẻ"
                               << "Xét hạng"
                               << "Hạng thẻ"
                               << "Xét hạng";
        // Without a card name two different defaults apply: the title takes "tag_tagLabel", the
        // empty page's title "home_tagManager".
        QTest::newRow("none: the defaults") << N() << N() << kmt::tr("tag_tagLabel") << kmt::tr("tag_policy")
                                            << kmt::tr("home_tagManager") << kmt::tr("tag_policy");
        // N(QString()) is a name that was given and is empty, not a missing one; treating the two
        // alike would bring the defaults back here.
        QTest::newRow("given as empty") << N(QString()) << N(QString()) << ""
                                        << ""
                                        << ""
                                        << "";
    }
    void titles() {
        QFETCH(std::optional<QString>, cardName);
        QFETCH(std::optional<QString>, policyName);
        // The card title's name sits in its own entry, CARD, while DST only brings the tab; the
        // policy's name is taken from CST, the entry that also brings its tab.
        setEntries(
            {entry("CARD", true, 0, cardName), entry("DST", true, 1), entry("CST", true, 2, policyName)});
        app->server.on("GET", kAll, FakeReply::json(200, cardList({})));
        auto* manage = start(new TagManageCtrlImp(services(false)));
        QTEST(manage->title(), "cardTitle");
        QTEST(manage->emptyTitle(), "emptyTitle");
        // The card tab keeps its fixed label in each row, whatever name the CARD entry has.
        QCOMPARE(manage->listTab().at(0).name, kmt::tr("tag_tag"));
        // The title follows the tab shown, so the policy's title can be read only after the
        // change.
        manage->onChangeTab(1);
        QCOMPARE(manage->currentTab(), 1);
        QTEST(manage->title(), "policyTitle");
        QTEST(manage->listTab().at(1).name, "policyTab");
    }
};

// Runs on a QCoreApplication without a window system, so the controllers tested here have to work
// without any GUI.
QTEST_GUILESS_MAIN(TestTagCards)
#include "tst_tag_cards.moc"
