/*
 * Holds decimal numbers as strings of digits and rounds, compares and prints them by text work
 * alone. fromDouble, fromInteger and parse each hand out a normal form: at least one whole digit,
 * no leading zeros, no minus on zero. The other methods rely on that form, since isZero looks for
 * exactly "0" and compareMagnitude takes the longer whole part as the larger, so a value filled in
 * by hand must keep it too.
 */
#include "kmt_shared_dep/utils/currency/decimal_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kmt {

namespace {

QString stripLeadingZeros(const QString& digits) {
    // Stops at the last digit, so "000" leaves "0" and not an empty text. The empty whole part of
    // ".5" becomes "0" as well.
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits.at(i) == u'0')
        ++i;
    return digits.isEmpty() ? QStringLiteral("0") : digits.mid(i);
}

// Adds one to a string of decimal digits.
QString incremented(QString digits) {
    // Carries from the right: "199" becomes "200". When every digit is 9 the loop runs out and a 1
    // goes in front, so "999" becomes "1000" and the text grows by one.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits.at(i) != u'9') {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

} // namespace

DecimalText DecimalText::fromDouble(double value) {
    if (std::isnan(value) || value == 0)
        return {};
    if (std::isinf(value))
        value = std::copysign(std::numeric_limits<double>::max(), value);
    // Fixed notation, shortest round trip: at most 309 whole digits or 324 fraction digits.
    std::array<char, 400> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    // The text is plain ("-12.5"), so it is split where it stands rather than matched against the
    // general pattern: the order arithmetic rounds every figure of a cart through here.
    const char* begin = buf.data();
    DecimalText d;
    if (*begin == '-') {
        d.negative = true;
        ++begin;
    }
    const char* end = res.ptr;
    const char* point = std::find(begin, end, '.');
    d.intDigits = stripLeadingZeros(QString::fromLatin1(begin, point - begin));
    if (point != end)
        d.fracDigits = QString::fromLatin1(point + 1, end - point - 1);
    if (d.isZero())
        d.negative = false;
    return d;
}

DecimalText DecimalText::fromInteger(qint64 value) {
    DecimalText d;
    d.negative = value < 0;
    // The magnitude as unsigned, so the smallest qint64 keeps its digits.
    const quint64 magnitude = d.negative ? quint64(0) - quint64(value) : quint64(value);
    d.intDigits = QString::number(magnitude);
    if (magnitude == 0)
        d.negative = false;
    return d;
}

std::optional<DecimalText> DecimalText::parse(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^([-+]?)(\d*)(?:\.(\d*))?$)"));
    const auto m = pattern.match(text.trimmed());
    // The pattern lets both digit runs be empty, so "", "-" and "." match it and are turned away
    // here, while "5." and ".5" pass.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    DecimalText d;
    d.negative = m.captured(1) == QLatin1String("-");
    d.intDigits = stripLeadingZeros(m.captured(2));
    d.fracDigits = m.captured(3);
    if (d.isZero())
        d.negative = false;
    return d;
}

bool DecimalText::isZero() const {
    if (intDigits != QLatin1String("0"))
        return false;
    for (const QChar c : fracDigits) {
        if (c != u'0')
            return false;
    }
    return true;
}

DecimalText DecimalText::roundedHalfAway(int places) const {
    places = std::max(places, 0);
    // Zeros fill up a short fraction, so 2.5 at three places keeps "500".
    const QString kept = fracDigits.left(places).leftJustified(places, u'0');
    // Whole and fraction digits are joined so that a carry can cross the point: 9.995 at two
    // places makes "999", the dropped 5 turns it into "1000", and the split below gives 10.00.
    // Only the first dropped digit decides.
    QString digits = intDigits + kept;
    if (places < fracDigits.size() && fracDigits.at(places) >= u'5')
        digits = incremented(digits);
    DecimalText r;
    r.negative = negative;
    // The split counts from the right, because a carry may have made the text one digit longer.
    r.intDigits = stripLeadingZeros(digits.left(digits.size() - places));
    r.fracDigits = digits.right(places);
    if (r.isZero())
        r.negative = false;
    return r;
}

int DecimalText::compareMagnitude(const DecimalText& other) const {
    if (intDigits.size() != other.intDigits.size())
        return intDigits.size() < other.intDigits.size() ? -1 : 1;
    // With equal lengths and no leading zeros, text order is number order.
    if (const int c = intDigits.compare(other.intDigits); c != 0)
        return c < 0 ? -1 : 1;
    const qsizetype n = std::max(fracDigits.size(), other.fracDigits.size());
    for (qsizetype i = 0; i < n; ++i) {
        // A missing digit counts as 0, so 1.5 and 1.50 compare equal.
        const QChar a = i < fracDigits.size() ? fracDigits.at(i) : QChar(u'0');
        const QChar b = i < other.fracDigits.size() ? other.fracDigits.at(i) : QChar(u'0');
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

double DecimalText::toDouble() const {
    return toPlainText().toDouble();
}

QString DecimalText::toPlainText() const {
    QString s = negative ? QStringLiteral("-") : QString();
    s += intDigits;
    if (!fracDigits.isEmpty())
        s += u'.' + fracDigits;
    return s;
}

QString DecimalText::groupedInteger(QChar groupSeparator) const {
    QString out;
    const qsizetype n = intDigits.size();
    out.reserve(n + n / 3 + 1);
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits is still to come: "1234567" gets
        // one before the 2 and one before the 5. The fraction is left out unrounded.
        if (i > 0 && (n - i) % 3 == 0)
            out += groupSeparator;
        out += intDigits.at(i);
    }
    return negative ? u'-' + out : out;
}

} // namespace kmt
