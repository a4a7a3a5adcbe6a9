/*
 * Checks the records kept in the offline boxes, from their stored bytes to the order, bill,
 * payment, customer and topping types they are converted to. The builder functions at the top give
 * filled samples, and the tests change their own copy and compare the outcome. Two templates write
 * a sample to a real BoxStore in a temporary directory: one reopens the store and reads the record
 * back, the other reads the raw row by SQL. The remaining tests work without a store, on the CBOR
 * map, the JSON forms or the conversion functions.
 */
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"
#include "kmt_feat_bill/order/data/customer/customer_bo.h"
#include "kmt_feat_bill/order/data/order/order_model_offline.h"
#include "kmt_feat_bill/order/data/order_payment/payment_offline.h"
#include "kmt_feat_bill/order/data/order_product/order_product_offline.h"
#include "kmt_feat_bill/order/data/order_utils/order_utils_db.h"
#include "kmt_feat_bill/order/data/product/product_offline.h"
#include "support/bytes_reading.h"
#include "support/test_entry.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace kmt;
using namespace kmt::bill;

namespace {

// Gives a fixed moment in May 2025, for example at(2) is the 2nd at 09:30:15.250. The 250
// milliseconds are there to be lost: a form that kept whole seconds only would no longer compare
// equal.
QDateTime at(int day, int hour = 9) {
    return QDateTime(QDate(2025, 5, day), QTime(hour, 30, 15, 250));
}

// The figures agree with each other: 2.5 x 35000.5 = 87501.25, less 1000 is 86501.25, 8 percent of
// that is 6920.1, and the sum is 93421.35. Later tests repeat these numbers as literals, so
// changing one here means changing it there too.
OrderProductOffline fullLine(qint64 id) {
    OrderProductOffline line;
    line.id = id;
    line.comId = 7;
    line.billId = 4321;
    line.productId = 88;
    line.productCode = QStringLiteral("SP002");
    line.productName = QStringLiteral("Trà sữa đường đen");
    line.quantity = 2.5;
    line.unit = QStringLiteral("Cốc");
    line.unitPrice = 35000.5;
    line.amount = 87501.25;
    line.discountAmount = 1000;
    line.totalPreTax = 86501.25;
    line.vatRate = 8;
    line.vatAmount = 6920.1;
    line.totalAmount = 93421.35;
    line.feature = 1;
    line.position = 3;
    line.createTime = at(2);
    line.updateTime = at(3);
    // The line's own image is absent while its toppings carry one, so a single record covers both
    // the stored null and the stored text.
    line.imageUrl = std::nullopt;
    line.productProductUnitId = 5002;
    line.unitId = 11;
    line.parentProductId = std::nullopt;
    line.haveTopping = true;
    OrderProductOffline topping;
    topping.productCode = QStringLiteral("TP002");
    topping.productName = QStringLiteral("Trân châu");
    topping.quantity = 1;
    topping.unitPrice = 5000;
    topping.isTopping = true;
    // Points at the productProductUnitId of the line above, 5002, not at its productId, 88.
    topping.parentProductId = 5002;
    topping.imageUrl = QStringLiteral("https://img.example/tc.png");
    line.toppings = {topping, topping};
    // The two toppings differ in this code alone, which lets a test notice when they come back
    // swapped or when one is read twice.
    line.toppings[1].productCode = QStringLiteral("TP001");
    return line;
}

// The totals add up: 120000.75 less 5000 is 115000.75, 8 percent of it is 9200.06, together
// 124200.81. The reservation is left absent so that an empty optional travels with the filled
// ones.
OrderModelOffline fullOrder() {
    OrderModelOffline o;
    o.id = 4321;
    o.comId = 7;
    o.areaId = 2;
    o.areaUnitId = 33;
    o.reservationId = std::nullopt;
    o.code2 = QStringLiteral("DH12");
    o.customerId = 702;
    o.customerName = QStringLiteral("Trần Thị Bình");
    o.taxAuthorityCode = QStringLiteral("M1-25-ABCDE");
    o.billDate = QStringLiteral("2025-05-02 10:15:00");
    o.deliveryType = 2;
    o.quantity = 3.5;
    o.amount = 120000.75;
    o.discountAmount = 5000;
    o.totalPreTax = 115000.75;
    o.vatRate = 8;
    o.vatAmount = 9200.06;
    o.totalAmount = 124200.81;
    o.status = 1;
    o.userId = 1001;
    o.typeInv = 1;
    // Differs from the 1 that a converted order is given, so a conversion that copied the state,
    // where it should set it, would be noticed.
    o.active = 2;
    o.createTime = at(2);
    o.updateTime = at(4);
    o.errorMessage = QStringLiteral("Hoá đơn đã tồn tại");
    o.areaName = QStringLiteral("Tầng 1");
    o.areaUnitName = QStringLiteral("Bàn 3");
    o.isReprint = true;
    o.discountVatAmount = 1840.5;
    o.discountVatRate = 2;
    // A present false, which has to stay distinct from an absent value when the record is compared
    // after its trip.
    o.haveDiscountVat = false;
    o.description = QStringLiteral("Ít đá");
    o.buyerName = QStringLiteral("Công ty Đông Á");
    return o;
}

// Nests three levels deep: the product holds a topping group, the group holds products, and each
// of those holds a product group. Reading it back therefore runs the product reader inside itself.
ProductOffline fullProduct() {
    ProductOffline p;
    p.productProductUnitId = 5002;
    p.productId = 402;
    p.comId = 7;
    p.productCode = QStringLiteral("SP002");
    p.productName = QStringLiteral("Trà sữa");
    p.unit = QStringLiteral("Cốc");
    p.unitId = 11;
    p.purchasePrice = 14000;
    p.salePrice = 35000;
    // A negative rate among the positive numbers; CBOR encodes negative integers under a different
    // type from positive ones.
    p.vatRate = -4;
    p.inventoryTracking = true;
    p.inventoryCount = 12.5;
    p.createTime = at(1);
    p.barcode = QStringLiteral("8930000000020");
    p.barcode2 = QStringLiteral("X-20");
    p.active = true;
    p.feature = 1;
    ProductGroupOffline group;
    group.id = 301;
    group.comId = 7;
    group.name = QStringLiteral("Đồ uống");
    group.updateTime = at(5);
    p.groups = {group};
    ProductOffline tp;
    tp.productProductUnitId = 5003;
    tp.productName = QStringLiteral("Trân châu");
    tp.isTopping = true;
    tp.groups = {group};
    GroupTopping gt;
    gt.id = 601;
    gt.name = QStringLiteral("Thêm topping");
    gt.isGroupTopping = true;
    gt.requiredOptional = true;
    gt.products = {tp, tp};
    p.groupToppings = {gt};
    p.haveTopping = true;
    // Stays absent through the store. The download form behaves differently: there a missing
    // isDefault reads as false.
    p.isDefault = std::nullopt;
    return p;
}

// Description, type and normalizedName are left absent, the other fields set here are filled. The
// tests of the picker conversion rely on the absent description and on the city being present.
CustomerBo fullCustomer() {
    CustomerBo c;
    c.id = 702;
    c.name = QStringLiteral("Trần Thị Bình");
    c.code = QStringLiteral("KH2");
    c.phoneNumber = QStringLiteral("0912345678");
    c.email = QStringLiteral("binh@example.vn");
    c.description = std::nullopt;
    c.createTime = at(1);
    c.updateTime = at(3);
    c.comId = 7;
    c.type = std::nullopt;
    c.normalizedName = std::nullopt;
    c.city = QStringLiteral("Hà Nội");
    return c;
}

// The refund is the amount paid less the bill: 130000 - 124200.81 = 5799.19. The update time is
// absent, so tests that need both times set them themselves.
PaymentOffline fullPayment() {
    PaymentOffline p;
    p.id = 9001;
    p.comId = 7;
    p.billId = 4321;
    p.paymentMethod = QStringLiteral("Tiền mặt");
    p.totalBill = 124200.81;
    p.amount = 130000;
    p.refund = 5799.19;
    p.debtType = 0;
    p.debt = 0;
    p.createTime = at(2);
    p.updateTime = std::nullopt;
    return p;
}

OrderUtilsDb fullCounter() {
    OrderUtilsDb c;
    c.id = 2;
    c.comId = 7;
    c.latestCode2 = 12;
    return c;
}

// Through the real store: register, write, close, reopen, read.
template <typename T>
T throughStore(const T& record) {
    // Declared before both stores so that it is destroyed after them; the directory and the file
    // in it must outlive the first store for the second one to find the record.
    QTemporaryDir dir;
    {
        // The inner scope ends this store before the next one opens the same directory. What is
        // read afterwards must come from the file and cannot be the value still held by the
        // writer.
        BoxStore store;
        store.init(dir.path());
        store.registerAdapter<T>();
        store.openBox(QStringLiteral("b"))->put(QStringLiteral("1"), QVariant::fromValue(record));
    }
    BoxStore store;
    store.init(dir.path());
    // A new store knows no adapters, so the type is registered again before the box is opened and
    // read.
    store.registerAdapter<T>();
    const std::optional<T> back = store.openBox(QStringLiteral("b"))->getAs<T>(QStringLiteral("1"));
    // QVERIFY cannot be used here: on failure it returns without a value, and this function has to
    // return a T. A missing record therefore ends the whole test run instead of one test.
    if (!back)
        qFatal("record did not read back");
    return *back;
}

// The bytes and the index value the real store wrote for `record`, beside those of the record's
// map (what a store of an earlier version wrote: the map's CBOR, its field's value indexed).
template <typename T>
void compareStoredToMap(const T& record, std::optional<int> indexedField) {
    QTemporaryDir dir;
    BoxStore store;
    store.init(dir.path());
    store.registerAdapter<T>();
    // The optional field index tells the box which field's value to keep in the row's ref column.
    // Without it the column is expected to be null.
    store.openBox(QStringLiteral("b"), indexedField)->put(QStringLiteral("1"), QVariant::fromValue(record));
    // Takes the store's connection by its name, which is why the store stays open here, unlike in
    // throughStore.
    QSqlQuery q(QSqlDatabase::database(store.connectionName()));
    // A query stands before its first row after exec, so next() must succeed before a value can be
    // read. The table name holds a colon and therefore needs the quotes.
    QVERIFY(q.exec(QStringLiteral("SELECT value, ref FROM \"box:b\" WHERE key = '1'")) && q.next());
    // The map is the reference: its CBOR is what the stored value has to equal, independent of the
    // code that writes the bytes directly from the fields.
    const QCborMap map = record.toBoxRecord();
    QCOMPARE(q.value(0).toByteArray().toHex(), map.toCborValue().toCbor().toHex());
    const QVariant ref = indexedField ? boxIndexValue(map, *indexedField) : QVariant();
    // Nullness is compared first, then the content as text, so the integer type that SQLite hands
    // back does not matter. For a filled line the expected text is its bill id, 4321.
    QCOMPARE(q.value(1).isNull(), ref.isNull());
    if (!ref.isNull())
        QCOMPARE(q.value(1).toString(), ref.toString());
}

} // namespace

