// The processing-area list the product editor's picker reads: a page of the company's areas,
// searched by name, filtered by status ("active"; absent: every area that is not deleted). Rows
// come from data/processing_areas.json (company 2001's, answered to any company under its id).

#include "sample_server/sample_server.h"

namespace sample {

namespace {

Answer processingAreaPage(SampleServer& server, const Call& call) {
    const QString name =
        call.query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded).trimmed().toLower();
    const QString active = call.query.queryItemValue(QStringLiteral("active"));
    const qint64 named = call.query.queryItemValue(QStringLiteral("comId")).toLongLong();
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = call.query.queryItemValue(QStringLiteral("size")).toInt();
    QJsonArray matching;
    for (const QJsonValue& v :
         server.fixture(QStringLiteral("processing_areas.json")).value(u"areas").toArray()) {
        QJsonObject area = v.toObject();
        const int status = area.value(u"active").toInt();
        if (active.isEmpty() ? status < 0 : status != active.toInt())
            continue;
        if (!name.isEmpty() && !area.value(u"name").toString().toLower().contains(name))
            continue;
        if (named > 0)
            area.insert(u"comId", named);
        matching.append(area);
    }
    QJsonArray rows;
    for (qsizetype i = size > 0 ? qsizetype(page) * size : 0;
         i < matching.size() && (size <= 0 || rows.size() < size); ++i)
        rows.append(matching.at(i));
    Answer answer = SampleServer::ok(rows);
    answer.body.insert(u"count", qint64(matching.size()));
    return answer;
}

const Feature processingAreas({
    {"GET", QStringLiteral("/api/client/page/processing-area/get-with-paging"), &processingAreaPage},
});

} // namespace

} // namespace sample
