// The catalogue the order page keeps for selling without the server: every product unit, special
// line and product group of the shop's one catalogue (catalog.json), and its customers, at once.

#include "sample_server/handlers/catalog_rows.h"
#include "sample_server/sample_server.h"

namespace sample {

namespace {

Answer offlineRowsAnswer(const QJsonArray& rows) {
    Answer answer = SampleServer::ok(rows);
    answer.body.insert(u"count", rows.size());
    return answer;
}

// The call's tail is the company id; without one, the user's company.
qint64 offlineCompanyOf(const Call& call) {
    bool ok = false;
    const qint64 id = call.tail.toLongLong(&ok);
    return ok ? id : catalog::companyOf(call);
}

Answer productsForOffline(SampleServer& server, const Call& call) {
    return offlineRowsAnswer(catalog::offlineProducts(server, offlineCompanyOf(call)));
}

Answer customers(SampleServer& server, const Call&) {
    return offlineRowsAnswer(server.fixture(QStringLiteral("offline.json")).value(u"customers").toArray());
}

const Feature offline({
    {"GET", QStringLiteral("/api/client/page/product/get-all-for-offline"), &productsForOffline, true},
    {"GET", QStringLiteral("/api/client/page/customer/get-all-for-offline"), &customers, true},
});

} // namespace

} // namespace sample
