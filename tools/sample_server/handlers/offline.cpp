// The catalogue the order page keeps for selling without the server: every product, product group
// and customer of the shop at once.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

Answer listOf(SampleServer& server, const QString& list) {
    const QJsonArray rows = server.fixture(QStringLiteral("offline.json")).value(list).toArray();
    Answer answer = SampleServer::ok(rows);
    answer.body.insert(u"count", rows.size());
    return answer;
}

Answer products(SampleServer& server, const Call&) {
    return listOf(server, QStringLiteral("products"));
}

Answer productGroups(SampleServer& server, const Call&) {
    return listOf(server, QStringLiteral("productGroups"));
}

Answer customers(SampleServer& server, const Call&) {
    return listOf(server, QStringLiteral("customers"));
}

const Feature offline({
    {"GET", QStringLiteral("/api/client/page/product/get-all-for-offline"), &products, true},
    {"GET", QStringLiteral("/api/client/page/product-group/get-all-for-offline"), &productGroups, true},
    {"GET", QStringLiteral("/api/client/page/customer/get-all-for-offline"), &customers, true},
});

} // namespace

} // namespace sample
