// The goods receipt's discount sheet and supplier picker over its form, in both layouts: each is a
// titled sheet in the shared frame, opened from the form, and a tap beside it, the back key and
// Esc each close it without an answer, the form as it was. Then the answers: 10 % typed on the
// keypad and confirmed, a supplier tapped twice, once taken and the form kept. Both were full
// pages once, left only by their answer, and deaf to the keys.

#include "e2e_back_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_rs_inoutward/features/discount/controller/discount_ctrl.h"
#include "kmt_feat_rs_inoutward/features/select_customer/controller/bottom_sheet_list_search_controller.h"

#include <QQuickItem>

using namespace kmt::rs_inoutward;

namespace {

// Closes the sheet on top by `way`: "outside" (a tap on the window's corner, beside the sheet in
// both layouts), "back key" or "Esc".
void dismissBy(kmt::test::E2eApp& app, const QString& way) {
    if (way == QLatin1String("outside"))
        QTest::mouseClick(app.program->window(), Qt::LeftButton, {}, QPoint(10, 10));
    else
        QTest::keyClick(app.program->window(), way == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_Back);
}

// The shown title of the sheet whose box is `boxName`.
QString sheetTitleOf(kmt::test::E2eApp& app, const QString& boxName) {
    QQuickItem* box = app.ui.find(boxName);
    QQuickItem* title =
        box ? kmt::test::WindowDriver::findIn(box->parentItem(), QStringLiteral("sheetTitle")) : nullptr;
    return title ? title->property("text").toString() : QString();
}

} // namespace

class TestE2eReceiptSheets : public QObject {
    Q_OBJECT

    // A new goods receipt opened from the stock documents with one tracked product taken, its
    // form in front (its own page on phones, beside the picker on tablets).
    static void openFormWithALine(kmt::test::E2eApp& app, bool tablet, CreateImportWarehouseCtrl*& form) {
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::openMainPage(app,
                                        tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone,
                                        {"HOME", "RS_INOUT_WARD", "NK", "XK"}));

        program.navigator.open(kmt::route_names::warehouse);
        const QString listPage = QString::fromLatin1(tablet ? "warehouseDesktopPage" : "warehousePage");
        KMT_WAIT_FOR_ITEM(app.ui, listPage);
        KMT_TRY_AT_REST(app.ui.find(listPage));
        KMT_CLICK(app.ui, "warehouseAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "selectProductImportWarehousePage");
        form = program.registry.find<CreateImportWarehouseCtrl>();
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(form->rows().size() > 0 && form->runningActions() == 0, 10000);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("selectProductImportWarehousePage")));
        int tracked = -1;
        for (int i = 0; i < form->rows().size() && tracked < 0; ++i)
            if (form->rows().at(i).inventoryTracking)
                tracked = i;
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
        }
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseForm");
        // Phones: the form's own page over the picker; tablets: the form beside it.
        if (!tablet)
            QTRY_VERIFY(form->formPageOpen());
    }

