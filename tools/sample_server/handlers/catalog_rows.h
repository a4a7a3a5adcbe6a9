#pragma once

// The sample shop's one catalogue (data/catalog.json) in the forms the calls answer: the order
// page's product rows (one per product unit: the base unit and each conversion unit), groups,
// topping choices, and the offline download's rows. Every company gets the same rows under its
// own id.

#include "sample_server/sample_server.h"

namespace sample::catalog {

// The company a call is about: the query's "comId"/"companyId", else the user's first company.
qint64 companyOf(const Call& call);

// Order-taking rows of the products (`specials` false) or of the special lines "SP1", "SPCK",
// "SPGC" (`specials` true).
QJsonArray orderRows(SampleServer& server, qint64 comId, bool specials);
// The groups as the order page reads them.
QJsonArray groups(SampleServer& server, qint64 comId);
// The topping choices of a product (by product id): its topping groups and its single toppings.
QJsonArray toppingsOf(SampleServer& server, qint64 comId, qint64 productId);

// The offline download: every product unit and special line, and the groups with their counts.
QJsonArray offlineProducts(SampleServer& server, qint64 comId);
QJsonArray offlineGroups(SampleServer& server, qint64 comId);

} // namespace sample::catalog
