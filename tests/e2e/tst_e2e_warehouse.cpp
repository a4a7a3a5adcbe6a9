// The stock documents against the sample server, tablet layout: a goods receipt put together in
// the picker with the form beside it (a tracked product, an untracked one switched on, a supplier
// picked, 10 % off, other costs, bank transfer), saved, then listed under today.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/controller/create_import_warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/features/select_customer/controller/bottom_sheet_list_search_controller.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_ctrl.h"
#include "support/await.h"

#include <QDate>
#include <QQuickWindow>

using namespace kmt::rs_inoutward;

namespace {

int rowOf(const CreateImportWarehouseCtrl& form, bool tracked, qint64 skip = 0) {
    for (int i = 0; i < form.rows().size(); ++i) {
        const ProductWarehouseModel& row = form.rows().at(i);
        if (row.inventoryTracking == tracked && row.productProductUnitId != skip &&
            (tracked || row.isPrimary))
            return i;
    }
    return -1;
}

int rowOfUnit(const CreateImportWarehouseCtrl& form, qint64 productProductUnitId) {
    for (int i = 0; i < form.rows().size(); ++i)
        if (form.rows().at(i).productProductUnitId == productProductUnitId)
            return i;
    return -1;
}

} // namespace

class TestE2eWarehouse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createAReceiptAndFindItUnderToday() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = 2001;
        // The company's display entries of the stock documents, as the sample shop lists them.
        QList<kmt::DisplayConfigModel> entries = program.appInfor.listDisplayConfig;
        for (const auto& [code, position] :
             {std::pair{"RS_INOUT_WARD", 20}, std::pair{"NK", 21}, std::pair{"XK", 22}}) {
            kmt::DisplayConfigModel e;
            e.code = QString::fromLatin1(code);
            e.position = position;
            e.active = true;
            entries.append(e);
        }
        program.appInfor.listDisplayConfig = entries;
        program.appInfor.convertListDisplayConfigToMap();

        program.navigator.open(kmt::route_names::warehouse);
        KMT_WAIT_FOR_ITEM(app.ui, "warehouseDesktopPage");
        auto* list = program.registry.find<WarehouseCtrl>();
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->loadedCount() > 0, 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        KMT_WAIT_FOR_ITEM(app.ui, "warehouseChip_1");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        int todayBefore = 0;
        for (const WarehouseDay& day : list->days)
            if (day.key == today)
                todayBefore = day.count;

        QVERIFY(app.ui.find(QStringLiteral("warehouseAdd"))->isVisible());
        list->addImport();
        KMT_WAIT_FOR_ITEM(app.ui, "selectProductImportWarehousePage");
        auto* form = program.registry.find<CreateImportWarehouseCtrl>();
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(form->rows().size() > 0 && form->runningActions() == 0, 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseForm");

        // A tracked product x 3.
        const int tracked = rowOf(*form, true);
        QVERIFY(tracked >= 0);
        // Tapped as a shop does, once the picker has slid in: the line editor must come up over
        // it and its Update button add the line.
        QTRY_VERIFY(kmt::test::atRest(app.ui.find("selectProductImportWarehousePage")));
        KMT_WAIT_FOR_ITEM(app.ui, QStringLiteral("importWarehouseProduct_%1").arg(tracked));
        KMT_CLICK(app.ui, QStringLiteral("importWarehouseProduct_%1").arg(tracked));
        QTRY_COMPARE(form->sheet(), QStringLiteral("lineEditor"));
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseUpdate");
        form->typeQuantity(QStringLiteral("3"));
        KMT_CLICK(app.ui, "importWarehouseUpdate");
        QTRY_COMPARE(form->selectedCount(), 1);

        // An untracked one switched on with 10 at 25,000, then taken once.
        const int untracked = rowOf(*form, false);
        QVERIFY(untracked >= 0);
        const qint64 unit = form->rows().at(untracked).productProductUnitId;
        form->openProduct(untracked);
        QCOMPARE(form->sheet(), QStringLiteral("addInventory"));
        form->setIsShowInventory(true);
        form->typeInventoryCount(QStringLiteral("10"));
        form->typeInPrice(QStringLiteral("25000"));
        form->acceptInventory();
        QTRY_VERIFY_WITH_TIMEOUT(form->sheet().isEmpty() && form->runningActions() == 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            rowOfUnit(*form, unit) >= 0 && form->rows().at(rowOfUnit(*form, unit)).inventoryTracking, 10000);
        QCOMPARE(form->rows().at(rowOfUnit(*form, unit)).inventoryCount, 10.0);
        form->openProduct(rowOfUnit(*form, unit));
        QCOMPARE(form->sheet(), QStringLiteral("lineEditor"));
        form->updateLine();
        QCOMPARE(form->selectedCount(), 2);

        // A supplier from the picker.
        form->openSupplierSheet();
        KMT_WAIT_FOR_ITEM(app.ui, "supplierPicker");
        auto* suppliers = program.registry.find<BottomSheetListSearchController>();
        QVERIFY(suppliers);
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers->rows().isEmpty(), 10000);
        const QString supplierName = suppliers->rows().constFirst().name;
        suppliers->pick(0);
        QTRY_COMPARE_WITH_TIMEOUT(form->supplierText().startsWith(supplierName), true, 10000);

        // 10 % off and 50,000 of other costs.
        const double goods = form->amount();
        // The discount sheet's answer for 10 percent.
        auto* receipt = dynamic_cast<CreateImportWarehouseCtrlImp*>(form);
        QVERIFY(receipt);
        receipt->updateDiscount(DiscountModel{0, std::nullopt, 10.0, 0});
        form->openOtherPrice();
        form->typeOtherPrice(QStringLiteral("50000"));
        form->confirmOtherPrice();
        const double toPay = goods - goods * 0.1 + 50000;
        QCOMPARE(form->totalAmount(), toPay);
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseLine_1");

        // Bank transfer, saved: the picker closes and the list shows the receipt under today.
        QVERIFY(app.ui.find(QStringLiteral("importWarehouseImport"))->isVisible());
        form->openPayment();
        QTRY_COMPARE(form->sheet(), QStringLiteral("payment"));
        form->choosePaymentMethod(1);
        form->confirmPayment();
        KMT_WAIT_FOR_ITEM(app.ui, "warehouseDesktopPage");
        QTRY_VERIFY_WITH_TIMEOUT(!list->days.isEmpty() && list->days.constFirst().key == today &&
                                     list->days.constFirst().count == todayBefore + 1,
                                 10000);
        bool found = false;
        for (const InOutWardList& row : list->listData)
            found = found ||
                    (row.dayKey() == today && row.totalAmount == toPay && row.customerName == supplierName);
        QVERIFY(found);
        // The day's header comes with the list's next layout passes (the reload and the pages that
        // fill the view move it until they settle): tapped once it is in view.
        const QString header = QStringLiteral("warehouseDay_") + today;
        QTRY_VERIFY_WITH_TIMEOUT(app.ui.click(header), 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eWarehouse)
#include "tst_e2e_warehouse.moc"
