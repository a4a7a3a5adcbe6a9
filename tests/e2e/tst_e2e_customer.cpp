// The customer form against the sample server, phone layout: a new customer typed and saved,
// then opened again and changed, then deleted through its menu; each step read back from the shop.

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

bool customerShown(kmt::test::E2eApp& app, const char* name) {
    QQuickItem* item = app.ui.find(QLatin1String(name));
    return item && item->isVisible() && item->opacity() > 0;
}

// The page transition is over and the item no longer moves.
bool customerStill(QQuickItem* item) {
    QPointF last(-1, -1);
    int sameFor = 0;
    for (int i = 0; i < 100 && sameFor < 5; ++i) {
        QTest::qWait(50);
        bool busy = false;
        if (item && item->window())
            for (QQuickItem* stack : item->window()->contentItem()->findChildren<QQuickItem*>())
                busy = busy || (stack->inherits("QQuickStackView") && stack->property("busy").toBool());
        const QPointF at = item ? item->mapToScene(QPointF(0, 0)) : QPointF();
        sameFor = !busy && at == last ? sameFor + 1 : 0;
        last = at;
    }
    return sameFor >= 5;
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
        QVERIFY(customerStill(app.ui.find("customerDetailPage")));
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
        QVERIFY(customerStill(app.ui.find("customerDetailPage")));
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
        QVERIFY(customerStill(app.ui.find("customerDetailPage")));
        KMT_CLICK(app.ui, "customerMenu");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenuDelete");
        QVERIFY(customerStill(app.ui.find("customerMenuDelete")));
        KMT_CLICK(app.ui, "customerMenuDelete");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QVERIFY(customerStill(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "customerDetailPage");
        QVERIFY(storedByPhone(app, phone).isEmpty());
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eCustomer)
#include "tst_e2e_customer.moc"
