// The catalogue's management page against the sample server, phone layout: its tabs in the
// display configuration's order, the product list of the sample shop, and a new group made on the
// group form, saved and listed after the form closes.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "sample_server/sample_server.h"
#include "support/await.h"

#include <QJsonArray>

#include <QQuickWindow>

namespace {

// The page transition is over and the item no longer moves.
bool productStill(QQuickItem* item) {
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

kmt::DisplayConfigModel productEntry(const char* code, int position, const QString& name) {
    kmt::DisplayConfigModel e;
    e.code = QLatin1String(code);
    e.active = true;
    e.position = position;
    e.displayName = name;
    return e;
}

bool hasGroup(sample::SampleServer& server, const QString& name) {
    for (const QJsonValue& group :
         server.fixture(QStringLiteral("catalog.json")).value(u"productGroups").toArray())
        if (group.toObject().value(u"name").toString() == name)
            return true;
    return false;
}

} // namespace

class TestE2eProduct : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listTheShopAndAddAGroup() {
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
        program.appInfor.listDisplayConfig = {productEntry("PRODUCT_GROUP", 1, QStringLiteral("Hàng hóa")),
                                              productEntry("SP", 2, QString()),
                                              productEntry("NSP", 3, QStringLiteral("Danh mục"))};
        program.appInfor.convertListDisplayConfigToMap();

        program.navigator.open(QString(kmt::route_names::productManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "productManagementPage");
        // The products tab first: the sample shop's first page, the walk-in line left out.
        KMT_WAIT_FOR_ITEM(app.ui, "productCard_401");
        QVERIFY(app.ui.find("productTab_1"));
        QVERIFY(!app.ui.find("productTab_2"));

        QVERIFY(productStill(app.ui.find("productTab_1")));
        KMT_CLICK(app.ui, "productTab_1");
        KMT_WAIT_FOR_ITEM(app.ui, "productGroupRow_301");
        QVERIFY(productStill(app.ui.find("productGroupAdd")));
        KMT_CLICK(app.ui, "productGroupAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "productGroupDetailPage");
        QVERIFY(productStill(app.ui.find("productGroupDetailPage")));
        KMT_TYPE_TEXT(app.ui, "productGroupName", "Kem");
        KMT_CLICK(app.ui, "productGroupSave");
        // The form closes with its text, the list reloads, and the shop holds the new group.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productGroupDetailPage");
        KMT_WAIT_FOR_ITEM(app.ui, "productGroupRow_301");
        QTRY_VERIFY(hasGroup(app.server, QStringLiteral("Kem")));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eProduct)
#include "tst_e2e_product.moc"
