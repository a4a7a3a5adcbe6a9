// The order page's customer block after a card customer is chosen through the customer picker,
// in both layouts: the title row with its clear icon, the name with the phone number (a company's
// name, longer than the panel is wide, on further lines), the card's rank with its information
// icon and points, and the money on the card all lie whole inside the order panel.

#include "e2e_app.h"
#include "e2e_order_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "support/test_time.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>

using kmt::bill::CreateOrderCtrl;

namespace {

constexpr qint64 kLineCustomer = 602;
// A shop's customer may be a company, with a name longer than a phone's width.
const QString kLineCustomerName = QStringLiteral("Công ty TNHH Thương mại và Dịch vụ Hoàng Long Phát");

} // namespace

class TestE2eOrderCustomerLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theChosenCustomerReadsWhole_data() { kmt::test::e2eLayouts(); }
    void theChosenCustomerReadsWhole() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QJsonObject& shop = app.server.fixture(QStringLiteral("customers.json"));
        QJsonArray customers = shop.value(u"customers").toArray();
        for (qsizetype i = 0; i < customers.size(); ++i) {
            QJsonObject customer = customers.at(i).toObject();
            if (customer.value(u"id").toInteger() == kLineCustomer) {
                customer.insert(QStringLiteral("name"), kLineCustomerName);
                customers.replace(i, customer);
            }
        }
        shop.insert(QStringLiteral("customers"), customers);
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? kmt::test::E2eLayout::Tablet
                                                          : kmt::test::E2eLayout::Phone));
        program.navigator.open(kmt::route_names::createOrder);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        auto* order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        // Phones open on the products: a line, then the cart button shows the order.
        if (!tablet) {
            QTRY_VERIFY_WITH_TIMEOUT(order->gridModel()->rowCount() > 3, 10000);
            QVERIFY(kmt::test::tapTilesUntil(app, *order,
                                             [&] { return !order->calc.listProductOrder.isEmpty(); }));
            KMT_WAIT_FOR_ITEM(app.ui, "orderCartButton");
            KMT_CLICK(app.ui, "orderCartButton");
        }
        KMT_WAIT_FOR_ITEM(app.ui, "orderPanel");

        KMT_WAIT_FOR_ITEM(app.ui, "orderSelectCustomer");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("orderSelectCustomer")));
        KMT_CLICK(app.ui, "orderSelectCustomer");
        KMT_WAIT_FOR_ITEM(app.ui, "selectCustomerPage");
        QString customerRow;
        QDeadlineTimer listed(kmt::test::widenedMs(10000));
        while (!listed.hasExpired() && customerRow.isEmpty()) {
            for (int i = 0; i < 20 && customerRow.isEmpty(); ++i)
                if (QQuickItem* name = app.ui.find(QStringLiteral("selectCustomerName%1").arg(i));
                    name && name->property("text").toString() == kLineCustomerName)
                    customerRow = QStringLiteral("selectCustomerRow%1").arg(i);
            QTest::qWait(50);
        }
        QVERIFY(!customerRow.isEmpty());
        KMT_TRY_AT_REST(app.ui.find(customerRow));
        KMT_CLICK(app.ui, customerRow);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "selectCustomerPage");
        QTRY_COMPARE_WITH_TIMEOUT(order->customer.id, kLineCustomer, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);

        KMT_WAIT_FOR_ITEM(app.ui, "orderCustomerCardMoney");
        QQuickItem* panel = app.ui.find(QStringLiteral("orderLines"));
        QVERIFY(panel);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("orderCustomerCardMoney")));
        QTRY_VERIFY(app.ui.find(QStringLiteral("orderCustomerName"))
                        ->property("text")
                        .toString()
                        .startsWith(kLineCustomerName));
        for (const char* part : {"orderCustomerClear", "orderCustomerName", "orderCustomerCard",
                                 "orderCustomerInfo", "orderCustomerPoints", "orderCustomerCardMoney"}) {
            QQuickItem* item = app.ui.find(QLatin1String(part));
            QVERIFY2(item && item->isVisible(), part);
            QVERIFY2(kmt::test::notWhole(item, panel).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(part),
                                                             kmt::test::notWhole(item, panel))));
        }
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eOrderCustomerLine)
#include "tst_e2e_order_customer_line.moc"
