// The date-filter sheet over the pages that open it, in both layouts: a double tap on "Áp dụng"
// or "Bỏ lọc" answers once and leaves the page that asked, where each tap used to take a page
// off the stack, so two quick taps landed the cashier on the home page.

#include "e2e_back_steps.h"

#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/route_names.h"

#include <QQuickItem>

#include <memory>

class TestE2eDateFilter : public QObject {
    Q_OBJECT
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
        kmt::test::openMainPage(app, tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone,
                                {"HOME", "RS_INOUT_WARD", "NK", "XK", "RECEIPT_PAYMENT"});
        if (QTest::currentTestFailed())
            return;
        program.navigator.open(route);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
        QQuickItem* page = program.navigator.currentPage();
        QVERIFY(page);
        KMT_TRY_AT_REST_WITH_TIMEOUT(page, 10000);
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
};

KMT_E2E_MAIN(TestE2eDateFilter)
#include "tst_e2e_date_filter.moc"
