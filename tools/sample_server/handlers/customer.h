#pragma once

#include "sample_server/feature.h"

namespace sample {

class SampleServer;

namespace customer_calls {

// The customer list of the signed-in user's company: "page", "size", "keyword", "type".
Answer list(SampleServer& server, const Call& call);

} // namespace customer_calls

} // namespace sample
