// The floor against the sample server, tablet layout: with one area chosen in the strip, a table
// added through its form shows in the area's block; a tap on it opens the order page with that
// table, and when the order page closes the floor loads again. An area of 25 tables shows all of
// them at 1280 by 800, on the tables page and in the order page's table picker, and its 25th takes
// a tap. On a phone, the strip's entries for the sample shop's areas read whole.

#include "e2e_app.h"
#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "support/await.h"

#include <QDeadlineTimer>
#include <QQuickItem>
#include <QQuickWindow>

using kmt::area::TableCtrl;

class TestE2eTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addATableTapItAndAnswerTheOrderPage() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::signInAsShopOwner(app, true));

        program.navigator.open(kmt::route_names::table);
        KMT_WAIT_FOR_ITEM(app.ui, "tablePage");
        auto* floor = program.registry.find<TableCtrl>();
        QVERIFY(floor);
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.size(), qsizetype(4), 10000);
        QTRY_COMPARE(floor->runningActions(), 0);
        QCOMPARE(floor->areaList.at(3).units.size(), qsizetype(10));
        QVERIFY(kmt::test::atRest(app.ui.find("tablePage")));
        // The third area alone: its block comes to the top.
        KMT_CLICK(app.ui, "tableArea_3");
        QTRY_COMPARE(floor->currentAreaId(), floor->areaList.at(3).id);
        KMT_WAIT_FOR_ITEM(app.ui, "tableAdd_3");

        // A new table in the third area.
        KMT_CLICK(app.ui, "tableAdd_3");
        KMT_WAIT_FOR_ITEM(app.ui, "tableTableSave");
        QVERIFY(kmt::test::atRest(app.ui.find("tableTableSave")));
        KMT_TYPE_TEXT(app.ui, "tableTableName_input_field", "Bàn mới");
        QTRY_COMPARE(floor->formText(), QStringLiteral("Bàn mới"));
        KMT_CLICK(app.ui, "tableTableSaveButton");
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.at(3).units.size(), qsizetype(11), 10000);
        QCOMPARE(floor->areaList.at(3).units.last().name.value_or(QString()), QStringLiteral("Bàn mới"));
        QTRY_VERIFY(floor->sheets().isEmpty());
        QTRY_COMPARE(floor->runningActions(), 0);

        // A tap on it hands it to the order page.
        KMT_WAIT_FOR_ITEM(app.ui, "tableCell_3_10");
        QVERIFY(kmt::test::atRest(app.ui.find("tablePage")));
        KMT_CLICK(app.ui, "tableCell_3_10");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        QCOMPARE(floor->selectedTable.areaUnitName.value_or(QString()), QStringLiteral("Bàn mới"));
        QCOMPARE(floor->selectedTable.areaId, floor->areaList.at(3).id);
        program.navigator.back();
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::table), 10000);
        QTRY_COMPARE(floor->runningActions(), 0);
        QVERIFY(!floor->pendingOrder.keyFromTablePage);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Company 2003's one area holds 25 tables (ids 30000 to 30024, "Bàn 1.1" to "Bàn 1.25"); the
    // floor asks twenty to an area, which fill about half the view at 1280 by 800. The floor
    // fills its view as every list does, so the 25th table shows, on the tables page and in the
    // order page's table picker, and a tap on it hands it on.
    void theTwentyFifthTableOfAnAreaShowsAndTakesATap_data() {
        QTest::addColumn<bool>("picker");
        QTest::newRow("the tables page") << false;
        QTest::newRow("the order page's table picker") << true;
    }
    void theTwentyFifthTableOfAnAreaShowsAndTakesATap() {
        QFETCH(bool, picker);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Tablet, 2003));
        QCOMPARE(program.window()->size(), QSize(1280, 800));
        // The session speaks for company 2003.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName(), 2003)));

        kmt::bill::CreateOrderCtrl* order = nullptr;
        if (picker) {
            // Served at a table: the table line opens the tables page as a picker.
            kmt::test::showDisplayEntries(program, {"KG/BH"});
            program.navigator.open(kmt::route_names::createOrder);
            KMT_WAIT_FOR_ITEM(app.ui, "createOrderPageW");
            order = program.registry.find<kmt::bill::CreateOrderCtrl>();
            QVERIFY(order);
            QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
            KMT_WAIT_FOR_ITEM(app.ui, "orderDelivery1");
            KMT_CLICK(app.ui, "orderDelivery1");
            QTRY_COMPARE(order->deliveryType(), 1);
            KMT_WAIT_FOR_ITEM(app.ui, "orderTableTap");
            KMT_CLICK(app.ui, "orderTableTap");
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::table),
                                      10000);
        } else {
            program.navigator.open(kmt::route_names::table);
        }
        KMT_WAIT_FOR_ITEM(app.ui, "tablePage");
        auto* floor = program.registry.find<TableCtrl>();
        QVERIFY(floor);
        QCOMPARE(floor->isPicking(), picker);
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.size(), qsizetype(2), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.at(1).units.size(), qsizetype(25), 10000);
        QTRY_COMPARE(floor->runningActions(), 0);

        // The 25th cell lies inside the floor's view, where a finger reaches it.
        KMT_WAIT_FOR_ITEM(app.ui, "tableCell_1_24");
        KMT_TRY_AT_REST(app.ui.find("tableCell_1_24"));
        const QString why = kmt::test::notWhole(app.ui.find("tableCell_1_24"), app.ui.find("tableFloor"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        KMT_CLICK(app.ui, "tableCell_1_24");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        if (picker) {
            // The picker closed with the table: the same order now stands on it.
            QCOMPARE(program.registry.find<kmt::bill::CreateOrderCtrl>(), order);
            QTRY_COMPARE(order->table.areaUnitId, std::optional<qint64>(30024));
            QTRY_VERIFY(app.ui.find("orderTableName")->property("text").toString().startsWith("Bàn 1.25"));
        } else {
            // A new order on that table.
            QCOMPARE(floor->selectedTable.areaUnitId, std::optional<qint64>(30024));
            QCOMPARE(floor->selectedTable.areaUnitName.value_or(QString()), QStringLiteral("Bàn 1.25"));
        }
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A 400 by 820 phone: "Tất cả" and each area of the sample shop ("Tầng 2" among them), once
    // brought into view, lie whole inside the strip and the window, their names not cut.
    void theAreaEntriesReadWholeOnAPhone() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));
        program.window()->resize(400, 820);
        program.navigator.open(kmt::route_names::table);
        KMT_WAIT_FOR_ITEM(app.ui, "tableAreaStrip");
        auto* floor = program.registry.find<TableCtrl>();
        QVERIFY(floor);
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.size(), qsizetype(4), 10000);
        QTRY_COMPARE(floor->runningActions(), 0);
        QQuickItem* strip = app.ui.find("tableAreaStrip");
        for (int i = 0; i < 4; ++i) {
            const QString name = QStringLiteral("tableArea_%1").arg(i);
            QVERIFY(QMetaObject::invokeMethod(strip, "positionViewAtIndex", Q_ARG(int, i),
                                              Q_ARG(int, 2 /* ListView.Contain */)));
            KMT_WAIT_FOR_ITEM(app.ui, name);
            QQuickItem* entry = app.ui.find(name);
            KMT_TRY_AT_REST(entry);
            const QString why = kmt::test::notWhole(entry, strip);
            QVERIFY2(why.isEmpty(), qPrintable(name + QStringLiteral(": ") + why));
        }
        KMT_SCREENSHOT(app.ui, QStringLiteral("tables_strip_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Company 2002's floor of 25 areas of 12 tables: the counts read after coming back from the
    // order page are those a fresh opening reads.
    void theCountsAfterTheOrderPageAreThoseOfAFreshOpening_data() { kmt::test::e2eLayouts(); }
    void theCountsAfterTheOrderPageAreThoseOfAFreshOpening() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(
            app, tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone, 2002));
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName(), 2002)));
        program.navigator.open(kmt::route_names::table);
        KMT_WAIT_FOR_ITEM(app.ui, "tablePage");
        auto* floor = program.registry.find<TableCtrl>();
        QVERIFY(floor);
        // The floor settled: no load running for a second.
        const auto settle = [&] {
            QDeadlineTimer quiet(1000);
            QDeadlineTimer limit(20000);
            while (!limit.hasExpired() && !quiet.hasExpired()) {
                if (floor->runningActions() != 0 || floor->isLoadingMore() || floor->isRefreshing())
                    quiet.setRemainingTime(1000);
                QTest::qWait(50);
            }
        };
        QTRY_VERIFY_WITH_TIMEOUT(floor->areaList.size() > 1, 10000);
        settle();
        const int empty = floor->totalEmptyTables();
        const int used = floor->totalUsedTables();
        const qsizetype areas = floor->areaList.size();

        KMT_WAIT_FOR_ITEM(app.ui, "tableCell_1_0");
        KMT_TRY_AT_REST(app.ui.find("tableCell_1_0"));
        KMT_CLICK(app.ui, "tableCell_1_0");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        auto* order = program.registry.find<kmt::bill::CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        program.navigator.back();
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::table), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!program.registry.find<kmt::bill::CreateOrderCtrl>(), 10000);
        settle();
        QCOMPARE(floor->areaList.size(), areas);
        QCOMPARE(floor->totalEmptyTables(), empty);
        QCOMPARE(floor->totalUsedTables(), used);
        KMT_WAIT_FOR_ITEM(app.ui, "tableCounts");
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eTables)
#include "tst_e2e_tables.moc"
