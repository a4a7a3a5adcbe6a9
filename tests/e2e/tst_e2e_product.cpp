// The catalogue against the sample server, phone layout: the management page's tabs in the display
// configuration's order, the product list of the sample shop, and a new group made on the group
// form; and a product made on the editor with a base unit and a second unit, read back, its second
// unit deleted.

#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "sample_server/sample_server.h"

#include <QJsonArray>
#include <QQuickItem>

#include <memory>

namespace {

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

// Scrolls the flickable named `scroll` so that the item named `name` is in sight.
bool productScrollTo(kmt::test::WindowDriver& driver, const char* scroll, const char* name) {
    QQuickItem* flick = driver.find(QLatin1String(scroll));
    QQuickItem* item = driver.find(QLatin1String(name));
    if (!flick || !item)
        return false;
    auto* content = qvariant_cast<QQuickItem*>(flick->property("contentItem"));
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
    const qreal most = qMax<qreal>(0, flick->property("contentHeight").toReal() - flick->height());
    flick->setProperty("contentY", qBound<qreal>(0, y - 40, most));
    return true;
}

std::optional<QJsonObject> productNamed(sample::SampleServer& server, const QString& name) {
    for (const QJsonValue& product :
         server.fixture(QStringLiteral("catalog.json")).value(u"products").toArray())
        if (product.toObject().value(u"name").toString() == name)
            return product.toObject();
    return std::nullopt;
}

} // namespace

