// The product editor against a server on loopback: what a load puts in the form, what a save
// sends, where each layout goes after a save, the free-product question, the stock-tracking
// warning, the recent names, delete and the back guard.

#include "kmt_core/app_info/app_box.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/controller/unit_of_product_ctrl.h"
#include "kmt_feat_product/platform/image_picker.h"
#include "kmt_feat_product/platform/product_image.h"
#include "kmt_feat_product/platform/product_image_cache.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/fake_server.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace kmt;
using namespace kmt::product;

namespace {

// Product 5 is the one most tests load; product 6 exists so that two loads can overlap. The update
// path holds no id, since the id travels in the form body, while the delete path ends in it. Both
// update and delete are sent with PUT.
const QString detailByIdPath = QStringLiteral("/api/client/page/product/by-id/5");
const QString detailOtherPath = QStringLiteral("/api/client/page/product/by-id/6");
const QString detailCreatePath = QStringLiteral("/api/client/page/product/create1");
const QString detailUpdatePath = QStringLiteral("/api/client/page/product/update1");
const QString detailDeletePath = QStringLiteral("/api/client/page/product/delete/5");

// Builds one conversion unit. An undefined primary leaves isPrimary out of the JSON altogether, so
// a test can tell a missing mark from a false one. The id is just the length of the name, so the
// units "A", "B" and "C" all carry id 1 and must be told apart by name.
QJsonObject detailUnit(const QString& name, const QJsonValue& primary) {
    QJsonObject unit{{"id", name.size()}, {"unitName", name}, {"convertRate", 6}, {"formula", 0}};
    if (!primary.isUndefined())
        unit.insert("isPrimary", primary);
    return unit;
}

// The product the server gives unless a test changes it. Its values are checked elsewhere: the
// sale price 25000 must show as "25,000", and the group id 11 and VAT rate 8 must come back in an
// edit's save. Its comId 2001 differs on purpose from the user's 2002 set in init, so a request
// shows which of the two it used.
QJsonObject detailProduct(qint64 id = 5, const QString& name = QStringLiteral("Cà phê")) {
    return {{"id", id},
            {"comId", 2001},
            {"code2", "SP5"},
            {"name", name},
            {"barcode", "893"},
            {"unitId", 3},
            {"unit", "Ly"},
            {"purchasePrice", 10000},
            {"salePrice", 25000},
            {"vatRate", 8},
            {"inventoryTracking", false},
            {"description", "Đậm"},
            {"groups", QJsonArray{QJsonObject{{"id", 11}, {"name", "Đồ uống"}}}},
            {"conversionUnits", QJsonArray{}}};
}

// A JPEG 40 wide and 20 high, red on its left half, whose EXIF orientation 6 says it shows
// turned a quarter clockwise (20 wide, 40 high, red on top).
QByteArray detailRotatedJpeg() {
    // The picture starts all blue and its left half is then painted red. Turned a quarter
    // clockwise, the left edge becomes the top edge, so red on top proves that the turn was made
    // and made in the right direction.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Even at quality 100 JPEG is lossy, so tests that read pixels back compare the colours with
    // thresholds and not with exact values.
    image.save(&buffer, "JPEG", 100);
    // APP1 "Exif": a big-endian TIFF header and one IFD holding the orientation tag (0x0112).
    const QByteArray tiff = QByteArray("MM\x00\x2a\x00\x00\x00\x08", 8) + QByteArray("\x00\x01", 2) +
                            QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00", 12) +
                            QByteArray("\x00\x00\x00\x00", 4);
    // Each piece is given its length, because the bytes contain zeros and a plain C string would
    // end at the first one. The TIFF part is 8 + 2 + 12 + 4 = 26 bytes, so with the 6 bytes of
    // "Exif" and its two zeros the payload is 32.
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    // A JPEG segment's length counts its own two bytes but not the marker before it: a payload of
    // 32 gives 34, written high byte first as 0x00 0x22.
    const int length = int(payload.size()) + 2;
    QByteArray app1("\xff\xe1", 2);
    app1.append(char(length >> 8));
    app1.append(char(length & 0xff));
    app1.append(payload);
    // The first two bytes of a JPEG are its start marker, and the Exif segment has to come right
    // after them. The rest of the encoded picture follows unchanged.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// Writes names as the recent-names entry in the app box holds them, a compact JSON array such as
// ["A","B"]. Tests use it both to fill the entry before an editor opens and to compare the stored
// text afterwards, so a change of spacing or order would show.
QString detailNamesText(const QStringList& names) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact));
}

// The platform's picture sources, answering what the test set.
class DetailFakeFileDialog : public ImageFileDialog {
public:
    // The path the dialog gives back. Left empty, it stands for a user who cancelled.
    std::optional<QString> answer;
    // Counts the openings, so a test can also prove that the dialog was not used.
    int opened = 0;
    QCoro::Task<std::optional<QString>> openImage(QString) override {
        ++opened;
        // A copy: g++ 12 moves a member named in co_return.
        const std::optional<QString> out = answer;
        co_return out;
    }
};

// Stands in for a phone's gallery and camera. Both sources give the same answer, so the order of
// names in asked is what tells a test which of them was called.
class DetailFakePicker : public ImagePicker {
public:
    std::optional<QString> answer;
    QStringList asked;
    QCoro::Task<std::optional<QString>> pickFromGallery() override {
        asked.append(QStringLiteral("gallery"));
        const std::optional<QString> out = answer;
        co_return out;
    }
    QCoro::Task<std::optional<QString>> takePhoto() override {
        asked.append(QStringLiteral("camera"));
        const std::optional<QString> out = answer;
        co_return out;
    }
};

} // namespace

