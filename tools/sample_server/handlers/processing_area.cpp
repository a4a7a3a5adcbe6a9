// A processing area's own calls on the sample shop (data/processing_areas.json, with the product
// units of data/catalog.json): the detail of one area with its product units, create, update,
// delete, and the product units the area form's picker pages through. An area holds the units
// the catalogue names it for and those its "products" list adds; a unit saved into an area leaves
// any other area. The list of areas is handlers/product_processing_area.cpp's call.

#include "sample_server/sample_server.h"

#include <QSet>

namespace sample {

namespace {

// Answers the calls on processing areas from two fixtures: the areas, each with a list of unit
// ids, and the catalogue those ids are looked up in. The handlers reach the areas through
// areasFile, which must have built the "units" lists before anything reads or changes them. A save
// takes its units out of the other areas before it writes its own, and the picker's lookup of a
// unit's area relies on that. Rows for the client are joined together on each call, so they show
// the catalogue as it is now.
const QString kProcessingAreas = QStringLiteral("processing_areas.json");

// Accents off and lower-cased, so that "banh" finds "Bánh".
QString areaFolded(const QString& text) {
    QString out;
    // The decomposed form splits "á" into "a" and a combining mark, and the mark is then dropped.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // The letter đ has no decomposition, so both of its cases are mapped to "d" by hand; "Đá"
        // becomes "da".
        out.append(c == QChar(0x0111) || c == QChar(0x0110) ? QChar(u'd') : c.toLower());
    }
    return out.trimmed();
}

// Every product unit of the catalogue: the main unit of each product.
QList<QJsonObject> catalogueUnits(SampleServer& server) {
    QList<QJsonObject> out;
    for (const QJsonValue& value :
         server.fixture(QStringLiteral("catalog.json")).value(u"products").toArray()) {
        const QJsonObject product = value.toObject();
        // "catalogueArea" serves only the first build of the areas in areasFile; unitRow does not
        // pass it on to the client.
        out.append({{"productProductUnitId", product.value(u"productProductUnitId")},
                    {"code2", product.value(u"code2")},
                    {"name", product.value(u"name")},
                    {"unit", product.value(u"unit")},
                    {"catalogueArea", product.value(u"processingArea").toObject().value(u"id")}});
    }
    return out;
}

// The file with each area's units made concrete on the first use ("units").
QJsonObject& areasFile(SampleServer& server) {
    QJsonObject& file = server.fixture(kProcessingAreas);
    // The flag makes the build run once. Running it again would pull units back to the area the
    // catalogue names and undo the moves made by saveArea.
    if (file.value(u"ready").toBool())
        return file;
    const QList<QJsonObject> units = catalogueUnits(server);
    QJsonArray areas = file.value(u"areas").toArray();
    qint64 lastId = 0;
    for (qsizetype i = 0; i < areas.size(); ++i) {
        QJsonObject area = areas.at(i).toObject();
        const qint64 id = area.value(u"id").toInteger();
        lastId = qMax(lastId, id);
        // The "products" list is taken out of the area and continued as "units": with 4011 listed
        // and the catalogue naming this area for 5011, the area holds 4011 and 5011.
        QJsonArray held = area.take(u"products").toArray();
        for (const QJsonObject& unit : units)
            if (unit.value(u"catalogueArea").toInteger() == id)
                held.append(unit.value(u"productProductUnitId"));
        area.insert(u"units", held);
        areas.replace(i, area);
    }
    file.insert(u"areas", areas);
    // Kept as a counter for saveArea, which raises it for each new area.
    file.insert(u"lastId", lastId);
    file.insert(u"ready", true);
    return file;
}

qsizetype areaIndex(const QJsonArray& areas, qint64 id) {
    for (qsizetype i = 0; i < areas.size(); ++i) {
        const QJsonObject area = areas.at(i).toObject();
        // A negative "active" marks a deleted area, which is passed over here as if it did not
        // exist. An area without the field reads as 0 and is found.
        if (area.value(u"id").toInteger() == id && area.value(u"active").toInt() >= 0)
            return i;
    }
    return -1;
}

// The area holding a unit, 0 when none.
qint64 areaOfUnit(const QJsonArray& areas, qint64 unit) {
    // The first area in list order wins; since a save removes its units from other areas, there is
    // normally just one to find.
    for (const QJsonValue& value : areas) {
        const QJsonObject area = value.toObject();
        if (area.value(u"active").toInt() < 0)
            continue;
        for (const QJsonValue& held : area.value(u"units").toArray())
            if (held.toInteger() == unit)
                return area.value(u"id").toInteger();
    }
    return 0;
}

// The row of a unit as the area form and the picker read it; its id is the unit's.
QJsonObject unitRow(const QJsonObject& unit, qint64 areaId, qint64 comId) {
    // An areaId of 0 stands for a unit that no area holds, as areaOfUnit returns it.
    return {{"id", unit.value(u"productProductUnitId")},
            {"comId", comId},
            {"processingAreaId", areaId},
            {"productProductUnitId", unit.value(u"productProductUnitId")},
            {"code2", unit.value(u"code2")},
            {"name", unit.value(u"name")},
            {"unit", unit.value(u"unit")}};
}

qint64 areaCompany(const Call& call) {
    const QJsonArray ids = call.user.value(u"companyIds").toArray();
    // The user's first company, or the sample shop's 2001 when the user has none listed.
    return ids.isEmpty() ? 2001 : ids.first().toInteger();
}

Answer areaReply(bool ok, const QString& text) {
    // Refusals go out with 200 as well, so a client has to read "status" in the body to tell the
    // outcome. On a refusal the text stands in both "reason" and "message".
    return {200,
            QJsonObject{{"status", ok},
                        {"reason", ok ? QStringLiteral("OK") : text},
                        {"message", QJsonArray{QJsonObject{{"code", ok ? "OK" : "ERR"}, {"message", text}}}},
                        {"data", QJsonValue::Null}}};
}

Answer findArea(SampleServer& server, const Call& call) {
    const QJsonArray areas = areasFile(server).value(u"areas").toArray();
    const qsizetype at = areaIndex(areas, call.tail.toLongLong());
    if (at < 0)
        return areaReply(false, QStringLiteral("Không tìm thấy khu vực chế biến"));
    QJsonObject area = areas.at(at).toObject();
    // The bare ids leave the area object here and go out as full rows beside it.
    const QJsonArray held = area.take(u"units").toArray();
    const qint64 comId = areaCompany(call);
    area.insert(u"comId", comId);
    QJsonArray rows;
    const QList<QJsonObject> units = catalogueUnits(server);
    // Looping over the held ids first keeps the rows in the area's own order. An id whose product
    // has left the catalogue gives no row.
    for (const QJsonValue& unitId : held)
        for (const QJsonObject& unit : units)
            if (unit.value(u"productProductUnitId").toInteger() == unitId.toInteger())
                rows.append(unitRow(unit, area.value(u"id").toInteger(), comId));
    return SampleServer::ok(
        QJsonObject{{"processingArea", area}, {"processingAreaProductItemResponses", rows}});
}

// Create and update: the name is required, the units move here from any other area.
Answer saveArea(SampleServer& server, const Call& call, bool creating) {
    const QString name = call.body.value(u"name").toString().trimmed();
    if (name.isEmpty())
        return areaReply(false, QStringLiteral("Tên khu vực không được để trống"));
    const QJsonArray listed = call.body.value(u"listProduct").toArray();
    if (listed.isEmpty())
        return areaReply(false, QStringLiteral("Danh sách sản phẩm không được để trống"));
    // Reached only after the name and list checks, so a body failing those changes nothing in the
    // fixture.
    QJsonObject& file = areasFile(server);
    QJsonArray areas = file.value(u"areas").toArray();
    qsizetype at = -1;
    QJsonObject area;
    if (creating) {
        // The raised counter is written back at once, so the next create gets another number.
        const qint64 id = file.value(u"lastId").toInteger() + 1;
        file.insert(u"lastId", id);
        area = {{"id", id}, {"comId", areaCompany(call)}, {"createTime", "2024-01-07T08:00:00.000000"}};
    } else {
        at = areaIndex(areas, call.body.value(u"id").toInteger());
        if (at < 0)
            return areaReply(false, QStringLiteral("Không tìm thấy khu vực chế biến"));
        area = areas.at(at).toObject();
    }
    // Takes the listed units out of every area, the saved one included: if area A holds 1, 2 and 3
    // and area B is saved with 2 and 3, A keeps 1. The comparison is between JSON values, so the
    // list must carry ids as numbers, like the stored ones.
    for (qsizetype i = 0; i < areas.size(); ++i) {
        QJsonObject other = areas.at(i).toObject();
        QJsonArray kept;
        for (const QJsonValue& unit : other.value(u"units").toArray())
            if (!listed.contains(unit))
                kept.append(unit);
        other.insert(u"units", kept);
        areas.replace(i, other);
    }
    // Picks the row up again as the loop above left it; its units are then replaced by the whole
    // list.
    if (at >= 0)
        area = areas.at(at).toObject();
    area.insert(u"name", name);
    // An update that omits these two fields does not keep the stored values: "setting" becomes 0
    // and "active" becomes 1.
    area.insert(u"setting", call.body.value(u"setting").toInt());
    area.insert(u"active", call.body.value(u"active").toInt(1));
    area.insert(u"units", listed);
    // `at` is still -1 for a new area, which is what sends it to the append.
    if (at >= 0)
        areas.replace(at, area);
    else
        areas.append(area);
    file.insert(u"areas", areas);
    return areaReply(true, creating ? QStringLiteral("Thêm khu vực chế biến thành công")
                                    : QStringLiteral("Cập nhật khu vực chế biến thành công"));
}

Answer createProcessingArea(SampleServer& server, const Call& call) {
    return saveArea(server, call, true);
}

Answer updateProcessingArea(SampleServer& server, const Call& call) {
    return saveArea(server, call, false);
}

// A deleted area stays with status -1 and without units; the list no longer shows it.
Answer deleteProcessingArea(SampleServer& server, const Call& call) {
    QJsonObject& file = areasFile(server);
    QJsonArray areas = file.value(u"areas").toArray();
    const qsizetype at = areaIndex(areas, call.tail.toLongLong());
    if (at < 0)
        return areaReply(false, QStringLiteral("Không tìm thấy khu vực chế biến"));
    QJsonObject area = areas.at(at).toObject();
    area.insert(u"active", -1);
    // Emptying the list frees the units, so the picker shows them with area 0 until another area
    // is saved with them. Deleting the same area again answers that it was not found.
    area.insert(u"units", QJsonArray{});
    areas.replace(at, area);
    file.insert(u"areas", areas);
    return areaReply(true, QStringLiteral("Xoá khu vực chế biến thành công"));
}

// The picker's page of product units, searched by name or code without accents.
Answer productUnitPage(SampleServer& server, const Call& call) {
    const QString keyword =
        areaFolded(call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded));
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    // Page numbers start at 0. A missing or zero size becomes 1, so the caller gets one row a page
    // and not the whole list.
    const int size = qMax(1, call.query.queryItemValue(QStringLiteral("size")).toInt());
    const QJsonArray areas = areasFile(server).value(u"areas").toArray();
    const qint64 comId = areaCompany(call);
    QJsonArray matching;
    for (const QJsonObject& unit : catalogueUnits(server)) {
        if (!keyword.isEmpty() && !areaFolded(unit.value(u"name").toString()).contains(keyword) &&
            !areaFolded(unit.value(u"code2").toString()).contains(keyword))
            continue;
        const qint64 unitId = unit.value(u"productProductUnitId").toInteger();
        matching.append(unitRow(unit, areaOfUnit(areas, unitId), comId));
    }
    QJsonArray rows;
    // Page 2 of size 10 starts at index 20, so 25 matches leave 5 rows; a page past the end is
    // empty. The product is computed as qsizetype, which on 64-bit builds keeps large page numbers
    // from overflowing int.
    for (qsizetype i = qsizetype(page) * size; i < matching.size() && rows.size() < size; ++i)
        rows.append(matching.at(i));
    Answer answer = SampleServer::ok(rows);
    // The number of matches before paging, which the picker needs to know how many pages there
    // are.
    answer.body.insert(u"count", qint64(matching.size()));
    return answer;
}

// The routes ending in a slash carry `true`, and their handlers read the id after the slash from
// call.tail.
const Feature processingAreaForm({
    {"GET", QStringLiteral("/api/client/page/processing-area/find/"), &findArea, true},
    {"POST", QStringLiteral("/api/client/page/processing-area/create"), &createProcessingArea},
    {"POST", QStringLiteral("/api/client/page/processing-area/update"), &updateProcessingArea},
    {"POST", QStringLiteral("/api/client/page/processing-area/delete/"), &deleteProcessingArea, true},
    {"GET", QStringLiteral("/api/client/page/product-processing-area/get-with-paging"), &productUnitPage},
});

} // namespace

} // namespace sample
