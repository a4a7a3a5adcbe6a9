#include "kmt_shared_dep/utils/currency/convert_decimal.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kmt::ConvertDecimal {

double d(double value) {
    if (std::isnan(value))
        return 0;
    if (std::isinf(value) || value == 0)
        return value == 0 ? 0.0 : value;
    std::array<char, 64> buf{};
    const auto written =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, 14);
    double out = 0;
    std::from_chars(buf.data(), written.ptr, out);
    return out;
}

} // namespace kmt::ConvertDecimal
