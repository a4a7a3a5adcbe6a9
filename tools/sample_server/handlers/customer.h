#pragma once

#include "sample_server/feature.h"

namespace sample {

class SampleServer;

namespace customer_calls {

// The customer list of the signed-in user's company: "page", "size", "keyword", "type".
Answer list(SampleServer& server, const Call& call);

// A point or balance change of the listed customers: types 0 top up, 1 add points, 2 subtract
// points, 3 exchange points for money; each change is also a row of the card history.
Answer savePoint(SampleServer& server, const Call& call);

// A customer's card history: "customerId", "type" (1 points, 2 money), "page", "size".
Answer cardHistory(SampleServer& server, const Call& call);

} // namespace customer_calls

} // namespace sample
