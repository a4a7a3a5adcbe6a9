// The units of the product editor against a server on loopback: the unit card (base unit picker,
// conversion units, delete), the create-unit sheet, and the conversion-unit editor (description,
// derived price, barcode checks, what Done writes into the editor's list). Pages the controllers
// open are stand-ins on the fixture's navigator, answered by the test.

#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/controller/product_unit_ctrl.h"
#include "kmt_feat_product/controller/unit_detail_ctrl.h"
#include "kmt_feat_product/controller/unit_of_product_ctrl.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::product;

namespace {

// The by-id path ends in 5, so a saved product can only be opened as editor(5). The tests use
// these strings both to register replies and to count recorded requests.
const QString unitsListPath = QStringLiteral("/api/client/page/product/get-all-product-unit");
const QString unitsByIdPath = QStringLiteral("/api/client/page/product/by-id/5");
const QString unitsCreatePath = QStringLiteral("/api/client/page/product/create-product-unit");
const QString unitsDeletePath = QStringLiteral("/api/client/page/product/delete-product-conversion-unit");
const QString unitsCheckPath = QStringLiteral("/api/client/page/product/check-bar-code");

// Rows and ids both matter, because selectUnit takes the id and its row here: id 2 is row 1, id 3
// is row 2, id 4 is row 3. "Lon" and "Lọ" differ by a diacritic, which the search rows depend on.
QJsonArray companyUnits() {
    return {QJsonObject{{"id", 1}, {"name", "Lon"}}, QJsonObject{{"id", 2}, {"name", "Lọ"}},
            QJsonObject{{"id", 3}, {"name", "Thùng"}}, QJsonObject{{"id", 4}, {"name", "Hộp"}}};
}

// Both saved units share these figures. The sale price is the base price times the rate, 10,000 ×
// 24 = 240,000. Purchase price, stock and primary flag are filled so that a test can see them gone
// after an edit.
QJsonObject savedUnit(qint64 id, const QString& name, qint64 unitId, const QString& barcode) {
    return {{"id", id},           {"unitName", name},        {"productUnitId", unitId}, {"convertRate", 24},
            {"formula", 0},       {"purchasePrice", 180000}, {"salePrice", 240000},     {"onHand", 7},
            {"barcode", barcode}, {"isPrimary", false}};
}

// Product 5 sold by the can, with a saved case of 24 (id 71) and a saved pack (id 72).
QJsonObject unitsProduct() {
    // The reply holds three conversion units, but the primary one (id 70, rate 1) does not reach
    // the editor's list. After a load, index 0 is case 71 and index 1 is pack 72.
    return {{"id", 5},
            {"name", "Bia"},
            {"barcode", "893"},
            {"unitId", 1},
            {"unit", "Lon"},
            {"salePrice", 10000},
            {"conversionUnits",
             QJsonArray{QJsonObject{{"id", 70}, {"unitName", "Lon"}, {"convertRate", 1}, {"isPrimary", true}},
                        savedUnit(71, "Thùng", 3, "T24"), savedUnit(72, "Hộp", 4, "H6")}}};
}

// A camera scanner that answers what the test set, or fails.
class UnitsScanner : public BarcodeScanner {
public:
    // Both members are read when a scan runs, so a test sets them before it calls the scan.
    QString answer;
    bool fail = false;
    // The co_return makes this a coroutine, so the throw below does not leave the call itself. It
    // is kept in the task and comes out where the controller awaits it.
    QCoro::Task<QString> scanBarcode(QString, QString) override {
        if (fail)
            throw BarcodeScanError("no camera");
        const QString out = answer;
        co_return out;
    }
};

} // namespace

// Qt Test runs init and cleanup around each data row, not just each test function, so rows share
// nothing but the scanner. A slot ending in _data fills the table that the slot of the same name
// fetches from.
class TestProductUnits : public QObject {
    Q_OBJECT

    // Outlives each test's fixture, which holds it in its registry.
    UnitsScanner scanner;
    // Replaced for each run. The controllers the helpers return were started through this fixture,
    // and no test deletes them or keeps one past cleanup.
    std::unique_ptr<test::PageFixture> page;

