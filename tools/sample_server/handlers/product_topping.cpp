// The topping groups of the catalogue: the paged list (with each group's number of topping
// products and of products that use it), a group by id with its topping products and linked
// products, create, update and delete; and what a product may be offered with (every topping
// group and every topping product). Everything lives in data/catalog.json, in memory: a product's
// "toppings" entries name a topping product ("isTopping" true) or a topping group (false) by id.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

// Serves the topping-group calls from the in-memory "catalog.json" fixture. Each handler takes a
// copy of a list through toppingRows, works on the copy and, when it changes something, inserts
// the whole list back, since edits to the copy alone would be lost. Create and update both build
// the stored group through groupOfBody, while links from products to groups live on the product
// side and are found by linkedProducts. Deleting a group therefore has to rewrite the product list
// as well as the group list. The table at the end ties paths to handlers.
const QString kToppingCatalog = QStringLiteral("catalog.json");

QJsonArray toppingRows(SampleServer& server, const char* list) {
    return server.fixture(kToppingCatalog).value(QLatin1String(list)).toArray();
}

// The query's "comId" wins over the body's, and 2001 is the last resort. Zero, negative and
// unreadable values count as absent at both steps.
qint64 toppingCompanyOf(const Call& call) {
    const qint64 named = call.query.queryItemValue(QStringLiteral("comId")).toLongLong();
    if (named > 0)
        return named;
    const qint64 fromBody = call.body.value(u"comId").toInteger();
    return fromBody > 0 ? fromBody : 2001;
}

// A product as the group calls list it.
QJsonObject toppingProductRow(const QJsonObject& p) {
    return {{"id", p.value(u"id")},
            {"code", p.value(u"code")},
            {"code2", p.value(u"code2")},
            {"name", p.value(u"name")},
            {"unit", p.value(u"unit")},
            {"salePrice", p.value(u"salePrice")},
            {"imageUrl", p.value(u"imageUrl")},
            {"isTopping", p.value(u"isTopping")}};
}

// The products that use group `id`.
QJsonArray linkedProducts(SampleServer& server, qint64 id) {
    QJsonArray out;
    for (const QJsonValue& v : toppingRows(server, "products")) {
        const QJsonObject p = v.toObject();
        // Groups and topping products are told apart only by "isTopping", so an entry {id 501,
        // isTopping true} is not a link to group 501. An entry without the flag reads as false and
        // counts as a group.
        for (const QJsonValue& t : p.value(u"toppings").toArray())
            if (!t.toObject().value(u"isTopping").toBool() && t.toObject().value(u"id").toInteger() == id) {
                // One matching entry is enough; leaving the inner loop keeps a product that names
                // the group twice from being listed, and counted, twice.
                out.append(toppingProductRow(p));
                break;
            }
    }
    return out;
}

// Returns the position of the first group with this id, or -1, which the callers must test before
// they use it as an index.
qsizetype groupIndex(const QJsonArray& groups, qint64 id) {
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (groups.at(i).toObject().value(u"id").toInteger() == id)
            return i;
    return -1;
}

// Starts from the ordinary success answer and puts the same text both in "reason" and in a
// one-entry "message" list. Create and update answer this way; delete sets "reason" alone.
Answer withMessage(const QJsonValue& data, const QString& text) {
    Answer answer = SampleServer::ok(data);
    answer.body.insert(u"reason", text);
    answer.body.insert(u"message", QJsonArray{QJsonObject{{"code", "SUCCESS"}, {"message", text}}});
    return answer;
}

Answer toppingGroupPage(SampleServer& server, const Call& call) {
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed().toLower();
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = call.query.queryItemValue(QStringLiteral("size")).toInt();
    QJsonArray matching;
    for (const QJsonValue& v : toppingRows(server, "toppingGroups")) {
        const QJsonObject g = v.toObject();
        if (!keyword.isEmpty() && !g.value(u"name").toString().toLower().contains(keyword))
            continue;
        const qint64 id = g.value(u"id").toInteger();
        // Both counts are worked out afresh on each call, so they follow edits to groups and
        // products at once. "numberOption" counts the ids stored in the group, even one that no
        // product carries.
        matching.append(QJsonObject{{"id", id},
                                    {"name", g.value(u"name")},
                                    {"requiredOptional", g.value(u"requiredOptional").toBool()},
                                    {"numberOption", qint64(g.value(u"products").toArray().size())},
                                    {"numberProductLink", qint64(linkedProducts(server, id).size())}});
    }
    QJsonArray rows;
    // Page 2 with size 10 starts at index 20 and stops after ten rows. A missing, zero or negative
    // size starts at 0 and returns all matches, whatever the page. The multiplication is done in
    // qsizetype so that a large page number does not overflow int.
    for (qsizetype i = size > 0 ? qsizetype(page) * size : 0;
         i < matching.size() && (size <= 0 || rows.size() < size); ++i)
        rows.append(matching.at(i));
    Answer answer = SampleServer::ok(rows);
    // The count is of all groups that match the keyword, not of the rows on this page, so a client
    // can work out how many pages there are.
    answer.body.insert(u"count", qint64(matching.size()));
    return answer;
}

