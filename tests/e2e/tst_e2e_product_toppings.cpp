// The catalogue's choices against the sample server, phone layout: a topping group made with two
// topping products on the management page's topping tab; and a product given
// a second group, a topping group beside its topping and the kitchen as its area, saved and read
// back the same.

#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "sample_server/sample_server.h"

#include <QJsonArray>

namespace {

// Looks through the server's own catalogue, not the screens, and returns a copy of the first group
// with that name, or an empty optional. A copy doesn't follow later saves, so callers that poll
// call it again each time; the empty optional counts as false, which lets QTRY_VERIFY wait for a
// save to arrive.
std::optional<QJsonObject> toppingGroupNamed(sample::SampleServer& server, const QString& name) {
    for (const QJsonValue& group :
         server.fixture(QStringLiteral("catalog.json")).value(u"toppingGroups").toArray())
        if (group.toObject().value(u"name").toString() == name)
            return group.toObject();
    return std::nullopt;
}

// An unknown id gives an empty object, whose fields read as empty arrays and zeros, so a
// comparison on it fails instead of crashing. Like toppingGroupNamed it returns a snapshot: call
// it again to see a newer save.
QJsonObject storedProduct(sample::SampleServer& server, qint64 id) {
    for (const QJsonValue& product :
         server.fixture(QStringLiteral("catalog.json")).value(u"products").toArray())
        if (product.toObject().value(u"id").toInteger() == id)
            return product.toObject();
    return {};
}

// Scrolls the flickable `scroll` so that the item `name` stands about 40 pixels below its top
// edge, for a tap that would otherwise fall outside the view. False means one of the two was not
// found; true says nothing of where the item ended up.
bool choicesScrollTo(kmt::test::WindowDriver& driver, const char* scroll, const char* name) {
    QQuickItem* flick = driver.find(QLatin1String(scroll));
    QQuickItem* item = driver.find(QLatin1String(name));
    if (!flick || !item)
        return false;
    auto* content = qvariant_cast<QQuickItem*>(flick->property("contentItem"));
    // Measured against the content item, so the result doesn't depend on how far the page is
    // already scrolled.
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
    // The furthest the content can scroll. Content shorter than the view would give a negative
    // number, and qBound needs its upper limit to be no less than its lower one, hence the floor
    // of 0.
    const qreal most = qMax<qreal>(0, flick->property("contentHeight").toReal() - flick->height());
    // With an item at 700, content 1200 high and a view of 600, the wish is 660 but the limit is
    // 600, so the page stops at its end. An item at 20 would ask for -20 and gets 0.
    flick->setProperty("contentY", qBound<qreal>(0, y - 40, most));
    return true;
}

} // namespace

