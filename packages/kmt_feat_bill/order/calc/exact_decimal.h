#pragma once

// The order arithmetic uses the shared exact decimal sums (the goods receipts add money the same
// way); the names stay reachable here for the order code.
#include "kmt_shared_dep/utils/currency/exact_decimal.h"

namespace kmt::bill {

using kmt::exactAdd;
using kmt::ExactDecimal;
using kmt::exactMul;
using kmt::exactPercent;
using kmt::exactSub;
using kmt::exactSum;

} // namespace kmt::bill
