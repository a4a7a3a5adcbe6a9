#include "kmt_shared_dep/utils/currency/exact_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kmt {

namespace {

using i128 = __int128;

constexpr int kMaxDigits = 37; // 10^37 < 2^127 / 10: room for one carry

constexpr i128 pow10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Zero counts as one digit.
int digitCount(i128 m) {
    if (m < 0)
        m = -m;
    int n = 1;
    while (m >= 10) {
        m /= 10;
        ++n;
    }
    return n;
}

// m / 10^n rounded half away from zero.
i128 divRound(i128 m, int n) {
    if (n <= 0)
        return m;
    // Mantissas stay below 2 x 10^37, which is under half of 10^39, so from n = 39 the quotient
    // rounds to 0. Returning early also keeps pow10 from overflowing.
    if (n > kMaxDigits + 1)
        return 0;
    const i128 p = pow10(n);
    i128 q = m / p;
    const i128 r = m % p;
    // Division truncates toward zero and the remainder takes the sign of m, so its magnitude is
    // compared: 25 / 10 leaves 2 and 5, twice 5 reaches 10, and the result is 3; -25 gives -3.
    const i128 twice = (r < 0 ? -r : r) * 2;
    if (twice >= p)
        q += m < 0 ? -1 : 1;
    return q;
}

} // namespace

ExactDecimal ExactDecimal::of(double value) {
    ExactDecimal out;
    if (std::isnan(value) || value == 0)
        return out;
    if (std::isinf(value))
        value = std::copysign(std::numeric_limits<double>::max(), value);
    // Shortest round-trip digits with their exponent: "-1.2345e-05".
    std::array<char, 40> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    const char* p = buf.data();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    i128 mantissa = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        mantissa = mantissa * 10 + (*p - '0');
        if (afterPoint)
            ++fractionDigits;
    }
    int exponent = 0;
    // std::from_chars accepts a "-" but no "+", so a plus sign is stepped over.
    if (p < res.ptr)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exponent);
    // 12.5 arrives as "1.25e+01": mantissa 125, two fraction digits, exponent 1, so scale 1. 1e21
    // gives mantissa 1 and scale -21, which the block below turns into 10^21 with scale 0.
    int scale = fractionDigits - exponent; // value = mantissa x 10^-scale
    if (scale < 0) {
        // Whole numbers: the digits with zeros after them, as long as they fit.
        const int zeros = std::min(-scale, kMaxDigits - digitCount(mantissa));
        mantissa *= pow10(zeros);
        // The scale stays negative when not all the zeros fit, as with 1e300; the value is the
        // same either way.
        scale += zeros;
    }
    out.m_mantissa = negative ? -mantissa : mantissa;
    out.m_scale = scale;
    // Digits past the 37th decimal are rounded off, so 1e-40 becomes 0.
    return out.withScaleAtMost(kMaxDigits);
}

ExactDecimal ExactDecimal::withScaleAtMost(int scale) const {
    if (m_scale <= scale)
        return *this;
    ExactDecimal out;
    out.m_mantissa = divRound(m_mantissa, m_scale - scale);
    out.m_scale = scale;
    return out;
}

ExactDecimal ExactDecimal::operator+(const ExactDecimal& other) const {
    // A zero operand is passed over, so its scale cannot cost the other one any digits.
    if (other.m_mantissa == 0)
        return *this;
    if (m_mantissa == 0)
        return other;
    const ExactDecimal& low = m_scale <= other.m_scale ? *this : other;
    const ExactDecimal& high = m_scale <= other.m_scale ? other : *this;
    // The common scale: the finer one, unless the coarser operand would no longer fit.
    int target = high.m_scale;
    // 1e30 has 31 digits, so adding 0.123456789 at scale 9 would take 40. The target falls to 6
    // and the small operand is rounded to 0.123457.
    while (target > low.m_scale && digitCount(low.m_mantissa) + (target - low.m_scale) > kMaxDigits)
        --target;
    const ExactDecimal h = high.withScaleAtMost(target);
    ExactDecimal out;
    // The coarser operand is scaled up to match: 0.5 + 1.25 becomes 50 + 125 = 175 at scale 2.
    out.m_mantissa = low.m_mantissa * pow10(target - low.m_scale) + h.m_mantissa;
    out.m_scale = target;
    // Two 37-digit mantissas can add up to 38 digits. That still fits the integer, but one digit
    // is given up so that the next operation has its room.
    if (digitCount(out.m_mantissa) > kMaxDigits)
        out = out.withScaleAtMost(out.m_scale - 1);
    return out;
}

