// The floor's writes whose answer is lost after the sample server acted, then tapped again, in
// both layouts: a new area, a new table in an area, a table and an area deleted in the edit mode.
// The floor is read back before anything goes again: one area, one table, one delete, each said
// done.

#include "e2e_lost_answer_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"

#include <QJsonArray>

using kmt::area::TableCtrl;
using kmt::test::E2eApp;

namespace floor_lost_answers {

// The floor page of the shop owner's first company, loaded.
TableCtrl* openFloor(E2eApp& app, bool tablet) {
    // The checks run in a lambda because a failing Qt Test macro returns from the function it
    // stands in without a value, which a function returning a pointer does not allow.
    TableCtrl* floor = nullptr;
    const bool held = kmt::test::stepHeld([&] {
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        // The floor's editing is on.
        kmt::test::showDisplayEntries(*app.program, {"KV"});
        app.program->navigator.open(kmt::route_names::table);
        KMT_WAIT_FOR_ITEM(app.ui, "tablePage");
        // Looked up only once the page's item is there, as the controller is expected to come with
        // the page.
        floor = app.program->registry.find<TableCtrl>();
        QVERIFY(floor);
        // The tests rely on these four areas: they index areaList at 1 or 3 without a bounds
        // check, and one of them expects a fifth after its create.
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.size(), qsizetype(4), 10000);
        QTRY_COMPARE(floor->runningActions(), 0);
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("tablePage")), 10000);
    });
    // The pointer may already be set when a later wait fails, so the result of the steps decides:
    // a half-loaded floor comes back as null, and the callers stop at QVERIFY(floor).
    return held ? floor : nullptr;
}

// Counts instead of searching, so that an area made twice gives 2 and fails the comparison with 1,
// where a plain lookup would still succeed.
int areasNamed(const TableCtrl* floor, const QString& name) {
    int n = 0;
    for (const auto& area : floor->areaList)
        n += area.name == name ? 1 : 0;
    return n;
}

// Goes through every area, so a table that landed in the wrong one is counted too. A table without
// a name counts as an empty string; a caller passing an empty name would therefore count the
// unnamed ones.
int tablesNamed(const TableCtrl* floor, const QString& name) {
    int n = 0;
    for (const auto& area : floor->areaList)
        for (const auto& table : area.units)
            n += table.name.value_or(QString()) == name ? 1 : 0;
    return n;
}

} // namespace floor_lost_answers

using namespace floor_lost_answers;

