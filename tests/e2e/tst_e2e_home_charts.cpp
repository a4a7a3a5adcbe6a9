// The home charts against the sample server: after a login the block shows today's bill count,
// and a bill saved through the program's order calls raises it once the home page refreshes the
// charts, as it does when order creation closes; at the page's end the charts' "Xem tất cả" can
// be tapped past the floating support button.

#include "e2e_app.h"
#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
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

// Every item named `name` under `root`, shown or not.
void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& found) {
    if (root->objectName() == name)
        found.append(root);
    for (QQuickItem* child : root->childItems())
        collect(child, name, found);
}

kmt::DisplayConfigModel entry(const char* code) {
    kmt::DisplayConfigModel model;
    model.code = QString::fromLatin1(code);
    model.displayName = model.code;
    model.active = true;
    return model;
}

// The program started in the layout, signed in as the owner of company 2001 on a known device with
// every right, the charts and both home buttons on: the home page with its charts.
bool openHomeCharts(kmt::test::E2eApp& app, bool tablet) {
    tallyra::AppComposition& program = *app.program;
    return kmt::test::stepHeld([&] {
        QVERIFY(app.start());
        program.window()->resize(tablet ? QSize(1280, 800) : QSize(400, 800));
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        kmt::test::await(program.appBox.put(QString::fromLatin1(kmt::app_info::keyDeviceName),
                                            QStringLiteral("Quầy thu ngân 1")));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = 2001;
        program.appInfor.listDisplayConfig = {entry("HOME"), entry("BILL_ORDER"), entry("INVOICE")};
        program.appInfor.convertListDisplayConfigToMap();
        program.navigator.offAllNamed(kmt::route_names::pageBuilder);
        KMT_WAIT_FOR_ITEM(app.ui, "homeChartWidget");
    });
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

    // A chart is moved by dragging its handle down past the middle of the chart below it, inside
    // the home page's scroll area, which could scroll that way: the first chart goes second, on
    // screen and in the stored order, and the page has not scrolled with the drag.
    void aChartMovesByItsHandle_data() { kmt::test::e2eLayouts(); }
    void aChartMovesByItsHandle() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(openHomeCharts(app, tablet));
        QTest::qWait(1000);

        // Phones show revenue, bills, invoices; tablets bills, then the revenue row.
        const QString first = tablet ? QStringLiteral("homeChart_1") : QStringLiteral("homeChart_2");
        const QString second = tablet ? QStringLiteral("homeChart_2") : QStringLiteral("homeChart_1");
        QQuickItem* scroll = app.ui.find(QStringLiteral("homeScroll"));
        QQuickItem* upper = app.ui.find(first);
        QQuickItem* lower = app.ui.find(second);
        QVERIFY(scroll && upper && lower);
        QVERIFY(upper->y() < lower->y());
        // The first chart's top a little below the window's top, the page free to scroll back up.
        const qreal most = scroll->property("contentHeight").toReal() - scroll->height();
        const qreal top = upper->mapToItem(scroll, QPointF(0, 0)).y() + scroll->property("contentY").toReal();
        scroll->setProperty("contentY", qBound(0.0, top - 40, qMax(0.0, most)));
        QTest::qWait(300);
        const qreal scrolled = scroll->property("contentY").toReal();
        QVERIFY2(scrolled > 0, "the page must be able to scroll back up");
        QQuickItem* handle = app.ui.find(QStringLiteral("homeChartHandle_") + first.mid(10));
        QVERIFY(handle);
        KMT_TRY_AT_REST(handle);
        const qreal from = handle->mapToScene(QPointF(0, handle->height() / 2)).y();
        const qreal to = lower->mapToScene(QPointF(0, lower->height() / 2 + 20)).y();
        QVERIFY2(to > from && to < program.window()->height(),
                 "the second chart's middle must be in the window below the handle");
        QVERIFY2(app.ui.drag(handle, QPointF(0, to - from)), qPrintable(app.ui.failure()));
        QTRY_VERIFY(app.ui.find(second)->y() < app.ui.find(first)->y());
        QCOMPARE(scroll->property("contentY").toReal(), scrolled);
        const QString secondKey =
            tablet ? QStringLiteral("key_line_chart") : QStringLiteral("key_flat_chart");
        const QString firstKey = tablet ? QStringLiteral("key_flat_chart") : QStringLiteral("key_line_chart");
        QTRY_VERIFY2(!program.appBox.get(QStringLiteral("key_chart_order")).toString().isEmpty(),
                     "nothing stored");
        const QString order = program.appBox.get(QStringLiteral("key_chart_order")).toString();
        QVERIFY2(order.indexOf(secondKey) >= 0 && order.indexOf(secondKey) < order.indexOf(firstKey),
                 qPrintable(order));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void atThePagesEndViewAllIsClearOfTheSupportButton_data() { kmt::test::e2eLayouts(); }

    // The support button stands over the lower right corner wherever the page rests; at the
    // page's end its last two blocks keep the content clear of it: every "Xem tất cả" in sight
    // there is tapped at its right end and opens the invoices, not the support dial.
    void atThePagesEndViewAllIsClearOfTheSupportButton() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(openHomeCharts(app, tablet));
        QQuickItem* scroll = app.ui.find(QStringLiteral("homeScroll"));
        QVERIFY(scroll);
        QTest::qWait(1000);
        const qreal most = scroll->property("contentHeight").toReal() - scroll->height();
        QVERIFY2(most > 0, "the page must scroll in this window");
        QVERIFY(app.ui.find(QStringLiteral("homeSupport"))->isVisible());
        scroll->setProperty("contentY", most);
        QTest::qWait(400);
        QVERIFY(app.ui.find(QStringLiteral("homeSupport"))->isVisible());

        int tapped = 0;
        QList<QQuickItem*> links;
        collect(scroll, QStringLiteral("invoiceViewAllSimple"), links);
        for (QQuickItem* link : links) {
            // The link's right end: the part nearest the corner the button floats in.
            const QPointF end(link->width() - 3, link->height() / 2);
            const QPointF inView = link->mapToItem(scroll, end);
            if (!link->isVisible() || inView.y() < 0 || inView.y() > scroll->height())
                continue;
            QTest::mouseClick(program.window(), Qt::LeftButton, {}, link->mapToScene(end).toPoint());
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::invoices),
                                      3000);
            QVERIFY(!app.ui.find(QStringLiteral("homeSupportHotline")));
            program.navigator.back();
            QTRY_COMPARE(program.navigator.currentRoute(), QString(kmt::route_names::pageBuilder));
            QTest::qWait(300);
            scroll->setProperty("contentY", most);
            QTest::qWait(400);
            ++tapped;
        }
        QVERIFY(tapped > 0);
        KMT_SCREENSHOT(app.ui,
                       QStringLiteral("e2e_home_end_") + QString::fromLatin1(QTest::currentDataTag()));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eHomeCharts)
#include "tst_e2e_home_charts.moc"