// Qt Test runs init before and cleanup after each test, and again for each row of a data-driven
// one, so every row gets its own server, app box and feedback record. A slot ending in _data fills
// the rows for the slot of the same name. The object paneHost belongs to the class and lives on
// across tests.
class TestProductDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // The texts the tests expect to see translated. A key missing from the map shows up as the key
    // itself, and several tests rely on that when they compare a message with a name such as
    // "productDetail_confirmExit".
    std::unique_ptr<test::MapTranslator> texts;
    QObject paneHost;

    // Hands out pointers into the fixture, so an editor built from them must be gone before
    // cleanup drops the app. The tests keep their editors in local variables, which end before
    // cleanup runs.
    ProductServices services(bool tablet) {
        ProductServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.registry = &app->registry;
        s.tablet = tablet;
        return s;
    }

    // Replaces the whole display configuration with one entry and then rebuilds the map from it.
    // Call it before building the editor, as whereEachSaveGoes does, so the editor starts with the
    // wanted setting.
    void setProductGroups(bool on) {
        DisplayConfigModel entry;
        entry.code = QStringLiteral("PRODUCT_GROUP");
        entry.active = on;
        app->appInfor.listDisplayConfig = {entry};
        app->appInfor.convertListDisplayConfigToMap();
    }

    // A later reply for the same path takes the place of an earlier one, which is how a test
    // overrides the product served by init. With delayMs the answer is held back, so a test can
    // act while the load is still under way.
    void serveProduct(const QJsonObject& product, const QString& path = detailByIdPath, int delayMs = 0) {
        auto reply = test::FakeReply::json(200, test::accepted(product));
        reply.delayMs = delayMs;
        app->server.on("GET", path, reply);
    }

    // Builds an editor and waits until its start has finished. A route id of 0 opens a new
    // product, any other id loads that product as part of the start, and a host makes the editor a
    // pane of the tablet page instead of a page of its own. Replies must be set before this call,
    // because the start already asks the server.
    std::unique_ptr<ProductDetailCtrlImp> editor(bool tablet, qint64 routeId = 0, QObject* host = nullptr) {
        auto ctrl = std::make_unique<ProductDetailCtrlImp>(services(tablet), routeId, host);
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        // QTRY_COMPARE leaves the enclosing function with a plain return when it fails, which does
        // not compile in a function that returns a value. The small lambda gives it a void
        // function to leave. After such a failure the editor is still returned and the test goes
        // on, already marked as failed.
        [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
        return ctrl;
    }

    // An editor that has loaded product 5.
    std::unique_ptr<ProductDetailCtrlImp> loaded(bool tablet, QObject* host = nullptr) {
        // A pane gets its product the way a tap in the tablet's list gives it: the editor opens
        // empty and showProduct loads 5, so there is a second wait. A page gets the product
        // through its route id, and the wait inside editor covers that load.
        if (host) {
            auto ctrl = editor(tablet, 0, host);
            ctrl->showProduct(5);
            [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
            return ctrl;
        }
        return editor(tablet, 5);
    }

    // Fills what a save needs.
    static void fillForm(ProductDetailCtrl& ctrl) {
        // The price is typed as the input shows it, with a comma between thousands. It must not be
        // 0, or a new product's save would stop at the free-product question and a test that
        // doesn't answer it would see no request.
        ctrl.setNameText(QStringLiteral("Trà đá"));
        ctrl.setOutPriceText(QStringLiteral("5,000"));
    }

    // Gives an empty body when nothing was sent, so a check that the body contains something fails
    // instead of reading past an empty list. A check that it does not contain something would pass
    // on that empty body, so such tests first count the requests.
    QByteArray lastBody(const QByteArray& method, const QString& path) {
        const auto sent = app->server.requestsTo(method, path);
        return sent.isEmpty() ? QByteArray() : sent.last().body;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        // The fixture comes first, since all the steps below write into it or register replies on
        // its server.
        app = std::make_unique<test::AppFixture>();
        texts = std::make_unique<test::MapTranslator>(QHash<QString, QString>{
            {QStringLiteral("label_addProductSuccess"), QStringLiteral("Thêm sản phẩm thành công")},
            {QStringLiteral("productDetail_deleteSuccess"), QStringLiteral("Xoá thành công")},
            {QStringLiteral("productDetail_createProductSuccess"),
             QStringLiteral("Tạo sản phẩm thành công!")},
            {QStringLiteral("productDetail_changeProductSuccess"),
             QStringLiteral("Chỉnh sửa sản phẩm thành công!")},
            {QStringLiteral("bills_error"), QStringLiteral("Lỗi")}});
        // The company a request must carry, different from the 2001 inside the served product.
        app->appInfor.lastUser.comId = 2002;
        app->appInfor.lastCompany.roundScaleUnitPrice = 2;
        serveProduct(detailProduct());
        // The unit offered here, id 3 and "Ly", is the one the default product refers to, so a
        // loaded product finds its unit in the list.
        app->server.on(
            "GET", QStringLiteral("/api/client/page/product/get-all-product-unit"),
            test::FakeReply::json(200, test::accepted(QJsonArray{QJsonObject{{"id", 3}, {"name", "Ly"}}})));
        // The start also asks the groups' first page and the topping offer.
        app->server.on("GET", QStringLiteral("/api/client/page/product-group/get-with-paging"),
                       test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        app->server.on("GET", QStringLiteral("/api/client/page/product/get-all-product-topping"),
                       test::FakeReply::json(200, test::accepted(QJsonArray{})));
        // A create first reads the products under its barcode: none.
        app->server.on("GET", QStringLiteral("/api/client/page/product/category-get-with-paging"),
                       test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        // The accepted create carries no product, while the accepted update below answers with
        // one.
        app->server.on("POST", detailCreatePath, test::FakeReply::json(200, test::accepted()));
        app->server.on("PUT", detailUpdatePath, test::FakeReply::json(200, test::accepted(detailProduct())));
        // This success carries a reason, and the editor shows that text in its message bar. The
        // test without a reason replaces this reply to reach the editor's own text.
        app->server.on("PUT", detailDeletePath,
                       test::FakeReply::json(200, test::acceptedWithReason(QStringLiteral("Đã xoá"))));
    }
    void cleanup() {
        // Dropped in the reverse of the order in which init made them.
        texts.reset();
        app.reset();
    }

    // An invalid QVariant means that no chip is chosen. The undefined JSON value stands for a
    // product whose vatRate key is absent, which the test produces by removing the key.
    void loadSetsTaxSwitchAndChip_data() {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QVariant>("chip");
        QTest::newRow("absent: on, no chip") << QJsonValue(QJsonValue::Undefined) << true << QVariant();
        // The stored -4 turns the switch off, yet the value itself stays readable as the rate.
        // That differs from an absent rate, which leaves the switch on with nothing chosen; both
        // go back to the server as -4.
        QTest::newRow("-4: off") << QJsonValue(-4) << false << QVariant(-4);
        QTest::newRow("8: on, chip 8") << QJsonValue(8) << true << QVariant(8);
    }
    void loadSetsTaxSwitchAndChip() {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, switchOn);
        QFETCH(QVariant, chip);
        QJsonObject product = detailProduct();
        if (stored.isUndefined())
            product.remove("vatRate");
        else
            product.insert("vatRate", stored);
        // Has to come before the editor is built: with route id 5 the load runs inside editor, and
        // by the time that returns the form is filled.
        serveProduct(product);
        auto ctrl = editor(false, 5);
        QCOMPARE(ctrl->isCreate(), false);
        QCOMPARE(ctrl->isApplyTax(), switchOn);
        QCOMPARE(ctrl->vatRate(), chip);
        QCOMPARE(ctrl->nameText(), QStringLiteral("Cà phê"));
        QCOMPARE(ctrl->outPriceText(), QStringLiteral("25,000"));
        // A product without a chosen rate goes back with -4.
        QCOMPARE(ctrl->createProductRequest().vatRate, chip.isValid() ? chip.toInt() : -4);
    }

    // A product loaded with tracking on locks the switch: canChangeInventory is false and a
    // request to turn it off changes nothing. Resetting the controller empties the form for
    // another product, which lifts the lock and turns tracking off. The count 12.5 also shows that
    // a fraction of stock survives the load.
    void trackedStockCannotBeTurnedOffUntilReset() {
        QJsonObject product = detailProduct();
        product.insert("inventoryTracking", true);
        product.insert("inventoryCount", 12.5);
        serveProduct(product);
        auto ctrl = editor(false, 5);
        QVERIFY(ctrl->isInventoryTracking());
        QVERIFY(!ctrl->canChangeInventory());
        QCOMPARE(ctrl->inventoryText(), QStringLiteral("12.5"));
        ctrl->onChangeInventory(false);
        QVERIFY(ctrl->isInventoryTracking());
        ctrl->resetController();
        QVERIFY(ctrl->canChangeInventory());
        QVERIFY(!ctrl->isInventoryTracking());
    }

    // The mark must be present and false for a unit to be kept. A is primary and dropped, B is
    // marked false and kept, and C has no mark and is dropped too, so a missing mark does not
    // count as false.
    void loadKeepsOnlyConversionUnitsMarkedNotPrimary() {
        QJsonObject product = detailProduct();
        product.insert("conversionUnits", QJsonArray{detailUnit("A", true), detailUnit("B", false),
                                                     detailUnit("C", QJsonValue::Undefined)});
        serveProduct(product);
        auto ctrl = editor(false, 5);
        QCOMPARE(ctrl->units()->listConversionUnit.size(), 1);
        QCOMPARE(ctrl->units()->listConversionUnit.first().unitName, QStringLiteral("B"));
        QCOMPARE(ctrl->units()->conversionUnitRows().size(), 1);
    }

    void onlyTheLatestProductLoadFillsTheForm() {
        // Product 5 answers after 400 ms and product 6 at once, so the answers arrive in the
        // opposite order to the taps. The late answer for 5 must not overwrite the form that 6 has
        // already filled.
        serveProduct(detailProduct(5, QStringLiteral("Chậm")), detailByIdPath, 400);
        serveProduct(detailProduct(6, QStringLiteral("Nhanh")), detailOtherPath);
        auto ctrl = editor(true, 0, &paneHost);
        ctrl->showProduct(5);
        ctrl->showProduct(6);
        // Waits for both loads and not just for the first one to fill the form, so the late answer
        // has had its chance to do harm before the name is checked.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Proves that the slow load really was sent. If the first tap had been dropped before its
        // request, the rest of the test would pass without any race.
        QCOMPARE(app->server.requestsTo("GET", detailByIdPath).size(), 1);
        QCOMPARE(ctrl->nameText(), QStringLiteral("Nhanh"));
        QCOMPARE(ctrl->product->id, 6);
    }

    // A product tapped in the tablet list shows its name and prices before its picture has come
    // and before its groups and units are filled in: a save tapped then sends nothing (its button
    // is off), and once the product is all in the save sends it with its groups.
    void aSaveWaitsUntilTheProductIsAllIn() {
        QTemporaryDir folder;
        ProductImageCache cache(folder.filePath(QStringLiteral("cache")));
        // Registered before the editor is built, so that the product's picture is fetched through
        // this cache, whose folder is temporary.
        app->registry.put(&cache);
        const QString picturePath = QStringLiteral("/images/5-ca-phe.jpg");
        test::FakeReply picture = test::FakeReply::raw(200, detailRotatedJpeg(), "image/jpeg");
        // The slow picture holds the load open for a second and a half after the product itself
        // has come, which is the gap the test needs.
        picture.delayMs = 1500;
        app->server.on("GET", picturePath, picture);
        QJsonObject product = detailProduct();
        product.insert("imageUrl", app->server.baseUrl() + picturePath);
        serveProduct(product);
        auto ctrl = editor(true, 0, &paneHost);
        ctrl->showProduct(5);
        QVERIFY(ctrl->productLoading());
        // The editor learns the picture's address from the product, so a request for the picture
        // means the product has arrived. At this point the name is already in the form while the
        // load still runs.
        QTRY_COMPARE(app->server.requestsTo("GET", picturePath).size(), 1);
        QCOMPARE(ctrl->nameText(), QStringLiteral("Cà phê"));
        ctrl->save();
        QTRY_COMPARE_WITH_TIMEOUT(ctrl->runningActions(), 0, 5000);
        QVERIFY(!ctrl->productLoading());
        // Checked after everything has finished: the early save was dropped, not put aside to be
        // sent once the load ended.
        QVERIFY(app->server.requestsTo("PUT", detailUpdatePath).isEmpty());
        ctrl->save();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const QByteArray body = lastBody("PUT", detailUpdatePath);
        // The save is sent as a multipart form, where a blank line separates a part's header from
        // its value. Matching the name, the blank line, the value and the line end together makes
        // sure that 5 is the whole value and not the start of a longer one.
        QVERIFY(body.contains("name=\"id\"\r\n\r\n5\r\n"));
        QVERIFY(body.contains("name=\"groups\"\r\n\r\n11\r\n"));
        // The registry holds a plain pointer to a local variable, so the cache is taken out before
        // it goes out of scope.
        app->registry.removeObject(&cache);
    }

    // A product tapped in the tablet list loads into the pane under no overlay of its own: the
    // pane is in edit mode at once and fills when the product comes.
    void aProductFromTheListLoadsWithoutAnOverlay() {
        serveProduct(detailProduct(5, QStringLiteral("Chậm")), detailByIdPath, 300);
        auto ctrl = editor(true, 0, &paneHost);
        ctrl->showProduct(5);
        // Read right after the tap, while the answer is still 300 ms away: edit mode comes from
        // the tap itself and does not wait for the product.
        QVERIFY(!ctrl->isCreate());
        // Shows that the load is in progress. Without this line, the missing overlay below would
        // prove nothing, since an idle editor shows none either.
        QVERIFY(ctrl->runningActions() > 0);
        QVERIFY(!ctrl->isLoadingOverlay());
        QTRY_COMPARE(ctrl->nameText(), QStringLiteral("Chậm"));
        QVERIFY(!ctrl->isLoadingOverlay());
    }

    // The request is built straight from the form without a save, which shows that the trimming is
    // part of building it. The description is the exception and keeps its spaces at both ends.
    void requestTrimsAllButTheDescription() {
        auto ctrl = editor(false);
        ctrl->setNameText(QStringLiteral("  Trà  "));
        ctrl->setCodeText(QStringLiteral(" SP9 "));
        ctrl->setBarcodeText(QStringLiteral(" 123 "));
        ctrl->setUnitText(QStringLiteral(" Ly "));
        ctrl->setDescriptionText(QStringLiteral(" mát lạnh "));
        const ProductRequest request = ctrl->createProductRequest();
        QCOMPARE(request.name, QStringLiteral("Trà"));
        QCOMPARE(request.code2, QStringLiteral("SP9"));
        QCOMPARE(request.barcode, QStringLiteral("123"));
        QCOMPARE(request.unit, QStringLiteral("Ly"));
        QCOMPARE(request.description, QStringLiteral(" mát lạnh "));
        QCOMPARE(request.comId, 2002);
        // A new product has no id yet, so the field stays unset instead of being sent as 0.
        QVERIFY(!request.id);
    }

    // An invalid QVariant in the expected columns means that the field is left out of the request,
    // which is different from sending 0. VAT has no such state: with the switch off, or on without
    // a rate, -4 is sent.
    void requestPricesStockAndVat_data() {
        QTest::addColumn<QString>("inPrice");
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<bool>("taxOn");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QVariant>("sentPurchase");
        QTest::addColumn<QVariant>("sentStock");
        QTest::addColumn<int>("sentVat");
        QTest::newRow("empty purchase price, no tracking, VAT off")
            << QString() << false << false << QVariant() << QVariant() << QVariant() << -4;
        QTest::newRow("VAT on without a rate")
            << QStringLiteral("1,500") << false << true << QVariant() << QVariant(1500.0) << QVariant() << -4;
        QTest::newRow("tracking, VAT 10") << QStringLiteral("1,500.5") << true << true << QVariant(10)
                                          << QVariant(1500.5) << QVariant(7.0) << 10;
    }
    void requestPricesStockAndVat() {
        QFETCH(QString, inPrice);
        QFETCH(bool, tracking);
        QFETCH(bool, taxOn);
        QFETCH(QVariant, rate);
        QFETCH(QVariant, sentPurchase);
        QFETCH(QVariant, sentStock);
        QFETCH(int, sentVat);
        // With this answer stored, turning tracking on takes effect at once. Without it the switch
        // would stay off and the editor would ask for the warning sheet, so the tracking row would
        // fail.
        test::await(app->appBox.put(keyNotification, true));
        auto ctrl = editor(false);
        ctrl->setInPriceText(inPrice);
        // Stock is typed in all the rows, so the rows without tracking show that it is held back
        // because of the switch and not because the input was empty.
        ctrl->setInventoryText(QStringLiteral("7"));
        ctrl->onChangeInventory(tracking);
        ctrl->changeTax(taxOn);
        if (rate.isValid())
            ctrl->chooseVat(rate.toInt());
        const ProductRequest request = ctrl->createProductRequest();
        // Turns the optional into a QVariant, so that one comparison covers both the value and its
        // absence. For example "1,500.5" must give 1500.5, and an empty input must give nothing.
        QCOMPARE(request.purchasePrice ? QVariant(*request.purchasePrice) : QVariant(), sentPurchase);
        QCOMPARE(request.inventoryCount ? QVariant(*request.inventoryCount) : QVariant(), sentStock);
        QCOMPARE(request.vatRate, sentVat);
        QCOMPARE(request.inventoryTracking, tracking);
        // The sale price was not typed in any row, and an empty input is not turned into 0.
        QVERIFY(!request.salePrice);
    }

    // Off, a switch holds no rate (the product is sent with none); on again, as after a double
    // click's two flips, it holds the rate it had, so the product keeps its tax.
    void aSwitchTurnedBackOnGivesItsRateBack_data() {
        QTest::addColumn<bool>("deduction");
        QTest::newRow("VAT") << false;
        QTest::newRow("deduction") << true;
    }
    void aSwitchTurnedBackOnGivesItsRateBack() {
        QFETCH(bool, deduction);
        auto ctrl = editor(false);
        // The VAT and deduction switches follow the same rules, so one body tests both through
        // these two helpers.
        const auto flip = [&](bool on) { deduction ? ctrl->changeDeduction(on) : ctrl->changeTax(on); };
        const auto rate = [&] { return deduction ? ctrl->discountVatRate() : ctrl->vatRate(); };
        flip(true);
        // A switch turned on for the first time in a new product has no rate to restore, so
        // nothing is chosen yet.
        QCOMPARE(rate(), QVariant());
        deduction ? ctrl->chooseDeduction(2) : ctrl->chooseVat(5);
        flip(false);
        QCOMPARE(rate(), QVariant());
        if (!deduction)
            QCOMPARE(ctrl->createProductRequest().vatRate, -4);
        // The second turn on brings back what was chosen before the switch went off: 5 for VAT, 2
        // for the deduction. The request has to agree with it, so the restored rate is really sent
        // and not just shown.
        flip(true);
        QCOMPARE(rate(), QVariant(deduction ? 2 : 5));
        if (!deduction)
            QCOMPARE(ctrl->createProductRequest().vatRate, 5);
        else
            QCOMPARE(ctrl->createProductRequest().discountVatRate, std::optional<int>(2));
    }

    // A product opened again starts with no rate to give back.
    void aNewProductHasNoRateToGiveBack() {
        auto ctrl = editor(false);
        ctrl->changeTax(true);
        ctrl->chooseVat(10);
        ctrl->changeTax(false);
        // The rate 10 is remembered when the switch goes off, and the reset must forget it.
        // Otherwise the next product opened in the same editor would take over the tax of the one
        // before.
        ctrl->resetController();
        ctrl->changeTax(true);
        QCOMPARE(ctrl->vatRate(), QVariant());
    }

    // After an accepted save the editor either closes its page with a text for the page below, or
    // empties itself for the next product. An empty closedWith means the page stays open. The rows
    // cover the layout, new or edited product, and which control started the save, because the
    // outcome depends on all three.
    void whereEachSaveGoes_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("closedWith");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("phone, new, save") << "phone" << false << "save"
                                          << "Thêm sản phẩm thành công" << false;
        QTest::newRow("phone, new, add more") << "phone" << false << "addMore"
                                              << "" << true;
        QTest::newRow("phone, new, done key") << "phone" << false << "done"
                                              << "" << true;
        // This edit closes the page with the literal "change success", which is not one of the
        // texts set in init. A new product's save closes with a translated text instead.
        QTest::newRow("phone, edit, save") << "phone" << true << "save"
                                           << "change success" << false;
        QTest::newRow("phone, edit, done key") << "phone" << true << "done"
                                               << "" << true;
        QTest::newRow("pane, new, save") << "pane" << false << "save"
                                         << "" << true;
        QTest::newRow("pane, edit, save") << "pane" << true << "save"
                                          << "" << true;
        QTest::newRow("pane, edit, done key") << "pane" << true << "done"
                                              << "" << true;
        // The management page shown while product groups are off: a new product's save closes it,
        // as the editor's own page does.
        QTest::newRow("pane without groups, new, save") << "pane without groups" << false << "save"
                                                        << "Thêm sản phẩm thành công" << false;
        QTest::newRow("pane without groups, edit, save") << "pane without groups" << true << "save"
                                                         << "" << true;
        QTest::newRow("tablet page, new, save") << "page" << false << "save"
                                                << "Thêm sản phẩm thành công" << false;
        // On a tablet's own page an edit empties the form and stays, although a new product's save
        // closes the page. The done key empties the form in each layout listed here.
        QTest::newRow("tablet page, edit, save") << "page" << true << "save"
                                                 << "" << true;
        QTest::newRow("tablet page, new, done key") << "page" << false << "done"
                                                    << "" << true;
    }
    void whereEachSaveGoes() {
        QFETCH(QString, setting);
        QFETCH(bool, editing);
        QFETCH(QString, trigger);
        QFETCH(QString, closedWith);
        QFETCH(bool, emptied);
        const bool tablet = setting != QStringLiteral("phone");
        // Groups are on for the plain "pane" setting and off for all the others, including "pane
        // without groups".
        setProductGroups(setting == QStringLiteral("pane"));
        // The prefix matches both pane settings, so they share a host and differ in the groups
        // alone. The phone and the tablet page get none.
        QObject* host = setting.startsWith(QStringLiteral("pane")) ? &paneHost : nullptr;
        auto ctrl = editing ? loaded(tablet, host) : editor(tablet, 0, host);
        QCOMPARE(ctrl->isCreate(), !editing);
        fillForm(*ctrl);
        // A spy records just the signals sent after it was made, so it has to exist before the
        // save is started.
        QSignalSpy closed(ctrl.get(), &ProductDetailCtrl::pageClosed);
        if (trigger == QStringLiteral("save"))
            ctrl->save();
        else if (trigger == QStringLiteral("addMore"))
            ctrl->addMore();
        else
            ctrl->saveFromDescription();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Exactly one request on the path that fits the mode: a new product is posted, an edited
        // one is put.
        QCOMPARE(
            app->server.requestsTo(editing ? "PUT" : "POST", editing ? detailUpdatePath : detailCreatePath)
                .size(),
            1);
        QCOMPARE(closed.size(), closedWith.isEmpty() ? 0 : 1);
        if (!closedWith.isEmpty())
            QCOMPARE(closed.first().first().toString(), closedWith);
        QCOMPARE(ctrl->nameText().isEmpty(), emptied);
        // An emptied editor is ready for a new product: it is back in create mode and holds no
        // product, so the next save cannot update the one just saved. As the page stays open, the
        // success is told in a message bar, with a different text for a new and an edited product.
        if (emptied) {
            QVERIFY(ctrl->isCreate());
            QVERIFY(!ctrl->product);
            const auto snacks = app->feedback.callsOf("snackBar");
            QVERIFY(!snacks.isEmpty());
            QCOMPARE(snacks.last().isSuccess, std::optional<bool>(true));
            QCOMPARE(snacks.last().text, editing ? QStringLiteral("Chỉnh sửa sản phẩm thành công!")
                                                 : QStringLiteral("Tạo sản phẩm thành công!"));
        }
    }

    // Nothing is changed between the load and the save, so the id, the group and the VAT rate in
    // the body can only come from the loaded product. A field lost on the way through the form
    // would be wiped on the server by an edit that did not touch it.
    void editSendsTheIdAndTheProductsGroups() {
        auto ctrl = loaded(false);
        ctrl->save();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const QByteArray body = lastBody("PUT", detailUpdatePath);
        QVERIFY(body.contains("name=\"id\"\r\n\r\n5\r\n"));
        QVERIFY(body.contains("name=\"groups\"\r\n\r\n11\r\n"));
        QVERIFY(body.contains("name=\"vatRate\"\r\n\r\n8\r\n"));
    }

    void refusedSaveKeepsTheFormAndShowsTheMessage() {
        // The refusal arrives with HTTP status 200 and is expressed inside the envelope, so the
        // status alone does not mean that the save went through.
        app->server.on("POST", detailCreatePath,
                       test::FakeReply::json(
                           200, test::refused("Lỗi", {test::message("E1", "Mã sản phẩm đã tồn tại")})));
        auto ctrl = editor(false);
        fillForm(*ctrl);
        QSignalSpy closed(ctrl.get(), &ProductDetailCtrl::pageClosed);
        ctrl->save();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(closed.size(), 0);
        // After a refusal the typed values stay, the page stays open and the editor stays in
        // create mode, so the user can correct the code and save again.
        QCOMPARE(ctrl->nameText(), QStringLiteral("Trà đá"));
        QVERIFY(ctrl->isCreate());
        const auto snacks = app->feedback.callsOf("snackBar");
        QCOMPARE(snacks.size(), 1);
        // The bar shows the detailed message from the list and not the general "Lỗi" that comes
        // with the refusal.
        QCOMPARE(snacks.first().text, QStringLiteral("Mã sản phẩm đã tồn tại"));
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(false));
    }

    void validationStopsTheSave_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("outPrice");
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<QString>("failing");
        QTest::newRow("blank name") << "   "
                                    << "5,000" << false << "name";
        QTest::newRow("empty sale price") << "Trà"
                                          << "" << false << "outPrice";
        QTest::newRow("tracking without purchase price") << "Trà"
                                                         << "5,000" << true << "inPrice";
        // The input holds a word and not a number here, the same word that init gives for
        // bills_error. The save must stop with an error under the sale price.
        QTest::newRow("sale price too large") << "Trà"
                                              << "Lỗi" << false << "outPrice";
    }
    void validationStopsTheSave() {
        QFETCH(QString, name);
        QFETCH(QString, outPrice);
        QFETCH(bool, tracking);
        QFETCH(QString, failing);
        test::await(app->appBox.put(keyNotification, true));
        auto ctrl = editor(false);
        ctrl->setNameText(name);
        ctrl->setOutPriceText(outPrice);
        ctrl->onChangeInventory(tracking);
        // Stock is filled in so that in the tracking row the missing purchase price is the one
        // thing wrong.
        ctrl->setInventoryText(QStringLiteral("3"));
        ctrl->save();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", detailCreatePath).size(), 0);
        // Validation comes before the free-product question, so a form with an error must not open
        // the dialog.
        QCOMPARE(app->feedback.callsOf("confirm").size(), 0);
        const QString error = failing == QStringLiteral("name")       ? ctrl->nameError()
                              : failing == QStringLiteral("outPrice") ? ctrl->outPriceError()
                                                                      : ctrl->inPriceError();
        QVERIFY(!error.isEmpty());
    }

    // Amounts out of their bounds and over-long names are refused under their input, in the
    // user's language, and nothing goes to the server.
    void inputOutOfBoundsIsRefused_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The cap is 10^12 and is shown with commas. The expected message is the input's label
        // followed by this ending, whose leading space separates the two.
        const QString above = QStringLiteral(" không được vượt quá 1,000,000,000,000!");
        QTest::newRow("negative sale price") << "outPrice"
                                             << "-5,000" << QStringLiteral("Giá bán không được là số âm!");
        QTest::newRow("negative purchase price") << "inPrice"
                                                 << "-1" << QStringLiteral("Giá nhập không được là số âm!");
        QTest::newRow("negative tracked stock")
            << "inventory"
            << "-3" << QStringLiteral("Số lượng trong kho không được là số âm!");
        QTest::newRow("sale price of 10^20")
            << "outPrice"
            << "100,000,000,000,000,000,000" << QStringLiteral("Giá bán") + above;
        // Half a unit over the cap is already refused, so the comparison must take the fraction
        // into account and not cut it off first.
        QTest::newRow("purchase price just above the cap")
            << "inPrice"
            << "1,000,000,000,000.5" << QStringLiteral("Giá nhập") + above;
        QTest::newRow("tracked stock above the cap")
            << "inventory"
            << "1000000000001" << QStringLiteral("Số lượng trong kho") + above;
        QTest::newRow("name of 10,000 characters")
            << "name" << QString(10000, u'a') << QStringLiteral("Tên sản phẩm tối đa 255 ký tự");
    }
    void inputOutOfBoundsIsRefused() {
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // These labels apply to this test while the variable is in scope. The amount errors are
        // put together from a label and an ending, and @max must be replaced by the limit:
        // 1,000,000,000,000 for amounts and 255 for names.
        const test::MapTranslator labels(
            {{"productDetail_outPrice", "Giá bán"},
             {"productDetail_inPrice", "Giá nhập"},
             {"productDetail_inventoryCount", "Số lượng trong kho"},
             {"productDetail_errorNegative", " không được là số âm!"},
             {"productDetail_errorAboveCap", " không được vượt quá @max!"},
             {"productDetail_errorNameTooLong", "Tên sản phẩm tối đa @max ký tự"}});
        test::await(app->appBox.put(keyNotification, true));
        auto ctrl = editor(false);
        // The form is first made valid in all its inputs, with tracking on, and one input is then
        // overwritten by the row. The error can therefore have no other cause.
        fillForm(*ctrl);
        ctrl->onChangeInventory(true);
        ctrl->setInPriceText(QStringLiteral("1,000"));
        ctrl->setInventoryText(QStringLiteral("3"));
        if (input == QLatin1String("name"))
            ctrl->setNameText(text);
        else if (input == QLatin1String("outPrice"))
            ctrl->setOutPriceText(text);
        else if (input == QLatin1String("inPrice"))
            ctrl->setInPriceText(text);
        else
            ctrl->setInventoryText(text);
        ctrl->save();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", detailCreatePath).size(), 0);
        const QString shown = input == QLatin1String("name")       ? ctrl->nameError()
                              : input == QLatin1String("outPrice") ? ctrl->outPriceError()
                              : input == QLatin1String("inPrice")  ? ctrl->inPriceError()
                                                                   : ctrl->inventoryError();
        QCOMPARE(shown, message);
    }

    // The bounds themselves pass: a name of the longest length, the cap, 0, and a negative stock
    // that is not tracked (and so not sent).
    void inputAtItsBoundsIsSaved() {
        // The limits are inclusive: 255 characters and a price of exactly 1,000,000,000,000 are
        // accepted. A purchase price of 0 is accepted as well and, unlike a sale price of 0,
        // raises no question, so the request goes out without any answer from the test.
        test::await(app->appBox.put(keyNotification, true));
        auto ctrl = editor(false);
        ctrl->setNameText(QString(255, u'b'));
        ctrl->setOutPriceText(QStringLiteral("1,000,000,000,000"));
        ctrl->setInPriceText(QStringLiteral("0"));
        // Tracking is left off, so the negative stock is neither checked nor sent. With tracking
        // on the same value is refused, as inputOutOfBoundsIsRefused shows.
        ctrl->setInventoryText(QStringLiteral("-3"));
        ctrl->save();
        QTRY_COMPARE(app->server.requestsTo("POST", detailCreatePath).size(), 1);
        QCOMPARE(ctrl->nameError(), QString());
        QCOMPARE(ctrl->outPriceError(), QString());
        QCOMPARE(ctrl->inPriceError(), QString());
        const QByteArray body = lastBody("POST", detailCreatePath);
        QVERIFY(body.contains(QByteArray(255, 'b')));
        // A large amount must be written out in full. The exponent form, such as 1e+12, would fail
        // this check.
        QVERIFY(body.contains("1000000000000.0"));
        QVERIFY(!body.contains("name=\"inventoryCount\""));
    }

    // Control characters never reach the server: a NUL would cut the name there, and direction
    // marks would show it reversed on every list and receipt.
    void controlCharactersAreRemovedFromTheTexts() {
        auto ctrl = editor(false);
        fillForm(*ctrl);
        // U+202E makes the text after it run from right to left. Taking out a character leaves no
        // gap, so "Trà", " đá" and "xanh" join to "Trà đáxanh".
        ctrl->setNameText(QStringLiteral("Trà") + QChar(0) + QStringLiteral(" đá") + QChar(0x202E) +
                          QStringLiteral("xanh"));
        ctrl->setCodeText(QChar(0x2067) + QStringLiteral("SP9") + QChar(0x2069));
        // The bell character and the mark go, but the plain spaces at both ends stay, since the
        // description is cleaned and not trimmed.
        ctrl->setDescriptionText(QStringLiteral(" mát") + QChar(0x200F) + QStringLiteral(" lạnh") + QChar(7) +
                                 QStringLiteral(" "));
        ctrl->save();
        QTRY_COMPARE(app->server.requestsTo("POST", detailCreatePath).size(), 1);
        // The name in the form is cleaned too, so the user sees the text that was sent.
        QCOMPARE(ctrl->nameText(), QStringLiteral("Trà đáxanh"));
        const QByteArray body = lastBody("POST", detailCreatePath);
        QVERIFY2(body.contains(QStringLiteral("Trà đáxanh").toUtf8()), body.constData());
        QVERIFY(body.contains("name=\"code2\"\r\n\r\nSP9\r\n"));
        QVERIFY(body.contains(QStringLiteral(" mát lạnh ").toUtf8()));
        // No picture is attached, so the body is all text and a zero byte anywhere in it could
        // only come from one of the inputs.
        QVERIFY(!body.contains('\0'));
        QVERIFY(!body.contains(QString(QChar(0x202E)).toUtf8()));
        // The recent names keep the cleaned name too.
        QCOMPARE(ctrl->listRecommendName(), QStringList{QStringLiteral("Trà đáxanh")});
    }

    void freeProductAsksFirst_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void freeProductAsksFirst() {
        QFETCH(bool, confirm);
        auto ctrl = editor(false);
        ctrl->setNameText(QStringLiteral("Nước"));
        ctrl->setOutPriceText(QStringLiteral("0"));
        ctrl->save();
        // Read directly after the save with no wait in between, so the question has to be raised
        // before save returns. The request must depend on the answer that the test gives next.
        const auto asked = app->feedback.callsOf("confirm");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("productDetail_messageCreateFreeProduct"));
        if (confirm)
            asked.first().action();
        else if (asked.first().cancel)
            asked.first().cancel();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // A request that should not have been sent could still be on its way when the editor is
        // idle. The short wait gives it time to arrive, so the count of 0 in the cancelled row
        // means something.
        QTest::qWait(50);
        QCOMPARE(app->server.requestsTo("POST", detailCreatePath).size(), confirm ? 1 : 0);
        // The name counts as recent once the save passed validation, answered or not.
        QCOMPARE(ctrl->listRecommendName(), QStringList{QStringLiteral("Nước")});
    }

    // The stored column is what the app box holds after the answer, where an invalid QVariant
    // means that nothing was written. Staying with tracking writes the checkbox: true silences
    // later warnings, false lets the sheet open again. Going back writes nothing, even with the
    // box ticked.
    void stockWarningSheet_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("nextOpensSheet");
        QTest::newRow("still use, ticked") << "stillUse" << true << true << QVariant(true) << false;
        QTest::newRow("still use, unticked") << "stillUse" << false << true << QVariant(false) << true;
        QTest::newRow("back") << "back" << true << false << QVariant() << true;
        // Here the test calls neither answer. Tracking stays off and nothing is stored, but
        // turning the switch off and on again in the same editor asks for no second sheet.
        QTest::newRow("dismissed") << "dismissed" << true << false << QVariant() << false;
    }
    void stockWarningSheet() {
        QFETCH(QString, answer);
        QFETCH(bool, ticked);
        QFETCH(bool, tracking);
        QFETCH(QVariant, stored);
        QFETCH(bool, nextOpensSheet);
        auto ctrl = editor(false);
        QSignalSpy sheet(ctrl.get(), &ProductDetailCtrl::inventorySheetRequested);
        ctrl->onChangeInventory(true);
        QCOMPARE(sheet.size(), 1);
        // Turning the switch on merely asks for the sheet. Tracking starts when the user chooses
        // to keep it.
        QVERIFY(!ctrl->isInventoryTracking());
        // The checkbox opens ticked.
        QVERIFY(ctrl->isNotShowNotification());
        ctrl->setIsNotShowNotification(ticked);
        if (answer == QStringLiteral("stillUse"))
            ctrl->keepInventoryTracking();
        else if (answer == QStringLiteral("back"))
            ctrl->leaveInventoryTracking();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->isInventoryTracking(), tracking);
        QCOMPARE(app->appBox.get(keyNotification), stored);
        // The off step matters in the rows where tracking is on by now: the second on must be a
        // real change from off for the count to tell whether the sheet opens again.
        ctrl->onChangeInventory(false);
        ctrl->onChangeInventory(true);
        QCOMPARE(sheet.size(), nextOpensSheet ? 2 : 1);
    }

    void storedNotificationSkipsTheSheet() {
        test::await(app->appBox.put(keyNotification, true));
        auto ctrl = editor(false);
        QSignalSpy sheet(ctrl.get(), &ProductDetailCtrl::inventorySheetRequested);
        ctrl->onChangeInventory(true);
        QCOMPARE(sheet.size(), 0);
        QVERIFY(ctrl->isInventoryTracking());
    }

    // Both tests look at the names stored when the editor opened: within one editing a name can
    // come twice and the list can pass four; the next editor then adds nothing.
    void recentNamesAreCheckedAgainstTheStoredOnes_data() {
        // New names are compared with the list as it was when the editor opened, not with the list
        // as it grows.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("three stored, one new")
            << QStringList{"A", "B", "C"} << QStringList{"D"} << QStringList{"A", "B", "C", "D"};
        // Three names were stored at opening, which is below the limit of four, so both D and E
        // are added and the list ends with five.
        QTest::newRow("three stored, two new")
            << QStringList{"A", "B", "C"} << QStringList{"D", "E"} << QStringList{"A", "B", "C", "D", "E"};
        // " D " is trimmed to "D". It is added a second time because the stored list the check
        // looks at holds just "A".
        QTest::newRow("the same new name twice")
            << QStringList{"A"} << QStringList{"D", " D "} << QStringList{"A", "D", "D"};
        QTest::newRow("a stored name") << QStringList{"A"} << QStringList{"A"} << QStringList{"A"};
        QTest::newRow("four stored") << QStringList{"A", "B", "C", "D"} << QStringList{"E"}
                                     << QStringList{"A", "B", "C", "D"};
    }
    void recentNamesAreCheckedAgainstTheStoredOnes() {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, shown);
        // Written before the editor is built, because the names are read when it opens.
        test::await(app->appBox.put(keyListRecommend, detailNamesText(stored)));
        auto ctrl = editor(false);
        QCOMPARE(ctrl->listRecommendName(), stored);
        for (const QString& name : saved) {
            ctrl->setNameText(name);
            ctrl->addListRecommendProduct();
        }
        // Writing the names is an action that runs on after the call returns, so the stored text
        // is compared once the editor is idle.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->listRecommendName(), shown);
        QCOMPARE(app->appBox.get(keyListRecommend).toString(), detailNamesText(shown));
    }

    void deletingAChipKeepsTheStoredNames() {
        test::await(app->appBox.put(keyListRecommend, detailNamesText({"A", "B"})));
        auto ctrl = editor(false);
        ctrl->setNameText(QStringLiteral("C"));
        ctrl->addListRecommendProduct();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The chips are left with "B" alone: "A" is deleted, and the "C" added in this editing is
        // no longer shown either. The stored text is untouched and still holds all three, so the
        // deletion lasts for this editor and not beyond.
        ctrl->deleteRecommendName(QStringLiteral("A"));
        QCOMPARE(ctrl->listRecommendName(), QStringList{QStringLiteral("B")});
        QCOMPARE(app->appBox.get(keyListRecommend).toString(), detailNamesText({"A", "B", "C"}));
    }

    // The delete is offered in edit mode; right after a tap in the tablet's list, before the
    // product has arrived, it sends the id 0.
    void aDeleteBeforeTheProductLoadedSendsIdZero() {
        auto fresh = editor(true, 0, &paneHost);
        // With an empty pane the editor is in create mode, and there is nothing to delete.
        QVERIFY(!fresh->canDelete());
        app->server.on("PUT", QStringLiteral("/api/client/page/product/delete/0"),
                       test::FakeReply::json(200, test::refused("Không tìm thấy sản phẩm")));
        // The delay keeps the product away while the test taps delete and confirms.
        serveProduct(detailProduct(), detailByIdPath, 300);
        // Records that the change to edit mode is announced, which a view needs to show its delete
        // button in time.
        QSignalSpy offered(fresh.get(), &ProductDetailCtrl::isCreateChanged);
        fresh->showProduct(5);
        QVERIFY(!fresh->isCreate());
        QVERIFY(fresh->canDelete());
        QVERIFY(!offered.isEmpty());
        fresh->deleteProduct();
        const auto asked = app->feedback.callsOf("confirm");
        QCOMPARE(asked.size(), 1);
        asked.first().action();
        QTRY_COMPARE(fresh->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("PUT", QStringLiteral("/api/client/page/product/delete/0")).size(),
                 1);
        QCOMPARE(app->server.requestsTo("PUT", detailDeletePath).size(), 0);
    }

    // On a phone an accepted delete closes the page and a refused one leaves the form as it was.
    // On the tablet pane nothing closes and the form is emptied in both cases.
    void deleteOutcomes_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("closedWith");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("phone, deleted") << false << true << "Xoá thành công" << false;
        QTest::newRow("phone, refused") << false << false << "" << false;
        QTest::newRow("tablet, deleted") << true << true << "" << true;
        QTest::newRow("tablet, refused") << true << false << "" << true;
    }
    void deleteOutcomes() {
        QFETCH(bool, tablet);
        QFETCH(bool, accepted);
        QFETCH(QString, closedWith);
        QFETCH(bool, emptied);
        if (!accepted)
            app->server.on("PUT", detailDeletePath,
                           test::FakeReply::json(
                               200, test::refused("Sản phẩm đã có hoá đơn", {test::message("E1", "E")})));
        auto ctrl = loaded(tablet, tablet ? &paneHost : nullptr);
        QSignalSpy closed(ctrl.get(), &ProductDetailCtrl::pageClosed);
        ctrl->deleteProduct();
        const auto asked = app->feedback.callsOf("confirm");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("product_messageDeleteProduct"));
        // Runs what the dialog's confirm button would run. Until then the delete has only asked
        // its question.
        asked.first().action();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("PUT", detailDeletePath).size(), 1);
        QCOMPARE(closed.size(), closedWith.isEmpty() ? 0 : 1);
        if (!closedWith.isEmpty())
            QCOMPARE(closed.first().first().toString(), closedWith);
        const auto snacks = app->feedback.callsOf("snackBar");
        QCOMPARE(snacks.size(), 1);
        // Both outcomes show the reason from the envelope. For the refusal this is the general
        // reason and not the text "E" in its message list, whereas a refused save shows the text
        // from the list.
        QCOMPARE(snacks.first().text,
                 accepted ? QStringLiteral("Đã xoá") : QStringLiteral("Sản phẩm đã có hoá đơn"));
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(accepted));
        QCOMPARE(ctrl->nameText().isEmpty(), emptied);
    }

    // The server gives no reason on a delete's success: the editor's own text, not an empty bar.
    void aDeleteWithoutAReasonSaysTheEditorsText() {
        // An accepted answer without a reason replaces the one from init, so the text has to come
        // from the productDetail_deleteSuccess entry.
        app->server.on("PUT", detailDeletePath, test::FakeReply::json(200, test::accepted()));
        auto ctrl = loaded(true, &paneHost);
        ctrl->deleteProduct();
        const auto asked = app->feedback.callsOf("confirm");
        QCOMPARE(asked.size(), 1);
        asked.first().action();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("PUT", detailDeletePath).size(), 1);
        const auto snacks = app->feedback.callsOf("snackBar");
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().text, QStringLiteral("Xoá thành công"));
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(true));
    }

    void pickedPictureBecomesAnUprightCopy() {
        QTemporaryDir folder;
        const QString picked = folder.filePath(QStringLiteral("photo.jpg"));
        const QByteArray original = detailRotatedJpeg();
        {
            QFile out(picked);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(original);
        }
        // The reader reports the size as stored, 40 by 20, so the file really depends on its tag
        // to be shown upright. Without this check a picture that was upright from the start would
        // pass the test as well.
        QCOMPARE(QImageReader(picked).size(), QSize(40, 20));
        auto ctrl = editor(false);
        // Sends the copies to the test's temporary folder, which also lets the test check where
        // they land.
        ctrl->imageFolder = folder.filePath(QStringLiteral("cache"));
        ctrl->setImageFileFromFile(QUrl::fromLocalFile(picked));
        QVERIFY(!ctrl->imageFile().isEmpty());
        QVERIFY(ctrl->imageFile() != picked);
        QVERIFY(ctrl->imageFile().startsWith(ctrl->imageFolder));
        // The copy stands upright without any tag: red on top.
        QImageReader reader(ctrl->imageFile());
        // With the automatic turn off, the reader gives the pixels as they are stored. The
        // expected 20 by 40 then proves that the turn was made in the pixels themselves, so a
        // program that ignores the tag shows the copy correctly too.
        reader.setAutoTransform(false);
        const QImage copy = reader.read();
        QCOMPARE(copy.size(), QSize(20, 40));
        // One point near the top and one near the bottom are enough to tell an upright copy from
        // one turned the other way, which would have the same size but blue on top.
        QVERIFY(qRed(copy.pixel(10, 5)) > 200 && qBlue(copy.pixel(10, 5)) < 60);
        QVERIFY(qBlue(copy.pixel(10, 35)) > 200 && qRed(copy.pixel(10, 35)) < 60);
        // The user's file is left as it was.
        QFile again(picked);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), original);
        // The save sends the copy.
        QCOMPARE(ctrl->createProductRequest().imageFile, std::optional<QString>(ctrl->imageFile()));
    }

    void picturesComeFromEachPlatformsSource() {
        QTemporaryDir folder;
        const QString picked = folder.filePath(QStringLiteral("photo.jpg"));
        {
            QFile out(picked);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(detailRotatedJpeg());
        }
        DetailFakeFileDialog dialog;
        DetailFakePicker picker;
        // Registered under their interface types, because that is how the editor looks them up.
        app->registry.put<ImageFileDialog>(&dialog);
        app->registry.put<ImagePicker>(&picker);

        // Larger layouts: the desktop dialog at once; its file is taken as it is, a cancel
        // changes nothing.
        auto desk = editor(true);
        dialog.answer = picked;
        desk->tapImage();
        QTRY_COMPARE(desk->runningActions(), 0);
        QCOMPARE(dialog.opened, 1);
        QCOMPARE(desk->imageFile(), picked);
        // An empty answer is a cancelled dialog, and the picture chosen before must stay.
        dialog.answer.reset();
        desk->tapImage();
        QTRY_COMPARE(desk->runningActions(), 0);
        QCOMPARE(desk->imageFile(), picked);

        // Phones: the sheet first; a phone system's gallery and camera give upright copies.
        auto phone = editor(false);
        // The test runs on a desktop system, so the editor is told that it is on a phone. This
        // makes it use the picker instead of the file dialog.
        phone->desktopSystem = false;
        phone->imageFolder = folder.filePath(QStringLiteral("cache"));
        QSignalSpy sheet(phone.get(), &ProductDetailCtrl::imageSheetRequested);
        // On a phone a tap opens no source by itself. It asks the view for the sheet, and the
        // user's choice there arrives through the calls below.
        phone->tapImage();
        QCOMPARE(sheet.size(), 1);
        picker.answer = picked;
        phone->chooseImageFromGallery();
        QTRY_COMPARE(phone->runningActions(), 0);
        QCOMPARE(picker.asked, QStringList{QStringLiteral("gallery")});
        QCOMPARE(app->feedback.callsOf("snackBar").size(), 0);
        QVERIFY2(phone->imageFile().startsWith(phone->imageFolder), qPrintable(phone->imageFile()));
        // Cleared so that the check after takePhoto sees the camera's picture and not the one left
        // over from the gallery.
        phone->setImageFile(QString());
        phone->takePhoto();
        QTRY_COMPARE(phone->runningActions(), 0);
        QCOMPARE(picker.asked, (QStringList{"gallery", "camera"}));
        QCOMPARE(app->feedback.callsOf("snackBar").size(), 0);
        QVERIFY2(phone->imageFile().startsWith(phone->imageFolder), qPrintable(phone->imageFile()));
        // Both openings came from the larger layout above: the chosen file and the cancel. The
        // phone did not touch the dialog.
        QCOMPARE(dialog.opened, 2);
        app->registry.removeObject(&dialog);
        app->registry.removeObject(&picker);
    }

    void undecodablePictureKeepsTheOldOne() {
        QTemporaryDir folder;
        const QString broken = folder.filePath(QStringLiteral("broken.jpg"));
        {
            QFile out(broken);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("not a picture");
        }
        auto ctrl = editor(false);
        ctrl->imageFolder = folder.filePath(QStringLiteral("cache"));
        // The path does not have to exist, since it serves as a marker that must still be there
        // after the failed choice.
        ctrl->setImageFile(QStringLiteral("/old.jpg"));
        ctrl->setImageFileFromFile(QUrl::fromLocalFile(broken));
        QCOMPARE(ctrl->imageFile(), QStringLiteral("/old.jpg"));
        QCOMPARE(app->feedback.callsOf("snackBar").size(), 1);
        // A file from the desktop dialog is taken as it is.
        ctrl->setFileFromFilePicker(QUrl::fromLocalFile(broken));
        // This route does not decode the file, so the same broken picture that was refused above
        // is accepted here.
        QCOMPARE(ctrl->imageFile(), broken);
    }

    // The cache keeps a picture by its address, and every editor that opens the product asks the
    // server for it again; what is not a picture is not kept.
    void cachedPictureIsKeptByItsAddress_data() {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a picture") << detailRotatedJpeg() << 200 << true;
        // All rows are served as image/jpeg, and this one also has status 200, so neither the type
        // nor the status gives the page away. The content itself has to be looked at before a copy
        // is kept.
        QTest::newRow("an error page answered 200") << QByteArray("<html>oops</html>") << 200 << false;
        QTest::newRow("not found") << QByteArray("gone") << 404 << false;
    }
    void cachedPictureIsKeptByItsAddress() {
        QFETCH(QByteArray, served);
        QFETCH(int, status);
        QFETCH(bool, kept);
        QTemporaryDir folder;
        ProductImageCache cache(folder.filePath(QStringLiteral("cache")));
        app->registry.put(&cache);
        const QString picturePath = QStringLiteral("/images/5-ca-phe.jpg");
        app->server.on("GET", picturePath, test::FakeReply::raw(status, served, "image/jpeg"));
        QJsonObject product = detailProduct();
        product.insert("imageUrl", app->server.baseUrl() + picturePath);
        serveProduct(product);
        // The second round builds a fresh editor while the cache still holds the first round's
        // copy, if there was one.
        for (int round = 0; round < 2; ++round) {
            auto ctrl = editor(false, 5);
            // A picture that fails to come does not spoil the load: the form is filled and just
            // the picture stays empty.
            QCOMPARE(ctrl->nameText(), QStringLiteral("Cà phê"));
            QCOMPARE(ctrl->imageFile().isEmpty(), !kept);
            if (kept) {
                QCOMPARE(ctrl->imageFile(), cache.pathFor(QUrl(product.value("imageUrl").toString())));
                QFile copy(ctrl->imageFile());
                QVERIFY(copy.open(QIODevice::ReadOnly));
                // The copy holds the served bytes exactly, and its picture is not encoded again,
                // so saving the product unchanged sends back the same picture.
                QCOMPARE(copy.readAll(), served);
                QCOMPARE(ctrl->createProductRequest().imageFile, std::optional<QString>(ctrl->imageFile()));
            } else {
                QVERIFY(!ctrl->createProductRequest().imageFile);
            }
        }
        // One request per round, in the kept row too: having a copy does not spare the question to
        // the server.
        QCOMPARE(app->server.requestsTo("GET", picturePath).size(), 2);
        app->registry.removeObject(&cache);
    }

    // The picture is replaced under the same address from another device between two edits: the
    // second edit's save sends the server's new picture, never the copy this device kept. Only a
    // server that cannot be reached leaves the copy to stand in for it.
    void eachLoadChecksTheKeptPicture_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("sent");
        QTest::newRow("replaced on the server") << "replaced"
                                                << "new";
        QTest::newRow("server out of reach") << "unreachable"
                                             << "old";
        // An answer of 503 is treated like a server out of reach and the kept copy is used. A 404
        // is a clear answer that the picture is gone, so there the save carries no picture at all.
        QTest::newRow("server error") << "error"
                                      << "old";
        QTest::newRow("gone from the server") << "gone"
                                              << "none";
    }
    void eachLoadChecksTheKeptPicture() {
        QFETCH(QString, second);
        QFETCH(QString, sent);
        QTemporaryDir folder;
        ProductImageCache cache(folder.filePath(QStringLiteral("cache")));
        app->registry.put(&cache);
        // The pictures live on a server of their own, which can go away.
        auto pictures = std::make_unique<test::FakeServer>();
        const QString picturePath = QStringLiteral("/images/5-ca-phe.jpg");
        const QByteArray oldPicture = detailRotatedJpeg();
        // Different in size, colour and format from the first picture, so neither picture's bytes
        // can be found inside the other.
        QImage replacement(8, 8, QImage::Format_RGB32);
        replacement.fill(Qt::green);
        QByteArray newPicture;
        QBuffer buffer(&newPicture);
        buffer.open(QIODevice::WriteOnly);
        replacement.save(&buffer, "PNG");
        pictures->on("GET", picturePath, test::FakeReply::raw(200, oldPicture, "image/jpeg"));
        QJsonObject product = detailProduct();
        product.insert("imageUrl", pictures->baseUrl() + picturePath);
        serveProduct(product);

        // Opens product 5 in a new editor, saves it unchanged and gives back the body if it has an
        // images part. The part holds the picture's raw bytes, so the test can search the whole
        // body for them.
        const auto savedPicture = [&]() -> std::optional<QByteArray> {
            auto ctrl = editor(false, 5);
            ctrl->save();
            [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
            const QByteArray body = lastBody("PUT", detailUpdatePath);
            if (!body.contains("name=\"images\""))
                return std::nullopt;
            return body;
        };
        // The first save fills the cache with the old picture, which is what the second load may
        // or may not fall back on.
        const std::optional<QByteArray> first = savedPicture();
        QVERIFY(first && first->contains(oldPicture));

        if (second == QLatin1String("replaced"))
            pictures->on("GET", picturePath, test::FakeReply::raw(200, newPicture, "image/png"));
        else if (second == QLatin1String("error"))
            pictures->on("GET", picturePath, test::FakeReply::raw(503, "busy"));
        else if (second == QLatin1String("gone"))
            pictures->on("GET", picturePath, test::FakeReply::raw(404, "gone"));
        else
            pictures.reset();
        const std::optional<QByteArray> again = savedPicture();
        // Makes sure that the second save was sent. Had it been stopped, the last body on record
        // would still be the first one, and the rows that expect the old picture would pass for
        // the wrong reason.
        QCOMPARE(app->server.requestsTo("PUT", detailUpdatePath).size(), 2);
        if (sent == QLatin1String("none")) {
            QVERIFY(!again);
        } else {
            QVERIFY(again);
            // Both pictures are checked in each row that sends one, so a body holding the wrong
            // picture, or both, is caught.
            QCOMPARE(again->contains(newPicture), sent == QLatin1String("new"));
            QCOMPARE(again->contains(oldPicture), sent == QLatin1String("old"));
        }
        app->registry.removeObject(&cache);
    }

    void cacheDropsTheCopiesUsedLongestAgo() {
        QTemporaryDir folder;
        const QByteArray picture = detailRotatedJpeg();
        // Room for two copies, not three.
        ProductImageCache cache(folder.filePath(QStringLiteral("cache")), picture.size() * 2 + 10);
        QStringList paths;
        for (const char* name : {"/images/a.jpg", "/images/b.jpg", "/images/c.jpg"}) {
            app->server.on("GET", QLatin1String(name), test::FakeReply::raw(200, picture, "image/jpeg"));
            const QUrl url(app->server.baseUrl() + QLatin1String(name));
            // Fetches the picture and stores it. While the third one is being stored the limit is
            // passed, so the dropping takes place inside this call.
            const auto path = test::await(cache.fileFor(url));
            QVERIFY(path);
            paths.append(*path);
            // The folder orders copies by their time; one second apart keeps them apart.
            QFile file(*path);
            // The time of a file can be set only while the file is open.
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The copies get times 9, 8 and 7 seconds in the past, in the order of their fetching.
            // When c arrives, a is the oldest and has to go. Without this the copies could be
            // written so quickly that their times would be equal and the order undecided.
            file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(paths.size() - 10),
                             QFileDevice::FileModificationTime);
        }
        QVERIFY(!QFile::exists(paths.at(0)));
        QVERIFY(QFile::exists(paths.at(1)));
        QVERIFY(QFile::exists(paths.at(2)));
    }

    // A picture that cannot be read any more stops the save with a message: never an empty file
    // part, never a save that drops the picture.
    void unreadablePictureStopsTheSave() {
        auto ctrl = editor(false, 5);
        QTemporaryDir folder;
        // The folder exists but the file was not created, which looks the same to the editor as a
        // picture deleted after it was chosen.
        ctrl->setImageFile(folder.filePath(QStringLiteral("gone.jpg")));
        ctrl->save();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("PUT", detailUpdatePath).size(), 0);
        const auto shown = app->feedback.callsOf("snackBar");
        QCOMPARE(shown.size(), 1);
        // The key itself is shown, as the texts set in init have no entry for it.
        QCOMPARE(shown.first().text, QStringLiteral("productDetail_imageUnreadable"));
        QCOMPARE(shown.first().isSuccess, std::optional<bool>(false));
    }

    void backGuardAsksOnlyForAnEditOnPhones_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("asks");
        QTest::newRow("phone, new") << false << false << false;
        QTest::newRow("phone, edit") << false << true << true;
        QTest::newRow("tablet page, edit") << true << true << false;
    }
    void backGuardAsksOnlyForAnEditOnPhones() {
        QFETCH(bool, tablet);
        QFETCH(bool, editing);
        QFETCH(bool, asks);
        // No host is passed, so both layouts are tested as pages of their own, where going back
        // means closing the page.
        auto ctrl = editing ? loaded(tablet) : editor(tablet);
        // The name is changed in all the rows. The rows that do not ask therefore show that typed
        // text alone does not raise the question: it takes a phone and a product being edited.
        ctrl->setNameText(QStringLiteral("Đang sửa"));
        QSignalSpy closed(ctrl.get(), &ProductDetailCtrl::pageClosed);
        ctrl->requestBack();
        const auto asked = app->feedback.callsOf("confirm");
        QCOMPARE(asked.size(), asks ? 1 : 0);
        QCOMPARE(closed.size(), asks ? 0 : 1);
        if (asks) {
            QCOMPARE(asked.first().text, QStringLiteral("productDetail_confirmExit"));
            // Confirming is what closes the page. Until then the guard has held it open.
            asked.first().action();
            QCOMPARE(closed.size(), 1);
        }
        // Leaving with back closes the page without a value, so the page below can tell it from a
        // save or a delete, which pass a text to show.
        QVERIFY(!closed.first().first().isValid());
    }
};

// Runs the tests under a core application without a window system. The pictures are handled
// through QImage, which needs none. The moc file is included below because the class with Q_OBJECT
// is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProductDetail)
#include "tst_product_detail.moc"
