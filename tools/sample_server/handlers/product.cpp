// The catalogue's management calls: the product list, a product by id or by barcode, the barcode
// check, the multipart create and update, the delete and the unit list; the group list (with each
// group's product count), every group, a group by id, and the group create, update and delete.
// Everything is read from data/catalog.json (company 2001's rows, answered to any company under
// its own id) and written back into it in memory, so writes read back.

#include "sample_server/handlers/catalog_rows.h"
#include "sample_server/sample_server.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace sample {

namespace {

// Serves products, their units and their groups out of one catalogue object. Handlers take a copy
// of a list with rowsOf, change it and put it back with store; an edit without the store is lost.
// Products keep only ids of groups and toppings, and the record builders expand them on each read,
// so a renamed group shows in its products without touching them. Product create and update both
// run applyForm, then storePicture, then the store, so a refused form leaves the catalogue and its
// pictures as they were.
const QString kProductCatalog = QStringLiteral("catalog.json");
// Written as the owner of new rows only; the record builders replace it in answers with the
// company the call is for.
const qint64 kSampleCompany = 2001;

// The array returned is a value of its own, and a list the catalogue does not have reads as empty.
QJsonArray rowsOf(SampleServer& server, const char* list) {
    return server.fixture(kProductCatalog).value(QLatin1String(list)).toArray();
}

// The whole list is replaced, so `rows` must come from a fresh rowsOf; an older copy would undo
// writes made since.
void store(SampleServer& server, const char* list, const QJsonArray& rows) {
    server.fixture(kProductCatalog).insert(QLatin1String(list), rows);
}

// Ids 12 and 407 with a floor of 400 give 408, and an empty list gives 401. Nothing remembers past
// ids, so deleting the row with the highest id lets the next create use that number again.
qint64 nextId(const QJsonArray& rows, qint64 floor) {
    qint64 id = floor;
    for (const QJsonValue& v : rows)
        id = qMax(id, v.toObject().value(u"id").toInteger());
    return id + 1;
}

// Works on any list whose rows have an "id": products, groups and topping groups all go through
// it. The result is -1 when no row matches.
qsizetype productIndexOfId(const QJsonArray& rows, qint64 id) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).toObject().value(u"id").toInteger() == id)
            return i;
    return -1;
}

// Lower-cased and without Vietnamese marks, so "do uong" finds "Đồ uống".
QString folded(const QString& text) {
    QString out;
    for (QChar c : text.toLower().normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // The letter đ does not decompose, so it is mapped by hand. Only the small letter needs a
        // case because the text was lower-cased first.
        out.append(c == QChar(0x0111) ? QChar(u'd') : c);
    }
    return out;
}

QString productKeywordOf(const Call& call) {
    // Decoded fully, so an accented keyword arrives as letters and not as percent codes when it is
    // folded.
    return call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
}

// The company a call works for: the one it names, else the sample shop's.
qint64 productCompanyOf(const Call& call) {
    // The query is asked first, then the body, then the token. A missing or unreadable number
    // reads as 0, which passes the question on to the next source.
    const qint64 named = call.query.queryItemValue(QStringLiteral("comId")).toLongLong();
    if (named > 0)
        return named;
    const QJsonValue body = call.body.value(u"comId");
    // A multipart form carries its fields as text, while a JSON body sends a number, so both are
    // read.
    const qint64 fromBody = body.isString() ? body.toString().toLongLong() : body.toInteger();
    // Naming none, the call is of the company the token speaks for.
    return fromBody > 0 ? fromBody : catalog::companyOf(call);
}

// `count` is given apart from `rows` because a page holds fewer rows than the list it was cut
// from.
Answer productRowsAnswer(const QJsonArray& rows, qsizetype count) {
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", rows},
                             {"count", qint64(count)}}};
}