private Q_SLOTS:
    void sheetsCloseWithoutAnAnswer_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("sheet");
        for (const bool tablet : {false, true})
            for (const char* sheet : {"discount", "supplier"})
                QTest::addRow("%s, %s", tablet ? "tablet" : "phone", sheet)
                    << tablet << QString::fromLatin1(sheet);
    }

    void sheetsCloseWithoutAnAnswer() {
        QFETCH(bool, tablet);
        QFETCH(QString, sheet);
        const bool discount = sheet == QLatin1String("discount");
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        CreateImportWarehouseCtrl* form = nullptr;
        openFormWithALine(app, tablet, form);
        if (QTest::currentTestFailed())
            return;
        const QString formRoute = program.navigator.currentRoute();
        const int depth = program.navigator.depth();
        KMT_TRY_AT_REST(program.navigator.currentPage());

        const QString opener =
            discount ? QStringLiteral("importWarehouseDiscount") : QStringLiteral("importWarehouseSupplier");
        const QString route =
            discount ? RoutePageRsInOutWard::discount : RoutePageRsInOutWard::selectSupplier;
        const QString boxName =
            discount ? QStringLiteral("discountSheetBox") : QStringLiteral("supplierSheetBox");
        const double discountBefore = form->discountAmount();
        const QString supplierBefore = form->supplierText();
        const auto openSheet = [&] {
            KMT_WAIT_FOR_ITEM(app.ui, opener);
            KMT_TRY_AT_REST(app.ui.find(opener));
            KMT_CLICK(app.ui, opener);
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
            KMT_WAIT_FOR_ITEM(app.ui, boxName);
            KMT_TRY_AT_REST(app.ui.find(boxName));
            QCOMPARE(sheetTitleOf(app, boxName),
                     qtTrId(discount ? "rsInoutward_discount" : "rsInoutward_supplier"));
        };

        for (const QString& way :
             {QStringLiteral("outside"), QStringLiteral("back key"), QStringLiteral("Esc")}) {
            openSheet();
            if (QTest::currentTestFailed())
                return;
            if (discount) {
                // Something typed, then left: nothing of it reaches the form.
                KMT_WAIT_FOR_ITEM(app.ui, "key_5");
                KMT_CLICK(app.ui, "key_5");
                KMT_CLICK(app.ui, "key_000");
            } else {
                auto* picker = program.registry.find<BottomSheetListSearchController>();
                QVERIFY(picker);
                QTRY_VERIFY_WITH_TIMEOUT(!picker->rows().isEmpty(), 10000);
            }
            dismissBy(app, way);
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), formRoute, 10000);
            KMT_WAIT_FOR_ITEM_GONE(app.ui, boxName);
            QTest::qWait(300);
            QCOMPARE(program.navigator.currentRoute(), formRoute);
            QCOMPARE(program.navigator.depth(), depth);
            QCOMPARE(program.registry.find<CreateImportWarehouseCtrl>(), form);
            QCOMPARE(form->discountAmount(), discountBefore);
            QCOMPARE(form->supplierText(), supplierBefore);
            QCOMPARE(form->selectedCount(), 1);
        }

        // The answers, once.
        openSheet();
        if (QTest::currentTestFailed())
            return;
        if (discount) {
            const double goods = form->amount();
            KMT_CLICK(app.ui, "discountModePercent");
            KMT_WAIT_FOR_ITEM(app.ui, "key_1");
            KMT_CLICK(app.ui, "key_1");
            KMT_CLICK(app.ui, "key_0");
            QVERIFY(app.ui.click(QStringLiteral("key_done")));
            app.ui.click(QStringLiteral("key_done"));
            QTRY_COMPARE_WITH_TIMEOUT(form->discountAmount(), goods * 10 / 100, 10000);
        } else {
            auto* picker = program.registry.find<BottomSheetListSearchController>();
            QVERIFY(picker);
            QTRY_VERIFY_WITH_TIMEOUT(!picker->rows().isEmpty(), 10000);
            const QString name = picker->rows().constFirst().name;
            KMT_WAIT_FOR_ITEM(app.ui, "supplierRow_0");
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("supplierRow_0")));
            QVERIFY(app.ui.click(QStringLiteral("supplierRow_0")));
            app.ui.click(QStringLiteral("supplierRow_0"));
            QTRY_VERIFY_WITH_TIMEOUT(form->supplierText().startsWith(name), 10000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), formRoute, 10000);
        QTest::qWait(600);
        QCOMPARE(program.navigator.currentRoute(), formRoute);
        QCOMPARE(program.navigator.depth(), depth);
        QCOMPARE(form->selectedCount(), 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The discount as money, in value mode, as a shop enters it: on the keypad, with a suggested
    // amount, or on a hardware keyboard; the keypad's confirm key gives the form that amount.
    // Each left the form's discount at 0 once, where a percent went through.
    void aDiscountIsEnteredAsMoney_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("way");
        for (const bool tablet : {false, true})
            for (const char* way : {"keypad", "suggested amount", "keyboard"})
                QTest::addRow("%s, %s", tablet ? "tablet" : "phone", way)
                    << tablet << QString::fromLatin1(way);
    }
    void aDiscountIsEnteredAsMoney() {
        QFETCH(bool, tablet);
        QFETCH(QString, way);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        CreateImportWarehouseCtrl* form = nullptr;
        openFormWithALine(app, tablet, form);
        if (QTest::currentTestFailed())
            return;
        const QString formRoute = program.navigator.currentRoute();
        QVERIFY(form->amount() >= 5000);
        KMT_TRY_AT_REST(program.navigator.currentPage());
        KMT_WAIT_FOR_ITEM(app.ui, "importWarehouseDiscount");
        KMT_CLICK(app.ui, "importWarehouseDiscount");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), RoutePageRsInOutWard::discount, 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "discountSheetBox");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("discountSheetBox")));
        auto* sheet = program.registry.find<DiscountCtrl>();
        QVERIFY(sheet);
        QVERIFY(!sheet->isPercent());
        KMT_WAIT_FOR_ITEM(app.ui, "key_5");

        if (way == QLatin1String("keypad")) {
            KMT_CLICK(app.ui, "key_5");
            KMT_CLICK(app.ui, "key_000");
        } else if (way == QLatin1String("suggested amount")) {
            // 500, 5,000 and 50,000 are offered while the input reads 0.
            KMT_WAIT_FOR_ITEM(app.ui, "quickAmount_1");
            QCOMPARE(app.ui.find(QStringLiteral("quickAmount_1"))->property("modelData").toString(),
                     QStringLiteral("5,000"));
            KMT_CLICK(app.ui, "quickAmount_1");
        } else {
            QQuickItem* input = app.ui.find(QStringLiteral("discountInput"));
            QVERIFY(input);
            QTRY_VERIFY(input->hasActiveFocus());
            for (const char key : {'5', '0', '0', '0'})
                QTest::keyClick(program.window(), key);
        }
        QTRY_COMPARE(sheet->inputText(), QStringLiteral("5,000"));
        KMT_CLICK(app.ui, "key_done");
        QTRY_COMPARE_WITH_TIMEOUT(form->discountAmount(), 5000.0, 10000);
        QCOMPARE(form->totalAmount(), form->amount() - 5000);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), formRoute, 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eReceiptSheets)
#include "tst_e2e_receipt_sheets.moc"
