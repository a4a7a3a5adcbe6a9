// The date-filter sheet over the pages that open it, in both layouts: a double tap on "Áp dụng"
// or "Bỏ lọc" answers once and leaves the page that asked, where each tap used to take a page
// off the stack, so two quick taps landed the cashier on the home page; and the range buttons of
// the cash book and the stock documents, tapped, take the range the sheet answers.

#include "e2e_back_steps.h"

#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_receipt_payment/feat/controller/receipt_payment_ctrl.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_ctrl.h"

#include <QQuickItem>

#include <memory>

class TestE2eDateFilter : public QObject {
    Q_OBJECT

    // The cash book or the stock documents opened from the main page, at rest, in `page`.
    static void openListPage(kmt::test::E2eApp& app, bool tablet, const QString& route, QQuickItem*& page) {
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::openMainPage(app,
                                        tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone,
                                        {"HOME", "RS_INOUT_WARD", "NK", "XK", "RECEIPT_PAYMENT"}));
        program.navigator.open(route);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
        page = program.navigator.currentPage();
        QVERIFY(page);
        KMT_TRY_AT_REST_WITH_TIMEOUT(page, 10000);
    }

private Q_SLOTS:
    void aDoubleTapAnswersOnce_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("button");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, cash book, a range applied", layout)
                << tablet << QString(kmt::route_names::receiptPayment) << QStringLiteral("dateChip_Tuần này")
                << QStringLiteral("dateFilterApply");
            QTest::addRow("%s, stock documents, the filter removed", layout)
                << tablet << QString(kmt::route_names::warehouse) << QString()
                << QStringLiteral("dateFilterRemove");
        }
    }

    void aDoubleTapAnswersOnce() {
        QFETCH(bool, tablet);
        QFETCH(QString, route);
        QFETCH(QString, chip);
        QFETCH(QString, button);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QQuickItem* page = nullptr;
        openListPage(app, tablet, route, page);
        if (QTest::currentTestFailed())
            return;
        // The sheet over the page, as the page's range button opens it.
        auto* presets = program.registry.find<kmt::DateFilterManager>();
        QVERIFY(presets);
        const auto answered = std::make_shared<bool>(false);
        presets->pickTime({}).then([answered](const QVariant&) { *answered = true; });
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::dateFilter),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "dateFilterSheet");
        KMT_TRY_AT_REST(app.ui.find(button));
        if (!chip.isEmpty()) {
            KMT_WAIT_FOR_ITEM(app.ui, chip);
            KMT_CLICK(app.ui, chip);
        }

        // Two taps one after the other, the second before the sheet has gone.
        QVERIFY(app.ui.click(button));
        app.ui.click(button);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
        QTRY_VERIFY(*answered);
        QTest::qWait(600);
        QCOMPARE(program.navigator.currentRoute(), route);
        QCOMPARE(program.navigator.depth(), 2);
        QCOMPARE(program.navigator.currentPage(), page);
        QTRY_VERIFY(page->isVisible());
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The range button of each list with totals, tapped as the user does: the sheet opens over
    // the page, a chosen week becomes the list's range, and "Bỏ lọc" brings this month back.
    void theRangeButtonPicksTheRange_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("prefix");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, cash book", layout)
                << tablet << QString(kmt::route_names::receiptPayment) << QStringLiteral("receiptPayment");
            QTest::addRow("%s, stock documents", layout)
                << tablet << QString(kmt::route_names::warehouse) << QStringLiteral("warehouse");
        }
    }

    void theRangeButtonPicksTheRange() {
        QFETCH(bool, tablet);
        QFETCH(QString, route);
        QFETCH(QString, prefix);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QQuickItem* page = nullptr;
        openListPage(app, tablet, route, page);
        if (QTest::currentTestFailed())
            return;
        QObject* list = nullptr;
        if (route == QLatin1String(kmt::route_names::receiptPayment))
            list = program.registry.find<kmt::receipt_payment::ReceiptPaymentCtrl>();
        else
            list = program.registry.find<kmt::rs_inoutward::WarehouseCtrl>();
        QVERIFY(list);
        const QString button = prefix + QStringLiteral("Range");
        const QString label = prefix + QStringLiteral("RangeLabel");
        const QDate today = QDate::currentDate();
        const QDate monday = today.addDays(1 - today.dayOfWeek());

        KMT_WAIT_FOR_ITEM(app.ui, button);
        KMT_CLICK(app.ui, button);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::dateFilter),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "dateFilterSheet");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("dateFilterApply")));
        const QString week = kmt::tr(QStringLiteral("home_thisWeek"));
        KMT_WAIT_FOR_ITEM(app.ui, QStringLiteral("dateChip_") + week);
        KMT_CLICK(app.ui, QStringLiteral("dateChip_") + week);
        KMT_CLICK(app.ui, "dateFilterApply");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
        QCOMPARE(program.navigator.currentPage(), page);
        QTRY_COMPARE(app.ui.find(label)->property("text").toString(), week);
        QCOMPARE(list->property("fromDateText").toString(), monday.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(list->property("toDateText").toString(),
                 monday.addDays(6).toString(QStringLiteral("dd/MM/yyyy")));

        // Again, once the shared guard lets a second tap of the button through: "Bỏ lọc".
        QTest::qWait(2100);
        KMT_TRY_AT_REST(app.ui.find(button));
        KMT_CLICK(app.ui, button);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::dateFilter),
                                  10000);
        KMT_WAIT_FOR_ITEM(app.ui, "dateFilterSheet");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("dateFilterRemove")));
        KMT_CLICK(app.ui, "dateFilterRemove");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
        QTRY_COMPARE(app.ui.find(label)->property("text").toString(),
                     kmt::tr(QStringLiteral("home_thisMonth")));
        const QDate first(today.year(), today.month(), 1);
        QCOMPARE(list->property("fromDateText").toString(), first.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(list->property("toDateText").toString(),
                 first.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(program.navigator.depth(), 2);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eDateFilter)
#include "tst_e2e_date_filter.moc"
