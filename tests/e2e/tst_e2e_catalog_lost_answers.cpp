// The catalogue's writes whose answer is lost after the sample server acted, then tapped again, in
// both layouts: a new product group saved from the group tab, a new topping group from the
// topping tab, a product group's delete. The server is read before anything is sent again: each
// group is made once (a second product group would be refused for its name, "đã tồn tại", for a
// group that was made), a group deleted is not deleted again (it would be refused as not found),
// and the user is told the earlier send went through.
#include "e2e_lost_answer_steps.h"
#include "e2e_order_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_topping_ctrl.h"

#include <QJsonArray>
#include <QQuickItem>

using kmt::test::E2eApp;
using kmt::test::E2eLayout;

namespace {

kmt::DisplayConfigModel catalogEntry(const char* code, int position, const QString& name) {
    kmt::DisplayConfigModel m;
    m.code = QString::fromLatin1(code);
    m.position = position;
    m.active = true;
    m.displayName = name;
    return m;
}

// The groups the sample shop holds named `name`.
qsizetype groupsNamed(E2eApp& app, const QString& name) {
    qsizetype count = 0;
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("catalog.json")).value(u"productGroups").toArray())
        if (v.toObject().value(u"name").toString() == name)
            ++count;
    return count;
}

// The groups the sample shop holds with the id `id`.
qsizetype groupsWithId(E2eApp& app, qint64 id) {
    qsizetype count = 0;
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("catalog.json")).value(u"productGroups").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            ++count;
    return count;
}

// The topping groups the sample shop holds named `name`.
qsizetype toppingGroupsNamed(E2eApp& app, const QString& name) {
    qsizetype count = 0;
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("catalog.json")).value(u"toppingGroups").toArray())
        if (v.toObject().value(u"name").toString() == name)
            ++count;
    return count;
}

// The text of the snack bar shown now; empty when none shows.
QString catalogSnackText(E2eApp& app) {
    QQuickItem* bar = app.ui.find(QStringLiteral("snackBar"));
    QQuickItem* text = app.ui.find(QStringLiteral("snackBarText"));
    return bar && bar->isVisible() && text ? text->property("text").toString() : QString();
}

} // namespace

