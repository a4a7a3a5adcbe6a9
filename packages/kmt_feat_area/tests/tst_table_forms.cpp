// Shaping the floor: the area and table forms, their requests (every key always written), the
// area choice, and what a refusal leaves behind, against a server on loopback.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::area;

namespace {

// A table counts as used through its bills: with busy set, one open bill is added under
// usingBills; otherwise the key is left out altogether rather than sent as an empty array.
QJsonObject formsTable(qint64 id, qint64 areaId, const QString& name, bool busy = false) {
    QJsonObject out{{"id", id},
                    {"areaId", areaId},
                    {"name", name},
                    {"createTime", "2024-01-01T08:00:00"},
                    {"updateTime", "2024-01-01T08:00:00"}};
    if (busy)
        out.insert("usingBills", QJsonArray{QJsonObject{{"id", 1},
                                                        {"totalAmount", 1000.0},
                                                        {"createTime", "2024-01-15T08:00:00"},
                                                        {"updateTime", "2024-01-15T08:00:00"}}});
    return out;
}

// The tables of an area travel inside it under units, so a floor reply is one nested array. Each
// table repeats its area's id in areaId, and the caller must keep the two equal.
QJsonObject formsArea(qint64 id, const QString& name, const QJsonArray& units) {
    return {{"id", id},
            {"name", name},
            {"createTime", "2024-01-01T08:00:00"},
            {"updateTime", "2024-01-01T08:00:00"},
            {"units", units}};
}

// The floor that init() serves by default: area 1 holds table 13, which is free, and table 14,
// which has a bill, while area 2 has no tables. The ids and the used/free split are relied on
// throughout the tests, so changing them here changes expected bodies and counts below.
QJsonObject formsFloor() {
    const QJsonArray areas{
        formsArea(1, "Tầng 1", {formsTable(13, 1, "Bàn 3"), formsTable(14, 1, "Bàn 4", true)}),
        formsArea(2, "Sân", {})};
    return test::accepted(areas);
}

// Builds the answer to a write. Callers send it with HTTP 200 in both cases, so a refusal is told
// only by the envelope in the body, not by the HTTP status.
QJsonObject formsReply(bool status, const QString& message) {
    const QJsonArray messages{test::message("C", message)};
    return status ? test::accepted(QJsonValue::Null, messages) : test::refused("Lỗi", messages);
}

// The body as sent: its keys keep the order they were written in.
QString compact(const QByteArray& body) {
    // The bytes are decoded but not parsed. Parsing into a QJsonObject would lose the order of the
    // keys, which the comparison of whole bodies depends on.
    return QString::fromUtf8(body);
}

enum FormOp { CreateArea, UpdateArea, DeleteArea, CreateTable, UpdateTable, DeleteTable };

} // namespace

// The macro specialises a Qt template, so it must stand at global scope, after the unnamed
// namespace has closed. It lets the enum be held in a test data column and fetched again.
Q_DECLARE_METATYPE(FormOp)