// QTest runs each private slot as a test, and a slot with the same name plus _data supplies its
// rows. Since the class with Q_OBJECT stands in a .cpp file, the moc output is included at the end
// of the file.
class TestOfflineRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripThroughTheStore_data() {
        QTest::addColumn<QString>("record");
        for (const char* name :
             {"order", "line", "payment", "counter", "product", "group", "customer", "topping"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // The row names choose the branch, and the last else takes whatever is left, which is the
    // topping group. A new row needs a branch of its own, or it would only repeat the topping
    // check. Each comparison builds its sample a second time, so the expected side never passed
    // through the store.
    void roundTripThroughTheStore() {
        QFETCH(QString, record);
        if (record == u"order")
            QVERIFY(throughStore(fullOrder()) == fullOrder());
        else if (record == u"line")
            QVERIFY(throughStore(fullLine(77)) == fullLine(77));
        else if (record == u"payment")
            QVERIFY(throughStore(fullPayment()) == fullPayment());
        else if (record == u"counter")
            QVERIFY(throughStore(fullCounter()) == fullCounter());
        else if (record == u"product")
            QVERIFY(throughStore(fullProduct()) == fullProduct());
        else if (record == u"group")
            QVERIFY(throughStore(fullProduct().groups.first()) == fullProduct().groups.first());
        else if (record == u"customer")
            QVERIFY(throughStore(fullCustomer()) == fullCustomer());
        else
            QVERIFY(throughStore(fullProduct().groupToppings.first()) == fullProduct().groupToppings.first());
    }

    // The store writes a record's bytes straight from its fields: they are the bytes of the
    // record's map, byte for byte, so the stores written before read as they did and the records
    // written now read in them.
    void storedBytesAreTheMapsBytes_data() {
        // The empty rows use default-constructed records, which is where a direct writer and the
        // map could disagree about absent values, empty texts and empty lists.
        QTest::addColumn<QString>("record");
        for (const char* name : {"order", "empty order", "line", "empty line", "payment", "empty payment",
                                 "counter", "product", "empty product", "group", "customer", "empty customer",
                                 "topping", "line of a negative and large number"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Lines and payments are stored with their bill id indexed, the other records without an
    // index. As in the round trip, the final else is bound to the last row only.
    void storedBytesAreTheMapsBytes() {
        QFETCH(QString, record);
        if (record == u"order") {
            compareStoredToMap(fullOrder(), std::nullopt);
        } else if (record == u"empty order") {
            compareStoredToMap(OrderModelOffline(), std::nullopt);
        } else if (record == u"line") {
            compareStoredToMap(fullLine(77), OrderProductOffline::kBillIdBoxField);
        } else if (record == u"empty line") {
            compareStoredToMap(OrderProductOffline(), OrderProductOffline::kBillIdBoxField);
        } else if (record == u"payment") {
            compareStoredToMap(fullPayment(), PaymentOffline::kBillIdBoxField);
        } else if (record == u"empty payment") {
            compareStoredToMap(PaymentOffline(), PaymentOffline::kBillIdBoxField);
        } else if (record == u"counter") {
            compareStoredToMap(fullCounter(), std::nullopt);
        } else if (record == u"product") {
            compareStoredToMap(fullProduct(), std::nullopt);
        } else if (record == u"empty product") {
            compareStoredToMap(ProductOffline(), std::nullopt);
        } else if (record == u"group") {
            compareStoredToMap(fullProduct().groups.first(), std::nullopt);
        } else if (record == u"customer") {
            compareStoredToMap(fullCustomer(), std::nullopt);
        } else if (record == u"empty customer") {
            compareStoredToMap(CustomerBo(), std::nullopt);
        } else if (record == u"topping") {
            compareStoredToMap(fullProduct().groupToppings.first(), std::nullopt);
        } else {
            // Integers of different encoded lengths. CBOR writes a negative n as -1 - n, so
            // -4294967296 becomes 4294967295, the largest number that fits in four bytes. The
            // maximum qint64 needs eight, 899999 needs four, and -4 fits into the first byte. The
            // indexed bill id is the negative one, so the ref column is tested with it as well.
            OrderProductOffline line = fullLine(899999);
            line.billId = -4294967296LL;
            line.vatRate = -4;
            line.quantity = -0.5;
            line.productProductUnitId = std::numeric_limits<qint64>::max();
            compareStoredToMap(line, OrderProductOffline::kBillIdBoxField);
        }
    }

    // The nested lists come back element by element, with their own nested lists.
    void nestedListsKeepTheirElements() {
        // Looks at chosen elements instead of whole records, so a failure names the list that was
        // lost. The name read from products[1].groups[0] lies at the deepest level, and the line's
        // second topping shows that the order was kept.
        const ProductOffline back = throughStore(fullProduct());
        QCOMPARE(back.groupToppings.size(), 1);
        QCOMPARE(back.groupToppings[0].products.size(), 2);
        QCOMPARE(back.groupToppings[0].products[1].groups[0].name, QStringLiteral("Đồ uống"));
        const OrderProductOffline line = throughStore(fullLine(5));
        QCOMPARE(line.toppings.size(), 2);
        QCOMPARE(line.toppings[1].productCode, QStringLiteral("TP001"));
        QCOMPARE(line.toppings[0].imageUrl, QStringLiteral("https://img.example/tc.png"));
    }

    // The stored form carries the record's type id and its indices as the order domain fixed them.
    void storedIndicesAreTheFormat() {
        // The map keeps its keys in the order of insertion, so a position in keys() is a position
        // in the written bytes. Moving a field in the writer changes the bytes even when its index
        // stays the same, and these checks catch both changes.
        const QCborMap line = fullLine(5).toBoxRecord();
        QCOMPARE(line.size(), 27);
        QCOMPARE(line.keys().at(4).toInteger(), 19); // productCode between 3 and 4
        QCOMPARE(line.value(19).toString(), QStringLiteral("SP002"));
        QVERIFY(line.value(20).isNull()); // an absent image is stored as none
        // Another index that stands out of numeric order: the key at position 17 is 24.
        QCOMPARE(fullProduct().toBoxRecord().keys().at(17).toInteger(), 24);
        const QCborMap order = fullOrder().toBoxRecord();
        // 34 entries ending with index 33. A field added later takes a new index after these, and
        // this count and the last key then have to change with it.
        QCOMPARE(order.size(), 34);
        QCOMPARE(order.keys().last().toInteger(), 33); // the order's key, after every older index
        QCOMPARE(order.value(27).toBool(), true);
        QCOMPARE(order.value(31).toString(), QStringLiteral("Ít đá"));
        // Default-constructed records are counted here, so the numbers also show that absent
        // fields are written and not skipped.
        QCOMPARE(CustomerBo().toBoxRecord().size(), 17);
        QCOMPARE(PaymentOffline().toBoxRecord().size(), 12);
        QCOMPARE(OrderUtilsDb().toBoxRecord().size(), 5);
        QCOMPARE(ProductGroupOffline().toBoxRecord().size(), 10);
        QCOMPARE(GroupTopping().toBoxRecord().size(), 5);
    }

    // A reader meets indices in any order, skips ones it does not know, and reads an order stored
    // before the note and buyer existed with both empty.
    void readerTakesIndicesNotPositions_data() {
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("extra");
        QTest::newRow("written order") << false << false;
        QTest::newRow("reversed") << true << false;
        QTest::newRow("unknown indices") << false << true;
        QTest::newRow("reversed with unknown") << true << true;
    }
    void readerTakesIndicesNotPositions() {
        QFETCH(bool, reverse);
        QFETCH(bool, extra);
        // The map is rebuilt by hand from the product's written form, so the values stay the same
        // and only the order or the extra entries differ.
        const QCborMap written = fullProduct().toBoxRecord();
        QCborMap map;
        QList<QCborValue> keys = written.keys();
        if (reverse)
            std::reverse(keys.begin(), keys.end());
        // Inserted before the known keys, so the reader meets the unknown index first and has to
        // step over it to reach anything else.
        if (extra)
            map.insert(99, QStringLiteral("from a newer version"));
        for (const QCborValue& k : keys)
            map.insert(k, written.value(k));
        // Index 22 holds the topping groups. toArray() and toMap() return copies, so the changed
        // group goes back into the array and the array back into the map; otherwise the unknown
        // index 50 would never reach the nested reader.
        if (extra) {
            QCborMap nested = map.value(22).toArray().at(0).toMap();
            nested.insert(50, 1.5);
            QCborArray tops = map.value(22).toArray();
            tops[0] = nested;
            map.insert(22, tops);
        }
        QVERIFY(ProductOffline::fromBoxRecord(BoxRecordReader(map)) == fullProduct());
    }
    void olderOrderReadsNoteAndBuyerAsEmpty() {
        // Indices 31 and 32 are the note and the buyer. The code is checked too, which shows that
        // the rest of the order still reads when they are gone.
        QCborMap map = fullOrder().toBoxRecord();
        map.remove(31);
        map.remove(32);
        const OrderModelOffline back = OrderModelOffline::fromBoxRecord(BoxRecordReader(map));
        QCOMPARE(back.description, QString());
        QCOMPARE(back.buyerName, QString());
        QCOMPARE(back.code2, QStringLiteral("DH12"));
    }

    // The JSON forms: key order, what is left out, an absent image written as "".
    void jsonForms() {
        const QJsonObject order = fullOrder().toJson();
        QVERIFY(!order.contains(u"isReprint"));
        // The stored form's note and buyer stay out of it: the keys, in their order, are the record's.
        QStringList keyNames;
        // QJsonObject sorts its keys, so their written order can only be taken from the text. The
        // pattern accepts quoted letters and digits only when a colon follows the closing quote,
        // which leaves out values such as "DH12". The absent reservationId is in the expected
        // list, so an empty optional still writes its key.
        auto keys = QRegularExpression(QStringLiteral("\"([A-Za-z0-9]+)\":"))
                        .globalMatch(QString::fromUtf8(json::toText(fullOrder())));
        while (keys.hasNext())
            keyNames.append(keys.next().captured(1));
        QCOMPARE(
            keyNames,
            (QStringList{
                "id",           "comId",        "areaId",          "areaUnitId",       "reservationId",
                "code2",        "customerId",   "customerName",    "taxAuthorityCode", "billDate",
                "deliveryType", "quantity",     "amount",          "discountAmount",   "totalPreTax",
                "vatRate",      "vatAmount",    "totalAmount",     "status",           "userId",
                "typeInv",      "active",       "createTime",      "updateTime",       "errorMessage",
                "areaName",     "areaUnitName", "haveDiscountVat", "discountVatRate",  "discountVatAmount"}));
        QCOMPARE(order.value(u"discountVatAmount").toDouble(), 1840.5);
        const QByteArray text = json::toText(fullLine(5));
        QVERIFY(text.startsWith("{\"id\":5,\"comId\":7,\"billId\":4321,\"productProductUnitId\":5002,"));
        const QJsonObject line = fullLine(5).toJson();
        // The default "x" would come back if the value were null or missing, so an empty result
        // means that a real empty string was written.
        QCOMPARE(line.value(u"imageUrl").toString(QStringLiteral("x")), QString());
        QVERIFY(line.value(u"imageUrl").isString());
        // These four are set in the sample, apart from active, which keeps its default, so they
        // are left out by the form itself and not because they are empty.
        for (const char* left : {"productId", "active", "createTime", "updateTime"})
            QVERIFY2(!line.contains(QLatin1String(left)), left);
        QCOMPARE(line.value(u"toppings").toArray().size(), 2);
    }

    // Downloads: a product's unreadable date is dropped; a customer's fails the element.
    void downloadedDates() {
        // Holds one unreadable and one readable date. The first must end up absent without harming
        // the second or the other fields.
        const QJsonObject product =
            QJsonDocument::fromJson(R"({"productProductUnitId": 5, "productName": "Bánh",
            "createTime": "không rõ", "updateTime": "2025-03-01T09:00:00", "salePrice": 30000,
            "groups": [{"id": 3, "name": "Bánh ngọt"}]})")
                .object();
        const ProductOffline p = ProductOffline::fromJson(product);
        QVERIFY(!p.createTime);
        QCOMPARE(p.updateTime, QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
        QCOMPARE(p.salePrice, 30000.0);
        QCOMPARE(p.groups.size(), 1);
        QVERIFY(p.groupToppings.isEmpty());
        // The key is not in the JSON and reads as a present false, not as an absent value.
        QCOMPARE(p.isDefault, std::optional<bool>(false));

        const QJsonObject customer =
            QJsonDocument::fromJson(R"({"id": 1, "name": "An", "createTime": "không rõ"})").object();
        QVERIFY_THROWS_EXCEPTION(JsonError, CustomerBo::fromJson(customer));
        // Only the id is given. The name falls back to an empty text and the type to 1, while a
        // missing date is no error: it stays absent, unlike the unreadable one above.
        const CustomerBo nameless = CustomerBo::fromJson(QJsonDocument::fromJson(R"({"id": 2})").object());
        QCOMPARE(nameless.name, QString());
        QCOMPARE(nameless.type, std::optional<int>(1));
        QVERIFY(!nameless.updateTime);
    }

    // The catalogue's download read straight from the reply's bytes reads as through
    // QJsonDocument: the products with their lenient dates, groups and topping groups, the groups
    // and the customers, and the same refusals.
    void theDownloadReadFromItsBytesReadsAsFromItsMap_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QByteArray>("rows");
        // False marks a body that has to be refused; the two ways of reading must agree on that as
        // well.
        QTest::addColumn<bool>("reads");
        // The first product has an unreadable date, a null flag, a group and a nested topping. The
        // second has a date with a space and a Z, an empty date, a null unit, a negative count and
        // an escaped letter in its barcode, which the byte reader has to decode itself.
        QTest::newRow("products of every form")
            << "products"
            << QByteArray(R"([{"productProductUnitId":5,"productName":"Bánh","createTime":"không rõ",
                "updateTime":"2025-03-01T09:00:00","salePrice":30000,"vatRate":8,"isDefault":null,
                "groups":[{"id":3,"name":"Bánh ngọt"}],"groupToppings":[{"id":1,"name":"Thêm",
                "toppings":[{"productProductUnitId":9,"productName":"Trứng","salePrice":5000.5}]}]},
                {"productProductUnitId":6,"createTime":"2025-03-01 09:00:00.250Z","updateTime":"","unit":null,
                "inventoryCount":-2.5,"barcode":"893\u00e9"}])")
            << true;
        // The leniency covers text only: "không rõ" is dropped in the row above, but a number
        // where a date belongs fails the list.
        QTest::newRow("a product's date that is a number")
            << "products" << QByteArray(R"([{"productProductUnitId":5,"createTime":5}])") << false;
        QTest::newRow("a product's price as text")
            << "products" << QByteArray(R"([{"productProductUnitId":5,"salePrice":"30000"}])") << false;
        QTest::newRow("a group of every form")
            << "groups" << QByteArray(R"([{"id":3,"name":"Bánh ngọt"},{"id":4,"name":null}])") << true;
        QTest::newRow("customers") << "customers" << QByteArray(R"([{"id":1,"name":"An"},{"id":2}])") << true;
        QTest::newRow("a customer's date that is no date")
            << "customers" << QByteArray(R"([{"id":1,"name":"An","createTime":"không rõ"}])") << false;
    }

    void theDownloadReadFromItsBytesReadsAsFromItsMap() {
        QFETCH(QString, list);
        QFETCH(QByteArray, rows);
        QFETCH(bool, reads);
        // The rows are wrapped in the reply's envelope, with the list under "data", because the
        // reading starts from the whole body.
        const QByteArray body = R"({"status":true,"message":[],"count":2,"data":)" + rows + "}";
        if (list == "products")
            test::compareListReadings<ProductOffline>(body, reads);
        else if (list == "groups")
            test::compareListReadings<ProductGroupOffline>(body, reads);
        else
            test::compareListReadings<CustomerBo>(body, reads);
    }

    // Converts an order line to its stored form and back, and checks which price and which topping
    // fields survive.
    void orderLineConversions() {
        OrderProductMB line;
        line.idProductOffline = 0;
        line.productId = 402;
        line.productProductUnitId = 5002;
        line.productCode = QStringLiteral("SP002");
        // The two prices differ on purpose. The stored unitPrice must be 25000, taken from this
        // salePrice, and not the 20000 below; on the way back it becomes the salePrice again.
        line.salePrice = 25000;
        line.unitPrice = 20000;
        line.quantity = 3;
        line.haveTopping = true;
        ProductToppingMB topping;
        topping.productProductUnitId = 5003;
        topping.quantity = 1;
        topping.unitPrice = std::nullopt;
        line.toppings = {topping, topping};
        const OrderProductOffline off = mapToOrderProductRequestOffline(line);
        QCOMPARE(off.unitPrice, std::optional<double>(25000));
        QCOMPARE(off.productId, std::optional<qint64>(402));
        QCOMPARE(off.quantity, 3.0);
        QCOMPARE(off.toppings.size(), 2);
        QCOMPARE(off.toppings[0].id, qint64(0));
        // A topping without a unit price is stored with a present 0. Its own topping list is empty
        // and its flag false, so the nesting ends after one level.
        QCOMPARE(off.toppings[0].unitPrice, std::optional<double>(0.0));
        QVERIFY(!off.toppings[0].haveTopping);
        QVERIFY(off.toppings[0].toppings.isEmpty());

        const OrderProductMB back = mapToOrderProductMB(off);
        QCOMPARE(back.productId, std::optional<qint64>(402));
        QCOMPARE(back.salePrice, 25000.0);
        QCOMPARE(back.toppings.size(), 2);
    }

    // Card amount and creator are given values that must not reach the stored record, so both read
    // 0 after the way back.
    void paymentKeepsOnlyCashFields() {
        PaymentMB payment;
        payment.id = 3;
        payment.paymentMethod = QStringLiteral("Tiền mặt");
        payment.amount = 100000;
        payment.cardAmount = 20000;
        payment.refund = 500;
        payment.creator = 9;
        payment.createTime = MicroDateTime(at(2));
        payment.updateTime = MicroDateTime(at(3));
        const PaymentOffline off = mapToBillPaymentOfflineDb(payment);
        QCOMPARE(off.amount, 100000.0);
        // The order's payment supplies no bill total here, so the stored one is 0, and the state
        // is set to 1.
        QCOMPARE(off.totalBill, 0.0);
        QCOMPARE(off.active, 1);
        QCOMPARE(off.createTime, std::optional<QDateTime>(at(2)));
        // The stored record, in the form it has always had, reads back into the order's payment
        // with its times.
        const PaymentMB back = mapToPaymentMB(fields::fromBoxRecord<PaymentOffline>(off.toBoxRecord()));
        QCOMPARE(back.cardAmount, 0.0);
        QCOMPARE(back.creator, qint64(0));
        QCOMPARE(back.refund, 500.0);
        QCOMPARE(back.createTime, std::optional<MicroDateTime>(MicroDateTime(at(2))));
        QCOMPARE(back.updateTime, std::optional<MicroDateTime>(MicroDateTime(at(3))));
    }

    // The missing bill date becomes an empty text in the stored order, while the missing id
    // remains absent.
    void orderKeepsNoteAndBuyer() {
        OrderModelMB order;
        order.comId = 7;
        order.description = QStringLiteral("Ít đá");
        order.buyerName = QStringLiteral("Công ty Đông Á");
        order.billDate = std::nullopt;
        const OrderModelOffline off = mapToOrderModelOffline(order);
        QCOMPARE(off.description, QStringLiteral("Ít đá"));
        QCOMPARE(off.buyerName, QStringLiteral("Công ty Đông Á"));
        QCOMPARE(off.billDate, QString());
        QCOMPARE(off.active, 1);
        QVERIFY(!off.id);
    }

    void billDate_data() {
        QTest::addColumn<QString>("text");
        // An invalid QDateTime in this column means that no date is expected; the test maps an
        // absent result to the same value before comparing.
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("date") << QStringLiteral("2025-05-02 10:15:00")
                              << QDateTime(QDate(2025, 5, 2), QTime(10, 15));
        QTest::newRow("empty") << QString() << QDateTime();
        QTest::newRow("other form") << QStringLiteral("02/05/2025") << QDateTime();
        // Has the right form but names 30 February, so the pattern alone is not enough to accept
        // it.
        QTest::newRow("no such day") << QStringLiteral("2025-02-30 10:00:00") << QDateTime();
    }
    void billDate() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        OrderModelOffline order = fullOrder();
        order.billDate = text;
        QCOMPARE(billDateOf(order).value_or(QDateTime()), expected);
    }

    // The offline grid gives its found products up to their lines (moved); a kept product is
    // copied. Both make the same line, every text in place.
    void productToOrderLine_data() {
        QTest::addColumn<bool>("givenUp");
        QTest::newRow("kept") << false;
        QTest::newRow("given up") << true;
    }

    void productToOrderLine() {
        QFETCH(bool, givenUp);
        ProductOffline product = fullProduct();
        product.description = QStringLiteral("Ít ngọt");
        product.imageUrl = QStringLiteral("https://img.example.vn/5002.png");
        // Copied before the product may be moved from. After the move its texts cannot be relied
        // on, so the later comparisons read from this copy.
        const ProductOffline kept = product;
        const OrderProductMB line =
            givenUp ? mapToOrderProductMB(std::move(product)) : mapToOrderProductMB(kept);
        // Only where the product was passed as kept can it still be compared; in the other row it
        // has been given up.
        if (!givenUp)
            QCOMPARE(kept.productName, product.productName);
        QCOMPARE(line.productCode, QStringLiteral("SP002"));
        QCOMPARE(line.productName, QStringLiteral("Trà sữa"));
        QCOMPARE(line.unit, std::optional<QString>(QStringLiteral("Cốc")));
        QCOMPARE(line.barcode, QStringLiteral("8930000000020"));
        QCOMPARE(line.barcode2, QStringLiteral("X-20"));
        QCOMPARE(line.description, QStringLiteral("Ít ngọt"));
        QCOMPARE(line.imageUrl, QStringLiteral("https://img.example.vn/5002.png"));
        QCOMPARE(line.unitId, kept.unitId);
        QCOMPARE(line.comId, kept.comId);
        QCOMPARE(line.productProductUnitId, qint64(5002));
        QCOMPARE(line.salePrice, 35000.0);
        // The line starts with the sale price alone. The unit price and product id stay absent,
        // although the sample has a product id of 402, and the quantity starts at 1.
        QVERIFY(!line.unitPrice);
        QVERIFY(!line.productId);
        QCOMPARE(line.isDefault, false);
        QCOMPARE(line.groups.size(), 1);
        QCOMPARE(line.groups[0].name, QStringLiteral("Đồ uống"));
        QCOMPARE(line.quantity, 1.0);
    }

    // An offline order goes out as the server's bill for the detail and the sync, and a bill comes
    // back into the box unchanged apart from what the store owns (area, user, state, times).
    void orderThroughBill_data() {
        QTest::addColumn<bool>("hasId");
        QTest::addColumn<QString>("billDate");
        QTest::addColumn<bool>("hasOptionals");
        QTest::newRow("synced-failed order") << true << QStringLiteral("2025-05-02 10:15:00") << true;
        QTest::newRow("new order, no date") << false << QString() << false;
    }
    // Goes from the stored order to the bill and back. The second row leaves out the id, the date
    // and the optionals, to show which absent values stay absent and which turn into a default.
    void orderThroughBill() {
        QFETCH(bool, hasId);
        QFETCH(QString, billDate);
        QFETCH(bool, hasOptionals);
        OrderModelOffline order = fullOrder();
        if (!hasId)
            order.id = std::nullopt;
        order.billDate = billDate;
        if (!hasOptionals) {
            order.errorMessage = std::nullopt;
            order.isReprint = std::nullopt;
            order.discountVatRate = std::nullopt;
            order.discountVatAmount = std::nullopt;
            order.haveDiscountVat = std::nullopt;
            order.buyerName.clear();
        }

        const OrderModelBE bill = mapToOrderModelBE(order);
        QCOMPARE(bill.id, order.id);
        // The stored order has only code2, and the bill carries it in both of its code fields.
        QCOMPARE(bill.code, order.code2);
        QCOMPARE(bill.code2, order.code2);
        // An empty date text stays a present empty text in the bill and does not become an absent
        // one.
        QCOMPARE(bill.billDate, std::optional<QString>(billDate));
        // An absent rate becomes a present 0 and an absent reprint flag becomes false, while the
        // error message keeps its absence.
        QCOMPARE(bill.discountVatRate, std::optional<int>(hasOptionals ? 2 : 0));
        QCOMPARE(bill.isReprint, hasOptionals);
        QCOMPARE(bill.errorMessage, order.errorMessage);
        // The buyer goes the other way: the empty text in the order becomes an absent value in the
        // bill.
        QCOMPARE(bill.buyerName.has_value(), hasOptionals);
        QCOMPARE(bill.description, QStringLiteral("Ít đá"));
        QCOMPARE(bill.totalAmount, 124200.81);
        QCOMPARE(bill.areaUnitId, std::optional<qint64>(33));
        // Area name, creator, times, payment and products are not filled by this conversion. The
        // area's unit id is, which is why 33 appears above while the name is empty.
        QCOMPARE(bill.areaName, QString());
        QCOMPARE(bill.creatorId, qint64(0));
        QVERIFY(!bill.createTime);
        QVERIFY(!bill.payment);
        QVERIFY(bill.products.isEmpty());

        // Starts from the original and changes only the fields that the trip may alter, so the
        // final comparison also covers the fields not named here. A new field that does not
        // survive the trip makes it fail.
        OrderModelOffline expected = order;
        expected.areaId = 0;
        expected.areaName = QString();
        expected.areaUnitName = QString();
        expected.userId = 0;
        expected.active = 1;
        expected.createTime = std::nullopt;
        expected.updateTime = std::nullopt;
        // Mirrors the defaults the bill gave: absent before the trip, 0 and false after it.
        expected.discountVatRate = order.discountVatRate.value_or(0);
        expected.isReprint = order.isReprint.value_or(false);
        const OrderModelOffline back = mapToOrderModelOffline(bill);
        QCOMPARE(back.billDate, billDate);
        QCOMPARE(back.id, order.id);
        QVERIFY(back == expected);
    }

    void orderAsBillListRow_data() {
        QTest::addColumn<bool>("hasId");
        QTest::addColumn<QString>("billDate");
        QTest::addColumn<int>("active");
        QTest::newRow("failed sync, dated") << true << QStringLiteral("2025-05-02 10:15:00") << 2;
        QTest::newRow("waiting, no id, no date") << false << QString() << 1;
        QTest::newRow("unreadable date") << true << QStringLiteral("02/05/2025") << 0;
    }
    // Unlike the conversion from a bill, this one has to carry the order's state into the row
    // unchanged, so the rows use three different values.
    void orderAsBillListRow() {
        QFETCH(bool, hasId);
        QFETCH(QString, billDate);
        QFETCH(int, active);
        OrderModelOffline order = fullOrder();
        if (!hasId)
            order.id = std::nullopt;
        order.billDate = billDate;
        order.active = active;
        order.createTime = QDateTime(QDate(2025, 5, 2), QTime(10, 14, 3));

        const OrderResponse row = mapToOrderResponseBE(order);
        // A row cannot have an absent id, so an order without one shows 0.
        QCOMPARE(row.id, order.id.value_or(0));
        QCOMPARE(row.code, order.code2);
        QCOMPARE(row.code2, order.code2);
        QCOMPARE(row.totalAmount, 124200.81);
        QCOMPARE(row.customerId, order.customerId);
        QCOMPARE(row.customerName, order.customerName);
        QCOMPARE(row.status, order.status);
        QCOMPARE(row.active, active);
        QVERIFY(row.createTime);
        QCOMPARE(row.createTime->dateTime, *order.createTime);
        // Parsed here with the stored text's pattern. Both the empty text and "02/05/2025" give an
        // invalid date, and the row must then have none, though its creation time is still
        // present.
        const QDateTime expectedDate = QDateTime::fromString(billDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(row.billDate.has_value(), expectedDate.isValid());
        if (row.billDate)
            QCOMPARE(row.billDate->dateTime, expectedDate);
        QCOMPARE(row.paymentMethod, QString());
        QCOMPARE(row.refund, 0.0);
        QCOMPARE(row.debt, 0.0);
        // The order's own amount, 120000.75, must not appear here: these are payment figures, and
        // the stored order passes none along.
        QCOMPARE(row.amount, 0.0);
        QVERIFY(row.vouchers.isEmpty());
        QVERIFY(!row.customerCard);
    }

    // A server row is a server bill whatever it says; amount and origin never travel back.
    void billListRowJson() {
        const QJsonObject json = QJsonDocument::fromJson(R"({"id": 7, "code": "HD7", "code2": "DH7",
            "totalAmount": 55000, "customerId": 3, "customerName": "Chị Lan", "paymentMethod": "TM",
            "status": 1, "refund": 5000, "debt": 0, "amount": 60000,
            "createTime": "2025-05-02T10:14:03.123456", "billDate": "2025-05-02T10:15:00",
            "customerCard": {"pointBalance": 12, "moneyBalance": 0},
            "vouchers": [{"id": 4, "code": "KM4", "name": "Giảm 10%"}]})")
                                     .object();
        const OrderResponse row = OrderResponse::fromJson(json);
        QCOMPARE(row.active, OrderResponse::serverBill);
        QCOMPARE(row.amount, 60000.0);
        QCOMPARE(row.vouchers.size(), 1);
        QCOMPARE(row.customerCard->pointBalance, qint64(12));
        // The text has six decimals, .123456, but a QDateTime holds milliseconds, so this part
        // shows 123.
        QCOMPARE(row.createTime->dateTime, QDateTime(QDate(2025, 5, 2), QTime(10, 14, 3, 123)));
        const QJsonObject back = row.toJson();
        // The JSON above has 15 keys; without amount 14 remain. The state was never one of them.
        QCOMPARE(back.keys().size(), 14);
        QVERIFY(!back.contains(u"amount"));
        QVERIFY(!back.contains(u"active"));
        QCOMPARE(OrderResponse::fromJson(back).createTime, row.createTime);
        // A total given as text is refused and not converted to a number.
        QVERIFY_THROWS_EXCEPTION(
            kmt::JsonError, OrderResponse::fromJson(QJsonObject{{QStringLiteral("totalAmount"), "55000"}}));
        const QJsonObject withoutTimes = OrderResponse().toJson();
        // A missing key would give an undefined value, for which isNull() is false. The keys are
        // therefore written, with null as their value.
        QVERIFY(withoutTimes.value(u"createTime").isNull());
        QVERIFY(withoutTimes.value(u"billDate").isNull());
    }

    // The opposite direction to the order test: absent texts in a bill become empty texts in the
    // stored order, whereas the absent id and creation time stay absent.
    void billWithoutDateStoresEmptyText() {
        OrderModelBE bill;
        bill.code2 = QStringLiteral("DH3");
        bill.billDate = std::nullopt;
        bill.buyerName = std::nullopt;
        const OrderModelOffline off = mapToOrderModelOffline(bill);
        QCOMPARE(off.billDate, QString());
        QCOMPARE(off.buyerName, QString());
        QVERIFY(!off.id);
        QCOMPARE(off.active, 1);
        QCOMPARE(off.isReprint, std::optional<bool>(false));
        QVERIFY(!off.createTime);
    }

    void lineToBillLine_data() {
        QTest::addColumn<bool>("bare");
        QTest::newRow("full line with toppings") << false;
        QTest::newRow("no unit id, image or toppings") << true;
    }
    // The sample has no image, so the full case sets one, and the bare case removes the unit id
    // and the toppings as well.
    void lineToBillLine() {
        QFETCH(bool, bare);
        OrderProductOffline line = fullLine(17);
        if (bare) {
            line.productProductUnitId = std::nullopt;
            line.imageUrl = std::nullopt;
            line.toppings.clear();
        } else {
            line.imageUrl = QStringLiteral("https://img.example/ts.png");
        }
        const ProductBE out = mapToOrderProductBE(line);
        // The stored line has the ids 17 and 88, yet neither may reach the bill line; the product
        // is identified by its productProductUnitId.
        QVERIFY(!out.id);
        QVERIFY(!out.productId);
        // The bill line's unit id and image cannot be absent, so they become 0 and an empty text.
        QCOMPARE(out.productProductUnitId, bare ? qint64(0) : qint64(5002));
        QCOMPARE(out.imageUrl, bare ? QString() : QStringLiteral("https://img.example/ts.png"));
        QCOMPARE(out.productCode, QStringLiteral("SP002"));
        QCOMPARE(out.quantity, 2.5);
        QCOMPARE(out.unit, std::optional<QString>(QStringLiteral("Cốc")));
        QCOMPARE(out.unitId, std::optional<qint64>(11));
        QCOMPARE(out.unitPrice, std::optional<double>(35000.5));
        QCOMPARE(out.amount, 87501.25);
        QCOMPARE(out.discountAmount, 1000.0);
        QCOMPARE(out.totalPreTax, 86501.25);
        QCOMPARE(out.vatRate, 8);
        QCOMPARE(out.vatAmount, 6920.1);
        QCOMPARE(out.totalAmount, 93421.35);
        QCOMPARE(out.feature, 1);
        QCOMPARE(out.position, 3);
        // Holds for the bare row too, whose toppings were cleared: the flag is copied from the
        // line and not worked out from the list.
        QVERIFY(out.haveTopping);
        QCOMPARE(out.displayAmount, 0.0);
        QVERIFY(!out.inventoryTracking);
        QCOMPARE(out.voucherIdValue(), qint64(0));
        QCOMPARE(out.toppings.size(), bare ? 0 : 2);
        if (!bare) {
            QCOMPARE(out.toppings[0].productCode, QStringLiteral("TP002"));
            QCOMPARE(out.toppings[1].productCode, QStringLiteral("TP001"));
            QCOMPARE(out.toppings[0].parentProductId, std::optional<qint64>(5002));
            QCOMPARE(out.toppings[0].imageUrl, QStringLiteral("https://img.example/tc.png"));
        }
    }

    void paymentToBillPayment_data() {
        QTest::addColumn<bool>("hasTimes");
        QTest::newRow("with times") << true;
        QTest::newRow("no times") << false;
    }
    // Sets both times on each row, with different days, so that a mix-up of creation and update
    // time would show.
    void paymentToBillPayment() {
        QFETCH(bool, hasTimes);
        PaymentOffline payment = fullPayment();
        payment.createTime = hasTimes ? std::optional<QDateTime>(at(2)) : std::nullopt;
        payment.updateTime = hasTimes ? std::optional<QDateTime>(at(3)) : std::nullopt;
        const PaymentBE out = mapToOrderPaymentBE(payment);
        QCOMPARE(out.id, qint64(9001));
        QCOMPARE(out.paymentMethod, std::optional<QString>(QStringLiteral("Tiền mặt")));
        QCOMPARE(out.amount, 130000.0);
        QCOMPARE(out.refund, 5799.19);
        // The stored payment belongs to bill 4321, but the converted one leaves that link at 0,
        // like the card amount and the creator.
        QCOMPARE(out.billId, qint64(0));
        QCOMPARE(out.cardAmount, 0.0);
        QCOMPARE(out.creator, qint64(0));
        QCOMPARE(out.createTime.has_value(), hasTimes);
        QCOMPARE(out.updateTime.has_value(), hasTimes);
        if (hasTimes) {
            QCOMPARE(out.createTime->dateTime, at(2));
            QCOMPARE(out.updateTime->dateTime, at(3));
        }
        // Back to the order's payment: the cash figures survive the trip.
        const PaymentMB back = out.mapToPaymentMB();
        QCOMPARE(back.amount, 130000.0);
        QCOMPARE(back.refund, 5799.19);
        QCOMPARE(back.createTime.has_value(), hasTimes);
        if (hasTimes)
            QCOMPARE(back.createTime->dateTime, *payment.createTime);
    }

    void customerToPicker_data() {
        QTest::addColumn<bool>("hasTimes");
        QTest::newRow("downloaded customer") << true;
        QTest::newRow("no times") << false;
    }
    void customerToPicker() {
        QFETCH(bool, hasTimes);
        CustomerBo customer = fullCustomer();
        // Set to 3 so that the 1 expected below can only come from the conversion and not from the
        // customer.
        customer.type = 3;
        if (!hasTimes) {
            customer.createTime = std::nullopt;
            customer.updateTime = std::nullopt;
        }
        const CustomerResponse out = mapToCustomerBE(customer);
        QCOMPARE(out.id, qint64(702));
        QCOMPARE(out.comId, qint64(7));
        QCOMPARE(out.name, QStringLiteral("Trần Thị Bình"));
        QCOMPARE(out.code, QStringLiteral("KH2"));
        QCOMPARE(out.phoneNumber, QStringLiteral("0912345678"));
        QCOMPARE(out.email, std::optional<QString>(QStringLiteral("binh@example.vn")));
        QVERIFY(!out.description);
        QCOMPARE(out.type, 1);
        QVERIFY(!out.active);
        // The sample has a city, but it is not carried over, nor are the points, the balance or
        // the card filled in.
        QCOMPARE(out.city, QString());
        QCOMPARE(out.pointBalance, qint64(0));
        QCOMPARE(out.moneyBalance, 0.0);
        QVERIFY(!out.creator);
        QVERIFY(!out.cardInformation);
        QCOMPARE(out.createTime.has_value(), hasTimes);
        if (hasTimes)
            QCOMPARE(out.updateTime->dateTime, at(3));
    }

    void toppingGroupToPicker_data() {
        QTest::addColumn<int>("products");
        QTest::newRow("two products") << 2;
        QTest::newRow("empty group") << 0;
    }
    // Shortens or keeps the sample's list of two products, so the same checks of the group's own
    // fields also run on a group without products.
    void toppingGroupToPicker() {
        QFETCH(int, products);
        GroupTopping group = fullProduct().groupToppings.value(0);
        group.products.resize(products);
        // Both products are copies of one topping; the new name makes their order visible in the
        // result.
        if (products > 1)
            group.products[1].productName = QStringLiteral("Thạch dừa");
        const ToppingResponse out = mapToToppingResponse(group);
        QCOMPARE(out.id, qint64(601));
        QCOMPARE(out.name, QStringLiteral("Thêm topping"));
        QVERIFY(out.isGroupTopping);
        QVERIFY(out.requiredOptional);
        QCOMPARE(out.products.size(), products);
        if (products > 1) {
            QCOMPARE(out.products[0].productName, QStringLiteral("Trân châu"));
            QCOMPARE(out.products[1].productName, QStringLiteral("Thạch dừa"));
            QCOMPARE(out.products[0].productProductUnitId, qint64(5003));
            QVERIFY(out.products[0].isTopping);
        }
    }
};

// The application object is created before the test setup and stays alive until qExec has
// returned. The exit code is qExec's result, which is not 0 when a test failed.
KMT_TEST_OWN_MAIN(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    KMT_TEST_INIT();
    TestOfflineRecords test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_offline_records.moc"