// Each test builds its own E2eApp and signs in again, so what one saves is not there for the next.
// They lean on the sample catalogue's ids: product 401 starts with group 301 and topping 460, and
// topping group 501 starts with products 457 and 458.
class TestE2eProductToppings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aToppingGroupIsMadeWithTwoToppingProducts() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));
        kmt::DisplayConfigModel toppings;
        toppings.code = QStringLiteral("NBK");
        toppings.active = true;
        toppings.position = 1;
        // The entry is put in place before the page opens. With "NBK" as the sole entry the page
        // comes up on the topping rows, so no tab has to be tapped first.
        program.appInfor.listDisplayConfig = {toppings};
        program.appInfor.convertListDisplayConfigToMap();

        program.navigator.open(QString(kmt::route_names::productManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "productToppingRow_501");
        QVERIFY(kmt::test::atRest(app.ui.find("productToppingAdd")));
        KMT_CLICK(app.ui, "productToppingAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "productToppingDetailPage");
        QVERIFY(kmt::test::atRest(app.ui.find("productToppingDetailPage")));
        KMT_TYPE_TEXT(app.ui, "productToppingName", "Kem tươi");
        // Two topping products from the sheet.
        KMT_CLICK(app.ui, "productToppingProductsTitle");
        // Rows are numbered by their place in the sheet, chips by product id: rows 0 and 1 are
        // products 457 and 458 here. Waiting for the later row means both can be tapped.
        KMT_WAIT_FOR_ITEM(app.ui, "toppingProductPickRow_1");
        QVERIFY(kmt::test::atRest(app.ui.find("toppingProductPickDone")));
        KMT_CLICK(app.ui, "toppingProductPickRow_0");
        KMT_CLICK(app.ui, "toppingProductPickRow_1");
        KMT_CLICK(app.ui, "toppingProductPickDone");
        // The sheet lies over the editor, so Save is tapped once it has gone; the chip then shows
        // that the choice reached the form.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "toppingProductPickDone");
        KMT_WAIT_FOR_ITEM(app.ui, "productToppingProductsChip_458");
        KMT_CLICK(app.ui, "productToppingSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productToppingDetailPage");
        QTRY_VERIFY(toppingGroupNamed(app.server, QStringLiteral("Kem tươi")));
        // The line above leaves the test if no group is found, so the optional holds a value here.
        const QJsonObject made = *toppingGroupNamed(app.server, QStringLiteral("Kem tươi"));
        // Arrays compare in order, so the products must be stored as they were picked. The extra
        // parentheses keep the macro from splitting its arguments at the comma inside the braces.
        QCOMPARE(made.value(u"products").toArray(), (QJsonArray{457, 458}));
        // The list, back on top, shows the new group.
        KMT_WAIT_FOR_ITEM(app.ui, QStringLiteral("productToppingRow_%1").arg(made.value(u"id").toInteger()));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void aProductGetsGroupsToppingsAndAnArea() {
        kmt::test::E2eApp app;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));

        QVERIFY(kmt::test::openProductEditor(app, 401));
        // The choices the product already has must be on the form before others are added, since
        // the save is expected to hold old and new together.
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailGroupsChip_301");
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailToppingsChip_460");
        QVERIFY(kmt::test::atRest(app.ui.find("productDetailPage")));

        // A second group: "Trà sữa".
        QVERIFY(choicesScrollTo(app.ui, "productDetailScroll", "productDetailGroups"));
        KMT_CLICK(app.ui, "productDetailGroupsTitle");
        KMT_WAIT_FOR_ITEM(app.ui, "groupPickRow_1");
        QVERIFY(kmt::test::atRest(app.ui.find("groupPickDone")));
        KMT_CLICK(app.ui, "groupPickRow_1");
        KMT_CLICK(app.ui, "groupPickDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "groupPickDone");
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailGroupsChip_302");

        // The topping group "Thêm" beside the topping it has.
        KMT_CLICK(app.ui, "productDetailToppingsTitle");
        KMT_WAIT_FOR_ITEM(app.ui, "toppingPickRow_0");
        QVERIFY(kmt::test::atRest(app.ui.find("toppingPickDone")));
        // Row 0 is the topping group 501, as the chip awaited below shows.
        KMT_CLICK(app.ui, "toppingPickRow_0");
        KMT_CLICK(app.ui, "toppingPickDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "toppingPickDone");
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailToppingsChip_501");

        // The kitchen from the area picker.
        QVERIFY(choicesScrollTo(app.ui, "productDetailScroll", "productDetailArea"));
        KMT_CLICK(app.ui, "productDetailAreaTap");
        KMT_WAIT_FOR_ITEM(app.ui, "processingAreaRow_2");
        QVERIFY(kmt::test::atRest(app.ui.find("processingAreaDone")));
        KMT_CLICK(app.ui, "processingAreaRow_2");
        KMT_CLICK(app.ui, "processingAreaDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "processingAreaDone");
        QTRY_COMPARE(app.ui.find("productDetailAreaName")->property("text").toString(),
                     QStringLiteral("Bếp"));

        KMT_CLICK(app.ui, "productDetailSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productDetailPage");
        // Polled until the save shows in the catalogue; the snapshot taken next then serves the
        // remaining checks. Group 301 must still be there, with 302 after it.
        QTRY_COMPARE(storedProduct(app.server, 401).value(u"groups").toArray(), (QJsonArray{301, 302}));
        const QJsonObject stored = storedProduct(app.server, 401);
        // Single toppings and topping groups share one array, told apart by isTopping: true for
        // the product 460, false for the group 501. Objects compare whole, so an extra key in
        // either would fail too.
        QCOMPARE(stored.value(u"toppings").toArray(),
                 (QJsonArray{QJsonObject{{"id", 460}, {"isTopping", true}},
                             QJsonObject{{"id", 501}, {"isTopping", false}}}));
        QCOMPARE(stored.value(u"processingArea").toObject().value(u"id").toInteger(), 2);

        // Read back the same.
        QVERIFY(kmt::test::openProductEditor(app, 401));
        // Waits for the newly added chip; the older one is then looked up without a wait.
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailGroupsChip_302");
        QVERIFY(app.ui.find("productDetailGroupsChip_301"));
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailToppingsChip_501");
        QVERIFY(app.ui.find("productDetailToppingsChip_460"));
        QTRY_COMPARE(app.ui.find("productDetailAreaName")->property("text").toString(),
                     QStringLiteral("Bếp"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Tablets add a topping group from the editor's topping sheet in a sheet of its own, whose
    // product sheet opens over it and gives the new group its products.
    void aTabletAddsAToppingGroupFromTheEditor() {
        kmt::test::E2eApp app;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Tablet));

        QVERIFY(kmt::test::openProductEditor(app, 401));
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailToppingsChip_460");
        QVERIFY(kmt::test::atRest(app.ui.find("productDetailPage")));
        // The toppings part is brought into view first, as its title is tapped next.
        QVERIFY(choicesScrollTo(app.ui, "productDetailScroll", "productDetailToppings"));
        KMT_CLICK(app.ui, "productDetailToppingsTitle");
        KMT_WAIT_FOR_ITEM(app.ui, "toppingPickAdd");
        QVERIFY(kmt::test::atRest(app.ui.find("toppingPickAdd")));
        KMT_CLICK(app.ui, "toppingPickAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "productToppingName");
        QVERIFY(kmt::test::atRest(app.ui.find("productToppingName")));
        KMT_TYPE_TEXT(app.ui, "productToppingName", "Sốt");
        KMT_CLICK(app.ui, "productToppingProductsTitle");
        KMT_WAIT_FOR_ITEM(app.ui, "toppingProductPickRow_0");
        QVERIFY(kmt::test::atRest(app.ui.find("toppingProductPickDone")));
        KMT_CLICK(app.ui, "toppingProductPickRow_0");
        KMT_CLICK(app.ui, "toppingProductPickDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "toppingProductPickDone");
        // The chip belongs to the new group's form, now uncovered again, and shows that it took
        // product 457 before Save is tapped.
        KMT_WAIT_FOR_ITEM(app.ui, "productToppingProductsChip_457");
        KMT_CLICK(app.ui, "productToppingSave");
        // The server's catalogue is the sign that the save went through, so it is polled. Once the
        // name is found, the next line can read through the optional.
        QTRY_VERIFY(toppingGroupNamed(app.server, QStringLiteral("Sốt")));
        QCOMPARE(toppingGroupNamed(app.server, QStringLiteral("Sốt"))->value(u"products").toArray(),
                 QJsonArray{457});
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The larger layouts' topping tab: a group opened in the pane lets one of its products go
    // in the product sheet, which opens over the pane.
    void aTabletGivesAToppingGroupAnotherProductInThePane() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Tablet));
        kmt::DisplayConfigModel toppings;
        toppings.code = QStringLiteral("NBK");
        toppings.active = true;
        toppings.position = 1;
        program.appInfor.listDisplayConfig = {toppings};
        program.appInfor.convertListDisplayConfigToMap();

        program.navigator.open(QString(kmt::route_names::productManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "productToppingRow_501");
        QVERIFY(kmt::test::atRest(app.ui.find("productToppingRow_501")));
        KMT_CLICK(app.ui, "productToppingRow_501");
        KMT_WAIT_FOR_ITEM(app.ui, "productToppingProductsTitle");
        // Product 457 has to be seen on the form first; otherwise the later wait for its chip to
        // go could pass before the group had loaded.
        KMT_WAIT_FOR_ITEM(app.ui, "productToppingProductsChip_457");
        KMT_CLICK(app.ui, "productToppingProductsTitle");
        KMT_WAIT_FOR_ITEM(app.ui, "toppingProductPickRow_0");
        QVERIFY(kmt::test::atRest(app.ui.find("toppingProductPickDone")));
        // This product is already in the group, so the tap takes it out, where the same row's tap
        // adds it to a new group.
        KMT_CLICK(app.ui, "toppingProductPickRow_0");
        KMT_CLICK(app.ui, "toppingProductPickDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "toppingProductPickDone");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "productToppingProductsChip_457");
        // Only the tapped product goes; 458 stays. Save is not tapped, so these checks concern the
        // pane's form and not the stored group.
        QVERIFY(app.ui.find("productToppingProductsChip_458"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after the class.
KMT_E2E_MAIN(TestE2eProductToppings)
#include "tst_e2e_product_toppings.moc"
