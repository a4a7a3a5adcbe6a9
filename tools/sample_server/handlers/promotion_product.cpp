// The promotion picker's product page: POST ".../product/get-with-paging2" with the picker's
// body ("ids", "groupIds", "page", "size", "keyword", "isDefault", "comId"), answered from the
// shop's one catalogue as order-taking rows (one per product unit, with the groups it belongs
// to), searched by name or code and paged.

#include "sample_server/handlers/catalog_rows.h"
#include "sample_server/sample_server.h"

namespace sample {

namespace {

// Answers one product search: productPage turns the request body into filters, takes the company's
// rows from catalog::orderRows, keeps those that pass every filter and cuts out one page. An empty
// filter lets all rows through. Keyword and row text both go through foldedText, so letter case
// does not matter and an accented letter matches whether it is one character or a base letter with
// combining marks.
QString foldedText(const QString& text) {
    return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QList<qint64> idList(const QJsonValue& value) {
    QList<qint64> out;
    for (const QJsonValue& v : value.toArray())
        out.append(v.toInteger());
    return out;
}

bool inAnyGroup(const QJsonObject& row, const QList<qint64>& groupIds) {
    for (const QJsonValue& g : row.value(u"groups").toArray())
        if (groupIds.contains(g.toObject().value(u"id").toInteger()))
            return true;
    return false;
}

Answer productPage(SampleServer& server, const Call& call) {
    // Only a JSON number counts here; a "comId" sent as text falls back to catalog::companyOf.
    const qint64 comId = call.body.value(u"comId").isDouble() ? call.body.value(u"comId").toInteger()
                                                              : catalog::companyOf(call);
    const QList<qint64> ids = idList(call.body.value(u"ids"));
    const QList<qint64> groupIds = idList(call.body.value(u"groupIds"));
    const QString keyword = foldedText(call.body.value(u"keyword").toString().trimmed());
    const int page = std::max(0, call.body.value(u"page").toInt());
    // A missing size means 20, while zero or less becomes 1. Page 2 of size 20 starts at index 40.
    const int size = std::max(1, call.body.value(u"size").toInt(20));
    QJsonArray matching;
    for (const QJsonValue& v : catalog::orderRows(server, comId, false)) {
        const QJsonObject row = v.toObject();
        // "ids" name product units, not products, so one unit of a product can match without its
        // others.
        if (!ids.isEmpty() && !ids.contains(row.value(u"productProductUnitId").toInteger()))
            continue;
        if (!groupIds.isEmpty() && !inAnyGroup(row, groupIds))
            continue;
        if (!keyword.isEmpty() && !foldedText(row.value(u"productName").toString()).contains(keyword) &&
            !foldedText(row.value(u"productCode").toString()).contains(keyword))
            continue;
        matching.append(row);
    }
    QJsonArray rows;
    for (qsizetype i = qsizetype(page) * size; i < matching.size() && rows.size() < size; ++i)
        rows.append(matching.at(i));
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", rows},
                             {"count", qint64(matching.size())}}};
}

const Feature promotionProduct({
    {"POST", QStringLiteral("/api/client/page/product/get-with-paging2"), &productPage},
});

} // namespace

} // namespace sample
