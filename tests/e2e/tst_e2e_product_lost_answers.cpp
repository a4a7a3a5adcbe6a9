// A new product whose create's answer is lost after the sample server made it, then saved again,
// in both layouts (the phone's editor page, the tablet's management pane): the shop is asked
// first, one product is made, and the list finds it. The same for the editor's units: a new unit
// of the shop's list made once, and a product's second unit deleted once and said done. A
// product's or a topping group's delete whose answer is lost, then deleted again: it is no longer
// listed, so nothing is sent and the delete is said done.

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

// The units of the shop's list named `name`.
qsizetype unitsNamed(E2eApp& app, const QString& name) {
    qsizetype count = 0;
    for (const QJsonValue& v : app.server.fixture(QStringLiteral("catalog.json")).value(u"units").toArray())
        count += v.toObject().value(u"name").toString() == name;
    return count;
}

// The second units product `id` holds on the server.
QJsonArray conversionUnitsOf(E2eApp& app, qint64 id) {
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("catalog.json")).value(u"products").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return v.toObject().value(u"conversionUnits").toArray();
    return {};
}

// Gives product `id` a second unit on the server, as a save of the editor leaves it.
void giveASecondUnit(E2eApp& app, qint64 id, const QJsonObject& unit) {
    QJsonObject& catalog = app.server.fixture(QStringLiteral("catalog.json"));
    QJsonArray products = catalog.value(u"products").toArray();
    for (qsizetype i = 0; i < products.size(); ++i) {
        QJsonObject product = products.at(i).toObject();
        if (product.value(u"id").toInteger() != id)
            continue;
        product.insert(u"conversionUnits", QJsonArray{unit});
        products.replace(i, product);
    }
    catalog.insert(u"products", products);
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
        QVERIFY(kmt::test::startSignedIn(app, tablet));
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

    // A unit made from the base unit's picker ("Thêm đơn vị" of the create-unit sheet): the answer
    // of its create is lost, the error closed, and "Thêm đơn vị" again finds it in the shop's unit
    // list instead of sending it again (the server refuses its name a second time, "Đơn vị tính
    // đã tồn tại"): the sheet closes with it and the editor takes it as the base unit.
    void aUnitWhoseCreateLostItsAnswerIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aUnitWhoseCreateLostItsAnswerIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(
            QStringLiteral("POST"), QStringLiteral("/product/create-product-unit"), creates);
        E2eApp app(settings);
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        const QString name = QStringLiteral("Két");
        QCOMPARE(unitsNamed(app, name), 0);
        QVERIFY(kmt::test::openProductEditor(app));
        kmt::test::scrollToMiddle(app, QStringLiteral("productDetailUnitInput"));
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productDetailUnitInput")));
        KMT_CLICK(app.ui, "productDetailUnitInput");
        KMT_WAIT_FOR_ITEM(app.ui, "unitPickerAdd");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("unitPickerAdd")));
        KMT_CLICK(app.ui, "unitPickerAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "unitDetailNameInput");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("unitDetailCreate")));
        KMT_TYPE_TEXT(app.ui, "unitDetailNameInput", name);
        KMT_CLICK(app.ui, "unitDetailCreate");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(unitsNamed(app, name), 1);
        QTest::qWait(2100); // the shared tap guard

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("unitDetailCreate")));
        KMT_CLICK(app.ui, "unitDetailCreate");
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("productDetail_addUnitFoundOnServer")), 10000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "unitDetailCreate");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "unitPickerAdd");
        QTRY_COMPARE(app.ui.find("productDetailUnitInput")->property("text").toString(), name);
        QCOMPARE(*creates, 1);
        QCOMPARE(unitsNamed(app, name), 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A saved product's second unit deleted from the editor: the answer of the delete is lost
    // after the server deleted it, the error closed, the unit still listed; the delete tapped and
    // confirmed again finds the product without it, sends nothing (the server would refuse a unit
    // it no longer holds, "Không tìm thấy đơn vị quy đổi") and says it is done.
    void aSecondUnitWhoseDeleteLostItsAnswerIsDeletedOnce_data() { kmt::test::e2eLayouts(); }
    void aSecondUnitWhoseDeleteLostItsAnswerIsDeletedOnce() {
        QFETCH(bool, tablet);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(
            QStringLiteral("PUT"), QStringLiteral("/product/delete-product-conversion-unit"), deletes);
        E2eApp app(settings);
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        giveASecondUnit(app, 401,
                        QJsonObject{{"id", 6001},
                                    {"productUnitId", 14},
                                    {"unitName", "Hộp"},
                                    {"convertRate", 10},
                                    {"formula", 0},
                                    {"salePrice", 290000.0},
                                    {"barcode", ""},
                                    {"directSale", true},
                                    {"description", "1 Hộp = 10 Ly"},
                                    {"processingArea", QJsonObject{{"id", 1}, {"name", "Quầy pha chế"}}},
                                    {"isPrimary", false}});
        QVERIFY(kmt::test::openProductEditor(app, 401));
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailConversionUnitDelete_0");
        const auto deleteTheUnit = [&] {
            return kmt::test::stepHeld([&] {
                kmt::test::scrollToMiddle(app, QStringLiteral("productDetailConversionUnitDelete_0"));
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("productDetailConversionUnitDelete_0")));
                KMT_CLICK(app.ui, "productDetailConversionUnitDelete_0");
                KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
                KMT_CLICK(app.ui, "confirmButton");
            });
        };
        QVERIFY(deleteTheUnit());
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QVERIFY(conversionUnitsOf(app, 401).isEmpty());
        QVERIFY(app.ui.find(QStringLiteral("productDetailConversionUnit_0")));
        QTest::qWait(2100); // the shared tap guard

        QVERIFY(deleteTheUnit());
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("productDetail_deleteConversionUnitFoundOnServer")),
                                  10000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productDetailConversionUnit_0");
        QCOMPARE(*deletes, 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Product 401 or topping group 501 deleted from its editor, the answer lost: the loss is said
    // and the editor still shows it. Deleted again, it is looked for first: gone (the server had
    // deleted it), nothing is sent (the server would refuse it, "Không tìm thấy sản phẩm", "Không
    // tìm thấy nhóm bán kèm"); still listed, the delete is sent; the read lost too, nothing is sent
    // and the user is told. Either way the delete is said done once it is and the row leaves the
    // list.
    void aDeleteWhoseAnswerWasLostIsDoneOnce_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("lost");
        QTest::addColumn<bool>("toppingGroup");
        const char* const losses[] = {"deleted", "not deleted", "not learnt"};
        for (const bool second : {false, true})
            for (const bool tablet : {false, true})
                for (const kmt::test::LostDelete lost :
                     {kmt::test::LostDelete::Deleted, kmt::test::LostDelete::NotDeleted,
                      kmt::test::LostDelete::NotLearnt})
                    QTest::addRow("%s, %s, %s", second ? "topping group" : "product",
                                  tablet ? "tablet" : "phone", losses[int(lost)])
                        << tablet << int(lost) << second;
    }
    void aDeleteWhoseAnswerWasLostIsDoneOnce() {
        using kmt::test::LostDelete;
        QFETCH(bool, tablet);
        QFETCH(int, lost);
        const auto loss = LostDelete(lost);
        QFETCH(bool, toppingGroup);
        const qint64 id = toppingGroup ? 501 : 401;
        const QString row =
            toppingGroup ? QStringLiteral("productToppingRow_501") : QStringLiteral("productCard_401");
        const QString page =
            toppingGroup ? QStringLiteral("productToppingDetailPage") : QStringLiteral("productDetailPage");
        const QString field =
            toppingGroup ? QStringLiteral("productToppingName") : QStringLiteral("productDetailNameInput");
        const QString deleteButton =
            toppingGroup ? QStringLiteral("productToppingDelete") : QStringLiteral("productDetailDelete");
        const QString name = toppingGroup ? QStringLiteral("Thêm") : QStringLiteral("Cà phê sữa đá");
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseDeleteAnswer(
            loss, QStringLiteral("PUT"),
            (toppingGroup ? QStringLiteral("/topping-group/delete/") : QStringLiteral("/product/delete/")) +
                QString::number(id),
            toppingGroup ? QStringLiteral("/topping-group/get-with-paging")
                         : QStringLiteral("/product/category-get-with-paging"),
            deletes);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        if (toppingGroup)
            program.appInfor.listDisplayConfig = {catalogueEntry("NBK", 1, QString())};
        else
            program.appInfor.listDisplayConfig = {
                catalogueEntry("SP", 1, QString()),
                catalogueEntry("PRODUCT_GROUP", 2, QStringLiteral("Hàng hóa"))};
        program.appInfor.convertListDisplayConfigToMap();
        const auto stored = [&app, toppingGroup, id] {
            for (const QJsonValue& v : app.server.fixture(QStringLiteral("catalog.json"))
                                           .value(toppingGroup ? u"toppingGroups" : u"products")
                                           .toArray())
                if (v.toObject().value(u"id").toInteger() == id)
                    return true;
            return false;
        };
        QVERIFY(stored());
        program.navigator.open(QString(kmt::route_names::productManagement));
        KMT_WAIT_FOR_ITEM(app.ui, row);
        QTest::qWait(500);
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(row), 10000);
        KMT_CLICK(app.ui, row);
        if (!tablet)
            KMT_WAIT_FOR_ITEM(app.ui, page);
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find(field)->property("text").toString(), name, 10000);
        const auto deleteIt = [&app, &deleteButton] {
            return kmt::test::stepHeld([&] {
                KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(deleteButton), 10000);
                KMT_CLICK(app.ui, deleteButton);
                KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
                KMT_CLICK(app.ui, "confirmButton");
            });
        };
        QVERIFY(deleteIt());
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(stored(), loss == LostDelete::NotDeleted);
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find(field)->property("text").toString(), name, 10000);
        QTest::qWait(2100); // the shared tap guard
        if (loss == LostDelete::NotLearnt) {
            // Nothing learnt, nothing sent: the form still shows it.
            QVERIFY(deleteIt());
            QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                      kmt::tr(toppingGroup
                                                  ? QStringLiteral("productTopping_deleteStateUnknown")
                                                  : QStringLiteral("productDetail_deleteStateUnknown")),
                                      10000);
            QCOMPARE(*deletes, 1);
            QCOMPARE(app.ui.find(field)->property("text").toString(), name);
            QVERIFY(app.ui.find(row));
            QCOMPARE(program.showPopup.openDialogCount(), 0);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }

        QVERIFY(deleteIt());
        // The server's words for a delete, as when its answer comes.
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  toppingGroup ? QStringLiteral("Xoá nhóm bán kèm thành công")
                                               : QStringLiteral("Xoá thành công"),
                                  10000);
        if (!tablet)
            KMT_WAIT_FOR_ITEM_GONE(app.ui, page);
        else
            QTRY_COMPARE_WITH_TIMEOUT(app.ui.find(field)->property("text").toString(), QString(), 10000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, row);
        QCOMPARE(*deletes, loss == LostDelete::NotDeleted ? 2 : 1);
        QVERIFY(!stored());
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eProductLostAnswers)
#include "tst_e2e_product_lost_answers.moc"