    // Route id 0 opens a new, empty product, while 5 loads the saved one from the server. The
    // helper returns once the start's requests are done, so replies for the start have to be
    // registered before it is called.
    ProductDetailCtrlImp* editor(qint64 routeId = 0, bool tablet = false) {
        auto* ctrl = page->start(new ProductDetailCtrlImp(page->services(tablet), routeId));
        // QTRY_COMPARE does a plain return on failure, which a function returning a pointer cannot
        // contain, hence the lambda. A time-out marks the test failed, but only the lambda is left
        // and the controller is still returned.
        [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
        return ctrl;
    }

    // With an index the editor gets a copy of that unit together with its place in the list; with
    // nullopt it starts a new unit. The transfer also leads back to the owner's unit section, so a
    // save shows up in owner->units()->listConversionUnit.
    ProductUnitCtrlImp* unitEditor(ProductDetailCtrlImp* owner, std::optional<qsizetype> index) {
        std::optional<ConversionUnit> unit;
        if (index)
            unit = owner->units()->listConversionUnit.at(*index);
        auto* ctrl =
            page->start(new ProductUnitCtrlImp(page->services(false), owner->getModelTransfer(unit, index)));
        // Waits for the start to finish, in a lambda for the same reason as in editor.
        [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
        return ctrl;
    }

    // Answers the page on top of the navigator once it is there.
    void answerTop(const QString& route, const QVariant& result) {
        // The controller opens its page asynchronously, so the route is waited for. The result
        // given to back goes to whoever opened the page on top, so it must not be sent before that
        // page is there.
        QTRY_COMPARE(page->navigator.currentRoute(), route);
        page->navigator.back(result);
    }

    // Texts of the snack bars only, in the order shown. Confirm dialogs are recorded under their
    // own name and are looked up separately.
    QStringList snacks() const {
        QStringList out;
        for (const auto& call : page->feedback.callsOf(QStringLiteral("snackBar")))
            out.append(call.text);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        // A new fixture starts with no recorded requests or feedback, which the exact counts in
        // the tests rely on.
        page = std::make_unique<test::PageFixture>();
        // The company id comes back in request bodies: creating and deleting a unit are both
        // expected to send comId 2001.
        page->appInfor.lastUser.comId = 2001;
        page->appInfor.lastCompany.id = 2001;
        // Six decimals for unit prices, which is why 10,000 ÷ 3 is expected as 3,333.333333
        // further down.
        page->appInfor.lastCompany.roundScaleUnitPrice = 6;
        // Default replies. A test that needs another answer registers it for the same path before
        // it opens the editor, since the unit list and the product are read at the start.
        page->server.on("GET", unitsListPath, test::FakeReply::json(200, test::accepted(companyUnits())));
        page->server.on("GET", unitsByIdPath, test::FakeReply::json(200, test::accepted(unitsProduct())));
        // An accepted envelope without data means the barcode is free.
        page->server.on("GET", unitsCheckPath, test::FakeReply::json(200, test::accepted()));
        // The editor's start also asks the groups' first page and the topping offer.
        page->server.on("GET", "/api/client/page/product-group/get-with-paging",
                        test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        page->server.on("GET", "/api/client/page/product/get-all-product-topping",
                        test::FakeReply::json(200, test::accepted(QJsonArray{})));
        // The pages the controllers open, as stand-ins the test answers.
        const QUrl blank(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));
        // Both routes must be known to the navigator before a controller opens them. The blank
        // view does nothing by itself, so an opened page stays until the test goes back with a
        // result.
        page->navigator.addRoutes(
            {{RoutePageProduct::unitDetail, blank}, {RoutePageProduct::productUnit, blank}});
    }
    // Without this the assignment in init would build the next fixture while the old one was still
    // alive, since the new object is made before the old one is released.
    void cleanup() { page.reset(); }

    // ---- the unit card ------------------------------------------------------------------------

    void theEditorLoadsTheCompanysUnits() {
        auto* ctrl = editor();
        QCOMPARE(ctrl->units()->unitCount(), 4);
        // Before anything is typed the search rows hold the whole list.
        QCOMPARE(ctrl->units()->listUnitSearchRows().size(), 4);
    }

    void aRefusedUnitListLeavesItEmptyAndOffersToCreate() {
        // The refusal travels in the body of an HTTP 200 reply, so this covers the envelope's
        // verdict and not a transport error.
        page->server.on("GET", unitsListPath,
                        test::FakeReply::json(200, test::refused("Lỗi", {test::message("E1", "Lỗi")})));
        auto* ctrl = editor();
        QCOMPARE(ctrl->units()->unitCount(), 0);
        // With no units to pick from, the tap asks whether to create one instead of opening the
        // picker.
        ctrl->units()->onTapTextUnit();
        const auto asked = page->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("productDetail_messageProductUnitNotFound"));
    }

    void searchIsPlainLowerCaseContainment_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Lower-casing keeps diacritics: "lon" contains "lo", but "lọ" does not, because "ọ" is
        // another character.
        QTest::newRow("lo finds Lon, not Lọ") << "lo" << QStringList{"Lon"};
        // Containment is tried in both directions. "thùng" does not contain "thùng lớn", but the
        // typed text contains the name, and that is enough.
        QTest::newRow("the text may hold the name") << "Thùng lớn" << QStringList{"Thùng"};
        QTest::newRow("empty: all") << "" << QStringList{"Lon", "Lọ", "Thùng", "Hộp"};
    }
    void searchIsPlainLowerCaseContainment() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        auto* ctrl = editor();
        ctrl->units()->searchUnit(typed);
        QStringList names;
        for (const UnitResponse& unit : ctrl->units()->listUnitSearch)
            names.append(unit.name);
        QCOMPARE(names, found);
    }

    void pickingAUnitMakesItTheBaseUnit() {
        auto* ctrl = editor();
        UnitOfProductCtrlImp* units = ctrl->units();
        // A spy counts only what is emitted after it is made, so it has to exist before the tap.
        QSignalSpy opened(units, &UnitOfProductCtrl::unitPickerRequested);
        units->onTapTextUnit();
        QCOMPARE(opened.size(), 1);
        // Choosing takes two steps: selectUnit marks id 3 on row 2, and selectedProdUnit makes the
        // marked unit the product's base unit.
        units->selectUnit(3, 2);
        units->selectedProdUnit();
        QCOMPARE(ctrl->unitText(), QStringLiteral("Thùng"));
        QCOMPARE(ctrl->unitId(), QVariant(qint64(3)));
        // The chosen row tapped again clears the choice, and "Xong" empties the base unit.
        units->onTapTextUnit();
        // Opened again, the picker has the current base unit chosen, so tapping that row is a
        // deselection.
        QCOMPARE(units->selectedUnitId(), QVariant(qint64(3)));
        // An invalid QVariant stands for no choice; the row is still passed.
        units->selectUnit(QVariant(), 2);
        units->selectedProdUnit();
        QCOMPARE(ctrl->unitText(), QString());
        QVERIFY(!ctrl->unitId().isValid());
        // A cleared base unit is absent from the request rather than sent as id 0.
        QVERIFY(!ctrl->createProductRequest().unitId);
    }

    void aBaseUnitAlreadyAConversionUnitIsRefused() {
        auto* ctrl = editor(5);
        UnitOfProductCtrlImp* units = ctrl->units();
        ctrl->product->unitId = 0; // so the picker opens for this saved product
        units->onTapTextUnit();
        units->selectUnit(4, 3); // "Hộp", a conversion unit already
        units->selectedProdUnit();
        QCOMPARE(snacks(), QStringList{"productDetail_duplicateWithUnitMore"});
        // The refusal leaves the base unit as loaded. Unit 4 belongs to saved pack 72, and one
        // unit cannot be both base and conversion unit of a product.
        QCOMPARE(ctrl->unitText(), QStringLiteral("Lon"));
    }

    void aSavedProductsBaseUnitIsTypedNotPicked() {
        auto* ctrl = editor(5);
        QSignalSpy opened(ctrl->units(), &UnitOfProductCtrl::unitPickerRequested);
        // For a saved product that has a unit id the tap opens no picker and asks nothing, unlike
        // for a new product.
        ctrl->units()->onTapTextUnit();
        QCOMPARE(opened.size(), 0);
        QCOMPARE(page->feedback.callsOf(QStringLiteral("confirm")).size(), 0);
        ctrl->setUnitText(QStringLiteral(" Chai "));
        // The request carries the name without its surrounding spaces.
        QCOMPARE(ctrl->createProductRequest().unit, QStringLiteral("Chai"));
    }

    void aCreatedUnitBecomesTheBaseUnitAndOnlyTheUnitsReload() {
        auto* ctrl = editor(5);
        ctrl->product->unitId = 0;
        ctrl->setNameText(QStringLiteral("Bia lạnh")); // typed, not saved
        // The start has already read the unit list, so the reload is checked against this count
        // and not against a fixed number.
        const int listed = int(page->server.requestsTo("GET", unitsListPath).size());
        // Registered after the editor has loaded, so only a second read can bring the fifth unit.
        // That makes unitCount 5 a proof of the reload.
        page->server.on("GET", unitsListPath,
                        test::FakeReply::json(200, test::accepted(QJsonArray(companyUnits()) << QJsonObject{
                                                                      {"id", 9}, {"name", "Két"}})));
        UnitOfProductCtrlImp* units = ctrl->units();
        units->onTapTextUnit();
        // The open state is set by hand, so that the creation has an open picker to ask closed.
        units->setPickerOpen(true);
        QSignalSpy closed(units, &UnitOfProductCtrl::unitPickerCloseRequested);
        units->openBottomSheetUnit();
        UnitResponse created;
        created.id = 9;
        created.name = QStringLiteral("Két");
        // The sheet's result is a UnitResponse wrapped in a QVariant. Its id 9 matches the unit
        // the reloaded list now contains.
        answerTop(RoutePageProduct::unitDetail, QVariant::fromValue(created));
        QTRY_COMPARE(ctrl->unitText(), QStringLiteral("Két"));
        QCOMPARE(ctrl->unitId(), QVariant(qint64(9)));
        QCOMPARE(closed.size(), 1);
        // This and the unit count are compared without waiting, so the reload has to be finished
        // by the time the new name shows.
        QCOMPARE(page->server.requestsTo("GET", unitsListPath).size(), listed + 1);
        QCOMPARE(units->unitCount(), 5);
        // The product was not loaded again over what the user typed.
        QCOMPARE(page->server.requestsTo("GET", unitsByIdPath).size(), 1);
        QCOMPARE(ctrl->nameText(), QStringLiteral("Bia lạnh"));
    }

    void aDismissedCreateSheetChangesNothing() {
        auto* ctrl = editor();
        ctrl->units()->openBottomSheetUnit();
        // An invalid result is how the navigator reports a sheet that was closed without creating
        // anything.
        answerTop(RoutePageProduct::unitDetail, QVariant());
        QTRY_COMPARE(ctrl->units()->runningActions(), 0);
        QCOMPARE(ctrl->unitText(), QString());
    }

    void addingAConversionUnitNeedsABaseUnit() {
        auto* ctrl = editor();
        // No base unit yet, so no page may open: a conversion rate would have nothing to refer to.
        ctrl->units()->addConversionUnit();
        QCOMPARE(page->navigator.depth(), 0);
        ctrl->setUnitText(QStringLiteral("Lon"));
        ctrl->units()->addConversionUnit();
        QTRY_COMPARE(page->navigator.currentRoute(), RoutePageProduct::productUnit);
        // Answers the opened page, so that it is not left on the navigator when the test ends.
        page->navigator.back();
    }

    void deletingAConversionUnit_data() {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("removed");
        // The reply of this row goes unused, because an unsaved unit is dropped from the list
        // without a request.
        QTest::newRow("unsaved: at once") << false << QJsonObject() << true;
        QTest::newRow("saved, accepted") << true << test::accepted() << true;
        QTest::newRow("saved, refused")
            << true << test::refused("Đơn vị đang dùng", {test::message("E1", "Đơn vị đang dùng")}) << false;
    }
    void deletingAConversionUnit() {
        QFETCH(bool, saved);
        QFETCH(QJsonObject, reply);
        QFETCH(bool, removed);
        page->server.on("PUT", unitsDeletePath, test::FakeReply::json(200, reply));
        auto* ctrl = editor(5);
        UnitOfProductCtrlImp* units = ctrl->units();
        // Has no id, which is what marks a unit as not yet saved on the server.
        ConversionUnit added;
        added.unitName = QStringLiteral("Két");
        added.convertRate = 12;
        units->listConversionUnit.append(added);
        // The loaded list is 71, 72, and the unit just appended is third. Index 0 is therefore a
        // saved unit and index 2 the unsaved one.
        const int at = saved ? 0 : 2;
        units->deleteConversionUnitAt(at);
        if (saved) {
            const auto asked = page->feedback.callsOf(QStringLiteral("confirm"));
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first().text, QStringLiteral("productDetail_deleteConversionUnit"));
            // The fixture only records the dialog. Calling the recorded action plays the user's
            // confirmation, and the request goes out only then.
            asked.first().action();
            QTRY_COMPARE(units->runningActions(), 0);
            const auto sent = page->server.requestsTo("PUT", unitsDeletePath);
            QCOMPARE(sent.size(), 1);
            // Compared as parsed objects, so the order of the keys does not matter. Id 71 is the
            // conversion unit's own id, not its unit id 3.
            QCOMPARE(QJsonDocument::fromJson(sent.first().body).object(),
                     QJsonObject({{"comId", 2001}, {"id", 71}}));
        } else {
            QCOMPARE(page->feedback.callsOf(QStringLiteral("confirm")).size(), 0);
            QCOMPARE(page->server.requestsTo("PUT", unitsDeletePath).size(), 0);
        }
        // Three units were listed before the delete, so a removal leaves two in the saved and the
        // unsaved case alike.
        QCOMPARE(units->listConversionUnit.size(), removed ? 2 : 3);
        if (!removed)
            QCOMPARE(snacks(), QStringList{"Đơn vị đang dùng"});
    }

    // A delete of case 71 whose answer was lost, then the delete confirmed again: product 5 is read
    // back before anything goes. Without the case it was deleted and leaves the list, said done;
    // still holding it the delete goes again; a product that does not come sends nothing.
    void aDeleteWhoseAnswerWasLostReadsTheProductFirst_data() {
        QTest::addColumn<bool>("goneOnServer");
        QTest::addColumn<bool>("readAnswered");
        QTest::addColumn<int>("deletes");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("shownText");
        // The deletes column counts both confirmations together: 1 means the second one sent
        // nothing, 2 means the delete went out again.
        QTest::newRow("deleted") << true << true << 1 << true
                                 << QStringLiteral("productDetail_deleteConversionUnitFoundOnServer");
        QTest::newRow("still held") << false << true << 2 << true << QString();
        QTest::newRow("the product does not come")
            << false << false << 1 << false
            << QStringLiteral("productDetail_deleteConversionUnitStateUnknown");
    }
    void aDeleteWhoseAnswerWasLostReadsTheProductFirst() {
        QFETCH(bool, goneOnServer);
        QFETCH(bool, readAnswered);
        QFETCH(int, deletes);
        QFETCH(bool, removed);
        QFETCH(QString, shownText);
        // Queued replies are used in order. The first delete gets a dropped connection, and the
        // accepted reply waits for a second one, which only the "still held" row sends.
        page->server.queue("PUT", unitsDeletePath,
                           {test::FakeReply::dropped(), test::FakeReply::json(200, test::accepted())});
        auto* ctrl = editor(5);
        UnitOfProductCtrlImp* units = ctrl->units();
        QCOMPARE(units->listConversionUnit.size(), 2);
        const auto confirmDelete = [&] {
            units->deleteConversionUnitAt(0);
            // Takes the last dialog, since each confirmation adds one to the record and the first
            // would run the earlier action again.
            page->feedback.callsOf(QStringLiteral("confirm")).last().action();
            QTRY_COMPARE(units->runningActions(), 0);
        };
        confirmDelete();
        QCOMPARE(page->server.requestsTo("PUT", unitsDeletePath).size(), 1);
        // After the lost answer the case stays listed, because it is not known whether the server
        // deleted it. That is why index 0 can be confirmed once more.
        QCOMPARE(units->listConversionUnit.size(), 2);

        QJsonObject held = unitsProduct();
        // The server's product without case 71: the primary unit 70 and pack 72 remain. In the
        // other rows the reply still holds all three.
        if (goneOnServer)
            held.insert(u"conversionUnits", QJsonArray{held.value(u"conversionUnits").toArray().at(0),
                                                       savedUnit(72, "Hộp", 4, "H6")});
        // Queued after the editor has loaded, so the start's read gets the normal product and the
        // read before the second delete gets this answer.
        page->server.queue(
            "GET", unitsByIdPath,
            {readAnswered ? test::FakeReply::json(200, test::accepted(held)) : test::FakeReply::dropped()});
        const qsizetype reads = page->server.requestsTo("GET", unitsByIdPath).size();
        confirmDelete();
        // Asks only that the product was read again, not how many times.
        QVERIFY(page->server.requestsTo("GET", unitsByIdPath).size() > reads);
        QCOMPARE(page->server.requestsTo("PUT", unitsDeletePath).size(), deletes);
        QCOMPARE(units->listConversionUnit.size(), removed ? 1 : 2);
        if (removed)
            QCOMPARE(units->listConversionUnit.first().id, std::optional<qint64>(72));
        // The "still held" row expects no snack bar over the whole test, so neither the lost first
        // delete nor the accepted second one may show a text.
        if (!shownText.isEmpty())
            QCOMPARE(snacks().last(), shownText);
        else
            QVERIFY(snacks().isEmpty());
    }

    void resetEmptiesTheUnitsAndTheChoice() {
        auto* ctrl = editor(5);
        // A choice is put in by hand, so that the reset has something to clear besides the loaded
        // units.
        ctrl->units()->setSelectedUnitId(3);
        ctrl->units()->setSelectedUnitName(QStringLiteral("Thùng"));
        ctrl->resetController();
        QVERIFY(ctrl->units()->listConversionUnit.isEmpty());
        QVERIFY(!ctrl->units()->selectedUnitId().isValid());
        QCOMPARE(ctrl->units()->selectedUnitName(), QString());
        QCOMPARE(ctrl->unitText(), QString());
    }

    // ---- the create-unit sheet ----------------------------------------------------------------

    void creatingAUnit_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("shownText");
        const QJsonObject unit{{"id", 9}, {"comId", 2001}, {"name", "Két"}};
        QTest::newRow("created") << test::acceptedWithReason(QStringLiteral("Đã thêm"), unit) << true
                                 << QStringLiteral("Đã thêm");
        // The server gives no reason on success: the sheet's own success text, not an empty bar.
        QTest::newRow("created without a reason")
            << test::accepted(unit) << true << QStringLiteral("productDetail_addUnitSuccess");
        QTest::newRow("refused") << test::refused("Đơn vị tính đã tồn tại",
                                                  {test::message("E1", "Đơn vị tính đã tồn tại")})
                                 << false << QStringLiteral("Đơn vị tính đã tồn tại");
    }
    void creatingAUnit() {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, closes);
        QFETCH(QString, shownText);
        page->server.on("POST", unitsCreatePath, test::FakeReply::json(200, reply));
        auto* ctrl = page->start(new UnitDetailCtrlImp(page->services(false)));
        QSignalSpy closed(ctrl, &UnitDetailCtrl::pageClosed);
        ctrl->setUnitNameText(QStringLiteral("  Két "));
        ctrl->createUnit();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto sent = page->server.requestsTo("POST", unitsCreatePath);
        QCOMPARE(sent.size(), 1);
        // Compared as bytes, so the key order and the compact form count too. The name goes out
        // without its surrounding spaces.
        QCOMPARE(sent.first().body, QByteArray(R"({"comId":2001,"unitName":"Két"})"));
        QCOMPARE(closed.size(), closes ? 1 : 0);
        if (closes) {
            // The first argument of the first emission: the sheet hands the created unit to its
            // opener through pageClosed.
            const UnitResponse created = closed.first().first().value<UnitResponse>();
            QCOMPARE(created.id, 9);
            QCOMPARE(created.name, QStringLiteral("Két"));
        } else {
            // After a refusal the text stays exactly as typed, spaces included, so the user can
            // correct it and send again.
            QCOMPARE(ctrl->unitNameText(), QStringLiteral("  Két "));
        }
        const auto shown = page->feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, shownText);
        // The bar's success flag follows the server's verdict: true when the sheet closes, false
        // when it was refused.
        QCOMPARE(shown.first().isSuccess, std::optional<bool>(closes));
    }

    // A create whose answer was lost (the connection closed after the request came), then
    // "Thêm đơn vị" again: the shop's units are read before anything goes. A unit of the name not
    // listed before the first send is the one made; one listed before, or none, and it goes again;
    // a list that does not come sends nothing.
    void aCreateWhoseAnswerWasLostIsLookedForFirst_data() {
        // The before and after lists are what the server returns on the first read and on later
        // ones. The creates column counts both sends together, and closedWith 0 means the sheet
        // stays open.
        QTest::addColumn<QJsonArray>("before");
        QTest::addColumn<QJsonArray>("after");
        QTest::addColumn<bool>("afterAnswered");
        QTest::addColumn<int>("creates");
        QTest::addColumn<qint64>("closedWith");
        QTest::addColumn<QString>("shownText");
        const QJsonObject made{{"id", 9}, {"name", "Két"}};
        // Id 7 is the same word in lower case, listed before the first send, so it must not be
        // taken for the unit just made.
        const QJsonObject heldBefore{{"id", 7}, {"name", "két"}};
        QTest::newRow("made") << companyUnits() << (companyUnits() << made) << true << 1 << qint64(9)
                              << QStringLiteral("productDetail_addUnitFoundOnServer");
        // Id 10 comes from the reply to the second create, so closing with it shows that the
        // second send's answer was used.
        QTest::newRow("not made") << companyUnits() << companyUnits() << true << 2 << qint64(10)
                                  << QStringLiteral("productDetail_addUnitSuccess");
        // The name is in the list both times with id 7. As that unit was already there, the create
        // goes again and the sheet closes with 10, not 7.
        QTest::newRow("only the one held before the send")
            << (companyUnits() << heldBefore) << (companyUnits() << heldBefore) << true << 2 << qint64(10)
            << QStringLiteral("productDetail_addUnitSuccess");
        // The empty list here is not served, because the later reads are dropped.
        QTest::newRow("the list does not come") << companyUnits() << QJsonArray() << false << 1 << qint64(0)
                                                << QStringLiteral("productDetail_addUnitStateUnknown");
    }
    void aCreateWhoseAnswerWasLostIsLookedForFirst() {
        QFETCH(QJsonArray, before);
        QFETCH(QJsonArray, after);
        QFETCH(bool, afterAnswered);
        QFETCH(int, creates);
        QFETCH(qint64, closedWith);
        QFETCH(QString, shownText);
        // The list as it stood before the first send, then as it stands after it.
        auto reads = std::make_shared<int>(0);
        // The handler captures by value, so the counter is held through a shared pointer, which
        // also lets the non-mutable lambda increase it. Read 1 gets the list before the send, and
        // all later reads get the one after, or a dropped connection.
        page->server.on("GET", unitsListPath, [=](const test::RecordedRequest&) {
            if (++*reads == 1)
                return test::FakeReply::json(200, test::accepted(before));
            return afterAnswered ? test::FakeReply::json(200, test::accepted(after))
                                 : test::FakeReply::dropped();
        });
        // The first create is dropped after it was received, and the second would be accepted with
        // id 10.
        page->server.queue("POST", unitsCreatePath,
                           {test::FakeReply::dropped(),
                            test::FakeReply::json(200, test::accepted(QJsonObject{
                                                           {"id", 10}, {"comId", 2001}, {"name", "Két"}}))});
        auto* ctrl = page->start(new UnitDetailCtrlImp(page->services(false)));
        QSignalSpy closed(ctrl, &UnitDetailCtrl::pageClosed);
        ctrl->setUnitNameText(QStringLiteral("Két"));
        ctrl->createUnit();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(page->server.requestsTo("POST", unitsCreatePath).size(), 1);
        // The outcome is unknown at this point, so the sheet must still be open for another try.
        QCOMPARE(closed.size(), 0);

        ctrl->createUnit();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(page->server.requestsTo("POST", unitsCreatePath).size(), creates);
        QCOMPARE(closed.size(), closedWith ? 1 : 0);
        if (closedWith)
            QCOMPARE(closed.first().first().value<UnitResponse>().id, closedWith);
        // Only the last text is checked; what the first, lost send shows is left open.
        QCOMPARE(snacks().last(), shownText);
    }

    // ---- the conversion-unit editor -----------------------------------------------------------

    void anEditedUnitFillsTheInputs() {
        auto* owner = editor(5);
        auto* ctrl = unitEditor(owner, 0);
        QVERIFY(!ctrl->isCreate());
        // A saved product's unit name can be typed; for a new product it has to be picked, as the
        // next test shows.
        QVERIFY(ctrl->unitNameEditable());
        QCOMPARE(ctrl->unitNameText(), QStringLiteral("Thùng"));
        QCOMPARE(ctrl->convertRateController()->text(), QStringLiteral("24"));
        // The inputs hold formatted text, so 240000 is expected with a thousands separator.
        QCOMPARE(ctrl->salePriceController()->text(), QStringLiteral("240,000"));
        QCOMPARE(ctrl->barcodeText(), QStringLiteral("T24"));
        QCOMPARE(ctrl->productUnitId(), QVariant(qint64(3)));
        QCOMPARE(ctrl->unitCount(), 4);
    }

    void theUnitNameOfANewProductIsPicked() {
        auto* owner = editor();
        owner->setUnitText(QStringLiteral("Lon"));
        auto* ctrl = unitEditor(owner, std::nullopt);
        QVERIFY(ctrl->isCreate());
        QVERIFY(!ctrl->unitNameEditable());
        QSignalSpy opened(ctrl, &ProductUnitCtrl::unitPickerRequested);
        ctrl->onTapUnitName();
        QCOMPARE(opened.size(), 1);
    }

    void priceAndDescriptionFollowTheRate_data() {
        // Formula 0 multiplies the base price by the rate, and formula 1 divides by it. The price
        // column is the text expected in the field after the change.
        QTest::addColumn<QString>("basePrice");
        QTest::addColumn<int>("formula");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rateShown");
        QTest::addColumn<QString>("description");
        QTest::newRow("10,000 × 24") << "10,000" << 0 << "24"
                                     << "240,000"
                                     << "24"
                                     << "1 Thùng = 24 Lon ";
        QTest::newRow("10,000 ÷ 3") << "10,000" << 1 << "3"
                                    << "3,333.333333"
                                    << "3"
                                    << "1 Thùng = 1/3 Lon ";
        // 10,000 ÷ 6 is 1,666.6666666…; the expected text ends in 6, so the price is cut after six
        // decimals. Rounding would end in 7.
        QTest::newRow("10,000 ÷ 6") << "10,000" << 1 << "6"
                                    << "1,666.666666"
                                    << "6"
                                    << "1 Thùng = 1/6 Lon ";
        // Without a base price nothing can be derived, so the 99 put in beforehand stays, while
        // the description still follows the rate.
        QTest::newRow("no base price") << "" << 0 << "24"
                                       << "99"
                                       << "24"
                                       << "1 Thùng = 24 Lon ";
        // The emptied field is filled with 0, and the price follows as 10,000 × 0 = 0.
        QTest::newRow("emptied rate reads 0, multiplied to 0") << "10,000" << 0 << ""
                                                               << "0"
                                                               << "0"
                                                               << "1 Thùng = 0 Lon ";
        // Typing 24 after that 0 gives "024", which is read as 24 and written back without the
        // leading zero.
        QTest::newRow("typed after the 0") << "10,000" << 0 << "024"
                                           << "240,000"
                                           << "24"
                                           << "1 Thùng = 24 Lon ";
        // A division by 0 yields no price, so the 99 stays.
        QTest::newRow("rate 0 divides to nothing") << "10,000" << 1 << "0"
                                                   << "99"
                                                   << "0"
                                                   << "1 Thùng = 1/0 Lon ";
    }
    void priceAndDescriptionFollowTheRate() {
        QFETCH(QString, basePrice);
        QFETCH(int, formula);
        QFETCH(QString, rate);
        QFETCH(QString, price);
        QFETCH(QString, rateShown);
        QFETCH(QString, description);
        auto* owner = editor();
        owner->setUnitText(QStringLiteral("Lon"));
        owner->setOutPriceText(basePrice);
        auto* ctrl = unitEditor(owner, std::nullopt);
        ctrl->setUnitNameText(QStringLiteral("Thùng"));
        ctrl->setFormulaIndex(formula);
        // A marker no row would compute: where the result is still 99, the price was left alone.
        ctrl->salePriceController()->setText(QStringLiteral("99"));
        ctrl->convertRateController()->setText(rate);
        // The test calls the recalculation itself after setting the text. It updates price, rate
        // text and description together.
        ctrl->onChangeDestinationAndSalePriceAndPurchasePrice();
        QCOMPARE(ctrl->salePriceController()->text(), price);
        QCOMPARE(ctrl->convertRateController()->text(), rateShown);
        QCOMPARE(ctrl->description(), description);
    }

    void choosingTheUnit_data() {
        QTest::addColumn<qint64>("unitId");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("name");
        // The edited unit is case 71, which uses unit 3. Unit 1 is the product's base unit and
        // unit 4 belongs to pack 72, so both are refused and the name stays "Thùng".
        QTest::newRow("the base unit") << qint64(1) << 0 << "productDetail_duplicateWithUnit"
                                       << "Thùng";
        QTest::newRow("another unit's") << qint64(4) << 3 << "productDetail_duplicateWithUnitMore"
                                        << "Thùng";
        // A unit may be confirmed again for itself, so the duplicate check has to leave out the
        // unit being edited.
        QTest::newRow("its own again") << qint64(3) << 2 << ""
                                       << "Thùng";
        QTest::newRow("a free one") << qint64(2) << 1 << ""
                                    << "Lọ";
    }
    void choosingTheUnit() {
        QFETCH(qint64, unitId);
        QFETCH(int, row);
        QFETCH(QString, refusal);
        QFETCH(QString, name);
        auto* owner = editor(5);
        auto* ctrl = unitEditor(owner, 0);
        ctrl->onTapUnitName(); // a saved unit: nothing opens, the choice is set up by hand
        ctrl->selectUnit(unitId, row);
        ctrl->showUnitChooseFromBottomSheet();
        QCOMPARE(snacks(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(ctrl->unitNameText(), name);
        if (refusal.isEmpty())
            QCOMPARE(ctrl->productUnitId(), QVariant(unitId));
    }

    void barcodeChecks_data() {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QJsonObject>("server");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("saved");
        const QJsonObject free = test::accepted();
        const QJsonObject taken = test::refused("Đã có", {test::message("E1", "Đã có")});
        // The server would answer taken, yet the save goes through with no request: the unit's
        // unchanged barcode is not checked against the server.
        QTest::newRow("its own") << "T24" << taken << 0 << true;
        // Spaces are ignored in the comparison, so " 893 " clashes with the product's "893".
        // Clashes within the product are found locally, before the server is asked.
        QTest::newRow("the product's") << " 893 " << free << 0 << false;
        QTest::newRow("another unit's") << "H6" << free << 0 << false;
        QTest::newRow("server: free") << "777" << free << 1 << true;
        QTest::newRow("server: taken") << "777" << taken << 1 << false;
        // A cleared barcode is still sent to the check, and its verdict counts like that for a
        // typed one.
        QTest::newRow("empty: asked, taken") << "" << taken << 1 << false;
        QTest::newRow("empty: asked, free") << "" << free << 1 << true;
    }
    void barcodeChecks() {
        QFETCH(QString, barcode);
        QFETCH(QJsonObject, server);
        QFETCH(int, asked);
        QFETCH(bool, saved);
        page->server.on("GET", unitsCheckPath, test::FakeReply::json(200, server));
        auto* owner = editor(5);
        auto* ctrl = unitEditor(owner, 0);
        QSignalSpy closed(ctrl, &ProductUnitCtrl::pageClosed);
        ctrl->setBarcodeText(barcode);
        ctrl->saveProductUnit();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(page->server.requestsTo("GET", unitsCheckPath).size(), asked);
        QCOMPARE(closed.size(), saved ? 1 : 0);
        if (!saved)
            QCOMPARE(snacks(), QStringList{"productDetail_duplicateBarcode"});
        // Read from the owner's list: a refused save must leave the old barcode in place there,
        // not just keep the page open.
        QCOMPARE(owner->units()->listConversionUnit.at(0).barcode,
                 std::optional<QString>(saved ? barcode : QStringLiteral("T24")));
    }

    void aCheckWithoutReplyWritesNothing() {
        // A 502 with a plain body carries no verdict. That counts as neither free nor taken, and
        // the save stops.
        page->server.on("GET", unitsCheckPath, test::FakeReply::raw(502, "bad gateway"));
        auto* owner = editor(5);
        auto* ctrl = unitEditor(owner, 0);
        ctrl->setBarcodeText(QStringLiteral("777"));
        // Changed only so that a write would be seen: the list must keep 240000, not 1.
        ctrl->salePriceController()->setText(QStringLiteral("1"));
        ctrl->saveProductUnit();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(owner->units()->listConversionUnit.at(0).salePrice, std::optional<double>(240000));
    }

    // An edited unit replaces only itself, its barcode as typed; it leaves the editor without a
    // purchase price, stock or primary flag, whatever it had before.
    void anEditedUnitReplacesOnlyItselfWithoutWhatItDoesNotShow() {
        auto* owner = editor(5);
        auto* ctrl = unitEditor(owner, 0);
        QSignalSpy closed(ctrl, &ProductUnitCtrl::pageClosed);
        // The text with its separator is read back as the number 230000.
        ctrl->salePriceController()->setText(QStringLiteral("230,000"));
        ctrl->setBarcodeText(QStringLiteral(" T24 "));
        ctrl->saveProductUnit();
        QTRY_COMPARE(closed.size(), 1);
        // A reference to the owner's live list. The save has already replaced the entry there,
        // without the owner handling the closed page.
        const QList<ConversionUnit>& list = owner->units()->listConversionUnit;
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).id, std::optional<qint64>(71));
        QCOMPARE(list.at(0).salePrice, std::optional<double>(230000));
        QCOMPARE(list.at(0).barcode, std::optional<QString>(QStringLiteral(" T24 ")));
        QVERIFY(!list.at(0).purchasePrice);
        QVERIFY(!list.at(0).onHand);
        QVERIFY(!list.at(0).isPrimary);
        QCOMPARE(list.at(1).unitName, std::optional<QString>(QStringLiteral("Hộp")));
        // The signal carries the same edited unit as the list.
        QCOMPARE(closed.first().first().value<ConversionUnit>().salePrice, std::optional<double>(230000));
    }

    void aNewUnitIsAppended() {
        auto* owner = editor(5);
        auto* ctrl = unitEditor(owner, std::nullopt);
        ctrl->selectUnit(2, 1);
        ctrl->showUnitChooseFromBottomSheet();
        ctrl->convertRateController()->setText(QStringLiteral("12"));
        ctrl->onChangeDestinationAndSalePriceAndPurchasePrice();
        // 10,000 × 12, with the base price taken from the loaded product through the transfer.
        QCOMPARE(ctrl->salePriceController()->text(), QStringLiteral("120,000"));
        ctrl->saveProductUnit();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const QList<ConversionUnit>& list = owner->units()->listConversionUnit;
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(2).unitName, std::optional<QString>(QStringLiteral("Lọ")));
        QCOMPARE(list.at(2).convertRate, 12.0);
        QCOMPARE(list.at(2).productUnitId, std::optional<qint64>(2));
        // Still without an id, so a delete would take it off the list at once.
        QVERIFY(!list.at(2).id);
        QVERIFY(!list.at(2).purchasePrice);
        // The request holds 71, 72 and the new unit. The primary unit 70 is not counted among
        // them.
        QCOMPARE(owner->createProductRequest().conversionUnits.size(), 3);
    }

    void saveRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refusal");
        // The one refusal shown as an error at the price field and not as a snack bar, so its
        // refusal column is left empty.
        QTest::newRow("no sale price") << "Lọ"
                                       << "2"
                                       << ""
                                       << "";
        QTest::newRow("no name") << ""
                                 << "2"
                                 << "5"
                                 << "productDetail_exceptionNameUnitNull";
        QTest::newRow("rate 0") << "Lọ"
                                << "0"
                                << "5"
                                << "productDetail_convertRate";
        QTest::newRow("no rate") << "Lọ"
                                 << ""
                                 << "5"
                                 << "productDetail_convertRate";
        // The name is typed here, not picked, so the clash with pack 72 is found at saving, by the
        // name.
        QTest::newRow("another unit's name") << "Hộp"
                                             << "2"
                                             << "5"
                                             << "productDetail_duplicateWithUnit";
    }
    void saveRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, rate);
        QFETCH(QString, price);
        QFETCH(QString, refusal);
        auto* owner = editor(5);
        auto* ctrl = unitEditor(owner, std::nullopt);
        ctrl->setUnitNameText(name);
        ctrl->convertRateController()->setText(rate);
        ctrl->salePriceController()->setText(price);
        ctrl->saveProductUnit();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Whatever the reason, a refused save adds nothing to the two loaded units.
        QCOMPARE(owner->units()->listConversionUnit.size(), 2);
        if (refusal.isEmpty())
            QVERIFY(!ctrl->salePriceError().isEmpty());
        else
            QCOMPARE(snacks(), QStringList{refusal});
    }

    void scanningTheUnitsBarcode_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QString>("barcode");
        // The spaces around a scanned code are removed.
        QTest::newRow("read") << " 8931 " << false << "8931";
        // The scanner reports a cancelled scan as "-1". That clears the field and must not end up
        // in it as a barcode.
        QTest::newRow("cancelled") << "-1" << false << "";
        // A scan that throws leaves the old barcode as it was.
        QTest::newRow("failed") << "" << true << "OLD";
    }
    void scanningTheUnitsBarcode() {
        QFETCH(QString, answer);
        QFETCH(bool, fail);
        QFETCH(QString, barcode);
        scanner.answer = answer;
        scanner.fail = fail;
        // Registered before either controller is made, so both start with a camera available.
        page->registry.put<BarcodeScanner>(&scanner);
        auto* owner = editor();
        auto* ctrl = unitEditor(owner, std::nullopt);
        QVERIFY(ctrl->hasCamera());
        ctrl->setBarcodeText(QStringLiteral("OLD"));
        ctrl->scanBarcodeUnit();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->barcodeText(), barcode);
        // The product editor's own scan button answers the same way.
        owner->setBarcodeText(QStringLiteral("OLD"));
        owner->scanBarcode();
        QTRY_COMPARE(owner->runningActions(), 0);
        QCOMPARE(owner->barcodeText(), barcode);
        // No outcome shows a snack bar, not even the failed scan, in either editor.
        QCOMPARE(snacks(), QStringList());
    }

    void withoutATransferTheEditorStillWorks() {
        // An empty transfer has no owner, no list and no base price. The company's units still
        // load, since unit 2 can be picked below.
        auto* ctrl = page->start(new ProductUnitCtrlImp(page->services(false), ModelTransfer{}));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QSignalSpy closed(ctrl, &ProductUnitCtrl::pageClosed);
        ctrl->selectUnit(2, 1);
        ctrl->showUnitChooseFromBottomSheet();
        ctrl->convertRateController()->setText(QStringLiteral("2"));
        ctrl->onChangeDestinationAndSalePriceAndPurchasePrice();
        // Typed after the recalculation, because without a base price none is derived and a save
        // needs one.
        ctrl->salePriceController()->setText(QStringLiteral("5"));
        ctrl->saveProductUnit();
        QTRY_COMPARE(closed.size(), 1);
        // The two spaces at the end come from the missing base unit name, which would stand
        // between them.
        QCOMPARE(ctrl->description(), QStringLiteral("1 Lọ = 2  "));
    }

    void theTransferCarriesTheEditorsList() {
        auto* owner = editor(5);
        const ModelTransfer sent = owner->getModelTransfer(owner->units()->listConversionUnit.at(1), 1);
        // The transfer goes through the navigator's arguments and back, the way a page receives
        // it.
        const ModelTransfer read = ModelTransfer::fromArgs(sent.toArgs());
        QCOMPARE(read.productId, std::optional<qint64>(5));
        QCOMPARE(read.baseUnitName, QStringLiteral("Lon"));
        // Compared by address: the page must get the owner's own unit section and not a copy, or
        // its save would not reach the owner's list.
        QCOMPARE(read.conversionUnits.data(), owner->unitSection());
        QCOMPARE(read.indexOfProductUnitModel, std::optional<qsizetype>(1));
        QCOMPARE(read.productUnitModel->unitName, std::optional<QString>(QStringLiteral("Hộp")));
        // Missing arguments give unset fields, the same state as the transfer in the test above.
        const ModelTransfer bare = ModelTransfer::fromArgs({});
        QVERIFY(!bare.productId);
        QVERIFY(!bare.conversionUnits);
        QVERIFY(!bare.productUnitModel);
    }
};

// The moc include has to follow the class, because a Q_OBJECT class declared in a source file
// needs its generated code compiled there.
QTEST_MAIN(TestProductUnits)
#include "tst_product_units.moc"
