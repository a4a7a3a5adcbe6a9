// The kitchen and its processing areas against the sample server. Tablets: a new area with three
// products found by a search without accents; then in the kitchen one unit of a dish is prepared
// and, in the completion column, served. Phones: an area made and deleted through its own page,
// the list following both.

#include "e2e_app.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_kitchen/kitchen/processing/controller/processing_ctrl.h"
#include "kmt_feat_processing_area/processing_area/controller/processing_area_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/add_product_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/processing_area_detail_ctrl.h"
#include "support/await.h"

#include <QQuickWindow>

namespace {

// Puts a signed-in session straight into the program instead of typing into the login page. Each
// test calls it once the login route shows and before it opens a page of its own.
void signInToKitchen(kmt::test::E2eApp& app) {
    tallyra::AppComposition& program = *app.program;
    kmt::test::await(
        program.appBox.put(QStringLiteral("key_token"), app.server.issueToken(app.server.sampleUserName())));
    // Company 2001 is set twice, in the stored box here and as lastCompany below; the two must
    // stay the same number.
    kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
    program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
    program.appInfor.lastCompany.id = 2001;
    kmt::DisplayConfigModel preparation;
    preparation.code = QStringLiteral("CCB");
    preparation.displayName = QStringLiteral("Chờ chế biến");
    preparation.position = 1;
    preparation.active = true;
    // Copied from the first entry, so active stays true; code, name and position are then
    // replaced.
    kmt::DisplayConfigModel completion = preparation;
    completion.code = QStringLiteral("CCU");
    completion.displayName = QStringLiteral("Chờ cung ứng");
    completion.position = 2;
    program.appInfor.listDisplayConfig = {preparation, completion};
    // Has to follow the assignment, as the map is made from the list: converted earlier, it would
    // lack CCB and CCU.
    program.appInfor.convertListDisplayConfigToMap();
}

} // namespace