Answer pageOf(const QJsonArray& rows, const QUrlQuery& query) {
    const int page = qMax(0, query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = query.queryItemValue(QStringLiteral("size")).toInt();
    QJsonArray out;
    // Page 1 of size 20 over 45 rows gives indexes 20 to 39 with a count of 45. Without a positive
    // size the page number is ignored and every row is returned.
    for (qsizetype i = size > 0 ? qsizetype(page) * size : 0;
         i < rows.size() && (size <= 0 || out.size() < size); ++i)
        out.append(rows.at(i));
    return productRowsAnswer(out, rows.size());
}

Answer okWithReason(const QJsonValue& data, const QString& reason) {
    Answer answer = SampleServer::ok(data);
    // The same text goes into "reason" and "message", replacing what the plain success body had
    // there.
    answer.body.insert(u"reason", reason);
    answer.body.insert(u"message", QJsonArray{QJsonObject{{"code", "SUCCESS"}, {"message", reason}}});
    return answer;
}

// ---- products ----------------------------------------------------------------------------------

// A stored product as the product calls return it: its groups and toppings expanded from ids, and
// its units with the base unit first (marked primary) and the conversion units marked not primary.
QJsonObject productRecord(SampleServer& server, const QJsonObject& stored, qint64 company) {
    // Works on a copy, so the expanded lists do not get into the catalogue, where the ids must
    // stay.
    QJsonObject out = stored;
    out.insert(u"comId", company);
    // The base unit is put together from the product's own fields at each read. Its rate is 1
    // because the other units convert to it.
    QJsonArray units{QJsonObject{{"id", stored.value(u"productProductUnitId")},
                                 {"unitId", stored.value(u"unitId")},
                                 {"unitName", stored.value(u"unit")},
                                 {"convertRate", 1},
                                 {"formula", 0},
                                 {"salePrice", stored.value(u"salePrice")},
                                 {"onHand", stored.value(u"inventoryCount")},
                                 {"isPrimary", true}}};
    for (const QJsonValue& v : stored.value(u"conversionUnits").toArray()) {
        QJsonObject unit = v.toObject();
        // A unit that already carries the flag keeps its value; only rows without one are marked
        // here.
        if (!unit.contains(u"isPrimary"))
            unit.insert(u"isPrimary", false);
        units.append(unit);
    }
    out.insert(u"conversionUnits", units);
    const QJsonArray groups = rowsOf(server, "productGroups");
    QJsonArray groupRecords;
    for (const QJsonValue& id : stored.value(u"groups").toArray()) {
        const qsizetype at = productIndexOfId(groups, id.toInteger());
        // A group id with no row in the group list is left out of the answer rather than failing
        // the whole product.
        if (at < 0)
            continue;
        const QJsonObject g = groups.at(at).toObject();
        groupRecords.append(QJsonObject{
            {"id", g.value(u"id")}, {"name", g.value(u"name")}, {"description", g.value(u"description")}});
    }
    out.insert(u"groups", groupRecords);
    const QJsonArray products = rowsOf(server, "products");
    QJsonArray toppings;
    const QJsonArray toppingGroups = rowsOf(server, "toppingGroups");
    for (const QJsonValue& t : stored.value(u"toppings").toArray()) {
        // An entry names a topping product, or (not "isTopping") a topping group.
        const bool product = t.toObject().value(u"isTopping").toBool();
        // Ids are looked up per list, so the flag has to decide which one is searched. An entry
        // without the flag is taken as a topping group.
        const QJsonArray& source = product ? products : toppingGroups;
        const qsizetype at = productIndexOfId(source, t.toObject().value(u"id").toInteger());
        // Deleting a product does not clean the topping lists of others; a leftover id is passed
        // over here.
        if (at < 0)
            continue;
        const QJsonObject p = source.at(at).toObject();
        toppings.append(QJsonObject{{"id", p.value(u"id")},
                                    {"name", p.value(u"name")},
                                    {"imageUrl", p.value(u"imageUrl")},
                                    {"salePrice", p.value(u"salePrice")},
                                    {"isTopping", t.toObject().value(u"isTopping")}});
    }
    out.insert(u"toppings", toppings);
    return out;
}

bool inGroup(const QJsonObject& product, qint64 group) {
    // Compares numbers, so stored group ids must be numeric; groupIdList sees to that when a form
    // is saved.
    for (const QJsonValue& id : product.value(u"groups").toArray())
        if (id.toInteger() == group)
            return true;
    return false;
}

Answer productList(SampleServer& server, const Call& call) {
    // Folded once here and compared with folded names and codes below, so case and accents play no
    // part in those matches.
    const QString keyword = folded(productKeywordOf(call));
    const QString group = call.query.queryItemValue(QStringLiteral("groupId"));
    const QString topping = call.query.queryItemValue(QStringLiteral("isTopping"));
    const qint64 company = productCompanyOf(call);
    QJsonArray rows;
    for (const QJsonValue& v : rowsOf(server, "products")) {
        const QJsonObject p = v.toObject();
        // An empty parameter switches its filter off, and the filters that remain must all hold.
        if (!group.isEmpty() && !inGroup(p, group.toLongLong()))
            continue;
        // Any value other than "true" asks for the products that are not toppings.
        if (!topping.isEmpty() && p.value(u"isTopping").toBool() != (topping == u"true"))
            continue;
        if (!keyword.isEmpty() && !folded(p.value(u"name").toString()).contains(keyword) &&
            !folded(p.value(u"code2").toString()).contains(keyword) &&
            !p.value(u"barcode").toString().contains(keyword))
            continue;
        rows.append(productRecord(server, p, company));
    }
    // Paging comes after the filters, so the count is that of the matches and not of the whole
    // catalogue.
    return pageOf(rows, call.query);
}

Answer productById(SampleServer& server, const Call& call) {
    const QJsonArray rows = rowsOf(server, "products");
    // A tail that is not a number reads as 0 and so normally ends in the not-found answer.
    const qsizetype at = productIndexOfId(rows, call.tail.toLongLong());
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy sản phẩm"));
    return SampleServer::ok(productRecord(server, rows.at(at).toObject(), productCompanyOf(call)));
}

// The tail is the decoded path after ".../find-by-barcode/": one code, whatever it holds.
Answer findProductByBarcode(SampleServer& server, const Call& call) {
    for (const QJsonValue& v : rowsOf(server, "products"))
        if (!call.tail.isEmpty() && v.toObject().value(u"barcode").toString() == call.tail)
            return okWithReason(productRecord(server, v.toObject(), productCompanyOf(call)),
                                QStringLiteral("Tìm thấy sản phẩm"));
    return SampleServer::failure(400, QStringLiteral("Không tìm thấy sản phẩm có mã vạch ") + call.tail);
}

Answer checkBarcode(SampleServer& server, const Call& call) {
    const QString code = call.query.queryItemValue(QStringLiteral("barcode"), QUrl::FullyDecoded);
    for (const QJsonValue& v : rowsOf(server, "products"))
        if (!code.isEmpty() && v.toObject().value(u"barcode").toString() == code)
            return SampleServer::failure(400, QStringLiteral("Mã vạch đã tồn tại"));
    return SampleServer::ok(QJsonValue::Null);
}

// Form values arrive as text: "12.5" becomes 12.5, while an empty, unreadable or missing one
// becomes null and not 0, which keeps "no price" apart from a price of zero.
QJsonValue numberOrNull(const QJsonValue& text) {
    if (!text.isString())
        return QJsonValue::Null;
    bool ok = false;
    const double value = text.toString().toDouble(&ok);
    return ok ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

QJsonArray groupIdList(const QJsonValue& value) {
    QJsonArray out;
    // A field may hold one value or several: "7" gives [7], ["7", "9"] gives [7, 9], and a missing
    // field gives an empty list. Items are read as text.
    const QJsonArray items = value.isArray()       ? value.toArray()
                             : value.isUndefined() ? QJsonArray{}
                                                   : QJsonArray{value};
    for (const QJsonValue& item : items)
        out.append(item.toString().toLongLong());
    return out;
}

// The processing area named by id `value` (a number or its text) as the product calls return it,
// {"id", "name"}; null for none or an area the shop does not have.
QJsonValue areaRecord(SampleServer& server, const QJsonValue& value) {
    const qint64 id = value.isString() ? value.toString().toLongLong() : value.toInteger();
    if (id <= 0)
        return QJsonValue::Null;
    // Reads the areas fixture directly; only id and name are needed, so it does not matter whether
    // the areas' unit lists have been built yet.
    for (const QJsonValue& v :
         server.fixture(QStringLiteral("processing_areas.json")).value(u"areas").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return QJsonObject{{"id", id}, {"name", v.toObject().value(u"name")}};
    return QJsonValue::Null;
}

// A form's values written over `product` (a new one or a stored one).
std::optional<Answer> applyForm(SampleServer& server, QJsonObject& product, const QJsonObject& form) {
    // Returns the refusal, or nothing when the form was accepted. `product` is changed along the
    // way and may be half written when a later check refuses, so callers pass a copy and store it
    // only on success. The name is trimmed for this test but stored as sent.
    if (form.value(u"name").toString().trimmed().isEmpty())
        return SampleServer::failure(400, QStringLiteral("Tên sản phẩm không được để trống"));
    // The form replaces these fields rather than patching them: one that is left out becomes an
    // empty string, even on an update.
    for (const char* key : {"code2", "name", "unit", "barcode", "description"})
        product.insert(QLatin1String(key), form.value(QLatin1String(key)).toString());
    product.insert(u"code", form.value(u"code2").toString());
    for (const char* key : {"purchasePrice", "salePrice", "inventoryCount"})
        product.insert(QLatin1String(key), numberOrNull(form.value(QLatin1String(key))));
    // No unit at all is kept as null; a unitId that is present but unreadable becomes 0.
    product.insert(u"unitId", form.contains(u"unitId")
                                  ? QJsonValue(form.value(u"unitId").toString().toLongLong())
                                  : QJsonValue(QJsonValue::Null));
    const int vat = form.value(u"vatRate").toString().toInt();
    product.insert(u"vatRate", vat);
    // Null says that no reduced rate was given, which differs from a rate of 0; the plain rate
    // above has no such case and falls back to 0.
    product.insert(u"discountVatRate", form.contains(u"discountVatRate")
                                           ? QJsonValue(form.value(u"discountVatRate").toString().toInt())
                                           : QJsonValue(QJsonValue::Null));
    // Flags arrive as text too, and only the exact word "true" sets them.
    product.insert(u"inventoryTracking", form.value(u"inventoryTracking").toString() == u"true");
    product.insert(u"isTopping", form.value(u"isTopping").toString() == u"true");
    product.insert(u"groups", groupIdList(form.value(u"groups")));
    QJsonParseError error{};
    // The units come as JSON text inside one form field. A missing field counts as "[]" and clears
    // the list, whereas an empty or malformed text is refused.
    const QJsonDocument units =
        QJsonDocument::fromJson(form.value(u"conversionUnits").toString("[]").toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !units.isArray())
        return SampleServer::failure(400, QStringLiteral("Đơn vị quy đổi không hợp lệ"));
    // Units new to the shop get an id of their own, so they can be deleted one by one later.
    qint64 unitId = 5000;
    // nextId less one is the highest unit id of that product, or 0 when it has none. If 5003 is
    // the highest in the shop, two new units get 5004 and 5005.
    for (const QJsonValue& p : rowsOf(server, "products"))
        unitId = qMax(unitId, nextId(p.toObject().value(u"conversionUnits").toArray(), 0) - 1);
    QJsonArray written;
    for (const QJsonValue& v : units.array()) {
        QJsonObject unit = v.toObject();
        // Units that bring an id keep it, so a save does not renumber them; a missing id reads as
        // 0 and counts as new.
        if (unit.value(u"id").toInteger() <= 0)
            unit.insert(u"id", ++unitId);
        // A unit's area goes out by id and comes back as its record.
        if (!unit.value(u"processingArea").isObject())
            unit.insert(u"processingArea", areaRecord(server, unit.value(u"processingArea")));
        // Set whatever the form said, because the primary entry is the one productRecord builds
        // from the product itself.
        unit.insert(u"isPrimary", false);
        written.append(unit);
    }
    product.insert(u"conversionUnits", written);
    const QJsonDocument toppings =
        QJsonDocument::fromJson(form.value(u"toppings").toString("[]").toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !toppings.isArray())
        return SampleServer::failure(400, QStringLiteral("Sản phẩm bán kèm không hợp lệ"));
    // Stored as sent, with each entry's id and flag; names and prices are looked up when the
    // product is read.
    product.insert(u"toppings", toppings.array());
    product.insert(u"processingArea", areaRecord(server, form.value(u"processingArea")));
    return std::nullopt;
}

// A sent picture is kept in memory and answered at an address of this server
// (handlers/product_unit.cpp serves it). A save names the product's whole picture: one without a
// file leaves the product without a picture, as the shop's server does, so a client that does not
// send the picture back loses it here too.
void storePicture(SampleServer& server, QJsonObject& product, const Call& call) {
    const QJsonObject picture = call.body.value(u"images").toObject();
    if (picture.isEmpty()) {
        product.insert(u"imageUrl", QString());
        return;
    }
    // The product's id in front keeps equal file names of two products apart: product 412 with "my
    // tea.png" ends up as "412-my_tea.png". The id must therefore be set before this runs.
    QString name = product.value(u"id").toVariant().toString() + u'-' + picture.value(u"fileName").toString();
    // A name from the client goes into a path: only plain characters stay.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    QJsonObject pictures = server.fixture(kProductCatalog).value(u"pictures").toObject();
    // The same product sending the same file name again replaces the earlier picture.
    pictures.insert(name, picture.value(u"base64"));
    server.fixture(kProductCatalog).insert(u"pictures", pictures);
    product.insert(u"imageUrl", call.origin + QStringLiteral("/images/") + name);
}

Answer createProduct(SampleServer& server, const Call& call) {
    QJsonArray rows = rowsOf(server, "products");
    // Sets the id and the fields that a form does not bring. The empty picture and area are only
    // starting values, which the steps below overwrite.
    QJsonObject product{{"id", nextId(rows, 400)},
                        {"comId", kSampleCompany},
                        {"imageUrl", ""},
                        {"processingArea", QJsonValue::Null},
                        {"isDefault", false},
                        {"active", true},
                        {"feature", 1},
                        {"createTime", "2024-06-01T08:00:00.000000"},
                        {"updateTime", "2024-06-01T08:00:00.000000"}};
    // Leaves before the picture is kept, so a refused form does not leave one behind without a
    // product.
    if (auto refused = applyForm(server, product, call.body))
        return *refused;
    storePicture(server, product, call);
    // The base unit's id follows from the product's: 412 gives 4121. It is set only on create, and
    // updates carry it over from the stored row, so areas that hold the unit by this id keep
    // finding it.
    product.insert(u"productProductUnitId", product.value(u"id").toInteger() * 10 + 1);
    rows.append(product);
    store(server, "products", rows);
    return okWithReason(QJsonValue::Null, QStringLiteral("Thêm mới sản phẩm thành công"));
}

Answer updateProduct(SampleServer& server, const Call& call) {
    QJsonArray rows = rowsOf(server, "products");
    // The multipart form sends the id as text, so it is parsed here, unlike the numeric id of the
    // group calls.
    const qsizetype at = productIndexOfId(rows, call.body.value(u"id").toString().toLongLong());
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy sản phẩm"));
    // Starting from the stored row keeps what the form does not carry, such as the base unit's id
    // and the creation time.
    QJsonObject product = rows.at(at).toObject();
    if (auto refused = applyForm(server, product, call.body))
        return *refused;
    storePicture(server, product, call);
    rows.replace(at, product);
    store(server, "products", rows);
    return okWithReason(productRecord(server, product, productCompanyOf(call)),
                        QStringLiteral("Cập nhật sản phẩm thành công"));
}

Answer deleteProduct(SampleServer& server, const Call& call) {
    QJsonArray rows = rowsOf(server, "products");
    const qsizetype at = productIndexOfId(rows, call.tail.toLongLong());
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy sản phẩm"));
    // Only the product's own row goes. Its id may stay in topping lists and its unit id in an
    // area, and the code that reads those skips what it cannot find.
    rows.removeAt(at);
    store(server, "products", rows);
    return okWithReason(QJsonValue::Null, QStringLiteral("Xoá thành công"));
}

Answer allProductUnits(SampleServer& server, const Call& call) {
    QJsonArray rows;
    for (const QJsonValue& v : rowsOf(server, "units")) {
        QJsonObject unit = v.toObject();
        unit.insert(u"comId", productCompanyOf(call));
        // A description that is missing or null goes out as an empty string.
        unit.insert(u"description", unit.value(u"description").toString());
        rows.append(unit);
    }
    return productRowsAnswer(rows, rows.size());
}

// ---- groups ------------------------------------------------------------------------------------

QJsonObject groupRecord(SampleServer& server, const QJsonObject& group, qint64 company) {
    // Counted from the products at each read and not stored, so it is right after any product
    // change. The price is a pass over all products for each group answered.
    qint64 count = 0;
    // The promotion picker compares groups by the products they hold.
    QJsonArray productIds;
    for (const QJsonValue& p : rowsOf(server, "products"))
        if (inGroup(p.toObject(), group.value(u"id").toInteger())) {
            ++count;
            productIds.append(p.toObject().value(u"id"));
        }
    return {{"id", group.value(u"id")},
            {"comId", company},
            {"name", group.value(u"name")},
            {"description", group.value(u"description").toString()},
            {"productCount", count},
            {"createTime", group.value(u"createTime").toString("2024-01-01T08:00:00.000000")},
            {"updateTime", group.value(u"updateTime").toString("2024-01-01T08:00:00.000000")},
            {"productIds", productIds}};
}

Answer groupPage(SampleServer& server, const Call& call) {
    const QString keyword = folded(productKeywordOf(call));
    QJsonArray rows;
    for (const QJsonValue& v : rowsOf(server, "productGroups"))
        if (keyword.isEmpty() || folded(v.toObject().value(u"name").toString()).contains(keyword))
            rows.append(groupRecord(server, v.toObject(), productCompanyOf(call)));
    return pageOf(rows, call.query);
}

Answer allGroups(SampleServer& server, const Call& call) {
    QJsonArray rows;
    for (const QJsonValue& v : rowsOf(server, "productGroups"))
        rows.append(groupRecord(server, v.toObject(), productCompanyOf(call)));
    return productRowsAnswer(rows, rows.size());
}

Answer groupById(SampleServer& server, const Call& call) {
    const QJsonArray rows = rowsOf(server, "productGroups");
    const qsizetype at = productIndexOfId(rows, call.tail.toLongLong());
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy nhóm sản phẩm"));
    return SampleServer::ok(groupRecord(server, rows.at(at).toObject(), productCompanyOf(call)));
}

// Names are compared folded, so "Đồ uống" and "do uong" count as the same. `except` is the group's
// own id on an update, which lets it keep its name; a create passes 0, below the ids handed out
// here.
bool nameTaken(const QJsonArray& rows, const QString& name, qint64 except) {
    for (const QJsonValue& v : rows)
        if (v.toObject().value(u"id").toInteger() != except &&
            folded(v.toObject().value(u"name").toString()) == folded(name))
            return true;
    return false;
}

Answer createGroup(SampleServer& server, const Call& call) {
    QJsonArray rows = rowsOf(server, "productGroups");
    const QString name = call.body.value(u"name").toString().trimmed();
    if (name.isEmpty())
        return SampleServer::failure(400, QStringLiteral("Tên nhóm sản phẩm không được để trống"));
    if (nameTaken(rows, name, 0))
        return SampleServer::failure(400, QStringLiteral("Tên nhóm sản phẩm đã tồn tại"));
    // With no group above 300 the first new one gets id 301 and the code "NH301".
    const qint64 id = nextId(rows, 300);
    QJsonObject group{{"id", id},
                      {"comId", kSampleCompany},
                      {"name", name},
                      {"code", QStringLiteral("NH%1").arg(id)},
                      {"description", call.body.value(u"description").toString()}};
    rows.append(group);
    store(server, "productGroups", rows);
    return okWithReason(groupRecord(server, group, productCompanyOf(call)),
                        QStringLiteral("Thêm mới nhóm sản phẩm thành công"));
}

Answer updateGroup(SampleServer& server, const Call& call) {
    QJsonArray rows = rowsOf(server, "productGroups");
    const qint64 id = call.body.value(u"id").toInteger();
    const qsizetype at = productIndexOfId(rows, id);
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy nhóm sản phẩm"));
    const QString name = call.body.value(u"name").toString().trimmed();
    if (name.isEmpty())
        return SampleServer::failure(400, QStringLiteral("Tên nhóm sản phẩm không được để trống"));
    if (nameTaken(rows, name, id))
        return SampleServer::failure(400, QStringLiteral("Tên nhóm sản phẩm đã tồn tại"));
    // The code stays as it was made on creation, while a description left out of the body is
    // cleared.
    QJsonObject group = rows.at(at).toObject();
    group.insert(u"name", name);
    group.insert(u"description", call.body.value(u"description").toString());
    rows.replace(at, group);
    store(server, "productGroups", rows);
    return okWithReason(groupRecord(server, group, productCompanyOf(call)),
                        QStringLiteral("Chỉnh sửa nhóm sản phẩm thành công"));
}

Answer deleteGroup(SampleServer& server, const Call& call) {
    QJsonArray rows = rowsOf(server, "productGroups");
    const qint64 id = call.body.value(u"id").toInteger();
    const qsizetype at = productIndexOfId(rows, id);
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy nhóm sản phẩm"));
    // The body itself must name a company here; the fallback to the query or the token is not
    // used. The check stands before the first write, so a refusal changes nothing.
    if (call.body.value(u"comId").toInteger() <= 0)
        return SampleServer::failure(400, QStringLiteral("Thiếu mã cửa hàng"));
    rows.removeAt(at);
    store(server, "productGroups", rows);
    // The products leave the group with it.
    QJsonArray products = rowsOf(server, "products");
    for (qsizetype i = 0; i < products.size(); ++i) {
        QJsonObject p = products.at(i).toObject();
        QJsonArray kept;
        // Without this the id would linger in the products. If 305 was the highest group, the next
        // group created gets 305 again and would take over the old group's products.
        for (const QJsonValue& g : p.value(u"groups").toArray())
            if (g.toInteger() != id)
                kept.append(g);
        p.insert(u"groups", kept);
        products.replace(i, p);
    }
    store(server, "products", products);
    return okWithReason(QJsonValue::Null, QStringLiteral("Xoá thành công"));
}

// Entries whose path ends in a slash carry `true`, and their handlers take the rest of the path,
// an id or a barcode, from call.tail. The others read the query or the body.
const Feature product({
    {"GET", QStringLiteral("/api/client/page/product/category-get-with-paging"), &productList},
    {"GET", QStringLiteral("/api/client/page/product/by-id/"), &productById, true},
    {"GET", QStringLiteral("/api/client/page/product/find-by-barcode/"), &findProductByBarcode, true},
    {"GET", QStringLiteral("/api/client/page/product/check-bar-code"), &checkBarcode},
    {"POST", QStringLiteral("/api/client/page/product/create1"), &createProduct},
    {"PUT", QStringLiteral("/api/client/page/product/update1"), &updateProduct},
    {"PUT", QStringLiteral("/api/client/page/product/delete/"), &deleteProduct, true},
    {"GET", QStringLiteral("/api/client/page/product/get-all-product-unit"), &allProductUnits},
    {"GET", QStringLiteral("/api/client/page/product-group/get-with-paging"), &groupPage},
    {"GET", QStringLiteral("/api/client/page/product-group/get-all-for-offline"), &allGroups},
    {"GET", QStringLiteral("/api/client/page/product-group/by-id/"), &groupById, true},
    {"POST", QStringLiteral("/api/client/page/product-group/create"), &createGroup},
    {"PUT", QStringLiteral("/api/client/page/product-group/update"), &updateGroup},
    {"POST", QStringLiteral("/api/client/page/product-group/delete"), &deleteGroup},
});

} // namespace

} // namespace sample