Answer toppingGroupById(SampleServer& server, const Call& call) {
    const qint64 id = call.tail.toLongLong();
    const QJsonArray groups = toppingRows(server, "toppingGroups");
    const qsizetype at = groupIndex(groups, id);
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy nhóm bán kèm"));
    const QJsonObject g = groups.at(at).toObject();
    const QJsonArray products = toppingRows(server, "products");
    QJsonArray members;
    // A group stores bare product ids, which are resolved here in the group's own order. An id
    // that no product has adds nothing, so this list can be shorter than the "numberOption" of the
    // paged list.
    for (const QJsonValue& member : g.value(u"products").toArray())
        for (const QJsonValue& v : products)
            if (v.toObject().value(u"id").toInteger() == member.toInteger())
                members.append(toppingProductRow(v.toObject()));
    // "comId" echoes the company named in the request, or the default, rather than the one stored
    // with the group.
    return SampleServer::ok(QJsonObject{{"id", id},
                                        {"comId", toppingCompanyOf(call)},
                                        {"name", g.value(u"name")},
                                        {"requiredOptional", g.value(u"requiredOptional").toBool()},
                                        {"products", members},
                                        {"productLinks", linkedProducts(server, id)}});
}

// The group of a create or update body; none (and `refusal` set) when it cannot be stored.
std::optional<QJsonObject> groupOfBody(const Call& call, Answer& refusal) {
    // The name is trimmed before the test, so one made only of spaces is refused like an empty
    // one. The caller must return `refusal` when no group comes back.
    const QString name = call.body.value(u"name").toString().trimmed();
    if (name.isEmpty()) {
        refusal = SampleServer::failure(400, QStringLiteral("Tên nhóm bán kèm không được để trống"));
        refusal.body.insert(u"message", QJsonArray{QJsonObject{{"code", "EMPTY_NAME"},
                                                               {"message", refusal.body.value(u"reason")}}});
        return std::nullopt;
    }
    // The body sends products as objects, but only their ids are kept; toppingGroupById turns them
    // back into rows. A missing "products" gives an empty list.
    QJsonArray ids;
    for (const QJsonValue& p : call.body.value(u"products").toArray())
        ids.append(p.toObject().value(u"id").toInteger());
    // The result carries no "id": create adds a new one and update copies the old one before
    // storing it.
    return QJsonObject{{"comId", 2001},
                       {"name", name},
                       {"requiredOptional", call.body.value(u"requiredOptional").toBool()},
                       {"products", ids}};
}

Answer createToppingGroup(SampleServer& server, const Call& call) {
    Answer refusal;
    std::optional<QJsonObject> group = groupOfBody(call, refusal);
    if (!group)
        return refusal;
    QJsonArray groups = toppingRows(server, "toppingGroups");
    // New ids are one above the highest in use and never below 501: an empty list gives 501, and
    // ids 501 and 507 give 508. After the highest group is deleted its number can be given out
    // again, which is one reason why delete must strip the links to it.
    qint64 id = 500;
    for (const QJsonValue& v : groups)
        id = qMax(id, v.toObject().value(u"id").toInteger());
    group->insert(u"id", id + 1);
    groups.append(*group);
    server.fixture(kToppingCatalog).insert(u"toppingGroups", groups);
    return withMessage(QJsonValue::Null, QStringLiteral("Thêm nhóm bán kèm thành công"));
}