class TestE2eCatalogLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new group whose create lost its answer after the server made it, then "Thêm" again: the
    // shop's groups are read, a new one holds the name and the description sent, so nothing is
    // sent again; the phone's form goes back, the tablet's empties, and the shop holds one group.
    void aGroupWhoseCreateLostItsAnswerIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aGroupWhoseCreateLostItsAnswerIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/product-group/create"), creates);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        program.appInfor.listDisplayConfig = {catalogEntry("PRODUCT_GROUP", 1, QStringLiteral("Hàng hóa")),
                                              catalogEntry("SP", 2, QString()),
                                              catalogEntry("NSP", 3, QStringLiteral("Danh mục"))};
        program.appInfor.convertListDisplayConfigToMap();
        const QString name = QStringLiteral("Chè khúc bạch");
        QCOMPARE(groupsNamed(app, name), 0);

        program.navigator.open(QString(kmt::route_names::productManagement));
        KMT_WAIT_FOR_ITEM(app.ui, tablet ? "productWindowsManagementPage" : "productManagementPage");
        KMT_WAIT_FOR_ITEM(app.ui, "productTab_1");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productTab_1")));
        KMT_CLICK(app.ui, "productTab_1");
        KMT_WAIT_FOR_ITEM(app.ui, "productGroupRow_301");
        if (!tablet) {
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productGroupAdd")));
            KMT_CLICK(app.ui, "productGroupAdd");
            KMT_WAIT_FOR_ITEM(app.ui, "productGroupDetailPage");
        }
        KMT_WAIT_FOR_ITEM(app.ui, "productGroupName");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productGroupName")));
        auto* form = program.registry.find<kmt::product::ProductGroupDetailCtrl>();
        QVERIFY(form);
        QTRY_VERIFY(form->isCreate());
        KMT_TYPE_TEXT(app.ui, "productGroupName", name);
        KMT_TYPE_TEXT(app.ui, "productGroupDescription", QStringLiteral("Chè"));
        QTRY_COMPARE(form->name(), name);
        KMT_CLICK(app.ui, "productGroupSave");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        QCOMPARE(groupsNamed(app, name), 1);
        QCOMPARE(form->name(), name);
        // The button is guarded against a second tap within two seconds.
        QTest::qWait(2100);

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productGroupSave")));
        KMT_CLICK(app.ui, "productGroupSave");
        QTRY_COMPARE_WITH_TIMEOUT(catalogSnackText(app),
                                  kmt::tr(QStringLiteral("productGroupDetail_saveFoundOnServer")), 10000);
        QCOMPARE(*creates, 1);
        QCOMPARE(groupsNamed(app, name), 1);
        if (tablet)
            QTRY_VERIFY_WITH_TIMEOUT(form->name().isEmpty(), 10000);
        else
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "productGroupDetailPage");
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A new topping group whose create lost its answer after the server made it, then "Lưu"
    // again: the groups of its name are read, a new one holds the name sent, so nothing is sent
    // again and the shop holds one group of that name.
    void aToppingGroupWhoseCreateLostItsAnswerIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aToppingGroupWhoseCreateLostItsAnswerIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/topping-group/create"), creates);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        program.appInfor.listDisplayConfig = {catalogEntry("NBK", 1, QString())};
        program.appInfor.convertListDisplayConfigToMap();
        const QString name = QStringLiteral("Kem tươi");
        QCOMPARE(toppingGroupsNamed(app, name), 0);

        program.navigator.open(QString(kmt::route_names::productManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "productToppingRow_501");
        if (!tablet) {
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productToppingAdd")));
            KMT_CLICK(app.ui, "productToppingAdd");
            KMT_WAIT_FOR_ITEM(app.ui, "productToppingDetailPage");
        }
        KMT_WAIT_FOR_ITEM(app.ui, "productToppingName");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productToppingName")));
        auto* form = program.registry.find<kmt::product::ProductToppingDetailCtrl>();
        QVERIFY(form);
        KMT_TYPE_TEXT(app.ui, "productToppingName", name);
        QTRY_COMPARE(form->nameText(), name);
        KMT_CLICK(app.ui, "productToppingSave");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        QCOMPARE(toppingGroupsNamed(app, name), 1);
        QCOMPARE(form->nameText(), name);
        // The button is guarded against a second tap within two seconds.
        QTest::qWait(2100);

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productToppingSave")));
        KMT_CLICK(app.ui, "productToppingSave");
        QTRY_COMPARE_WITH_TIMEOUT(catalogSnackText(app),
                                  kmt::tr(QStringLiteral("productTopping_saveFoundOnServer")), 10000);
        QCOMPARE(*creates, 1);
        QCOMPARE(toppingGroupsNamed(app, name), 1);
        if (tablet)
            QTRY_VERIFY_WITH_TIMEOUT(form->nameText().isEmpty(), 10000);
        else
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "productToppingDetailPage");
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Group 301 deleted from its form, the delete's answer lost, then deleted again: the shop's
    // groups are read first. Gone (the server had deleted it), nothing is sent and the delete is
    // said done; still there (the delete never reached it), it is sent; the groups not read,
    // nothing is sent and the form says so. Done, the phone's form goes back, the tablet's
    // empties, and the list drops the row.
    void aGroupWhoseDeleteLostItsAnswerIsDeletedOnce_data() { kmt::test::lostDeleteRows(); }
    void aGroupWhoseDeleteLostItsAnswerIsDeletedOnce() {
        QFETCH(bool, tablet);
        QFETCH(int, lost);
        const auto loss = kmt::test::LostDelete(lost);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseDeleteAnswer(loss, QStringLiteral("POST"), QStringLiteral("/product-group/delete"),
                                        QStringLiteral("/product-group/get-all-for-offline"), deletes);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        program.appInfor.listDisplayConfig = {catalogEntry("PRODUCT_GROUP", 1, QStringLiteral("Hàng hóa")),
                                              catalogEntry("SP", 2, QString()),
                                              catalogEntry("NSP", 3, QStringLiteral("Danh mục"))};
        program.appInfor.convertListDisplayConfigToMap();
        QCOMPARE(groupsWithId(app, 301), 1);

        program.navigator.open(QString(kmt::route_names::productManagement));
        KMT_WAIT_FOR_ITEM(app.ui, tablet ? "productWindowsManagementPage" : "productManagementPage");
        KMT_WAIT_FOR_ITEM(app.ui, "productTab_1");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productTab_1")));
        KMT_CLICK(app.ui, "productTab_1");
        KMT_WAIT_FOR_ITEM(app.ui, "productGroupRow_301");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productGroupRow_301")));
        KMT_CLICK(app.ui, "productGroupRow_301");
        if (!tablet)
            KMT_WAIT_FOR_ITEM(app.ui, "productGroupDetailPage");
        auto* form = program.registry.find<kmt::product::ProductGroupDetailCtrl>();
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isCreate(), 10000);
        QVERIFY(kmt::test::tapAndConfirm(app, QStringLiteral("productGroupDelete")));
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        QCOMPARE(groupsWithId(app, 301), loss == kmt::test::LostDelete::NotDeleted ? 1 : 0);
        QVERIFY(!form->isCreate());
        // The button is guarded against a second tap within two seconds.
        QTest::qWait(2100);

        QVERIFY(kmt::test::tapAndConfirm(app, QStringLiteral("productGroupDelete")));
        if (loss == kmt::test::LostDelete::NotLearnt) {
            // Nothing learnt, nothing sent: the form still shows the group.
            QTRY_COMPARE_WITH_TIMEOUT(catalogSnackText(app),
                                      kmt::tr(QStringLiteral("productGroupDetail_deleteStateUnknown")),
                                      10000);
            QCOMPARE(*deletes, 1);
            QVERIFY(!form->isCreate());
            QVERIFY(app.ui.find(QStringLiteral("productGroupRow_301")));
            QCOMPARE(program.showPopup.openDialogCount(), 0);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }
        // Still held, the delete goes again and says so as usual; gone, nothing is sent.
        QTRY_COMPARE_WITH_TIMEOUT(catalogSnackText(app),
                                  loss == kmt::test::LostDelete::Deleted
                                      ? kmt::tr(QStringLiteral("productGroupDetail_deleteFoundOnServer"))
                                      : kmt::tr(QStringLiteral("productDetail_deleteSuccess")),
                                  10000);
        QCOMPARE(*deletes, loss == kmt::test::LostDelete::Deleted ? 1 : 2);
        QCOMPARE(groupsWithId(app, 301), 0);
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        if (tablet)
            QTRY_VERIFY_WITH_TIMEOUT(form->isCreate(), 10000);
        else
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "productGroupDetailPage");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productGroupRow_301");
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eCatalogLostAnswers)
#include "tst_e2e_catalog_lost_answers.moc"
