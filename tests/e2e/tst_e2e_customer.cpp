// The customer form against the sample server, phone layout: a new customer typed and saved,
// then opened again and changed, then deleted through its menu; each step read back from the shop.
// A card holder's points exchanged for money through the menu, then found in the card history.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_customer/model/customer_models.h"
#include "kmt_feat_customer/routes/route_page_customer.h"
#include "support/await.h"

#include <QJsonArray>
#include <QQuickWindow>

namespace {

// The shop's stored customer with this phone number, or an empty map.
QJsonObject storedByPhone(kmt::test::E2eApp& app, const QString& phone) {
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("customers.json")).value(u"customers").toArray())
        if (v.toObject().value(u"phoneNumber").toString() == phone)
            return v.toObject();
    return {};
}

QJsonObject storedById(kmt::test::E2eApp& app, qint64 id) {
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("customers.json")).value(u"customers").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return v.toObject();
    return {};
}

bool customerShown(kmt::test::E2eApp& app, const char* name) {
    QQuickItem* item = app.ui.find(QLatin1String(name));
    return item && item->isVisible() && item->opacity() > 0;
}

} // namespace

class TestE2eCustomer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createUpdateDelete() {
        using kmt::customer::CustomerDetailArgs;
        using kmt::customer::CustomerResponse;
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        const QString phone = QStringLiteral("0911222333");

        // A new customer.
        program.navigator.open(kmt::route_names::customerDetail);
        KMT_WAIT_FOR_ITEM(app.ui, "customerDetailPage");
        QVERIFY(kmt::test::atRest(app.ui.find("customerDetailPage")));
        KMT_TYPE_TEXT(app.ui, "customerName_input_field", "Đỗ Thị Hoa");
        KMT_TYPE_TEXT(app.ui, "customerPhone_input_field", phone);
        KMT_CLICK(app.ui, "customerSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "customerDetailPage");
        QJsonObject row = storedByPhone(app, phone);
        QCOMPARE(row.value(u"name").toString(), QStringLiteral("Đỗ Thị Hoa"));
        QCOMPARE(row.value(u"comId").toInteger(), 2001);

        // Opened again and changed: an update of the same customer.
        program.navigator.open(kmt::route_names::customerDetail,
                               CustomerDetailArgs{.customer = CustomerResponse::fromJson(row)}.toArgs());
        KMT_WAIT_FOR_ITEM(app.ui, "customerDetailPage");
        QVERIFY(kmt::test::atRest(app.ui.find("customerDetailPage")));
        QTRY_COMPARE(app.ui.find("customerName_input_field")->property("text").toString(),
                     QStringLiteral("Đỗ Thị Hoa"));
        KMT_TYPE_TEXT(app.ui, "customerDescription_input_field", "Khách quen");
        // The create's snack bar floats over the buttons for its two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!customerShown(app, "snackBar"), 5000);
        KMT_CLICK(app.ui, "customerSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "customerDetailPage");
        row = storedByPhone(app, phone);
        QCOMPARE(row.value(u"description").toString(), QStringLiteral("Khách quen"));

        // Deleted through the menu, after the confirmation.
        program.navigator.open(kmt::route_names::customerDetail,
                               CustomerDetailArgs{.customer = CustomerResponse::fromJson(row)}.toArgs());
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenu");
        QTRY_VERIFY_WITH_TIMEOUT(!customerShown(app, "snackBar"), 5000);
        QVERIFY(kmt::test::atRest(app.ui.find("customerDetailPage")));
        KMT_CLICK(app.ui, "customerMenu");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenuDelete");
        QVERIFY(kmt::test::atRest(app.ui.find("customerMenuDelete")));
        KMT_CLICK(app.ui, "customerMenuDelete");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QVERIFY(kmt::test::atRest(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "customerDetailPage");
        QVERIFY(storedByPhone(app, phone).isEmpty());
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Customer 604 holds 120 points worth 1,000 each: 15 of them exchanged with the keypad.
    void exchangeThenHistory() {
        using kmt::customer::CustomerDetailArgs;
        using kmt::customer::CustomerResponse;
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        const QJsonObject before = storedById(app, 604);
        QCOMPARE(before.value(u"pointBalance").toInteger(), 120);

        program.navigator.open(kmt::route_names::customerDetail,
                               CustomerDetailArgs{.customer = CustomerResponse::fromJson(before)}.toArgs());
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenu");
        QVERIFY(kmt::test::atRest(app.ui.find("customerDetailPage")));
        KMT_CLICK(app.ui, "customerMenu");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenuAction_3");
        QVERIFY(kmt::test::atRest(app.ui.find("customerMenuAction_3")));
        KMT_CLICK(app.ui, "customerMenuAction_3");
        KMT_WAIT_FOR_ITEM(app.ui, "amountPointKeypad");
        QVERIFY(kmt::test::atRest(app.ui.find("amountPointKeypad")));
        KMT_CLICK(app.ui, "key_1");
        KMT_CLICK(app.ui, "key_5");
        KMT_CLICK(app.ui, "key_done");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QVERIFY(kmt::test::atRest(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_COMPARE(storedById(app, 604).value(u"pointBalance").toInteger(), 105);
        QCOMPARE(storedById(app, 604).value(u"moneyBalance").toDouble(),
                 before.value(u"moneyBalance").toDouble() + 15000.0);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "amountPointKeypad");

        // The history's newest point row is the exchange.
        QTRY_VERIFY_WITH_TIMEOUT(!customerShown(app, "snackBar"), 5000);
        KMT_CLICK(app.ui, "customerTabHistory");
        KMT_WAIT_FOR_ITEM(app.ui, "historyRowType_0");
        QTRY_COMPARE(app.ui.find("historyRowType_0")->property("text").toString(),
                     QStringLiteral("Quy đổi điểm"));
        QCOMPARE(app.ui.find("historyRowValue_0")->property("text").toString(), QStringLiteral("15"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eCustomer)
#include "tst_e2e_customer.moc"
