#include "kmt_shared_dep/utils/validate/validate.h"

#include "kmt_core/utils/translate.h"

#include <QRegularExpression>

namespace kmt::validate {

namespace {

// Letters beyond ASCII that addresses may hold. Patterns use [0-9] and \z: \d would take any
// script's digits and $ would let a trailing line break through.
constexpr auto kWide = R"(\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF})";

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
    static const QRegularExpression ip(QStringLiteral(
        R"(^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.)"
        R"((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\z)"));
    return containsRun(text.toLower(), ip);
}

bool isEmail(const QString& text) {
    static const QRegularExpression email(emailPattern());
    return containsRun(text.toLower(), email);
}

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

} // namespace kmt::validate