// Each slot builds its own E2eApp with its own server, so nothing made in one test reaches
// another. Both area tests rely on this when they expect their new area as row 15.
class TestE2eKitchen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anAreaWithThreeProducts() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        // The layout follows the window's width: 1280 gives the tablet layout here, 400 the phone
        // one in the next test. The wait lets the resize take effect before a page is opened.
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        signInToKitchen(app);

        program.navigator.open(kmt::route_names::processingAreaList);
        KMT_WAIT_FOR_ITEM(app.ui, "processingAreaRow_4");
        KMT_WAIT_FOR_ITEM(app.ui, "processingAreaHint");
        auto* list = program.registry.find<kmt::processing_area::ProcessingAreaCtrl>();
        QVERIFY(list);
        // On tablets the form belongs to the list's controller and shares its page; the phone test
        // finds it in the registry after its own page has opened.
        auto* form = list->detail();
        QVERIFY(form);
        // A click goes to a place on the screen, so an item still moving could be missed.
        QVERIFY(kmt::test::atRest(app.ui.find("processingAreaAdd")));
        KMT_CLICK(app.ui, "processingAreaAdd");
        QTRY_VERIFY(!form->showDefaultScreen());
        KMT_TYPE_TEXT(app.ui, "processingAreaName_input_field", "Quầy bánh mới");
        KMT_CLICK(app.ui, "processingAreaProductAdd");
        QTRY_VERIFY(form->pickerOpen());
        auto* picker = form->picker();
        KMT_WAIT_FOR_ITEM(app.ui, "pickerSearch");
        // The picker's first load must end before the search is typed, or its rows could be taken
        // for the search's result.
        QTRY_COMPARE_WITH_TIMEOUT(picker->runningActions(), 0, 10000);
        QVERIFY(kmt::test::atRest(app.ui.find("pickerSearch")));
        KMT_TYPE_TEXT(app.ui, "pickerSearch", "banh");
        // "banh" finds "Bánh ...".
        QTRY_COMPARE_WITH_TIMEOUT(picker->searchText(), QStringLiteral("banh"), 5000);
        // The search text is awaited first because runningActions is also zero before the search
        // begins; this wait alone could pass on the unfiltered products.
        QTRY_COMPARE_WITH_TIMEOUT(picker->runningActions(), 0, 10000);
        QTRY_VERIFY(picker->listItem()->count() >= 3);
        auto* rows = qobject_cast<kmt::processing_area::AddProductProcessingAreaCtrlImp*>(picker)->rows();
        for (int i = 0; i < 3; ++i) {
            QVERIFY(rows->at(i).name.startsWith(QStringLiteral("Bánh")));
            // Ticks are named by product unit and not by row number, so the name has to be built
            // from the row's data.
            const QString tick = QStringLiteral("pickerTick_%1").arg(rows->at(i).productProductUnitId);
            KMT_CLICK(app.ui, tick);
        }
        KMT_CLICK(app.ui, "pickerDone");
        QTRY_VERIFY(!form->pickerOpen());
        QCOMPARE(form->listProductOfArea().size(), 3);
        // pickerOpen turns false in the controller, while the sheet may still be on screen over
        // the save button; the click waits until it is gone.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "pickerDone");
        KMT_CLICK(app.ui, "processingAreaSave");
        // Saved: the form is empty for the next area, and the list finds the new one.
        QTRY_COMPARE_WITH_TIMEOUT(form->nameController()->text(), QString(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        KMT_TYPE_TEXT(app.ui, "processingAreaSearch", "mới");
        // 15 belongs to the area and is not its place in the list: in the phone test the same name
        // is found when the list holds a single row.
        KMT_WAIT_FOR_ITEM(app.ui, "processingAreaRow_15");
        KMT_CLICK(app.ui, "processingAreaRow_15");
        QTRY_COMPARE_WITH_TIMEOUT(form->listProductOfArea().size(), 3, 10000);
        // The name was seen empty after the save, so this text comes from the saved area and not
        // from what was typed.
        QCOMPARE(form->nameController()->text(), QStringLiteral("Quầy bánh mới"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Phones: the form is a page of its own; the list under it follows each save and delete.
    void aPhoneAreaIsMadeThenDeleted() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        signInToKitchen(app);

        program.navigator.open(kmt::route_names::processingAreaList);
        KMT_WAIT_FOR_ITEM(app.ui, "processingAreaRow_4");
        auto* list = qobject_cast<kmt::processing_area::ProcessingAreaCtrlImp*>(
            program.registry.find<kmt::processing_area::ProcessingAreaCtrl>());
        QVERIFY(list);
        QVERIFY(kmt::test::atRest(app.ui.find("processingAreaSearch")));
        KMT_TYPE_TEXT(app.ui, "processingAreaSearch", "mới");
        QTRY_COMPARE_WITH_TIMEOUT(list->searchText(), QStringLiteral("mới"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        // No area matches "mới" yet. The search is left in place, so the count going from 0 to 1
        // after the save and back to 0 after the delete shows that the list follows both.
        QCOMPARE(list->rows()->count(), 0);

        KMT_CLICK(app.ui, "processingAreaAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "processingAreaDetailPage");
        QVERIFY(kmt::test::atRest(app.ui.find("processingAreaDetailPage")));
        auto* form = program.registry.find<kmt::processing_area::ProcessingAreaDetailCtrl>();
        QVERIFY(form);
        KMT_TYPE_TEXT(app.ui, "processingAreaName_input_field", "Quầy bánh mới");
        KMT_CLICK(app.ui, "processingAreaProductAdd");
        QTRY_VERIFY(form->pickerOpen());
        auto* picker = form->picker();
        KMT_WAIT_FOR_ITEM(app.ui, "pickerSearch");
        QTRY_COMPARE_WITH_TIMEOUT(picker->runningActions(), 0, 10000);
        auto* rows = qobject_cast<kmt::processing_area::AddProductProcessingAreaCtrlImp*>(picker)->rows();
        // Checked first because the next line reads row 0.
        QVERIFY(rows->count() > 0);
        const QString tick = QStringLiteral("pickerTick_%1").arg(rows->at(0).productProductUnitId);
        KMT_WAIT_FOR_ITEM(app.ui, tick);
        QVERIFY(kmt::test::atRest(app.ui.find(tick)));
        KMT_CLICK(app.ui, tick);
        KMT_CLICK(app.ui, "pickerDone");
        QTRY_VERIFY(!form->pickerOpen());
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "pickerDone");
        KMT_CLICK(app.ui, "processingAreaSave");

        // Saved: back at the list, which shows the new area under the same search.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "processingAreaDetailPage");
        KMT_WAIT_FOR_ITEM(app.ui, "processingAreaRow_15");
        // The row can appear while the list is still loading, so the count is read only after the
        // last action has ended.
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        QCOMPARE(list->rows()->count(), 1);

        KMT_CLICK(app.ui, "processingAreaRow_15");
        KMT_WAIT_FOR_ITEM(app.ui, "processingAreaDelete");
        // The form's page was closed by the save and opened again by the tap, so its controller is
        // looked up anew instead of using the earlier pointer.
        form = program.registry.find<kmt::processing_area::ProcessingAreaDetailCtrl>();
        // Waits for the area's load; one product was ticked, so one must come back.
        QTRY_COMPARE_WITH_TIMEOUT(form->listProductOfArea().size(), 1, 10000);
        QVERIFY(kmt::test::atRest(app.ui.find("processingAreaDelete")));
        KMT_CLICK(app.ui, "processingAreaDelete");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QVERIFY(kmt::test::atRest(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");

        // Deleted: back at the list, without the area.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "processingAreaDetailPage");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "processingAreaRow_15");
        QCOMPARE(list->rows()->count(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    void aDishPreparedThenServed() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        signInToKitchen(app);

        program.navigator.open(kmt::route_names::kitchenProcessing);
        KMT_WAIT_FOR_ITEM(app.ui, "kitchenPage");
        auto* kitchen = program.registry.find<kmt::kitchen::ProcessingCtrl>();
        QVERIFY(kitchen);
        QTRY_COMPARE_WITH_TIMEOUT(kitchen->runningActions(), 0, 10000);
        QVERIFY(kitchen->preparation()->rows()->count() > 0);
        // Held by value, since the entry leaves this column once prepared and its id is still
        // needed to find it in the next one.
        const kmt::kitchen::ProcessingModel first = kitchen->preparation()->rows()->at(0);
        const QString card = QStringLiteral("entry_0_%1").arg(first.id);
        KMT_WAIT_FOR_ITEM(app.ui, card);
        QVERIFY(kmt::test::atRest(app.ui.find(card)));
        KMT_CLICK(app.ui, card + "_all");
        // Prepared: it waits in the completion column.
        const QString served = QStringLiteral("entry_1_%1").arg(first.id);
        KMT_WAIT_FOR_ITEM(app.ui, served);
        // The card can show before the first change has finished; the second tap waits so that the
        // two changes do not overlap.
        QTRY_COMPARE_WITH_TIMEOUT(kitchen->runningActions(), 0, 10000);
        QVERIFY(kmt::test::atRest(app.ui.find(served)));
        KMT_CLICK(app.ui, served + "_all");
        // Served, the entry leaves the completion column too.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, served);
        QTRY_COMPARE_WITH_TIMEOUT(kitchen->runningActions(), 0, 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

// The Q_OBJECT class is defined in this source file, so moc's output is included after it, where
// the class is already known.
KMT_E2E_MAIN(TestE2eKitchen)
#include "tst_e2e_kitchen.moc"
