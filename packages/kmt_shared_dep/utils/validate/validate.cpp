/*
 * Checks texts typed into forms and turns failures into translated error texts. The yes/no checks
 * refuse a blank text first and, except for the password length check, then search it with a
 * pattern compiled once, on first use. The field error functions pick a check by kind and return
 * an empty string for a pass. wholeNumber reads digits with an overflow check, and aboveMaxError
 * relies on its empty result to recognise a number above the limit.
 */
#include "kmt_shared_dep/utils/validate/validate.h"

#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/validate/whole_number.h"

#include <QLocale>
#include <QRegularExpression>

namespace kmt::validate {

namespace {

// Letters beyond ASCII that addresses may hold. Patterns use [0-9] and \z: \d would take any
// script's digits and $ would let a trailing line break through.
constexpr auto kWide = R"(\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF})";

// kWide is bare range text without brackets, so each use must sit inside an open character class.
// The pattern lists only lower-case a to z, which is why isEmail lowers the text before matching.
QString emailPattern() {
    const QString wide = QString::fromLatin1(kWide);
    const QString atomChar = QStringLiteral("[a-z0-9!#$%&'*+\\-/=?^_`{|}~") + wide + u']';
    const QString dotAtom = atomChar + QStringLiteral("+(?:\\.") + atomChar + QStringLiteral("+)*");
    const QString fws = QStringLiteral(R"((?:(?:[\x20\t]*\r\n)?[\x20\t]+))");
    const QString qtext =
        QStringLiteral(R"([\x01-\x08\x0b\x0c\x0e-\x1f\x7f\x21\x23-\x5b\x5d-\x7e)") + wide + u']';
    const QString quotedPair = QStringLiteral(R"(\\[\x01-\x09\x0b\x0c\x0d-\x7f)") + wide + u']';
    const QString quoted = QStringLiteral("\"(?:") + fws + QStringLiteral("?(?:") + qtext + u'|' +
                           quotedPair + QStringLiteral("))*") + fws + QStringLiteral("?\"");
    const QString alnum = QStringLiteral("[a-z0-9") + wide + u']';
    const QString alpha = QStringLiteral("[a-z") + wide + u']';
    const QString inner = QStringLiteral("[a-z0-9\\-._~") + wide + QStringLiteral("]*");
    const QString label = QStringLiteral("(?:") + alnum + u'|' + alnum + inner + alnum + u')';
    const QString lastLabel = QStringLiteral("(?:") + alpha + u'|' + alpha + inner + alpha + u')';
    return QStringLiteral("^(?:") + dotAtom + u'|' + quoted + QStringLiteral(")@(?:") + label +
           QStringLiteral("\\.)+") + lastLabel + QStringLiteral("\\z");
}

bool containsRun(const QString& text, const QRegularExpression& pattern) {
    return !text.trimmed().isEmpty() && pattern.match(text).hasMatch();
}

} // namespace

// The digits must be unbroken: "tel 0123456789" passes, "0123 456 789" does not.
bool isPhoneValidate(const QString& text) {
    static const QRegularExpression run(QStringLiteral("[0-9]{10,14}"));
    return containsRun(text, run);
}

bool isIdentityCard(const QString& text) {
    static const QRegularExpression run(QStringLiteral("[0-9]{9,12}"));
    return containsRun(text, run);
}

bool isPasswordValidate(const QString& text) {
    return !text.trimmed().isEmpty() && text.size() >= 6 && text.size() <= 50;
}

bool isIpAddress(const QString& text) {
    // Each number tries 250-255, then 200-249, then up to three digits led by 0 or 1. "256" fits
    // none of them, while "007" passes.
    static const QRegularExpression ip(QStringLiteral(
        R"(^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.)"
        R"((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\z)"));
    return containsRun(text.toLower(), ip);
}

bool isEmail(const QString& text) {
    static const QRegularExpression email(emailPattern());
    return containsRun(text.toLower(), email);
}

// The label goes through the translation here and in aboveMaxError, but not in numberFieldError. A
// kind without a case below passes with any text.
QString labelFieldError(const QString& text, const QString& label, bool isValidate, int kind) {
    // A required field asks only to be filled: its form is the server's to judge. The form of a
    // text is checked only where the field may stay empty.
    if (isValidate)
        return StringUtils::isNullOrEmpty(text) ? kmt::tr(label) + kmt::tr(QStringLiteral("bills_errorEmpty"))
                                                : QString();
    if (StringUtils::isNullOrEmpty(text))
        return {};
    switch (kind) {
    case 8:
        return isPhoneValidate(text) ? QString() : kmt::tr(QStringLiteral("bills_errorPhoneNumberType"));
    case 9:
        return isEmail(text) ? QString() : kmt::tr(QStringLiteral("bills_errorEmail"));
    case 7:
        return isIdentityCard(text) ? QString() : kmt::tr(QStringLiteral("bills_errorIdentityCard"));
    // Counts the raw text, blanks at the ends included, and does not look at which characters it
    // holds.
    case 2:
        return text.size() < 10 ? kmt::tr(QStringLiteral("bills_errorTaxCodeCount")) : QString();
    default:
        return {};
    }
}

QString numberFieldError(const QString& text, const QString& label, bool isValidate) {
    if (isValidate && StringUtils::isNullOrEmpty(text))
        return label + kmt::tr(QStringLiteral("bills_errorEmpty"));
    return {};
}

// Commas are skipped only before the point; after it a comma or a second point makes the text no
// number. Fraction digits are still checked, then dropped.
std::optional<qint64> wholeNumber(const QString& text, qint64 max) {
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    const bool negative = trimmed.startsWith(u'-');
    if (negative)
        ++i;
    quint64 value = 0;
    bool digits = false;
    bool fraction = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c == u',' && !fraction)
            continue;
        if (c == u'.' && !fraction) {
            fraction = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (fraction)
            continue;
        digits = true;
        // Tests before multiplying, so the value cannot wrap round. With max 100 and value 10,
        // digit 0 gives (100 - 0) / 10 = 10 and 100 is accepted; digit 5 gives 95 / 10 = 9, and
        // 105 is refused.
        const quint64 digit = quint64(c.unicode() - u'0');
        // Past `max` already: no further digit can bring it back.
        if (value > (quint64(max) - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    // Only digits before the point count, so ".5" and "-" are no numbers.
    if (!digits)
        return std::nullopt;
    // The limit applies to the size without its sign, so "-200" is refused for a max of 100.
    return negative ? -qint64(value) : qint64(value);
}

QString aboveMaxError(const QString& text, const QString& label, qint64 max) {
    // A text that is no number at all is the formatter's to keep out; only a number too large is
    // refused here.
    static const QRegularExpression number(QStringLiteral(R"(^-?[0-9,]*[0-9][0-9,]*(\.[0-9]*)?\z)"));
    // The pattern demands a digit before the point and no stray characters, so an empty
    // wholeNumber result can then only mean "too large". The optional is tested for presence, so a
    // value of 0 counts as fitting.
    if (!number.match(text.trimmed()).hasMatch() || wholeNumber(text, max))
        return {};
    return kmt::tr(label) + kmt::tr(QStringLiteral("productDetail_errorAboveCap"),
                                    {{QStringLiteral("max"), QLocale(QLocale::English).toString(max)}});
}

} // namespace kmt::validate

#include "moc_validate.cpp"