// Each test sets up the loss of one route's first answer before the app starts, acts once, closes
// the popup, then acts again through the same controls. The counter shared with the loss must
// reach 1 after the first act and still be 1 after the second, while the controller's list shows
// the change exactly once.
class TestE2eFloorLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this slot with the test by the _data suffix; its rows supply the "tablet"
    // value that QFETCH reads, so the test runs once per row.
    void anAreaWhoseCreateAnswerWasLostIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void anAreaWhoseCreateAnswerWasLostIsMadeOnce() {
        QFETCH(bool, tablet);
        // Held by shared pointer because both the answer loss inside the settings and this test
        // use the same count.
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseFirstAnswerTo(QStringLiteral("POST"), QStringLiteral("/area/create"), creates);
        E2eApp app(settings);
        TableCtrl* floor = openFloor(app, tablet);
        QVERIFY(floor);
        const QString name = QStringLiteral("Sân thượng");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableAddArea")));
        KMT_CLICK(app.ui, "tableAddArea");
        KMT_WAIT_FOR_ITEM(app.ui, "tableAreaSave");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableAreaSave")));
        KMT_TYPE_TEXT(app.ui, "tableAreaName_input_field", name);
        // The typed text has to reach the controller before the save is tapped, or the save could
        // go out with an incomplete name.
        QTRY_COMPARE(floor->formText(), name);
        KMT_CLICK(app.ui, "tableAreaSaveButton");
        // Waits for the create to reach the server, so the popup closed next is the one of the
        // lost answer and not of an earlier failure.
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QTest::qWait(2100); // the shared tap guard

        // The form is still open with its name after the popup, so the second save is tapped
        // without typing anything again.
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableAreaSave")));
        KMT_CLICK(app.ui, "tableAreaSaveButton");
        // The message is awaited before the counter is read: it marks the end of the second save,
        // so a repeated create would already show as 2 below.
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("table_saveFoundOnServer")), 10000);
        // The second save must also close the form, just as a save whose answer arrived does.
        QTRY_VERIFY(floor->sheets().isEmpty());
        QCOMPARE(*creates, 1);
        // Four areas were loaded, so one create makes five; the count by name then tells that the
        // added one is this area and that it has no twin.
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.size(), qsizetype(5), 10000);
        QCOMPARE(areasNamed(floor, name), 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    void aTableWhoseCreateAnswerWasLostIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aTableWhoseCreateAnswerWasLostIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("POST"),
                                                           QStringLiteral("/area-unit/create"), creates);
        E2eApp app(settings);
        TableCtrl* floor = openFloor(app, tablet);
        QVERIFY(floor);
        // The strip's entry in sight: the third on tablets, the first on phones.
        const int at = tablet ? 3 : 1;
        // Taken before the create, as the base for the expected tables + 1 at the end.
        const qsizetype tables = floor->areaList.at(at).units.size();
        const QString name = QStringLiteral("Bàn góc");
        KMT_CLICK(app.ui, QStringLiteral("tableArea_%1").arg(at));
        // The area has to be the current one before its add cell is used, since the strip's tap
        // takes effect with a delay.
        QTRY_COMPARE(floor->currentAreaId(), floor->areaList.at(at).id);
        KMT_WAIT_FOR_ITEM(app.ui, QStringLiteral("tableAdd_%1").arg(at));
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableAdd_%1").arg(at)));
        KMT_CLICK(app.ui, QStringLiteral("tableAdd_%1").arg(at));
        KMT_WAIT_FOR_ITEM(app.ui, "tableTableSave");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableTableSave")));
        KMT_TYPE_TEXT(app.ui, "tableTableName_input_field", name);
        QTRY_COMPARE(floor->formText(), name);
        KMT_CLICK(app.ui, "tableTableSaveButton");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        // Lets the tap guard run out, as in the area test, so that the second tap on the same
        // button counts as a new one.
        QTest::qWait(2100);

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableTableSave")));
        KMT_CLICK(app.ui, "tableTableSaveButton");
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("table_saveFoundOnServer")), 10000);
        QTRY_VERIFY(floor->sheets().isEmpty());
        QCOMPARE(*creates, 1);
        // The size is checked in this area and the name over the whole floor: together they show
        // one new table, in the area it was added to.
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.at(at).units.size(), tables + 1, 10000);
        QCOMPARE(tablesNamed(floor, name), 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The edit mode, a free table of an area deleted; its answer lost after the server
    // deleted it; the form, still open, deletes again: the table is gone, so nothing is sent and
    // the delete is said done.
    void aTableWhoseDeleteAnswerWasLostIsDeletedOnce_data() { kmt::test::e2eLayouts(); }
    void aTableWhoseDeleteAnswerWasLostIsDeletedOnce() {
        QFETCH(bool, tablet);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("POST"),
                                                           QStringLiteral("/area-unit/delete"), deletes);
        E2eApp app(settings);
        TableCtrl* floor = openFloor(app, tablet);
        QVERIFY(floor);
        const int at = tablet ? 3 : 1;
        const qsizetype tables = floor->areaList.at(at).units.size();
        // Its first table without a bill: only those are edited.
        qsizetype cell = 0;
        // Stops at the first table not in use. If all are in use, cell ends equal to tables and
        // the check below fails before at(cell) could read past the list.
        while (cell < tables && floor->areaList.at(at).units.at(cell).isUsed())
            ++cell;
        QVERIFY(cell < tables);
        const QString name = floor->areaList.at(at).units.at(cell).name.value_or(QString());
        // The end of the test counts tables by this name and expects 0, which proves the delete
        // only if the name is not empty and belongs to a single table now.
        QVERIFY(!name.isEmpty());
        QCOMPARE(tablesNamed(floor, name), 1);
        KMT_CLICK(app.ui, QStringLiteral("tableArea_%1").arg(at));
        QTRY_COMPARE(floor->currentAreaId(), floor->areaList.at(at).id);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableEditMode")));
        KMT_CLICK(app.ui, "tableEditMode");
        // Built from the area's index and the table's index within it: on a tablet with the first
        // table free, this is "tableCell_3_0_edit".
        const QString edit = QStringLiteral("tableCell_%1_%2_edit").arg(at).arg(cell);
        KMT_WAIT_FOR_ITEM(app.ui, edit);
        KMT_TRY_AT_REST(app.ui.find(edit));
        KMT_CLICK(app.ui, edit);
        KMT_WAIT_FOR_ITEM(app.ui, "tableTableDelete");
        // Used for both attempts. It starts at the form's delete button and not at the cell,
        // because the form stays open after the lost answer; the confirmation is asked each time.
        const auto deleteTable = [&app] {
            return kmt::test::stepHeld([&] {
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableTableDelete")));
                KMT_CLICK(app.ui, "tableTableDelete");
                KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
                KMT_CLICK(app.ui, "confirmButton");
            });
        };
        QVERIFY(deleteTable());
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QTest::qWait(2100);

        QVERIFY(deleteTable());
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("table_deleteFoundOnServer")), 10000);
        QTRY_VERIFY(floor->sheets().isEmpty());
        QCOMPARE(*deletes, 1);
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.at(at).units.size(), tables - 1, 10000);
        QCOMPARE(tablesNamed(floor, name), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A new area deleted from its block in the edit mode, its answer lost after the server deleted
    // it; its block, still shown, deleted again: the area is gone, so
    // nothing is sent and the delete is said done.
    void anAreaWhoseDeleteAnswerWasLostIsDeletedOnce_data() { kmt::test::e2eLayouts(); }
    void anAreaWhoseDeleteAnswerWasLostIsDeletedOnce() {
        QFETCH(bool, tablet);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseFirstAnswerTo(QStringLiteral("POST"), QStringLiteral("/area/delete"), deletes);
        E2eApp app(settings);
        TableCtrl* floor = openFloor(app, tablet);
        QVERIFY(floor);
        // Every area of the shop has a table in use, which the shop does not delete: a new one.
        const QString name = QStringLiteral("Khu tạm");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableAddArea")));
        KMT_CLICK(app.ui, "tableAddArea");
        KMT_WAIT_FOR_ITEM(app.ui, "tableAreaSave");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableAreaSave")));
        KMT_TYPE_TEXT(app.ui, "tableAreaName_input_field", name);
        QTRY_COMPARE(floor->formText(), name);
        KMT_CLICK(app.ui, "tableAreaSaveButton");
        // This create is answered normally, since the loss is set for "/area/delete" alone.
        QTRY_COMPARE_WITH_TIMEOUT(areasNamed(floor, name), 1, 10000);
        QTRY_VERIFY(floor->sheets().isEmpty());
        QTRY_COMPARE(floor->runningActions(), 0);
        // The message of the create has to be gone first, so that the text read after the deletes
        // belongs to them.
        QTRY_VERIFY_WITH_TIMEOUT(kmt::test::snackTextShown(app).isEmpty(), 5000);
        // Finds the new area by name, so the test does not depend on where the list puts it. The
        // wait above has seen one area of that name, so the loop ends on a valid index.
        int at = 0;
        while (at < floor->areaList.size() && floor->areaList.at(at).name != name)
            ++at;
        // Counted with the new area included: four loaded and one added give 5, and the delete
        // must bring the list back to 4.
        const qsizetype areas = floor->areaList.size();
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableEditMode")));
        KMT_CLICK(app.ui, "tableEditMode");
        const QString edit = QStringLiteral("tableBlockEdit_%1").arg(at);
        // Unlike the table's delete, each attempt begins at the block's edit button and opens the
        // area's form anew. The block is scrolled to the middle first, as it may lie outside the
        // visible part of the page.
        const auto deleteArea = [&] {
            return kmt::test::stepHeld([&] {
                KMT_WAIT_FOR_ITEM(app.ui, edit);
                kmt::test::scrollToMiddle(app, edit);
                KMT_TRY_AT_REST(app.ui.find(edit));
                KMT_CLICK(app.ui, edit);
                KMT_WAIT_FOR_ITEM(app.ui, "tableAreaDelete");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("tableAreaDelete")));
                KMT_CLICK(app.ui, "tableAreaDelete");
                KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
                KMT_CLICK(app.ui, "confirmButton");
            });
        };
        QVERIFY(deleteArea());
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(areasNamed(floor, name), 1); // still shown: nothing said it went
        QTest::qWait(2100);

        QVERIFY(deleteArea());
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("table_deleteFoundOnServer")), 10000);
        QCOMPARE(*deletes, 1);
        // The list must lose one area even though the second attempt sent no delete: the area
        // leaves the floor because it was found missing on the server.
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.size(), areas - 1, 10000);
        QCOMPARE(areasNamed(floor, name), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eFloorLostAnswers)
#include "tst_e2e_floor_lost_answers.moc"
