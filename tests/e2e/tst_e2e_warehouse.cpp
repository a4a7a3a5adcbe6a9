// The stock documents against the sample server, tablet layout: a goods receipt put together in
// the picker with the form beside it (a tracked product, an untracked one switched on, a supplier
// picked, 10 % off, other costs, bank transfer), saved, then listed under today. In both layouts,
// the first tap on an untracked product gives it its stock, and the receipt line comes from the
// next tap. In both layouts, a receipt whose save lost its answer after the server made it is
// saved once.

#include "e2e_order_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/controller/create_import_warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/features/select_customer/controller/bottom_sheet_list_search_controller.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/routes/route_page_rs_inoutward.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/await.h"

#include <QDate>
#include <QJsonArray>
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

// The picker of a new goods receipt opened from the stock documents, its first page loaded.
CreateImportWarehouseCtrl* openReceiptPicker(kmt::test::E2eApp& app, bool tablet) {
    tallyra::AppComposition& program = *app.program;
    kmt::test::showDisplayEntries(program, {"RS_INOUT_WARD", "NK", "XK"});
    program.navigator.open(kmt::route_names::warehouse);
    const QString listPage = QString::fromLatin1(tablet ? "warehouseDesktopPage" : "warehousePage");
    if (!app.ui.waitForItem(listPage) || !kmt::test::atRest(app.ui.find(listPage)))
        return nullptr;
    auto* list = program.registry.find<WarehouseCtrl>();
    if (!list || !QTest::qWaitFor([&] { return list->loadedCount() > 0 && list->runningActions() == 0; },
                                  kmt::test::widenedMs(10000)))
        return nullptr;
    if (!app.ui.click(QStringLiteral("warehouseAdd")) ||
        !app.ui.waitForItem(QStringLiteral("selectProductImportWarehousePage")))
        return nullptr;
    auto* form = program.registry.find<CreateImportWarehouseCtrl>();
    if (!form || !QTest::qWaitFor([&] { return form->rows().size() > 0 && form->runningActions() == 0; },
                                  kmt::test::widenedMs(10000)))
        return nullptr;
    if (!kmt::test::atRest(app.ui.find(QStringLiteral("selectProductImportWarehousePage"))))
        return nullptr;
    return form;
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
        kmt::test::showDisplayEntries(program, {"RS_INOUT_WARD", "NK", "XK"});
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
        KMT_TRY_AT_REST(app.ui.find("selectProductImportWarehousePage"));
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

    void anUntrackedProductFirstGetsItsStock_data() { kmt::test::e2eLayouts(); }

    // The add-stock sheet switches stock tracking on with an opening count: the count typed there
    // becomes the product's stock and no receipt line, and the product's next tap opens the line
    // editor whose quantity is the receipt's.
    void anUntrackedProductFirstGetsItsStock() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? kmt::test::E2eLayout::Tablet
                                                          : kmt::test::E2eLayout::Phone));
        CreateImportWarehouseCtrl* form = openReceiptPicker(app, tablet);
        QVERIFY2(form, qPrintable(app.ui.failure()));

        const int untracked = rowOf(*form, false);
        QVERIFY(untracked >= 0);
        const qint64 unit = form->rows().at(untracked).productProductUnitId;
        const QString tile = QStringLiteral("importWarehouseProduct_%1").arg(untracked);
        KMT_WAIT_FOR_ITEM(app.ui, tile);
        KMT_CLICK(app.ui, tile);
        QTRY_COMPARE(form->sheet(), QStringLiteral("addInventory"));
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseInventorySwitch");
        // The sheet as the shop knows it: the switch, then the price and the count, no note.
        QVERIFY(!app.ui.find(QStringLiteral("importWarehouseInventoryNote")));
        KMT_CLICK(app.ui, "importWarehouseInventorySwitch");
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseInventoryCountLabel");
        QCOMPARE(
            app.ui.find(QStringLiteral("importWarehouseInventoryCountLabel"))->property("text").toString(),
            QStringLiteral("Số lượng *"));
        form->typeInventoryCount(QStringLiteral("20"));
        form->typeInPrice(QStringLiteral("25000"));
        KMT_CLICK(app.ui, "importWarehouseAcceptInventory");
        QTRY_VERIFY_WITH_TIMEOUT(form->sheet().isEmpty() && form->runningActions() == 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            rowOfUnit(*form, unit) >= 0 && form->rows().at(rowOfUnit(*form, unit)).inventoryTracking, 10000);
        QCOMPARE(form->rows().at(rowOfUnit(*form, unit)).inventoryCount, 20.0);
        QCOMPARE(form->selectedCount(), 0);

        // The next tap makes the receipt's line, of the quantity typed there.
        const QString again = QStringLiteral("importWarehouseProduct_%1").arg(rowOfUnit(*form, unit));
        KMT_TRY_AT_REST(app.ui.find(again));
        KMT_CLICK(app.ui, again);
        QTRY_COMPARE(form->sheet(), QStringLiteral("lineEditor"));
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseUpdate");
        form->typeQuantity(QStringLiteral("4"));
        KMT_CLICK(app.ui, "importWarehouseUpdate");
        QTRY_COMPARE(form->selectedCount(), 1);
        QCOMPARE(form->totalQuantity(), 4.0);
        QCOMPARE(form->rows().at(rowOfUnit(*form, unit)).inventoryCount, 20.0);

        if (!tablet) {
            // A message meanwhile stands above the phone's continue bar, not over it.
            QQuickItem* bar = app.ui.find(QStringLiteral("importWarehouseContinue"));
            QTRY_VERIFY(bar && bar->isVisible() && bar->height() > 0);
            // The bar is measured where it stands when the message is shown: on a loaded machine
            // the page may not yet have laid it out at the bottom.
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("importWarehouseContinue")));
            kmt::ShowPopup* popup = &app.program->showPopup;
            QVERIFY(popup);
            popup->showSnackBar(QStringLiteral("Đã lưu"), 3000, true);
            QObject* snack = popup->currentSnackBar();
            QVERIFY(snack);
            QTRY_COMPARE(snack->property("slide").toReal(), 0.0);
            QQuickItem* window = app.program->window()->contentItem();
            QQuickItem* box = snack->property("contentItem").value<QQuickItem*>()->parentItem();
            const QRectF placed = box->mapRectToItem(window, QRectF(0, 0, box->width(), box->height()));
            const QRectF under = bar->mapRectToItem(window, QRectF(0, 0, bar->width(), bar->height()));
            QVERIFY2(placed.bottom() <= under.top() + 0.5,
                     qPrintable(QStringLiteral("the message ends at %1, the continue bar starts at %2")
                                    .arg(placed.bottom())
                                    .arg(under.top())));
        }
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Lines taken out and put back, and edited again, reach the server with their order as their
    // positions, one each (they came as 1, 2, 2).
    void theSavedLinesCarryTheirOrderAsPositions() {
        kmt::test::E2eApp app;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Tablet));
        CreateImportWarehouseCtrl* form = openReceiptPicker(app, true);
        QVERIFY2(form, qPrintable(app.ui.failure()));
        auto* receipt = dynamic_cast<CreateImportWarehouseCtrlImp*>(form);
        QVERIFY(receipt);
        QList<qint64> units;
        for (const ProductWarehouseModel& row : form->rows())
            if (row.inventoryTracking && units.size() < 3)
                units.append(row.productProductUnitId);
        QCOMPARE(units.size(), 3);
        const auto choose = [&](qint64 unit, const char* quantity) {
            form->openProduct(rowOfUnit(*form, unit));
            QCOMPARE(form->sheet(), QStringLiteral("lineEditor"));
            form->typeQuantity(QLatin1String(quantity));
            // The sheet's button takes one tap in two seconds: its action, as it runs it.
            form->updateLine();
            QVERIFY(form->sheet().isEmpty());
        };
        choose(units.at(0), "1");
        choose(units.at(1), "2");
        choose(units.at(2), "3");
        // The first taken out (quantity 0), then put back; the second edited again.
        choose(units.at(0), "0");
        QTRY_COMPARE(form->selectedCount(), 2);
        choose(units.at(0), "4");
        choose(units.at(1), "5");
        QCOMPARE(form->selectedCount(), 3);

        form->openSupplierSheet();
        KMT_WAIT_FOR_ITEM(app.ui, "supplierPicker");
        auto* suppliers = app.program->registry.find<BottomSheetListSearchController>();
        QVERIFY(suppliers);
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers->rows().isEmpty(), 10000);
        suppliers->pick(0);
        QTRY_VERIFY_WITH_TIMEOUT(form->supplier.id != 0, 10000);
        const qsizetype before =
            app.server.fixture(QStringLiteral("rs_inoutward.json")).value(u"documents").toArray().size();
        form->openPayment();
        QTRY_COMPARE(form->sheet(), QStringLiteral("payment"));
        form->confirmPayment();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(QStringLiteral("save")) && form->selectedCount() == 0, 10000);
        const QJsonArray documents =
            app.server.fixture(QStringLiteral("rs_inoutward.json")).value(u"documents").toArray();
        QCOMPARE(documents.size(), before + 1);
        QList<int> positions;
        QList<qint64> sent;
        for (const QJsonValue& line : documents.last().toObject().value(u"detail").toArray()) {
            positions.append(line.toObject().value(u"position").toInt(-1));
            sent.append(line.toObject().value(u"productProductUnitId").toInteger());
        }
        QCOMPARE(sent, (QList<qint64>{units.at(1), units.at(2), units.at(0)}));
        QCOMPARE(positions, (QList<int>{0, 1, 2}));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void aSaveClosesOnlyTheForm_data() {
        QTest::addColumn<bool>("leaveFirst");
        QTest::newRow("the form still open") << false;
        QTest::newRow("the form left while it is sent") << true;
    }

    // Phones: a saved receipt closes its form onto the picker; a user who already left the form
    // while the receipt was on its way stays on the picker, where the page once closed as well.
    void aSaveClosesOnlyTheForm() {
        QFETCH(bool, leaveFirst);
        sample::SampleServer::Settings settings;
        settings.answerDelayMs = [](const QString& method, const QString& path) {
            return method == QLatin1String("POST") && path.endsWith(QLatin1String("/rs-inoutward/create"))
                       ? 1500
                       : 0;
        };
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));
        CreateImportWarehouseCtrl* form = openReceiptPicker(app, false);
        QVERIFY2(form, qPrintable(app.ui.failure()));
        const QString picker = RoutePageRsInOutWard::selectProductImportWarehouse;
        const int pickerDepth = program.navigator.depth();

        const int tracked = rowOf(*form, true);
        QVERIFY(tracked >= 0);
        const QString tile = QStringLiteral("importWarehouseProduct_%1").arg(tracked);
        KMT_WAIT_FOR_ITEM(app.ui, tile);
        KMT_CLICK(app.ui, tile);
        QTRY_COMPARE(form->sheet(), QStringLiteral("lineEditor"));
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseUpdate");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("importWarehouseUpdate")));
        KMT_CLICK(app.ui, "importWarehouseUpdate");
        QTRY_COMPARE(form->selectedCount(), 1);
        QTRY_VERIFY(form->sheet().isEmpty());
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseContinue");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("importWarehouseContinue")));
        KMT_CLICK(app.ui, "importWarehouseContinue");
        QTRY_COMPARE(program.navigator.currentRoute(), RoutePageRsInOutWard::createImportWarehouse);
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseForm");
        KMT_TRY_AT_REST(program.navigator.currentPage());

        form->openSupplierSheet();
        KMT_WAIT_FOR_ITEM(app.ui, "supplierPicker");
        auto* suppliers = program.registry.find<BottomSheetListSearchController>();
        QVERIFY(suppliers);
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers->rows().isEmpty(), 10000);
        suppliers->pick(0);
        QTRY_VERIFY_WITH_TIMEOUT(form->supplier.id != 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  RoutePageRsInOutWard::createImportWarehouse, 10000);
        KMT_TRY_AT_REST(program.navigator.currentPage());

        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseImport");
        KMT_CLICK(app.ui, "importWarehouseImport");
        QTRY_COMPARE(form->sheet(), QStringLiteral("payment"));
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseConfirmPayment");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("importWarehouseConfirmPayment")));
        KMT_CLICK(app.ui, "importWarehouseConfirmPayment");
        QTRY_VERIFY(form->isBusy(QStringLiteral("save")));
        if (leaveFirst) {
            // The payment sheet gone (to the end of its closing), the back key is the form's.
            const auto sheetShown = [&] {
                for (QQuickItem* layer : program.window()->contentItem()->childItems())
                    for (QQuickItem* item : layer->childItems())
                        if (item->isVisible() && item->parent() &&
                            item->parent()->objectName() == QLatin1String("importWarehouseSheet"))
                            return true;
                return false;
            };
            QTRY_VERIFY(form->sheet().isEmpty());
            QTRY_VERIFY(!sheetShown());
            QVERIFY(form->isBusy(QStringLiteral("save")));
            QTest::keyClick(program.window(), Qt::Key_Back);
            QTRY_COMPARE(program.navigator.currentRoute(), picker);
            QVERIFY(form->isBusy(QStringLiteral("save")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(QStringLiteral("save")), 10000);
        QCOMPARE(form->selectedCount(), 0);
        QTRY_COMPARE(program.navigator.currentRoute(), picker);
        QTest::qWait(500);
        QCOMPARE(program.navigator.currentRoute(), picker);
        QCOMPARE(program.navigator.depth(), pickerDepth);
        QCOMPARE(program.registry.find<CreateImportWarehouseCtrl>(), form);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Nhập kho" on a receipt whose answer is lost after the server made it: the failure is said,
    // the form keeps its line, and "Nhập kho" again finds the receipt among the day's documents
    // instead of sending it a second time. The shop holds one receipt more, not two.
    void aReceiptWhoseAnswerWasLostIsSavedOnce_data() { kmt::test::e2eLayouts(); }
    void aReceiptWhoseAnswerWasLostIsSavedOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/rs-inoutward/create"), creates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? kmt::test::E2eLayout::Tablet
                                                          : kmt::test::E2eLayout::Phone));
        const auto stored = [&app] {
            return app.server.fixture(QStringLiteral("rs_inoutward.json"))
                .value(u"documents")
                .toArray()
                .size();
        };
        const qsizetype before = stored();
        CreateImportWarehouseCtrl* form = openReceiptPicker(app, tablet);
        QVERIFY2(form, qPrintable(app.ui.failure()));

        const int tracked = rowOf(*form, true);
        QVERIFY(tracked >= 0);
        const QString tile = QStringLiteral("importWarehouseProduct_%1").arg(tracked);
        KMT_WAIT_FOR_ITEM(app.ui, tile);
        KMT_CLICK(app.ui, tile);
        QTRY_COMPARE(form->sheet(), QStringLiteral("lineEditor"));
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseUpdate");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("importWarehouseUpdate")));
        KMT_CLICK(app.ui, "importWarehouseUpdate");
        QTRY_COMPARE(form->selectedCount(), 1);
        QTRY_VERIFY(form->sheet().isEmpty());
        if (!tablet) {
            KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseContinue");
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("importWarehouseContinue")));
            KMT_CLICK(app.ui, "importWarehouseContinue");
            QTRY_COMPARE(program.navigator.currentRoute(), RoutePageRsInOutWard::createImportWarehouse);
        }
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseForm");
        KMT_TRY_AT_REST(program.navigator.currentPage());
        form->openSupplierSheet();
        KMT_WAIT_FOR_ITEM(app.ui, "supplierPicker");
        auto* suppliers = program.registry.find<BottomSheetListSearchController>();
        QVERIFY(suppliers);
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers->rows().isEmpty(), 10000);
        suppliers->pick(0);
        QTRY_VERIFY_WITH_TIMEOUT(form->supplier.id != 0, 10000);
        KMT_TRY_AT_REST(program.navigator.currentPage());

        const auto save = [&] {
            return kmt::test::stepHeld([&] {
                KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseImport");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("importWarehouseImport")));
                KMT_CLICK(app.ui, "importWarehouseImport");
                QTRY_COMPARE(form->sheet(), QStringLiteral("payment"));
                KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseConfirmPayment");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("importWarehouseConfirmPayment")));
                KMT_CLICK(app.ui, "importWarehouseConfirmPayment");
                QTRY_VERIFY(form->sheet().isEmpty());
                QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(QStringLiteral("save")), 10000);
            });
        };
        QVERIFY(save());
        QCOMPARE(*creates, 1);
        KMT_WAIT_FOR_ITEM(app.ui, "dialogMessage");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("closeButton")));
        KMT_CLICK(app.ui, "closeButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "dialogMessage");
        QCOMPARE(stored(), before + 1);
        QCOMPARE(form->selectedCount(), 1);
        QTest::qWait(300);

        QVERIFY(save());
        QTRY_COMPARE_WITH_TIMEOUT(form->selectedCount(), 0, 10000);
        QCOMPARE(*creates, 1);
        QCOMPARE(stored(), before + 1);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eWarehouse)
#include "tst_e2e_warehouse.moc"