class TestTableForms : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Starts a controller on the page's services and waits until its first load is over, so tests
    // begin with one floor request already counted. Replies, rights and the stored company id that
    // matter to the start must be set before this call.
    TableCtrlImp* floor() {
        auto* ctrl = page->start(new TableCtrlImp(AreaServices::with(page->services(false))));
        // QTRY_COMPARE leaves its function with a plain return on failure, which would not compile
        // in a function that returns a pointer. The lambda takes that return; after a failed wait
        // the controller is still handed back and the test goes on.
        [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
        return ctrl;
    }

    // Presses the confirm button of the last confirmation asked.
    void confirmLast() {
        const auto asked = page->feedback.callsOf("confirm");
        // A failure here only leaves this helper, not the test that called it; it keeps last()
        // from being called on an empty list.
        QVERIFY(!asked.isEmpty());
        asked.last().action();
    }

    // Whatever is not a paged read counts as a write, so a request to an unexpected path also
    // shows up here and breaks the counts. Loads and reloads of the floor are left out.
    QList<test::RecordedRequest> writes() const {
        QList<test::RecordedRequest> out;
        for (const auto& r : page->server.requests())
            if (!r.path.endsWith("get-all-with-paging"))
                out.append(r);
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Runs before each test function and before each data row, so recorded requests, feedback and
    // rights never carry over from one case to the next.
    void init() {
        page = std::make_unique<test::PageFixture>();
        // Signed in with every right; a test takes some away.
        page->permission.grantFromLogin(Permission::knownCodes());
        // The create, update and delete bodies expect this number as comId, so it has to be stored
        // before a controller sends anything.
        test::await(page->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        page->server.on("GET", TableUrl::floor, test::FakeReply::json(200, formsFloor()));
        // Deletes go out as POST like creates; only the updates are PUT. A test that needs another
        // answer registers the same method and path again before the request is made.
        for (const QString& path :
             {TableUrl::createArea, TableUrl::deleteArea, TableUrl::createTable, TableUrl::deleteTable})
            page->server.on("POST", path, test::FakeReply::json(200, formsReply(true, "Thành công")));
        for (const QString& path : {TableUrl::updateArea, TableUrl::updateTable})
            page->server.on("PUT", path, test::FakeReply::json(200, formsReply(true, "Thành công")));
    }
    void cleanup() { page.reset(); }

    // Each row spells out the whole body, with null for what does not apply: no id on a create, no
    // areaId on an area write, no name on a delete. openAfter is empty in each row because an
    // accepted write closes its form.
    void everyWriteSendsItsFourKeys_data() {
        QTest::addColumn<FormOp>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("openAfter");
        QTest::newRow("create area") << CreateArea << "POST" << TableUrl::createArea
                                     << R"({"id":null,"comId":2001,"areaId":null,"name":"Tầng 3"})"
                                     << QStringList{};
        QTest::newRow("update area") << UpdateArea << "PUT" << TableUrl::updateArea
                                     << R"({"id":2,"comId":2001,"areaId":null,"name":"Sân vườn"})"
                                     << QStringList{};
        QTest::newRow("delete area") << DeleteArea << "POST" << TableUrl::deleteArea
                                     << R"({"id":2,"comId":2001,"areaId":null,"name":null})" << QStringList{};
        QTest::newRow("create table")
            << CreateTable << "POST" << TableUrl::createTable
            << R"({"id":null,"comId":2001,"areaId":1,"name":"Bàn 6"})" << QStringList{};
        QTest::newRow("update table")
            << UpdateTable << "PUT" << TableUrl::updateTable
            << R"({"id":13,"comId":2001,"areaId":1,"name":"Bàn 3A"})" << QStringList{};
        QTest::newRow("delete table") << DeleteTable << "POST" << TableUrl::deleteTable
                                      << R"({"id":13,"comId":2001,"areaId":1,"name":null})" << QStringList{};
    }
    void everyWriteSendsItsFourKeys() {
        QFETCH(FormOp, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(QStringList, openAfter);
        auto* ctrl = floor();
        switch (op) {
        case CreateArea:
            // Id 0 opens the form for a new area; the body then carries "id":null, not 0.
            ctrl->openAreaForm(0);
            ctrl->typeFormText("Tầng 3");
            ctrl->saveAreaForm();
            break;
        case UpdateArea:
            ctrl->openAreaForm(2);
            ctrl->typeFormText("Sân vườn");
            ctrl->saveAreaForm();
            break;
        case DeleteArea:
            ctrl->openAreaForm(2);
            // This only asks for confirmation. The delete is sent when confirmLast() runs the
            // action stored with the question.
            ctrl->deleteAreaOfForm();
            confirmLast();
            // The form closes at once, before the reply.
            QVERIFY(ctrl->sheets().isEmpty());
            break;
        case CreateTable:
            // The first argument is the area and the second the table; table 0 means a new one,
            // here in area 1.
            ctrl->openTableForm(1, 0);
            QVERIFY(ctrl->isCreatingTable());
            ctrl->typeFormText("Bàn 6");
            ctrl->saveTableForm();
            break;
        case UpdateTable:
            ctrl->openTableForm(1, 13);
            ctrl->typeFormText("Bàn 3A");
            ctrl->saveTableForm();
            break;
        case DeleteTable:
            ctrl->openTableForm(1, 13);
            ctrl->deleteTableOfForm();
            confirmLast();
            break;
        }
        // Waiting for the request first means the idle check after it cannot pass before anything
        // was sent.
        QTRY_COMPARE(writes().size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(QString::fromLatin1(writes().first().method), method);
        QCOMPARE(writes().first().path, path);
        // Compared as text, so a missing key, a key out of order or 0 in place of null fails the
        // row.
        QCOMPARE(compact(writes().first().body), body);
        QCOMPARE(ctrl->sheets(), openAfter);
        const auto bars = page->feedback.callsOf("snackBar");
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars.first().text, QStringLiteral("Thành công"));
        // The count below is checked without waiting: one request from floor() and one from the
        // reload, which must have reached the server by the time no action is running.
        QCOMPARE(bars.first().isSuccess, true);
        // The floor reloads from the first sizes.
        QCOMPARE(page->server.requestsTo("GET", TableUrl::floor).size(), 2);
    }

    // A second tap on a form's save while the first waits for its answer makes nothing twice.
    void aSecondSaveWhileTheFirstWaitsSendsNothing_data() {
        QTest::addColumn<bool>("table");
        QTest::newRow("new area") << false;
        QTest::newRow("new table") << true;
    }
    void aSecondSaveWhileTheFirstWaitsSendsNothing() {
        QFETCH(bool, table);
        // Replaces the reply set in init() with a delayed one, so the first save is still
        // unanswered when the second is made.
        page->server.on("POST", table ? TableUrl::createTable : TableUrl::createArea,
                        test::FakeReply::json(200, formsReply(true, "Thành công"), 300));
        auto* ctrl = floor();
        if (table)
            ctrl->openTableForm(1, 0);
        else
            ctrl->openAreaForm(0);
        ctrl->typeFormText(table ? "Bàn 6" : "Tầng 3");
        const auto save = [&] {
            if (table)
                ctrl->saveTableForm();
            else
                ctrl->saveAreaForm();
        };
        // Both calls run without returning to the event loop, so no reply can be handled between
        // them and the second save must be stopped by the controller's own state.
        save();
        save();
        QTRY_COMPARE(writes().size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The first wait could pass before a second request arrived. Counting again once the
        // controller is idle catches a late duplicate.
        QCOMPARE(writes().size(), 1);
        QCOMPARE(page->feedback.callsOf("snackBar").size(), 1);
    }

    void anUnchangedNameSendsNothingAndShowsNothing() {
        auto* ctrl = floor();
        ctrl->openAreaForm(2);
        QVERIFY(!ctrl->canSave());
        // Called although canSave() is false, to show that the save itself checks for a change and
        // does not rely on a disabled button.
        ctrl->saveAreaForm();
        ctrl->openTableForm(1, 13);
        ctrl->typeFormText("Bàn 3X");
        QVERIFY(ctrl->canSave());
        // Typing the stored name again makes the form unchanged: "Bàn 3" to "Bàn 3X" can be saved,
        // back to "Bàn 3" cannot. The text is compared with the original, not marked as touched.
        ctrl->typeFormText("Bàn 3");
        QVERIFY(!ctrl->canSave());
        ctrl->saveTableForm();
        // Nothing will signal that no request was sent, so the event loop runs for 50 ms to let a
        // wrong one reach the server before the check.
        QTest::qWait(50);
        QVERIFY(writes().isEmpty());
        QVERIFY(page->feedback.calls().isEmpty());
        // The area form opened first is gone: opening the table form took its place instead of
        // stacking on it.
        QCOMPARE(ctrl->sheets(), QStringList{sheet::tableForm});
    }

    // The rows of spaces show that a name is judged without its blanks. The last row has a good
    // name but area 0, so only the area check can refuse it.
    void blankNamesAndATableWithoutAnAreaAreRefusedUnderTheInput_data() {
        QTest::addColumn<bool>("table");
        QTest::addColumn<qint64>("areaId");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("area of spaces") << false << qint64(0) << "   "
                                        << "Tên khu vực không được để trống!";
        QTest::newRow("empty area") << false << qint64(0) << ""
                                    << "Tên khu vực không được để trống!";
        QTest::newRow("table of spaces") << true << qint64(1) << "  "
                                         << "Tên bàn không được để trống!";
        QTest::newRow("table in no area") << true << qint64(0) << "Bàn 9"
                                          << "Khu vực không được để trống!";
    }
    void blankNamesAndATableWithoutAnAreaAreRefusedUnderTheInput() {
        QFETCH(bool, table);
        QFETCH(qint64, areaId);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The label and the empty-field text as the shop reads them: the latter starts with its
        // own blank.
        const kmt::test::MapTranslator texts({{"table_nameArea", QStringLiteral("Tên khu vực")},
                                              {"table_nameTable", QStringLiteral("Tên bàn")},
                                              {"table_area", QStringLiteral("Khu vực")},
                                              {"bills_errorEmpty", QStringLiteral(" không được để trống!")}});
        auto* ctrl = floor();
        if (table) {
            ctrl->openTableForm(areaId, 0);
            ctrl->typeFormText(typed);
            ctrl->saveTableForm();
        } else {
            ctrl->openAreaForm(0);
            ctrl->typeFormText(typed);
            ctrl->saveAreaForm();
        }
        // The message is the field's label followed directly by the empty-field text, as in "Tên
        // bàn" + " không được để trống!". It is read right after the save, with no wait, because
        // these checks need no server.
        QCOMPARE(ctrl->formError(), shown);
        QTest::qWait(50);
        QVERIFY(writes().isEmpty());
        QCOMPARE(ctrl->sheets().size(), 1);
    }

    void withoutTheAreaRightTheFormStaysAndNothingIsSent() {
        // Leaves two codes in place of the full set granted in init(), before the controller
        // starts.
        page->permission.grantFromLogin({"1502", "1503"});
        auto* ctrl = floor();
        ctrl->openAreaForm(0);
        ctrl->typeFormText("Tầng 3");
        ctrl->saveAreaForm();
        // Checked without waiting: the refusal comes from within saveAreaForm(), before any
        // request.
        QCOMPARE(page->feedback.callsOf("errorMessage").size(), 1);
        QCOMPARE(page->feedback.callsOf("errorMessage").first().text, QStringLiteral("label_accessDenied"));
        QCOMPARE(ctrl->sheets(), QStringList{sheet::areaForm});
        QCOMPARE(ctrl->formText(), QStringLiteral("Tầng 3"));
        QTest::qWait(50);
        QVERIFY(writes().isEmpty());
    }

    void aRefusedSaveKeepsTheFormWithWhatWasTyped() {
        page->server.on("POST", TableUrl::createTable,
                        test::FakeReply::json(200, formsReply(false, "Tên bàn đã tồn tại")));
        auto* ctrl = floor();
        ctrl->openTableForm(1, 0);
        ctrl->typeFormText("Bàn 3");
        ctrl->saveTableForm();
        QTRY_COMPARE(page->feedback.callsOf("snackBar").size(), 1);
        QCOMPARE(page->feedback.callsOf("snackBar").first().text, QStringLiteral("Tên bàn đã tồn tại"));
        QCOMPARE(page->feedback.callsOf("snackBar").first().isSuccess, false);
        QCOMPARE(ctrl->sheets(), QStringList{sheet::tableForm});
        QCOMPARE(ctrl->formText(), QStringLiteral("Bàn 3"));
        // Still only the load made by floor(): a refused save does not reload.
        QCOMPARE(page->server.requestsTo("GET", TableUrl::floor).size(), 1);
    }

    // The form's area goes back to 0 as soon as the delete is confirmed; a refused delete gives the
    // form back the area it still shows, so a rename after it saves in that area.
    void aRefusedTableDeleteKeepsTheFormsAreaForARename() {
        page->server.on("POST", TableUrl::deleteTable,
                        test::FakeReply::json(200, formsReply(false, "Không thể xoá")));
        auto* ctrl = floor();
        ctrl->openTableForm(1, 13);
        ctrl->deleteTableOfForm();
        confirmLast();
        QTRY_COMPARE(page->feedback.callsOf("snackBar").size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->sheets(), QStringList{sheet::tableForm});
        QCOMPARE(ctrl->formAreaId(), 1);
        QCOMPARE(ctrl->tableAreaName(), QStringLiteral("Tầng 1"));
        ctrl->typeFormText("Bàn 3 mới");
        ctrl->saveTableForm();
        // Had the area stayed 0 after the refused delete, the save would stop here with an error
        // under the input and the PUT awaited next would never come.
        QCOMPARE(ctrl->formError(), QString());
        QTRY_COMPARE(page->server.requestsTo("PUT", TableUrl::updateTable).size(), 1);
        const QJsonObject sent = page->server.requestsTo("PUT", TableUrl::updateTable).first().jsonBody();
        QCOMPARE(sent.value("id").toInteger(), 13);
        QCOMPARE(sent.value("areaId").toInteger(), 1);
        QCOMPARE(sent.value("name").toString(), QStringLiteral("Bàn 3 mới"));
        // Lets the rename's reply and what follows it finish before cleanup() destroys the page.
        QTRY_COMPARE(ctrl->runningActions(), 0);
    }

    void aConfirmedTableDeleteClearsTheFormsAreaAtOnce() {
        auto* ctrl = floor();
        ctrl->openTableForm(1, 13);
        ctrl->deleteTableOfForm();
        QCOMPARE(ctrl->formAreaId(), 1); // not before the confirmation
        confirmLast();
        QCOMPARE(ctrl->formAreaId(), 0); // before the reply
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The request itself still names the table's area.
        QCOMPARE(writes().size(), 1);
        // The form's area is already 0 at this point, so the request must use the area id as it
        // was before the form was cleared.
        QCOMPARE(writes().last().jsonBody().value("areaId").toInteger(), 1);
    }

    // The area shown is deleted: the floor shows every area again, its entry marked, rather than
    // a blank floor under no marked entry.
    void deletingTheAreaShownShowsEveryArea() {
        auto* ctrl = floor();
        ctrl->scrollerToItem(2);
        QCOMPARE(ctrl->currentAreaId(), 2);
        // Entry 0 of the strip stands for every area, so the two areas sit at 1 and 2, which here
        // equal their ids.
        QCOMPARE(ctrl->stripIndex(), 2);
        const QJsonArray rest{
            formsArea(1, "Tầng 1", {formsTable(13, 1, "Bàn 3"), formsTable(14, 1, "Bàn 4", true)})};
        // Set after the first load and before the delete, so the reload that follows the delete is
        // the first to see a floor without area 2.
        page->server.on("GET", TableUrl::floor, test::FakeReply::json(200, test::accepted(rest)));
        ctrl->openAreaForm(2);
        ctrl->deleteAreaOfForm();
        confirmLast();
        QTRY_COMPARE(page->server.requestsTo("GET", TableUrl::floor).size(), 2);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->currentAreaId(), 0);
        QCOMPARE(ctrl->pickedAreaId(), 0);
        QCOMPARE(ctrl->stripIndex(), 0);
        // Counted over every area: table 13 is free and table 14 has a bill, giving one of each.
        // With area 2 still chosen both counts would be 0.
        QCOMPARE(ctrl->shownEmptyTables(), 1);
        QCOMPARE(ctrl->shownUsedTables(), 1);
        // Another area shown and still there stays shown after a reload.
        ctrl->scrollerToItem(1);
        ctrl->refresh();
        QTRY_COMPARE(page->server.requestsTo("GET", TableUrl::floor).size(), 3);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->currentAreaId(), 1);
    }

    void theAreaChoiceAppliesOnlyAListedArea() {
        auto* ctrl = floor();
        ctrl->openTableForm(1, 0);
        QCOMPARE(ctrl->tableAreaName(), QStringLiteral("Tầng 1"));
        ctrl->funcOnTapEditTable();
        // The extra parentheses keep the comma inside the braces from being read by the macro as a
        // separator between arguments.
        QCOMPARE(ctrl->sheets(), (QStringList{sheet::tableForm, sheet::filter}));
        ctrl->setPickedAreaId(2);
        // With the table form underneath, applying the pick sets the form's area. With no form
        // open, the same call changes the area shown on the floor.
        ctrl->applyFilter();
        QCOMPARE(ctrl->sheets(), QStringList{sheet::tableForm});
        QCOMPARE(ctrl->formAreaId(), 2);
        QCOMPARE(ctrl->tableAreaName(), QStringLiteral("Sân"));
        // An area gone meanwhile, and the entry for every area, change nothing.
        for (qint64 picked : {qint64(99), qint64(0)}) {
            // 99 is not in the loaded floor and 0 is the entry for every area, so neither can hold
            // a table; the form keeps area 2 from the pick before.
            ctrl->funcOnTapEditTable();
            ctrl->setPickedAreaId(picked);
            ctrl->applyFilter();
            QCOMPARE(ctrl->formAreaId(), 2);
            QCOMPARE(ctrl->tableAreaName(), QStringLiteral("Sân"));
        }
        // An existing table does not move: its area field opens nothing.
        ctrl->openTableForm(1, 13);
        ctrl->funcOnTapEditTable();
        QCOMPARE(ctrl->sheets(), QStringList{sheet::tableForm});
    }

    void theAreaMenuShowsTheChosenAreaAndForgetsAnUnappliedPick() {
        auto* ctrl = floor();
        ctrl->openFilter();
        ctrl->setPickedAreaId(2);
        ctrl->applyFilter();
        QCOMPARE(ctrl->currentAreaId(), 2);
        QCOMPARE(ctrl->stripIndex(), 2);
        ctrl->openFilter();
        ctrl->setPickedAreaId(1);
        // Closing the menu without applying puts the pick back from 1 to the area shown, 2, so the
        // next opening does not start from an abandoned choice.
        ctrl->dismissSheet(sheet::filter);
        QCOMPARE(ctrl->pickedAreaId(), 2);
        QCOMPARE(ctrl->currentAreaId(), 2);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class; without it the test's meta-object would be undefined at link time.
QTEST_MAIN(TestTableForms)
#include "tst_table_forms.moc"
