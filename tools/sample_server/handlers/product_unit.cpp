// The product editor's unit calls and the product pictures: a new name in the company's unit list,
// the delete of one saved conversion unit (found in whichever product holds it), and the pictures
// the product form stored (handlers/product.cpp), answered by address without a login, as a
// picture host would. Everything lives in data/catalog.json, in memory.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

const QString kUnitCatalog = QStringLiteral("catalog.json");

Answer unitAnswer(const QJsonValue& data, const QString& reason) {
    Answer answer = SampleServer::ok(data);
    answer.body.insert(u"reason", reason);
    answer.body.insert(u"message", QJsonArray{QJsonObject{{"code", "SUCCESS"}, {"message", reason}}});
    return answer;
}

// "comId" and "unitName"; a name that is empty or already listed (letter case aside) is refused.
Answer createProductUnit(SampleServer& server, const Call& call) {
    const QString name = call.body.value(u"unitName").toString().trimmed();
    if (name.isEmpty())
        return SampleServer::failure(400, QStringLiteral("Tên đơn vị không được để trống"));
    QJsonArray units = server.fixture(kUnitCatalog).value(u"units").toArray();
    qint64 id = 100;
    for (const QJsonValue& v : units) {
        if (v.toObject().value(u"name").toString().compare(name, Qt::CaseInsensitive) == 0)
            return SampleServer::failure(400, QStringLiteral("Đơn vị tính đã tồn tại"));
        id = qMax(id, v.toObject().value(u"id").toInteger());
    }
    const QJsonObject unit{{"id", id + 1}, {"name", name}};
    units.append(unit);
    server.fixture(kUnitCatalog).insert(u"units", units);
    const qint64 company = call.body.value(u"comId").toInteger();
    return unitAnswer(QJsonObject{{"id", id + 1}, {"comId", company}, {"name", name}, {"description", ""}},
                      QStringLiteral("Thêm đơn vị tính thành công"));
}

// "comId" and "id" (the conversion unit's own id).
Answer deleteConversionUnit(SampleServer& server, const Call& call) {
    const qint64 id = call.body.value(u"id").toInteger();
    QJsonArray products = server.fixture(kUnitCatalog).value(u"products").toArray();
    for (qsizetype p = 0; p < products.size(); ++p) {
        QJsonObject product = products.at(p).toObject();
        QJsonArray units = product.value(u"conversionUnits").toArray();
        for (qsizetype u = 0; u < units.size(); ++u) {
            if (units.at(u).toObject().value(u"id").toInteger() != id)
                continue;
            units.removeAt(u);
            product.insert(u"conversionUnits", units);
            products.replace(p, product);
            server.fixture(kUnitCatalog).insert(u"products", products);
            return unitAnswer(QJsonValue::Null, QStringLiteral("Xoá đơn vị quy đổi thành công"));
        }
    }
    return SampleServer::failure(400, QStringLiteral("Không tìm thấy đơn vị quy đổi"));
}

Answer servePicture(SampleServer& server, const Call& call) {
    const QJsonValue stored = server.fixture(kUnitCatalog).value(u"pictures").toObject().value(call.tail);
    if (!stored.isString())
        return SampleServer::failure(404, QStringLiteral("Không tìm thấy ảnh"));
    Answer answer;
    answer.raw = QByteArray::fromBase64(stored.toString().toLatin1());
    const QString name = call.tail.toLower();
    answer.contentType =
        name.endsWith(u".png") ? QByteArrayLiteral("image/png") : QByteArrayLiteral("image/jpeg");
    return answer;
}

const Feature productUnits({
    {"POST", QStringLiteral("/api/client/page/product/create-product-unit"), &createProductUnit},
    {"PUT", QStringLiteral("/api/client/page/product/delete-product-conversion-unit"), &deleteConversionUnit},
    {"GET", QStringLiteral("/images/"), &servePicture, true, false},
});

} // namespace

} // namespace sample
