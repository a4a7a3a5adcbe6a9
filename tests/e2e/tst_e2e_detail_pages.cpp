// Each detail page opened from its list and closed again, several times in a run, in both layouts:
// on phones the row's tap pushes the detail's route and the back key takes it off, on tablets the
// row fills the pane beside the list and the back key closes the list with it. The rows are the
// ones the list read on its worker. Opening a customer from the list once built its route
// arguments inside the await, which g++ 12 destroys twice: the customer's texts were released one
// time too many and closing the page freed them under the list, so the program aborted after a
// few rounds (a heap-use-after-free at the first close under the sanitizer build); the staff's
// role picker and the payment sheet had the same fault (tst_await_operands keeps it out).

#include "e2e_back_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"

namespace {

// How many times each detail is opened and closed in one run.
constexpr int kRounds = 4;

// The text an item shows, or a note that it is not shown.
QString shownText(kmt::test::E2eApp& app, const QString& name) {
    QQuickItem* item = app.ui.find(name);
    if (!item || !item->isVisible())
        return QStringLiteral("<%1 not shown>").arg(name);
    return item->property("text").toString();
}

} // namespace

class TestE2eDetailPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openAndCloseRepeatedly_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("route");
        // Clicked first on the list page (a tab), or none.
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("row");
        // The row's label of the record's name, and the detail's field showing it; without a
        // label the detail's item is waited for.
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<QString>("detail");
        for (const bool tablet : {false, true}) {
            const auto row = [tablet](const char* name) -> QTestData& {
                const QString layout = tablet ? QStringLiteral(" tablet") : QStringLiteral(" phone");
                return QTest::newRow(qPrintable(QString::fromLatin1(name) + layout));
            };
            row("customer") << tablet << QString(kmt::route_names::customer) << QString()
                            << QStringLiteral("customerRow_0") << QStringLiteral("customerRowName_0")
                            << QStringLiteral("customerName_input_field");
            row("product") << tablet << QString(kmt::route_names::productManagement) << QString()
                           << QStringLiteral("productCard_401") << QStringLiteral("productName_401")
                           << QStringLiteral("productDetailNameInput");
            row("staff") << tablet << QString(kmt::route_names::staff) << QString()
                         << QStringLiteral("staffRow_1002") << QStringLiteral("staffRowName_1002")
                         << QStringLiteral("staffName_input_field");
            row("voucher") << tablet << QString(kmt::route_names::voucherManagement) << QString()
                           << QStringLiteral("voucherCard0") << QStringLiteral("voucherCardName0")
                           << QStringLiteral("voucherNameInput");
            row("promotion") << tablet << QString(kmt::route_names::voucherManagement)
                             << (tablet ? QStringLiteral("voucherTile1") : QStringLiteral("voucherTab1"))
                             << QStringLiteral("promotionCard0") << QString()
                             << QStringLiteral("voucherDetailBody");
            row("card") << tablet << QString(kmt::route_names::tagSetting) << QString()
                        << QStringLiteral("tagRow_71") << QStringLiteral("tagRowName_71")
                        << QStringLiteral("tagName_input_field");
            row("bill") << tablet << QString(kmt::route_names::orderView) << QString()
                        << QStringLiteral("billRow_8009") << QString() << QStringLiteral("orderDetailPage");
        }
    }

    // The list opened from the main page, a row tapped and its detail shown, then the back key
    // back to the main page, kRounds times.
    void openAndCloseRepeatedly() {
        QFETCH(bool, tablet);
        QFETCH(QString, route);
        QFETCH(QString, tab);
        QFETCH(QString, row);
        QFETCH(QString, rowName);
        QFETCH(QString, detail);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::openMainPage(
            app, tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone,
            {"HOME", "BILL", "SP", "NSP", "PRODUCT_GROUP", "CARD", "DST", "CST", "NV/US"}));
        for (int round = 1; round <= kRounds; ++round) {
            const QString where = QStringLiteral("round %1: ").arg(round);
            // The shared tap guard ignores a second tap on one control within two seconds.
            if (round > 1)
                QTest::qWait(2100);
            program.navigator.open(route);
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
            KMT_TRY_AT_REST_WITH_TIMEOUT(program.navigator.currentPage(), 10000);
            if (!tab.isEmpty()) {
                KMT_WAIT_FOR_ITEM(app.ui, tab);
                KMT_TRY_AT_REST(app.ui.find(tab));
                KMT_CLICK(app.ui, tab);
            }
            QVERIFY2(app.ui.waitForItem(row, 10000), qPrintable(where + app.ui.failure()));
            KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(row), 10000);
            const QString name = rowName.isEmpty() ? QString() : shownText(app, rowName);
            QVERIFY2(rowName.isEmpty() || !name.isEmpty(),
                     qPrintable(where + QStringLiteral("a row without a name")));
            KMT_CLICK(app.ui, row);
            if (!tablet)
                QTRY_VERIFY2_WITH_TIMEOUT(program.navigator.currentRoute() != route,
                                          qPrintable(where + QStringLiteral("no detail page opened")), 10000);
            const QString pushed = program.navigator.currentRoute();
            if (name.isEmpty()) {
                QVERIFY2(app.ui.waitForItem(detail, 10000), qPrintable(where + app.ui.failure()));
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(shownText(app, detail), name, 10000);
            }
            KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(detail), 10000);

            // The detail's page goes first on phones, then the list.
            if (!tablet) {
                QTest::keyClick(program.window(), Qt::Key_Back);
                // The product editor asks on phones before an edit is left: the user confirms.
                if (!QTest::qWaitFor([&] { return program.navigator.currentRoute() == route; },
                                     kmt::test::widenedMs(1000)) &&
                    app.ui.waitForItem(QStringLiteral("confirmButton"), 5000)) {
                    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
                    KMT_CLICK(app.ui, "confirmButton");
                }
                QTRY_VERIFY2_WITH_TIMEOUT(program.navigator.currentRoute() == route,
                                          qPrintable(where + pushed + QStringLiteral(" stays")), 10000);
                KMT_TRY_AT_REST_WITH_TIMEOUT(program.navigator.currentPage(), 10000);
            }
            QTest::keyClick(program.window(), Qt::Key_Back);
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::route_names::pageBuilder), 10000);
            KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("homePage")), 10000);
        }
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eDetailPages)
#include "tst_e2e_detail_pages.moc"
