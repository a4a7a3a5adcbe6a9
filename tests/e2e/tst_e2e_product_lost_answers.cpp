// A new product whose create's answer is lost after the sample server made it, then saved again,
// in both layouts (the phone's editor page, the tablet's management pane): the shop is asked
// first, one product is made, and the list finds it.

#include "e2e_lost_answer_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/translate.h"

#include <QJsonArray>

using kmt::test::E2eApp;

namespace product_lost_answers {

QList<QJsonObject> productsNamed(E2eApp& app, const QString& name) {
    QList<QJsonObject> out;
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("catalog.json")).value(u"products").toArray())
        if (v.toObject().value(u"name").toString() == name)
            out.append(v.toObject());
    return out;
}

kmt::DisplayConfigModel catalogueEntry(const char* code, int position, const QString& name) {
    kmt::DisplayConfigModel e;
    e.code = QLatin1String(code);
    e.active = true;
    e.position = position;
    e.displayName = name;
    return e;
}

} // namespace product_lost_answers

using namespace product_lost_answers;

class TestE2eProductLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aProductWhoseCreateAnswerWasLostIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aProductWhoseCreateAnswerWasLostIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseFirstAnswerTo(QStringLiteral("POST"), QStringLiteral("/product/create1"), creates);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? kmt::test::E2eLayout::Tablet
                                                          : kmt::test::E2eLayout::Phone));
        program.appInfor.listDisplayConfig = {catalogueEntry("SP", 1, QString()),
                                              catalogueEntry("PRODUCT_GROUP", 2, QStringLiteral("Hàng hóa"))};
        program.appInfor.convertListDisplayConfigToMap();
        const QString name = QStringLiteral("Bánh flan dừa");
        const auto openList = [&] {
            return kmt::test::stepHeld([&] {
                program.navigator.open(QString(kmt::route_names::productManagement));
                KMT_WAIT_FOR_ITEM(app.ui, "productCard_401");
                KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("productCard_401")), 10000);
            });
        };
        if (tablet)
            QVERIFY(openList());
        else
            QVERIFY(kmt::test::openProductEditor(app));
        KMT_TYPE_TEXT(app.ui, "productDetailOutPrice", "18000");
        KMT_TYPE_TEXT(app.ui, "productDetailNameInput", name);
        KMT_CLICK(app.ui, "productDetailSave");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(productsNamed(app, name).size(), 1);
        QTest::qWait(2100); // the shared tap guard

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productDetailSave")));
        KMT_CLICK(app.ui, "productDetailSave");
        if (tablet) {
            QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                      kmt::tr(QStringLiteral("productDetail_saveFoundOnServer")), 10000);
            QTRY_COMPARE(app.ui.find("productDetailNameInput")->property("text").toString(), QString());
        } else {
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "productDetailPage");
        }
        QCOMPARE(*creates, 1);
        const QList<QJsonObject> made = productsNamed(app, name);
        QCOMPARE(made.size(), 1);

        // The list finds it.
        if (!tablet)
            QVERIFY(openList());
        KMT_TYPE_TEXT(app.ui, "productSearch", name);
        KMT_WAIT_FOR_ITEM(app.ui,
                          QStringLiteral("productCard_%1").arg(made.first().value(u"id").toInteger()));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eProductLostAnswers)
#include "tst_e2e_product_lost_answers.moc"
