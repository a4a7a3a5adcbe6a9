// The home charts against the sample server: after a login the block shows today's bill count,
// and a bill saved through the program's order calls raises it once the home page refreshes the
// charts, as it does when order creation closes.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "support/await.h"
#include "tallyra_app/home/home_ctrl.h"

#include <QJsonArray>
#include <QQuickItem>

namespace {

// The one-company user (company 2002) with the sample password.
const QString kChartsUser = QStringLiteral("0900000002");

// The bill count the block shows: the no-data text counts as 0.
int shownBills(kmt::test::E2eApp& app) {
    QQuickItem* figure = app.ui.find(QStringLiteral("billSimpleFigure"));
    if (!figure)
        return -1;
    bool ok = false;
    const int n = figure->property("text").toString().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

class TestE2eHomeCharts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSavedBillRaisesTodaysCount() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        QTest::qWait(400);
        KMT_TYPE_TEXT(app.ui, "loginUserName", kChartsUser);
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");
        KMT_WAIT_FOR_ITEM(app.ui, "homePage");
        KMT_WAIT_FOR_ITEM(app.ui, "homeChartWidget");
        QTRY_VERIFY_WITH_TIMEOUT(shownBills(app) >= 0, 10000);
        QTest::qWait(1000);
        const int before = shownBills(app);

        kmt::BaseController owner(&program.baseRequest);
        kmt::bill::CreateOrderRepository orders(&program.baseRequest, &owner);
        kmt::bill::OrderModelBE bill;
        bill.comId = 2002;
        bill.status = 1;
        bill.totalAmount = 58000;
        kmt::bill::ProductBE line;
        line.productName = QStringLiteral("Cà phê sữa đá");
        line.quantity = 2;
        line.amount = 58000;
        bill.products.append(line);
        const auto saved = kmt::test::await(orders.createUpdateOrder(bill));
        QVERIFY(saved.status);

        auto* home = dynamic_cast<tallyra::HomePageCtrlImp*>(program.registry.find<tallyra::HomeCtrl>());
        QVERIFY(home);
        home->getReport();
        QTRY_COMPARE_WITH_TIMEOUT(shownBills(app), before + 1, 10000);
        KMT_SCREENSHOT(app.ui, QStringLiteral("e2e_home_charts"));
    }
};

KMT_E2E_MAIN(TestE2eHomeCharts)
#include "tst_e2e_home_charts.moc"