Answer updateToppingGroup(SampleServer& server, const Call& call) {
    QJsonArray groups = toppingRows(server, "toppingGroups");
    // The group is looked up before the body is checked, so an unknown id is reported as not found
    // even when the name is empty too.
    const qsizetype at = groupIndex(groups, call.body.value(u"id").toInteger());
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy nhóm bán kèm"));
    Answer refusal;
    std::optional<QJsonObject> group = groupOfBody(call, refusal);
    if (!group)
        return refusal;
    // The new object replaces the stored one whole instead of being merged into it. The id has to
    // be carried over by hand, and a body without "products" empties the group's list.
    group->insert(u"id", groups.at(at).toObject().value(u"id"));
    groups.replace(at, *group);
    server.fixture(kToppingCatalog).insert(u"toppingGroups", groups);
    return withMessage(QJsonValue::Null, QStringLiteral("Cập nhật nhóm bán kèm thành công"));
}

Answer deleteToppingGroup(SampleServer& server, const Call& call) {
    QJsonArray groups = toppingRows(server, "toppingGroups");
    const qint64 id = call.tail.toLongLong();
    const qsizetype at = groupIndex(groups, id);
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy nhóm bán kèm"));
    groups.removeAt(at);
    server.fixture(kToppingCatalog).insert(u"toppingGroups", groups);
    // The products that used the group no longer name it.
    QJsonArray products = toppingRows(server, "products");
    for (qsizetype i = 0; i < products.size(); ++i) {
        QJsonObject p = products.at(i).toObject();
        QJsonArray kept;
        // Entries for topping products are kept even when their id equals the deleted group's,
        // because the two kinds of id may coincide.
        for (const QJsonValue& t : p.value(u"toppings").toArray())
            if (t.toObject().value(u"isTopping").toBool() || t.toObject().value(u"id").toInteger() != id)
                kept.append(t);
        p.insert(u"toppings", kept);
        products.replace(i, p);
    }
    server.fixture(kToppingCatalog).insert(u"products", products);
    Answer answer = SampleServer::ok(QJsonValue::Null);
    answer.body.insert(u"reason", QStringLiteral("Xoá nhóm bán kèm thành công"));
    return answer;
}

// What product "id" may be offered with: the topping groups, then the topping products (not the
// product itself), searched by name.
Answer allProductTopping(SampleServer& server, const Call& call) {
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed().toLower();
    // Without an "id" in the query this is 0, so a product that is still unsaved can ask too.
    const qint64 self = call.query.queryItemValue(QStringLiteral("id")).toLongLong();
    const auto matches = [&keyword](const QJsonObject& row) {
        return keyword.isEmpty() || row.value(u"name").toString().toLower().contains(keyword);
    };
    QJsonArray out;
    for (const QJsonValue& v : toppingRows(server, "toppingGroups")) {
        const QJsonObject g = v.toObject();
        // Groups have no picture or price, so both go out as null, giving groups and products the
        // same fields. The "id" and "isTopping" pair is the one that a product's "toppings"
        // entries hold.
        if (matches(g))
            out.append(QJsonObject{{"id", g.value(u"id")},
                                   {"name", g.value(u"name")},
                                   {"imageUrl", QJsonValue::Null},
                                   {"salePrice", QJsonValue::Null},
                                   {"isTopping", false}});
    }
    for (const QJsonValue& v : toppingRows(server, "products")) {
        const QJsonObject p = v.toObject();
        if (!p.value(u"isTopping").toBool() || p.value(u"id").toInteger() == self || !matches(p))
            continue;
        out.append(QJsonObject{{"id", p.value(u"id")},
                               {"name", p.value(u"name")},
                               {"imageUrl", p.value(u"imageUrl")},
                               {"salePrice", p.value(u"salePrice")},
                               {"isTopping", true}});
    }
    return SampleServer::ok(out);
}

// The two entries whose path ends in a slash carry an extra true, and their handlers read the id
// from call.tail; the others use the query or the body.
const Feature productToppingCalls({
    {"GET", QStringLiteral("/api/client/page/topping-group/get-with-paging"), &toppingGroupPage},
    {"GET", QStringLiteral("/api/client/page/topping-group/by-id/"), &toppingGroupById, true},
    {"POST", QStringLiteral("/api/client/page/topping-group/create"), &createToppingGroup},
    {"PUT", QStringLiteral("/api/client/page/topping-group/update"), &updateToppingGroup},
    {"PUT", QStringLiteral("/api/client/page/topping-group/delete/"), &deleteToppingGroup, true},
    {"GET", QStringLiteral("/api/client/page/product/get-all-product-topping"), &allProductTopping},
});

} // namespace

} // namespace sample
