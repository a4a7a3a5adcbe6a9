/*
 * Turns the catalogue fixture into JSON rows for the order page and for the offline download.
 * Products pass through unitRows, which yields a base row and one more row per conversion unit;
 * the offline calls then reshape those same rows instead of building their own. Groups and
 * toppings are stored in the catalogue as ids and are resolved here, and ids that lead nowhere are
 * dropped. Nothing in this code writes to the fixture: each call reads it afresh and stamps the
 * caller's company id on what it builds.
 */
#include "sample_server/handlers/catalog_rows.h"

#include <functional>

#include <QHash>

namespace sample::catalog {

namespace {

const QString kCatalog = QStringLiteral("catalog.json");

// Hands out a reference to the server's own object, so reading a list does not copy the whole
// catalogue first.
const QJsonObject& file(SampleServer& server) {
    return server.fixture(kCatalog);
}

// A missing key or a value that is not an array gives an empty array, so the loops over it simply
// do nothing.
QJsonArray catalogList(SampleServer& server, const char* key) {
    return file(server).value(QLatin1StringView(key)).toArray();
}

// An absent description becomes "", while an absent id, name or code leaves its key out of the
// row, since QJsonObject drops undefined values.
QJsonObject groupRow(const QJsonObject& g, qint64 comId) {
    return {{"id", g.value(u"id")},
            {"comId", comId},
            {"name", g.value(u"name")},
            {"code", g.value(u"code")},
            {"description", g.value(u"description").toString()}};
}

// Index for resolving the group ids that products carry. Should two groups share an id, the later
// one in the catalogue replaces the earlier.
QHash<qint64, QJsonObject> groupsById(SampleServer& server) {
    QHash<qint64, QJsonObject> out;
    for (const QJsonValue& v : catalogList(server, "productGroups"))
        out.insert(v.toObject().value(u"id").toInteger(), v.toObject());
    return out;
}

// The catalogue's "2024-01-05T08:00:00.000000" as the offline rows write it.
QJsonValue secondsOf(const QJsonValue& time) {
    // A product without a time gets an explicit null, so the key stays in the offline row.
    if (!time.isString())
        return QJsonValue::Null;
    // Cuts at the first dot: "2024-01-05T08:00:00.000000" becomes "2024-01-05T08:00:00". A time
    // without a dot comes back whole.
    return time.toString().section(QLatin1Char('.'), 0, 0);
}

// Stock in a conversion unit: formula 0 counts `rate` base units per unit, formula 1 `1/rate`.
QJsonValue convertedStock(const QJsonValue& stock, const QJsonObject& unit) {
    // A stock that is not a number, such as null, is passed on as it is and not turned into 0
    // here.
    if (!stock.isDouble())
        return stock;
    const double rate = unit.value(u"convertRate").toDouble(1);
    // A zero rate would make the division infinite, which JSON cannot hold, so the base stock is
    // shown instead, for both formulas.
    if (rate == 0)
        return stock;
    // With 48 base units and rate 24, formula 0 gives 48 / 24 = 2 units; with 3 base units and
    // rate 4, formula 1 gives 3 * 4 = 12. A missing formula reads as 0 and divides.
    return unit.value(u"formula").toInt() == 1 ? stock.toDouble() * rate : stock.toDouble() / rate;
}

// One row per unit of the product: the base unit first, then each conversion unit.
QList<QJsonObject> unitRows(const QJsonObject& p, qint64 comId, const QJsonArray& groupRows) {
    // productId is the same on all rows of a product; productProductUnitId is what tells its units
    // apart. groupId repeats the first of the groups, or is null when there are none.
    QJsonObject base{
        {"productProductUnitId", p.value(u"productProductUnitId")},
        {"productId", p.value(u"id")},
        {"comId", comId},
        {"productCode", p.value(u"code")},
        {"code2", p.value(u"code2").toString()},
        {"productName", p.value(u"name")},
        {"unitId", p.value(u"unitId")},
        {"unit", p.value(u"unit")},
        {"unitPrice", p.value(u"salePrice")},
        {"salePrice", p.value(u"salePrice")},
        {"purchasePrice", p.value(u"purchasePrice")},
        {"barcode", p.value(u"barcode").toString()},
        {"vatRate", p.value(u"vatRate")},
        {"inventoryCount", p.value(u"inventoryCount")},
        {"inventoryTracking", p.value(u"inventoryTracking")},
        {"description", p.value(u"description").toString()},
        {"imageUrl", p.value(u"imageUrl").toString()},
        {"feature", p.value(u"feature").toInt(1)},
        {"haveTopping", !p.value(u"toppings").toArray().isEmpty()},
        {"isTopping", p.value(u"isTopping").toBool()},
        {"active", p.value(u"active").toBool(true)},
        {"isPrimary", true},
        {"isDefault", p.value(u"isDefault").toBool()},
        {"groupId", groupRows.isEmpty() ? QJsonValue() : groupRows.first().toObject().value(u"id")},
        {"groups", groupRows}};
    // These two keys exist only when the product has a usable value, so readers must expect them
    // to be absent.
    if (p.value(u"discountVatRate").isDouble())
        base.insert(u"discountVatRate", p.value(u"discountVatRate"));
    if (p.value(u"processingArea").isObject())
        base.insert(u"processingArea", p.value(u"processingArea"));
    // The list holds at least the base row, even without conversion units; the topping code relies
    // on that when it calls first() unchecked.
    QList<QJsonObject> out{base};
    for (const QJsonValue& u : p.value(u"conversionUnits").toArray()) {
        const QJsonObject unit = u.toObject();
        // Each unit starts as a copy of the base row, so a field not overwritten below keeps the
        // product's value. A field added to the base row therefore reaches the unit rows too.
        QJsonObject row = base;
        row.insert(u"productProductUnitId", unit.value(u"id"));
        row.insert(u"unitId", unit.value(u"unitId"));
        row.insert(u"unit", unit.value(u"unitName"));
        row.insert(u"unitPrice", unit.value(u"salePrice"));
        row.insert(u"salePrice", unit.value(u"salePrice"));
        row.insert(u"barcode", unit.value(u"barcode").toString());
        row.insert(u"isPrimary", false);
        // Computed from the product's own stock, not from a previous unit's row, so the units do
        // not depend on their order.
        row.insert(u"inventoryCount", convertedStock(p.value(u"inventoryCount"), unit));
        out.append(row);
    }
    return out;
}

// Keeps the order in which the product lists its groups, which decides the groupId of its rows.
// Ids without a catalogue group are left out.
QJsonArray groupRowsOf(const QJsonObject& p, const QHash<qint64, QJsonObject>& groups, qint64 comId) {
    QJsonArray out;
    for (const QJsonValue& id : p.value(u"groups").toArray())
        if (groups.contains(id.toInteger()))
            out.append(groupRow(groups.value(id.toInteger()), comId));
    return out;
}

// Every product (or special line) of the catalogue as its unit rows.
QList<QJsonObject> allRows(SampleServer& server, qint64 comId, bool specials) {
    const QHash<qint64, QJsonObject> groups = groupsById(server);
    QList<QJsonObject> out;
    for (const QJsonValue& v : catalogList(server, specials ? "specialLines" : "products")) {
        const QJsonObject p = v.toObject();
        // Default products stay off the order page. Special lines are exempt from the check, so
        // one marked isDefault is still listed.
        if (!specials && p.value(u"isDefault").toBool())
            continue;
        out.append(unitRows(p, comId, groupRowsOf(p, groups, comId)));
    }
    return out;
}

// A linear search; an empty object means there is no such product, which callers test with
// isEmpty().
QJsonObject productById(SampleServer& server, qint64 id) {
    for (const QJsonValue& v : catalogList(server, "products"))
        if (v.toObject().value(u"id").toInteger() == id)
            return v.toObject();
    return {};
}

// The topping choices of product `p`, with `rowOf` turning a topping product into its row.
QJsonArray toppingChoices(SampleServer& server, const QJsonObject& p,
                          const std::function<QJsonObject(const QJsonObject&)>& rowOf) {
    QJsonArray out;
    const QJsonArray toppingGroups = catalogList(server, "toppingGroups");
    for (const QJsonValue& e : p.value(u"toppings").toArray()) {
        const QJsonObject entry = e.toObject();
        const qint64 id = entry.value(u"id").toInteger();
        // The flag decides what the id refers to: a product when true, a topping group when false.
        // The same number may stand for both, so the lookups must stay apart.
        if (entry.value(u"isTopping").toBool()) {
            const QJsonObject topping = productById(server, id);
            if (topping.isEmpty())
                continue;
            // A single topping is wrapped as a group of one product, so readers handle both kinds
            // in the same shape.
            out.append(QJsonObject{{"id", id},
                                   {"name", topping.value(u"name")},
                                   {"isGroupTopping", false},
                                   {"requiredOptional", false},
                                   {"products", QJsonArray{rowOf(topping)}}});
            continue;
        }
        for (const QJsonValue& g : toppingGroups) {
            const QJsonObject group = g.toObject();
            if (group.value(u"id").toInteger() != id)
                continue;
            QJsonArray products;
            for (const QJsonValue& member : group.value(u"products").toArray()) {
                const QJsonObject topping = productById(server, member.toInteger());
                if (!topping.isEmpty())
                    products.append(rowOf(topping));
            }
            // The group is listed even when none of its members was found; its products array is
            // then empty.
            out.append(QJsonObject{{"id", id},
                                   {"name", group.value(u"name")},
                                   {"isGroupTopping", true},
                                   {"requiredOptional", group.value(u"requiredOptional").toBool()},
                                   {"products", products}});
        }
    }
    return out;
}

// The offline form of a unit row.
QJsonObject offlineRow(QJsonObject row, const QJsonObject& p, SampleServer& server, qint64 comId,
                       bool withToppings) {
    // The row came in by value, so removing and adding keys leaves the caller's row untouched.
    row.remove(u"unitPrice");
    row.remove(u"groupId");
    row.remove(u"processingArea");
    row.remove(u"discountVatRate");
    row.insert(u"barcode2", QString());
    row.insert(u"createTime", secondsOf(p.value(u"createTime")));
    row.insert(u"updateTime", secondsOf(p.value(u"updateTime")));
    row.insert(u"conversionUnits", QString());
    // Where the order rows may carry a null stock, the offline form always has a number.
    if (!row.value(u"inventoryCount").isDouble())
        row.insert(u"inventoryCount", 0);
    // A null unit id or name is removed outright, not sent as null.
    if (!row.value(u"unitId").isDouble())
        row.remove(u"unitId");
    if (!row.value(u"unit").isString())
        row.remove(u"unit");
    // Iterating a QJsonArray gives copies, so the extended groups are collected in a new array
    // that replaces the old one below.
    QJsonArray groups;
    for (const QJsonValue& g : row.value(u"groups").toArray()) {
        QJsonObject group = g.toObject();
        group.insert(u"creator", QJsonValue::Null);
        group.insert(u"createTime", QJsonValue::Null);
        group.insert(u"updater", QJsonValue::Null);
        group.insert(u"updateTime", QJsonValue::Null);
        groups.append(group);
    }
    row.insert(u"groups", groups);
    QJsonArray choices;
    if (withToppings)
        choices = toppingChoices(server, p, [&](const QJsonObject& topping) {
            // Passing false ends the recursion after one level; otherwise a topping that lists
            // itself would never finish. The empty group array leaves the topping's row without
            // groups.
            return offlineRow(unitRows(topping, comId, {}).first(), topping, server, comId, false);
        });
    row.insert(u"groupToppings", choices);
    return row;
}

} // namespace

// "comId" wins when both keys are present. A key that is present but not a number yields 0 and
// does not fall back to the user's companies.
qint64 companyOf(const Call& call) {
    for (const char* key : {"comId", "companyId"})
        if (call.query.hasQueryItem(QLatin1String(key)))
            return call.query.queryItemValue(QLatin1String(key)).toLongLong();
    const QJsonArray ids = call.user.value(u"companyIds").toArray();
    return ids.isEmpty() ? 2001 : ids.first().toInteger();
}

QJsonArray orderRows(SampleServer& server, qint64 comId, bool specials) {
    QJsonArray out;
    for (const QJsonObject& row : allRows(server, comId, specials))
        out.append(row);
    return out;
}

QJsonArray groups(SampleServer& server, qint64 comId) {
    QJsonArray out;
    for (const QJsonValue& v : catalogList(server, "productGroups"))
        out.append(groupRow(v.toObject(), comId));
    return out;
}

// An unknown product and a product without toppings both give an empty array. Each topping appears
// as its base unit row only.
QJsonArray toppingsOf(SampleServer& server, qint64 comId, qint64 productId) {
    const QJsonObject p = productById(server, productId);
    if (p.isEmpty())
        return {};
    return toppingChoices(
        server, p, [comId](const QJsonObject& topping) { return unitRows(topping, comId, {}).first(); });
}

// Unlike orderRows, this does not skip default products, so the download can hold rows that the
// order page lacks.
QJsonArray offlineProducts(SampleServer& server, qint64 comId) {
    const QHash<qint64, QJsonObject> groupMap = groupsById(server);
    QJsonArray out;
    for (const char* key : {"products", "specialLines"})
        for (const QJsonValue& v : catalogList(server, key)) {
            const QJsonObject p = v.toObject();
            // The product goes along with its row because times and toppings are read from it;
            // each unit row of a product repeats the same toppings.
            for (const QJsonObject& row : unitRows(p, comId, groupRowsOf(p, groupMap, comId)))
                out.append(offlineRow(row, p, server, comId, true));
        }
    return out;
}

QJsonArray offlineGroups(SampleServer& server, qint64 comId) {
    // Counts products, not unit rows: a product with three units adds 1 to each of its groups.
    // Default products count too, special lines do not.
    QHash<qint64, int> counts;
    for (const QJsonValue& v : catalogList(server, "products"))
        for (const QJsonValue& id : v.toObject().value(u"groups").toArray())
            ++counts[id.toInteger()];
    QJsonArray out;
    for (const QJsonValue& v : catalogList(server, "productGroups")) {
        QJsonObject g = groupRow(v.toObject(), comId);
        g.insert(u"creator", QJsonValue::Null);
        g.insert(u"createTime", QJsonValue::Null);
        g.insert(u"updater", QJsonValue::Null);
        g.insert(u"updateTime", QJsonValue::Null);
        // value() gives 0 for a group that no product names, so the key is always a number.
        g.insert(u"productCount", counts.value(g.value(u"id").toInteger()));
        out.append(g);
    }
    return out;
}

} // namespace sample::catalog