ExactDecimal ExactDecimal::operator-(const ExactDecimal& other) const {
    return *this + other.negated();
}

ExactDecimal ExactDecimal::negated() const {
    ExactDecimal out = *this;
    out.m_mantissa = -m_mantissa;
    return out;
}

ExactDecimal ExactDecimal::operator*(const ExactDecimal& other) const {
    if (m_mantissa == 0 || other.m_mantissa == 0)
        return {};
    ExactDecimal a = *this;
    ExactDecimal b = other;
    // Keep the product within range by giving up the smallest digits of the longer operand.
    while (digitCount(a.m_mantissa) + digitCount(b.m_mantissa) > kMaxDigits) {
        // Two mantissas of 17 digits make at most 34 and pass uncut; longer ones, as from chained
        // products, lose digits here. The scale drops with each digit, which keeps the magnitude.
        ExactDecimal& longer = digitCount(a.m_mantissa) >= digitCount(b.m_mantissa) ? a : b;
        longer.m_mantissa = divRound(longer.m_mantissa, 1);
        longer.m_scale -= 1;
    }
    ExactDecimal out;
    out.m_mantissa = a.m_mantissa * b.m_mantissa;
    out.m_scale = a.m_scale + b.m_scale;
    return out;
}

// Only the scale moves, so no digit is lost: 8 percent of 150 is 1200 at scale 0, then 1200 at
// scale 2, which is 12.
ExactDecimal ExactDecimal::shifted(int n) const {
    ExactDecimal out = *this;
    out.m_scale += n;
    return out;
}

double ExactDecimal::toDouble() const {
    if (m_mantissa == 0)
        return 0;
    // "<digits>e<exponent>", read with correct rounding.
    std::array<char, 64> buf{};
    // The digits come out last one first, so the buffer is filled from its end.
    char* end = buf.data() + buf.size();
    char* p = end;
    i128 m = m_mantissa < 0 ? -m_mantissa : m_mantissa;
    while (m > 0) {
        *--p = char('0' + int(m % 10));
        m /= 10;
    }
    if (m_mantissa < 0)
        *--p = '-';
    std::array<char, 80> text{};
    const auto len = end - p;
    std::copy(p, end, text.data());
    text[len] = 'e';
    // 21 at scale 1 is written as "21e-1" and read as 2.1.
    const auto expEnd = std::to_chars(text.data() + len + 1, text.data() + text.size(), -m_scale).ptr;
    double out = 0;
    std::from_chars(text.data(), expEnd, out);
    return out;
}

double exactAdd(double a, double b) {
    return (ExactDecimal::of(a) + ExactDecimal::of(b)).toDouble();
}

double exactSub(double a, double b) {
    return (ExactDecimal::of(a) - ExactDecimal::of(b)).toDouble();
}

double exactMul(double a, double b) {
    return (ExactDecimal::of(a) * ExactDecimal::of(b)).toDouble();
}

double exactPercent(double amount, double rate) {
    return (ExactDecimal::of(amount) * ExactDecimal::of(rate)).shifted(2).toDouble();
}

// The running total stays decimal and is turned into a double once, at the end; chained exactAdd
// calls would round at every step. An empty list gives 0.
double exactSum(const QList<double>& values) {
    ExactDecimal sum;
    for (const double v : values)
        sum += ExactDecimal::of(v);
    return sum.toDouble();
}

} // namespace kmt
