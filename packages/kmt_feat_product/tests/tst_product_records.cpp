// The catalogue's records: what they read (null as missing, the rate of a unit as a number or a
// text), what they write (both unit writers, the record of the lists), the multipart form of a
// product's create and update, and the list query.

#include "kmt_core/base_repository/multipart_form.h"
#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/json.h"
#include "kmt_feat_product/models/product_models.h"
#include "kmt_feat_product/repository/product_repository.h"
#include "kmt_shared_dep/utils/formatter/diacritics.h"
#include "kmt_shared_dep/utils/url/path_segment.h"
#include "support/bytes_reading.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace kmt;
using namespace kmt::product;

namespace {

// The base product that tests copy and alter one field at a time. It covers both kinds of absence:
// "unitId", "unit", "inventoryCount", "groups" and "processingArea" are written as null, while
// "conversionUnits" and "toppings" have no key here. Changing a value affects the tests that
// compare with it, such as 11600 and the discount rate 5.
QJsonObject recordsProduct() {
    return {{"id", 15},
            {"comId", 2001},
            {"code", "CF01"},
            {"code2", "CF01"},
            {"name", "Cà phê sữa đá"},
            {"unitId", QJsonValue::Null},
            {"unit", QJsonValue::Null},
            {"purchasePrice", 11600},
            {"salePrice", 29000.0},
            {"vatRate", 8},
            {"discountVatRate", 5},
            {"inventoryTracking", true},
            {"inventoryCount", QJsonValue::Null},
            {"groups", QJsonValue::Null},
            {"processingArea", QJsonValue::Null},
            {"isDefault", true}};
}

// Builds a conversion unit around the rate under test. The rate is a QJsonValue so that a caller
// can pass a number, a text, a null or a wrong kind such as a list.
QJsonObject recordsUnit(const QJsonValue& rate) {
    QJsonObject unit{
        {"id", 7}, {"unitName", "Hộp"}, {"processingArea", QJsonObject{{"id", 12}, {"name", "Bếp"}}}};
    // An undefined rate leaves the key out, while a null is written as null, so the "missing" and
    // "null" rows give two different objects.
    if (!rate.isUndefined())
        unit.insert(u"convertRate", rate);
    return unit;
}

// Key order has to be checked on the text because QJsonObject sorts its keys. For
// {"a":{"b":1},"c":"x"} this returns a and c: b sits at depth 2, and x is not followed by a colon.
// Keys are taken as written, with escapes left undecoded.
QStringList keysOf(const QByteArray& text) {
    // The top-level keys of an object's text, in the order written.
    QStringList keys;
    int depth = 0;
    bool inString = false;
    qsizetype stringStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (inString) {
            // Steps over the escaped character, so that \" inside a string is not taken for its
            // end.
            if (c == '\\')
                ++i;
            else if (c == '"') {
                inString = false;
                // A string at depth 1 is a key if a colon follows its closing quote directly. This
                // relies on compact text: a blank before the colon would hide the key.
                if (depth == 1 && i + 1 < text.size() && text.at(i + 1) == ':')
                    keys.append(QString::fromUtf8(text.mid(stringStart, i - stringStart)));
            }
            // Braces and brackets inside a string must not reach the depth count below.
            continue;
        }
        if (c == '"') {
            inString = true;
            stringStart = i + 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}

// Returns the matching parts in form order, since a name may be repeated, as "groups" is. With no
// match the list is empty, and value(0) on it gives a default part with empty content; tests that
// must tell an absent part from an empty one compare the size as well.
QList<MultipartForm::Part> partsNamed(const MultipartForm& form, const QString& name) {
    QList<MultipartForm::Part> out;
    for (const auto& part : form.parts())
        if (part.name == name)
            out.append(part);
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and takes the columns by name with QFETCH, so column
// names and types must agree in both.
class TestProductRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void aNullReadsAsMissingAndTheListRecordKeepsItsAbsences() {
        const auto product = ProductItemResponseList::fromJson(recordsProduct());
        QVERIFY(!product.unitId);
        QVERIFY(!product.unit);
        // A null list ("groups") and lists with no key ("conversionUnits", "toppings") both read
        // as empty rather than failing.
        QVERIFY(product.groups.isEmpty());
        QVERIFY(product.conversionUnits.isEmpty());
        QVERIFY(product.toppings.isEmpty());
        QVERIFY(!product.processingArea);
        QVERIFY(!product.inventoryCount);
        QCOMPARE(product.purchasePrice, 11600.0);
        QVERIFY(product.isDefault);

        // Mapping turns the absent unit id into 0 and the absent unit into an empty text, so after
        // this step they can't be told from a real 0 or an empty name.
        const ProductListModel held = product.mapToProductListModel();
        QCOMPARE(held.unitId, 0);
        QCOMPARE(held.unit, QString());
        // The discount rate survives the mapping and stays in the held record, even though that
        // record's writer leaves it out.
        QCOMPARE(held.discountVatRate, std::optional<int>(5));
        // The record of the editor and the lists writes no discount rate; the list record does.
        QVERIFY(!held.toJson().contains(u"discountVatRate"));
        QCOMPARE(product.toJson().value(u"discountVatRate").toInt(), 5);
        QVERIFY(!held.toJson().contains(u"isDefault"));
        // The base product has 16 keys but 24 are written, so fields missing from the input get a
        // key too. These two sizes pin the full key sets: a field added to or dropped from either
        // writer must be reflected here.
        QCOMPARE(product.toJson().size(), 24);
        QCOMPARE(held.toJson().size(), 22);
    }

    void mappingKeepsGroupsAndUnits() {
        QJsonObject json = recordsProduct();
        json.insert(u"groups", QJsonArray{QJsonObject{
                                   {"id", 301}, {"name", "Cà phê"}, {"description", QJsonValue::Null}}});
        json.insert(u"conversionUnits", QJsonArray{recordsUnit(4)});
        // An area whose name is null. After the mapping its name is present and empty, not unset,
        // as the last check shows.
        json.insert(u"processingArea", QJsonObject{{"id", 1}, {"name", QJsonValue::Null}});
        const ProductListModel held = ProductItemResponseList::fromJson(json).mapToProductListModel();
        QCOMPARE(held.groups.size(), 1);
        QCOMPARE(held.groups.first().id, std::optional<qint64>(301));
        QCOMPARE(held.groups.first().name, QStringLiteral("Cà phê"));
        QCOMPARE(held.conversionUnits.size(), 1);
        // The area nested in a unit must come through the mapping as well, apart from the
        // product's own area, which has id 1.
        QCOMPARE(held.conversionUnits.first().processingArea->id, 12);
        QCOMPARE(held.processingArea->name, std::optional<QString>(QString()));
    }

    // A price given as text is refused with a JsonError instead of being converted. The rate of a
    // unit is more lenient: it takes a number or a numeric text.
    void aWrongKindFailsTheWholeRead() {
        QJsonObject json = recordsProduct();
        json.insert(u"salePrice", "29000");
        QVERIFY_THROWS_EXCEPTION(JsonError, ProductItemResponseList::fromJson(json));
    }

    // The list's page read straight from the answer's bytes gives the rows, the envelope and the
    // refusals of the page read through QJsonDocument, in both layouts.
    void aPageReadFromItsBytesReadsAsFromItsMap_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        // Builds a page answer as compact bytes. Keys in extra replace those of the envelope or
        // join them: {"count", "42"} overrides the number 42, while {"reason", "ok"} is added.
        const auto page = [](const QJsonArray& rows, const QJsonObject& extra = {}) {
            QJsonObject answer{{"status", true}, {"message", QJsonArray{}}, {"data", rows}, {"count", 42}};
            for (auto it = extra.begin(); it != extra.end(); ++it)
                answer.insert(it.key(), it.value());
            return QJsonDocument(answer).toJson(QJsonDocument::Compact);
        };
        QJsonObject full = recordsProduct();
        full.insert(u"groups", QJsonArray{QJsonObject{{"id", 301}, {"name", "Cà phê"}, {"description", ""}}});
        // One rate as text and one as a number in the same list, so both forms pass through the
        // byte reader side by side.
        full.insert(u"conversionUnits", QJsonArray{recordsUnit("4"), recordsUnit(2.5)});
        full.insert(u"toppings", QJsonArray{QJsonObject{{"id", 3}, {"name", "Trân châu"}}});
        full.insert(u"processingArea", QJsonObject{{"id", 1}, {"name", "Quầy pha chế"}});
        QJsonObject walkIn = recordsProduct();
        walkIn.insert(u"code", "KH1");
        walkIn.insert(u"isDefault", false);
        QJsonObject plain = recordsProduct();
        // A null default flag must read, whereas the text "yes" in badFlag below must fail the
        // page.
        plain.insert(u"isDefault", QJsonValue::Null);
        QJsonObject badFlag = recordsProduct();
        badFlag.insert(u"isDefault", "yes");
        QJsonObject badUnit = recordsProduct();
        // An empty list is neither a number nor a text, so the unit fails, and with it the whole
        // page.
        badUnit.insert(u"conversionUnits", QJsonArray{recordsUnit(QJsonArray{})});
        QTest::newRow("rows of every kind") << page({full, walkIn, plain}) << true;
        QTest::newRow("messages and a reason")
            << page({plain}, {{"message", QJsonArray{QJsonObject{{"code", "W1"}, {"message", "Chú ý"}}}},
                              {"reason", "ok"}})
            << true;
        // Only the status is given: absent rows and an absent count must not fail the read.
        QTest::newRow("no rows, no count") << QByteArray(R"({"status":true})") << true;
        // The first row is good and the second is the number 5, so one bad row refuses the page
        // instead of being skipped.
        QTest::newRow("a row that is no map") << page({full, 5}) << false;
        QTest::newRow("a default flag of another kind") << page({badFlag}) << false;
        QTest::newRow("a unit that does not read") << page({badUnit}) << false;
        QTest::newRow("a count of another kind") << page({plain}, {{"count", "42"}}) << false;
        // A number is not accepted in place of a boolean, even 1 for true.
        QTest::newRow("a status of another kind") << page({plain}, {{"status", 1}}) << false;
        // JSON asks for a digit after the decimal point, but QJsonDocument accepts "1." all the
        // same. The byte reader has to give the same result as the reader it is compared with, so
        // this body must read.
        QTest::newRow("what only QJsonDocument reads") << QByteArray(R"({"status":true,"count":1.})") << true;
        QTest::newRow("not JSON") << QByteArray(R"({"status":true,)") << false;
    }

    void aPageReadFromItsBytesReadsAsFromItsMap() {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        // Both values of the layout flag run for each body, as the page is shaped for the layout
        // it is shown in.
        for (const bool tablet : {false, true}) {
            // The two readers differ in the argument of shownProductPage: the first gets the
            // object parsed by json::parseObject, the second the raw bytes. The helper receives
            // both, along with whether the body should read.
            test::compareListReadings(
                body, reads,
                [&](const QByteArray& b) { return shownProductPage(json::parseObject(b), tablet); },
                [&](const QByteArray& b) { return shownProductPage(b, tablet); });
            // A failed check inside the helper returns from the helper alone, so the loop has to
            // ask for the failure and stop here.
            if (QTest::currentTestFailed())
                return;
        }
    }

    void convertRateReads_data() {
        QTest::addColumn<QJsonValue>("rate");
        QTest::addColumn<bool>("reads");
        // For rows that must be refused this column is a filler: the test returns before comparing
        // it.
        QTest::addColumn<double>("value");
        QTest::newRow("text 2.5") << QJsonValue("2.5") << true << 2.5;
        QTest::newRow("number 3") << QJsonValue(3) << true << 3.0;
        QTest::newRow("number 0.25") << QJsonValue(0.25) << true << 0.25;
        QTest::newRow("text x") << QJsonValue("x") << false << 0.0;
        // An empty text is refused and does not count as 0.
        QTest::newRow("empty text") << QJsonValue("") << false << 0.0;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << 0.0;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false << 0.0;
        // A boolean is not turned into 1.
        QTest::newRow("boolean") << QJsonValue(true) << false << 0.0;
    }
    void convertRateReads() {
        QFETCH(QJsonValue, rate);
        QFETCH(bool, reads);
        QFETCH(double, value);
        if (!reads) {
            // A unit skipped here would vanish from the product at its next save: the read fails.
            QVERIFY_THROWS_EXCEPTION(JsonError, ConversionUnit::fromJson(recordsUnit(rate)));
            // The same unit inside a product: its error must pass up through the product's read,
            // not be caught there with the unit left out of the list.
            QJsonObject product = recordsProduct();
            product.insert(u"conversionUnits", QJsonArray{recordsUnit(rate)});
            QVERIFY_THROWS_EXCEPTION(JsonError, ProductItemResponseList::fromJson(product));
            return;
        }
        QCOMPARE(ConversionUnit::fromJson(recordsUnit(rate)).convertRate, value);
    }

    // A product page read straight from its bytes reads its units' rates as through the Qt map:
    // the same values, the same refusals with the same words, every other field of the unit too.
    void convertRateReadsFromTheBytes_data() {
        // Takes over the rows of the plain read, so a rate added there is tested through the bytes
        // as well. The rows below are added for this test alone.
        convertRateReads_data();
        // Blanks around the number in a text are tolerated: " 4 " reads as 4.
        QTest::newRow("text with blanks") << QJsonValue(" 4 ") << true << 4.0;
        // 9007199254740993 is 2^53 + 1, which a double cannot hold; it rounds to the even
        // neighbour 9007199254740992, the value expected here.
        QTest::newRow("number past 2^53")
            << QJsonValue(qint64(9007199254740993)) << true << 9007199254740992.0;
        // One third has no finite decimal form, so the value depends on the digits written to the
        // body and on how they are read back.
        QTest::newRow("number one third") << QJsonValue(1.0 / 3) << true << 1.0 / 3;
        // An exponent is accepted in a text rate: "1e3" reads as 1000.
        QTest::newRow("text 1e3") << QJsonValue("1e3") << true << 1000.0;
        QTest::newRow("list") << QJsonValue(QJsonArray{1}) << false << 0.0;
    }
    void convertRateReadsFromTheBytes() {
        QFETCH(QJsonValue, rate);
        QFETCH(bool, reads);
        QFETCH(double, value);
        QJsonObject product = recordsProduct();
        // A second, valid unit follows the one under test, so that a reader which stops at the
        // wrong byte after the first rate shows up in the next unit.
        product.insert(u"conversionUnits", QJsonArray{recordsUnit(rate), recordsUnit(2)});
        const QByteArray body =
            QJsonDocument(QJsonObject{{"status", true}, {"count", 1}, {"data", QJsonArray{product}}})
                .toJson(QJsonDocument::Compact);
        test::compareListReadings(
            body, reads, [](const QByteArray& b) { return shownProductPage(json::parseObject(b), false); },
            [](const QByteArray& b) { return shownProductPage(b, false); });
        // A refused body has no page to look into, and after a failed comparison further checks
        // would add nothing.
        if (!reads || QTest::currentTestFailed())
            return;
        const auto page = shownProductPage(body, false);
        QCOMPARE(page.data.size(), 1);
        QCOMPARE(page.data.at(0).conversionUnits.size(), 2);
        QCOMPARE(page.data.at(0).conversionUnits.at(0).convertRate, value);
        QCOMPARE(page.data.at(0).conversionUnits.at(0).unitName, std::optional<QString>("Hộp"));
        QCOMPARE(page.data.at(0).conversionUnits.at(1).convertRate, 2.0);
    }

    void bothUnitWritersInTheirOrder() {
        // The rate comes in as text on purpose: the writers work from the number it was read into.
        const ConversionUnit unit = ConversionUnit::fromJson(recordsUnit("2.5"));
        // No prices: both writers give 0.0.
        const QByteArray form = json::toText(unit.form());
        // This order is part of what is tested. Compared with the list writer below, the form has
        // 12 keys against 13, lacks "isPrimary" and puts "productUnitId" near the end instead of
        // second.
        QCOMPARE(keysOf(form), QStringList({"id", "unitName", "convertRate", "formula", "purchasePrice",
                                            "barcode", "salePrice", "directSale", "description",
                                            "productUnitId", "onHand", "processingArea"}));
        QCOMPARE(unit.toJson().value(u"purchasePrice").toDouble(-1), 0.0);
        QCOMPARE(unit.toJson().value(u"salePrice").toDouble(-1), 0.0);
        // The form names the area by its id; the list writer gives the area itself.
        QCOMPARE(unit.toJson().value(u"processingArea").toInteger(), 12);
        QVERIFY(!unit.toJson().contains(u"isPrimary"));

        const QByteArray list = json::toText(unit.listForm());
        QCOMPARE(keysOf(list), QStringList({"id", "productUnitId", "unitName", "convertRate", "formula",
                                            "barcode", "purchasePrice", "salePrice", "directSale",
                                            "description", "isPrimary", "onHand", "processingArea"}));
        // Here the area is an object holding id 12 and its name, where toJson() above gives the
        // bare number 12.
        const QJsonObject area = unit.toJsonConvert().value(u"processingArea").toObject();
        QCOMPARE(area.value(u"id").toInteger(), 12);
        QCOMPARE(area.value(u"name").toString(), QStringLiteral("Bếp"));
        QCOMPARE(unit.toJsonConvert().value(u"salePrice").toDouble(-1), 0.0);
    }

    void doublesAlwaysWithAFractionNeverAnExponent_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12000.0 << "12000.0";
        // Default number formatting would switch to an exponent at such sizes; the form text must
        // spell out all 17 digits and still end in ".0".
        QTest::newRow("1e16") << 1e16 << "10000000000000000.0";
        QTest::newRow("0.1") << 0.1 << "0.1";
        // The small end of the same rule: 0.000001 and not 1e-06.
        QTest::newRow("tiny") << 0.000001 << "0.000001";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("zero") << 0.0 << "0.0";
    }
    void doublesAlwaysWithAFractionNeverAnExponent() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(MultipartForm::doubleText(value), text);
    }

    void multipartFormOfCreateAndUpdate_data() {
        QTest::addColumn<bool>("update");
        QTest::newRow("create") << false;
        QTest::newRow("update") << true;
    }
    void multipartFormOfCreateAndUpdate() {
        QFETCH(bool, update);
        QTemporaryDir dir;
        // The name has a blank and letters beyond ASCII, to check later that it reaches the part
        // and the body unchanged.
        const QString picture = dir.filePath(QStringLiteral("món mới.png"));
        {
            // The inner block closes the file at its end, which flushes the bytes to disk before
            // the form takes them from the path.
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("PNGBYTES");
        }
        ProductRequest request;
        // The editor may still hold an old id: only the update sends it.
        request.id = 15;
        request.comId = 2001;
        request.code2 = QStringLiteral("CF09");
        request.name = QStringLiteral("Bạc xỉu");
        request.unit = QStringLiteral("Ly");
        request.salePrice = 12000.0;
        request.purchasePrice = 1e16;
        request.inventoryCount = 0.1;
        // Two ids, to show that a list of groups becomes repeated parts and not one joined text.
        request.groups = {3, 7};
        request.imageFile = picture;

        const MultipartForm form = update ? request.updateForm() : request.createForm();
        QStringList names;
        // Neighbouring parts of one name count once, so the two "groups" parts give a single
        // entry. A name that came back later, after another one, would be listed again and break
        // the comparison.
        for (const auto& part : form.parts())
            if (names.isEmpty() || names.last() != part.name)
                names.append(part.name);
        // The order of the parts is fixed. Fields the request leaves unset, such as "barcode",
        // "description" and "toppings", still get a part.
        QStringList expected{"comId",
                             "code2",
                             "name",
                             "unit",
                             "purchasePrice",
                             "salePrice",
                             "vatRate",
                             "barcode",
                             "inventoryCount",
                             "description",
                             "groups",
                             "conversionUnits",
                             "inventoryTracking",
                             "images",
                             "isTopping",
                             "toppings"};
        // The update differs from the create by one more part, "id", placed first.
        if (update)
            expected.prepend(QStringLiteral("id"));
        QCOMPARE(names, expected);

        const auto text = [&form](const QString& name) { return partsNamed(form, name).value(0).content; };
        QCOMPARE(partsNamed(form, "id").size(), update ? 1 : 0);
        if (update)
            QCOMPARE(text("id"), QByteArray("15"));
        // The request did not set a VAT rate; its default goes out as -4 and the part is not
        // dropped.
        QCOMPARE(text("vatRate"), QByteArray("-4"));
        QCOMPARE(text("salePrice"), QByteArray("12000.0"));
        QCOMPARE(text("purchasePrice"), QByteArray("10000000000000000.0"));
        QCOMPARE(text("inventoryCount"), QByteArray("0.1"));
        QCOMPARE(text("conversionUnits"), QByteArray("[]"));
        QCOMPARE(text("toppings"), QByteArray("[]"));
        QCOMPARE(text("inventoryTracking"), QByteArray("false"));
        QCOMPARE(text("barcode"), QByteArray(""));
        // The empty content above would also come from an absent part, so the count proves that an
        // empty "barcode" is really sent.
        QCOMPARE(partsNamed(form, "barcode").size(), 1);
        // Unlike the barcode, an unset discount rate gives no part. Neither do the unit's id and
        // the processing area, which must stay out of the form.
        QCOMPARE(partsNamed(form, "discountVatRate").size(), 0);
        QCOMPARE(partsNamed(form, "unitId").size(), 0);
        QCOMPARE(partsNamed(form, "processingArea").size(), 0);
        const auto groups = partsNamed(form, "groups");
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.at(0).content, QByteArray("3"));
        QCOMPARE(groups.at(1).content, QByteArray("7"));
        const auto image = partsNamed(form, "images");
        QCOMPARE(image.size(), 1);
        // The file name is the last piece of the path, without the directory.
        QCOMPARE(image.first().fileName, std::optional<QString>(QStringLiteral("món mới.png")));
        QCOMPARE(image.first().content, QByteArray("PNGBYTES"));

        // The body: one part per entry, the file with its name and the octet-stream type.
        const QByteArray body = form.body("BOUNDARY");
        // The check stops before the name because the first part is "id" in an update and "comId"
        // in a create.
        QVERIFY(body.startsWith("--BOUNDARY\r\nContent-Disposition: form-data; name=\""));
        // The file name goes out as plain UTF-8 between the quotes, with no percent encoding.
        QVERIFY(body.contains("name=\"images\"; filename=\"" + QStringLiteral("món mới.png").toUtf8() +
                              "\"\r\nContent-Type: application/octet-stream\r\n\r\nPNGBYTES\r\n"));
        QVERIFY(body.contains("name=\"salePrice\"\r\n\r\n12000.0\r\n"));
        QVERIFY(body.endsWith("--BOUNDARY--\r\n"));
        QVERIFY(!form.body(form.makeBoundary()).isEmpty());
    }

    void unitsAndToppingsGoAsJsonTexts() {
        ProductRequest request;
        request.name = QStringLiteral("Trà sữa");
        ConversionUnit unit = ConversionUnit::fromJson(recordsUnit(3));
        request.conversionUnits = {unit};
        ToppingOfProductResponseList topping;
        topping.id = 457;
        topping.isTopping = true;
        topping.name = QStringLiteral("Trân châu");
        request.toppings = {topping};
        request.vatRate = 8;
        request.discountVatRate = 5;
        const MultipartForm form = request.createForm();
        const QByteArray units = partsNamed(form, "conversionUnits").value(0).content;
        QVERIFY(units.startsWith(QByteArray("[{\"id\":7,\"unitName\":\"H\xe1\xbb\x99p\",")));
        // A prefix match: it holds for 3 as well as for 3.0.
        QVERIFY(units.contains("\"convertRate\":3"));
        QVERIFY(units.contains("\"processingArea\":12"));
        // The topping was given a name, yet its id and its flag are what is sent; the name is left
        // out.
        QCOMPARE(partsNamed(form, "toppings").value(0).content,
                 QByteArray("[{\"id\":457,\"isTopping\":true}]"));
        QCOMPARE(partsNamed(form, "vatRate").value(0).content, QByteArray("8"));
        // Once set, the discount rate does get its part, in contrast to the form of the test
        // above, where it was unset.
        QCOMPARE(partsNamed(form, "discountVatRate").value(0).content, QByteArray("5"));
        // No picture chosen: no file part.
        QCOMPARE(partsNamed(form, "images").size(), 0);
    }

    void listQueryWritesBareNamesForUnsetFilters() {
        ProductRequestList query;
        query.keyword = QStringLiteral("  cà phê ");
        const RequestMap map(query.toJson());
        // Three cases of emptiness: an unset filter is a bare name ("groupId", "isTopping"), an
        // empty text keeps its equals sign ("sort="), and the keyword loses its outer blanks while
        // the inner one becomes %20. The letter "à" is sent as its two UTF-8 bytes, %C3%A0.
        QCOMPARE(map.toQuery(),
                 QStringLiteral("page=0&size=10&groupId&sort=&keyword=c%C3%A0%20ph%C3%AA&isTopping"));
        query.groupId = 301;
        // False is a value and not an unset filter, so it must appear as "isTopping=false" instead
        // of the bare name.
        query.isTopping = false;
        QCOMPARE(
            RequestMap(query.toJson()).toQuery(),
            QStringLiteral("page=0&size=10&groupId=301&sort=&keyword=c%C3%A0%20ph%C3%AA&isTopping=false"));
    }

    void groupLabelsAndBodies() {
        ProductGroupResponse group;
        group.id = 3;
        group.name = QStringLiteral("Ăn vặt");
        group.productCount = 3;
        QCOMPARE(group.convertProductGroupModel().label(), QStringLiteral("Ăn vặt (3)"));
        // A count of 0 drops the brackets, giving the plain name and not "Ăn vặt (0)". The model
        // below, whose count was not set, gives the plain name too.
        group.productCount = 0;
        QCOMPARE(group.convertProductGroupModel().label(), QStringLiteral("Ăn vặt"));
        ProductGroupModel none;
        none.name = QStringLiteral("Khác");
        QCOMPARE(none.label(), QStringLiteral("Khác"));
        // A group read without an id has id 0.
        QCOMPARE(ProductGroupModel::fromJson(QJsonObject{{"name", "X"}}).id, std::optional<qint64>(0));

        ProductGroupRequest request;
        request.id = 9;
        request.comId = 2001;
        request.name = QStringLiteral("Đồ uống");
        // The request holds id 9, but the create body leaves it out, and the unset description is
        // written as an empty text. The escapes are the UTF-8 bytes of "Đồ uống".
        QCOMPARE(
            request.toJsonCreate(),
            QByteArray(
                "{\"comId\":2001,\"name\":\"\xc4\x90\xe1\xbb\x93 u\xe1\xbb\x91ng\",\"description\":\"\"}"));
        // The update body does send the id, ahead of the other keys.
        QVERIFY(request.toJsonUpdate().startsWith("{\"id\":9,\"comId\":2001,"));
    }

    void diacriticsAndFoldedKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("folded");
        // "Đ" has no Unicode decomposition into D and a mark, so stripping combining marks alone
        // would leave it as it is. The vowels in the other rows do decompose.
        QTest::newRow("đ") << "Đồ uống đá"
                           << "Do uong da"
                           << "do uong da";
        QTest::newRow("ă") << "Ăn vặt"
                           << "An vat"
                           << "an vat";
        QTest::newRow("plain") << "Tea"
                               << "Tea"
                               << "tea";
        QTest::newRow("tones") << "Bánh ngọt"
                               << "Banh ngot"
                               << "banh ngot";
    }
    void diacriticsAndFoldedKeys() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QFETCH(QString, folded);
        QCOMPARE(removeDiacritics(text), plain);
        // The folded key is the plain text in lower case, so "Đồ uống đá" and "do uong da" give
        // the same key.
        QCOMPARE(foldedKey(text), folded);
    }

    void aBarcodeIsOnePathSegment_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("segment");
        QTest::newRow("digits") << "8930010000031"
                                << "8930010000031";
        // An unencoded slash would split the code into two path segments.
        QTest::newRow("slash") << "A/B"
                               << "A%2FB";
        // Left as they are, "?" would start the query and "#" the fragment, cutting the code
        // short.
        QTest::newRow("query") << "x?y#z"
                               << "x%3Fy%23z";
        // The percent sign must itself be encoded, or it would be read as the start of an escape:
        // "5% off" becomes "5%25%20off".
        QTest::newRow("percent and blank") << "5% off"
                                           << "5%25%20off";
    }
    void aBarcodeIsOnePathSegment() {
        QFETCH(QString, code);
        QFETCH(QString, segment);
        QCOMPARE(url::pathSegment(code), segment);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProductRecords)
#include "tst_product_records.moc"
