#pragma once

#include <QList>

namespace kmt {

// Sums and products of amounts taken on their decimal texts, so that money adds up the way it is
// written: 0.7 + 0.1 gives 0.8 and 3 x 0.7 gives 2.1, where binary arithmetic gives 0.7999... and
// 2.0999..., which the company rounding (it cuts decimals) would turn into 0.79 and 2.09. Each
// operand stands for its shortest decimal text; the result is the double nearest to the exact
// decimal result. Exact to 38 significant digits; beyond that the smallest digits are rounded off.
class ExactDecimal {
public:
    ExactDecimal() = default;
    // NaN counts as 0; infinities as the largest finite value.
    static ExactDecimal of(double value);

    ExactDecimal operator+(const ExactDecimal& other) const;
    ExactDecimal operator-(const ExactDecimal& other) const;
    ExactDecimal operator*(const ExactDecimal& other) const;
    ExactDecimal& operator+=(const ExactDecimal& other) { return *this = *this + other; }
    // The value divided by 10^n (a percent: n = 2).
    ExactDecimal shifted(int n) const;
    ExactDecimal negated() const;
    bool isNegative() const { return m_mantissa < 0; }

    double toDouble() const;

private:
    __int128 m_mantissa = 0; // value = m_mantissa x 10^-m_scale
    int m_scale = 0;

    ExactDecimal withScaleAtMost(int scale) const;
};

// a + b, a - b, a x b and a x rate / 100 on the operands' decimal texts.
double exactAdd(double a, double b);
double exactSub(double a, double b);
double exactMul(double a, double b);
double exactPercent(double amount, double rate);
double exactSum(const QList<double>& values);

} // namespace kmt
