#pragma once

// The value of a reply read straight from its bytes (json_bytes.h), for the records that give a
// reading of their own: `static T fromJsonBytes(const json::BytesValue&)`.

#include <rapidjson/fwd.h>

namespace kmt::json {

using BytesValue = rapidjson::Value;

} // namespace kmt::json
