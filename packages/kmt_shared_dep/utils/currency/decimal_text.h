#pragma once

#include <QString>

#include <optional>

namespace kmt {

// A decimal number held as its digits, so money is rounded and cut on the number the user sees
// ("0.1", "2.675") rather than on the binary value behind it, and large amounts keep every digit.
struct DecimalText {
    bool negative = false;
    QString intDigits = QStringLiteral("0"); // no leading zeros
    QString fracDigits;                      // may end in zeros

    // The shortest text that reads back as `value`, never in exponent form: 0.1 gives "0.1",
    // 1e21 gives "1000000000000000000000". Infinities stand as the largest finite value, NaN as 0.
    static DecimalText fromDouble(double value);
    static DecimalText fromInteger(qint64 value);
    // A plain decimal text: an optional sign, digits, an optional "." and digits; blanks around it
    // are ignored. Anything else gives none.
    static std::optional<DecimalText> parse(const QString& text);

    bool isZero() const;
    // Rounded to `places` decimals (a whole number by default), halves away from zero; the result
    // has exactly `places` fraction digits, and a result of zero carries no sign.
    DecimalText roundedHalfAway(int places = 0) const;
    // The magnitude compared with another, ignoring signs: -1, 0 or 1.
    int compareMagnitude(const DecimalText& other) const;
    double toDouble() const;

    // "-1234.5": the sign, the digits, and the fraction when there is one.
    QString toPlainText() const;
    // The whole part with `groupSeparator` between groups of three digits and the sign in front.
    QString groupedInteger(QChar groupSeparator) const;
};

} // namespace kmt