class TestE2eProduct : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listTheShopAndAddAGroup() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));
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

        QVERIFY(kmt::test::atRest(app.ui.find("productTab_1")));
        KMT_CLICK(app.ui, "productTab_1");
        KMT_WAIT_FOR_ITEM(app.ui, "productGroupRow_301");
        QVERIFY(kmt::test::atRest(app.ui.find("productGroupAdd")));
        KMT_CLICK(app.ui, "productGroupAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "productGroupDetailPage");
        QVERIFY(kmt::test::atRest(app.ui.find("productGroupDetailPage")));
        KMT_TYPE_TEXT(app.ui, "productGroupName", "Kem");
        KMT_CLICK(app.ui, "productGroupSave");
        // The form closes with its text, the list reloads, and the shop holds the new group.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productGroupDetailPage");
        KMT_WAIT_FOR_ITEM(app.ui, "productGroupRow_301");
        QTRY_VERIFY(hasGroup(app.server, QStringLiteral("Kem")));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Tablets with product groups switched off: the management page's editor saves a new product
    // and closes the page, as the editor's own page does; the shop holds the product.
    void aNewProductSavedWithoutGroupsClosesTheManagementPage() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Tablet));
        kmt::DisplayConfigModel groups = productEntry("PRODUCT_GROUP", 1, QStringLiteral("Hàng hóa"));
        groups.active = false;
        program.appInfor.listDisplayConfig = {groups, productEntry("SP", 2, QString())};
        program.appInfor.convertListDisplayConfigToMap();
        const int depth = program.navigator.depth();

        program.navigator.open(QString(kmt::route_names::productManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "productWindowsManagementPage");
        KMT_WAIT_FOR_ITEM(app.ui, "productCard_401");
        KMT_TRY_AT_REST(app.ui.find("productWindowsManagementPage"));
        QCOMPARE(program.navigator.depth(), depth + 1);
        KMT_TYPE_TEXT(app.ui, "productDetailNameInput", "Sữa chua nếp cẩm");
        KMT_TYPE_TEXT(app.ui, "productDetailOutPrice", "18000");
        KMT_CLICK(app.ui, "productDetailSave");
        QTRY_VERIFY(productNamed(app.server, QStringLiteral("Sữa chua nếp cẩm")));
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productWindowsManagementPage");
        QCOMPARE(program.navigator.depth(), depth);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Phones: the editor's keypads take every key until their done key, through real taps. The
    // keypad closed after one key, and the next tap landed on what lay under it ("Tạo thêm"
    // saved a product at 2 ₫). The field typed stays in sight above the keypad.
    void editorKeypadsTakeManyKeys_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keypad");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sale price") << QStringLiteral("productDetailOutPrice")
                                    << QStringLiteral("productDetailOutPriceKeys")
                                    << QStringList{"2", "5", "000"} << QStringLiteral("25,000");
        QTest::newRow("purchase price")
            << QStringLiteral("productDetailInPrice") << QStringLiteral("productDetailInPriceKeys")
            << QStringList{"1", "8", "000"} << QStringLiteral("18,000");
    }
    void editorKeypadsTakeManyKeys() {
        QFETCH(QString, field);
        QFETCH(QString, keypad);
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        kmt::test::E2eApp app;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));
        QVERIFY(kmt::test::openProductEditor(app));
        const qsizetype saves =
            app.server.fixture(QStringLiteral("catalog.json")).value(u"products").toArray().size();
        // The form as it opens: the prices low on the screen, where the keypad comes up.
        app.ui.find(QStringLiteral("productDetailScroll"))->setProperty("contentY", 0);
        KMT_TRY_AT_REST(app.ui.find(field));
        QVERIFY(app.ui.find(field)->mapToScene(QPointF(0, app.ui.find(field)->height())).y() <
                app.ui.driven()->height());
        KMT_CLICK(app.ui, field);
        KMT_WAIT_FOR_ITEM(app.ui, keypad);
        QQuickItem* pad = app.ui.find(keypad);
        KMT_TRY_AT_REST(pad);
        for (const QString& key : keys) {
            QQuickItem* button = kmt::test::WindowDriver::findIn(pad, QStringLiteral("key_") + key);
            QVERIFY(button);
            QVERIFY2(app.ui.click(button), qPrintable(app.ui.failure()));
            // The keypad stays for the next key.
            QTest::qWait(100);
            QVERIFY2(pad->isVisible(), qPrintable(QStringLiteral("the keypad went after \"%1\"").arg(key)));
        }
        QQuickItem* input = app.ui.find(field + QStringLiteral("_labelled_input_field"));
        QVERIFY(input);
        QTRY_COMPARE(input->property("text").toString(), shown);
        // The field typed is in sight, above the keypad.
        QQuickItem* scroll = app.ui.find(QStringLiteral("productDetailScroll"));
        const qreal fieldBottom = input->mapToScene(QPointF(0, input->height())).y();
        const qreal padTop = pad->mapToScene(QPointF(0, 0)).y();
        QVERIFY2(
            fieldBottom <= padTop + 0.5,
            qPrintable(QStringLiteral("field ends at %1, keypad starts at %2").arg(fieldBottom).arg(padTop)));
        QVERIFY(input->mapToScene(QPointF(0, 0)).y() >= scroll->mapToScene(QPointF(0, 0)).y() - 0.5);
        // Nothing was saved meanwhile.
        QCOMPARE(app.server.fixture(QStringLiteral("catalog.json")).value(u"products").toArray().size(),
                 saves);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Phones: the conversion-unit editor's rate keypad takes every key through real taps; the
    // keypad closed after "2" and the next tap landed on "Xong" under it, adding the unit.
    void theRateKeypadTakesManyKeys() {
        kmt::test::E2eApp app;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));
        QVERIFY(kmt::test::openProductEditor(app));
        KMT_TYPE_TEXT(app.ui, "productDetailOutPrice", "10000");
        KMT_TYPE_TEXT(app.ui, "productDetailNameInput", "Nước suối");
        QVERIFY(productScrollTo(app.ui, "productDetailScroll", "productDetailUnitInput"));
        KMT_CLICK(app.ui, "productDetailUnitInput");
        KMT_WAIT_FOR_ITEM(app.ui, "unitPickerRow_5");
        KMT_TRY_AT_REST(app.ui.find("unitPickerDone"));
        KMT_CLICK(app.ui, "unitPickerRow_5");
        KMT_CLICK(app.ui, "unitPickerDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "unitPickerDone");
        QVERIFY(productScrollTo(app.ui, "productDetailScroll", "productDetailAddUnitMore"));
        KMT_CLICK(app.ui, "productDetailAddUnitMore");
        KMT_WAIT_FOR_ITEM(app.ui, "productUnitPage");
        KMT_TRY_AT_REST(app.ui.find("productUnitPage"));
        KMT_CLICK(app.ui, "productUnitNameInput");
        KMT_WAIT_FOR_ITEM(app.ui, "unitPickerRow_3");
        KMT_TRY_AT_REST(app.ui.find("unitPickerDone"));
        KMT_CLICK(app.ui, "unitPickerRow_3");
        KMT_CLICK(app.ui, "unitPickerDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "unitPickerDone");
        KMT_TRY_AT_REST(app.ui.find("productUnitRate"));
        KMT_CLICK(app.ui, "productUnitRate");
        KMT_WAIT_FOR_ITEM(app.ui, "productUnitRateKeys");
        QQuickItem* pad = app.ui.find(QStringLiteral("productUnitRateKeys"));
        KMT_TRY_AT_REST(pad);
        for (const char* key : {"2", "4"}) {
            QVERIFY2(app.ui.click(
                         kmt::test::WindowDriver::findIn(pad, QStringLiteral("key_") + QLatin1String(key))),
                     qPrintable(app.ui.failure()));
            QTest::qWait(100);
            QVERIFY2(pad->isVisible(), key);
        }
        QTRY_COMPARE(app.ui.find("productUnitRate")->property("text").toString(), QStringLiteral("24"));
        // Still on the unit editor: nothing under the keypad took a tap.
        QVERIFY(app.ui.find("productUnitPage")->isVisible());
        QCOMPARE(app.ui.find("productUnitSalePrice")->property("text").toString(), QStringLiteral("240,000"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void aProductWithASecondUnit() {
        kmt::test::E2eApp app;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));

        QVERIFY(kmt::test::openProductEditor(app));
        KMT_TYPE_TEXT(app.ui, "productDetailOutPrice", "12000");
        KMT_TYPE_TEXT(app.ui, "productDetailNameInput", "Nước khoáng chanh");
        // The base unit from the shop's list: "Chai".
        QVERIFY(productScrollTo(app.ui, "productDetailScroll", "productDetailUnitInput"));
        KMT_CLICK(app.ui, "productDetailUnitInput");
        KMT_WAIT_FOR_ITEM(app.ui, "unitPickerRow_5");
        QVERIFY(kmt::test::atRest(app.ui.find("unitPickerDone")));
        KMT_CLICK(app.ui, "unitPickerRow_5");
        KMT_CLICK(app.ui, "unitPickerDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "unitPickerDone");

        // A box of 24 bottles on the unit editor, its price derived from the bottle's.
        QVERIFY(productScrollTo(app.ui, "productDetailScroll", "productDetailAddUnitMore"));
        KMT_CLICK(app.ui, "productDetailAddUnitMore");
        KMT_WAIT_FOR_ITEM(app.ui, "productUnitPage");
        QVERIFY(kmt::test::atRest(app.ui.find("productUnitPage")));
        KMT_CLICK(app.ui, "productUnitNameInput");
        KMT_WAIT_FOR_ITEM(app.ui, "unitPickerRow_3");
        QVERIFY(kmt::test::atRest(app.ui.find("unitPickerDone")));
        KMT_CLICK(app.ui, "unitPickerRow_3");
        KMT_CLICK(app.ui, "unitPickerDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "unitPickerDone");
        KMT_TYPE_TEXT(app.ui, "productUnitRate", "24");
        QTRY_COMPARE(app.ui.find("productUnitSalePrice")->property("text").toString(),
                     QStringLiteral("288,000"));
        QCOMPARE(app.ui.find("productUnitDescription")->property("text").toString(),
                 QStringLiteral("1 Hộp = 24 Chai "));
        // The rate's keypad leaves with the focus.
        app.ui.find("productUnitView")->forceActiveFocus();
        QTRY_VERIFY(!app.ui.find("productUnitRateKeys")->isVisible());
        KMT_CLICK(app.ui, "productUnitDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productUnitPage");
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailConversionUnit_0");
        QCOMPARE(app.ui.find("productDetailConversionUnit_0")->property("text").toString(),
                 QStringLiteral("Hộp"));

        KMT_CLICK(app.ui, "productDetailSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productDetailPage");
        QTRY_VERIFY(productNamed(app.server, QStringLiteral("Nước khoáng chanh")));
        const QJsonObject stored = *productNamed(app.server, QStringLiteral("Nước khoáng chanh"));
        QCOMPARE(stored.value(u"unit").toString(), QStringLiteral("Chai"));
        const QJsonArray units = stored.value(u"conversionUnits").toArray();
        QCOMPARE(units.size(), 1);
        QCOMPARE(units.at(0).toObject().value(u"unitName").toString(), QStringLiteral("Hộp"));
        QCOMPARE(units.at(0).toObject().value(u"salePrice").toDouble(), 288000.0);

        // Read back: the box is listed; deleting it asks, and the shop forgets it.
        const qint64 id = stored.value(u"id").toInteger();
        QVERIFY(kmt::test::openProductEditor(app, id));
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailConversionUnit_0");
        QTRY_COMPARE(app.ui.find("productDetailNameInput")->property("text").toString(),
                     QStringLiteral("Nước khoáng chanh"));
        QCOMPARE(app.ui.find("productDetailUnitInput")->property("text").toString(), QStringLiteral("Chai"));
        QVERIFY(kmt::test::atRest(app.ui.find("productDetailConversionUnitDelete_0")));
        QVERIFY(productScrollTo(app.ui, "productDetailScroll", "productDetailConversionUnitDelete_0"));
        KMT_CLICK(app.ui, "productDetailConversionUnitDelete_0");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QVERIFY(kmt::test::atRest(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productDetailConversionUnit_0");
        QTRY_VERIFY(productNamed(app.server, QStringLiteral("Nước khoáng chanh"))
                        ->value(u"conversionUnits")
                        .toArray()
                        .isEmpty());
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Áp dụng thuế" double-clicked on Latte (8 %): each click flips the switch, as on every
    // desktop, and it shows what the editor holds; back on, it holds its 8 % again, and "Lưu" keeps
    // the product's tax where it saved Latte with none and said nothing.
    void aDoubleClickOnTheTaxSwitchKeepsTheRate_data() { kmt::test::e2eLayouts(); }
    void aDoubleClickOnTheTaxSwitchKeepsTheRate() {
        QFETCH(bool, tablet);
        auto writes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerDelayMs = [writes](const QString& method, const QString& path) {
            if (method != QLatin1String("GET") && path.contains(u"product"))
                ++*writes;
            return 0;
        };
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? kmt::test::E2eLayout::Tablet
                                                          : kmt::test::E2eLayout::Phone));
        QVERIFY(kmt::test::openProductEditor(app, 407));
        auto* editor = program.registry.find<kmt::product::ProductDetailCtrl>();
        QVERIFY(editor);
        QTRY_COMPARE(editor->vatRate(), QVariant(8));
        QTRY_COMPARE(editor->runningActions(), 0);
        // The switch low in sight: the chips it hides leave the page long enough that nothing above
        // it moves down under the finger.
        QQuickItem* scroll = app.ui.find(QStringLiteral("productDetailScroll"));
        QQuickItem* taxRow = app.ui.find(QStringLiteral("productDetailTaxSwitch"));
        QVERIFY(scroll && taxRow);
        const qreal rowY =
            taxRow->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        scroll->setProperty("contentY", qMax<qreal>(0, rowY + taxRow->height() + 40 - scroll->height()));
        QQuickItem* toggle = kmt::test::WindowDriver::findIn(app.ui.find("productDetailTaxSwitch"),
                                                             QStringLiteral("itemSwitch"));
        QVERIFY(toggle);
        KMT_TRY_AT_REST(toggle);
        toggle->setObjectName(QStringLiteral("taxSwitchDoubleClicked"));
        KMT_DOUBLE_CLICK(app.ui, "taxSwitchDoubleClicked");
        QTest::qWait(500);
        // Once or twice flipped, the switch shows what the editor holds, and the chips follow it.
        QCOMPARE(toggle->property("checked").toBool(), editor->isApplyTax());
        const auto chipShown = [&] {
            QQuickItem* chip = app.ui.find(QStringLiteral("productDetailVat_8"));
            return chip && chip->isVisible();
        };
        QCOMPARE(chipShown(), editor->isApplyTax());
        if (!editor->isApplyTax()) {
            QCOMPARE(editor->vatRate(), QVariant());
            // On again: the rate comes back with it.
            QTest::qWait(2100);
            KMT_CLICK(app.ui, "taxSwitchDoubleClicked");
            QTRY_VERIFY(editor->isApplyTax());
            QVERIFY(toggle->property("checked").toBool());
        }
        QCOMPARE(editor->vatRate(), QVariant(8));
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailVat_8");
        QVERIFY(app.ui.find("productDetailVat_8")->property("chosen").toBool());
        QTest::qWait(2100);
        const int before = *writes;
        KMT_CLICK(app.ui, "productDetailSave");
        QTRY_COMPARE_WITH_TIMEOUT(*writes, before + 1, 10000);
        QTest::qWait(500);
        QCOMPARE(productNamed(app.server, QStringLiteral("Latte"))->value(u"vatRate").toInt(), 8);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eProduct)
#include "tst_e2e_product.moc"
