#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The input checks of the forms. A null or blank text is invalid for every check.
namespace kmt::validate {

// A run of 10 to 14 digits anywhere in the text.
bool isPhoneValidate(const QString& text);
// A run of 9 to 12 digits anywhere in the text.
bool isIdentityCard(const QString& text);
// Not blank, and 6 to 50 UTF-16 code units long, blanks at the ends included.
bool isPasswordValidate(const QString& text);
// Four dot-separated numbers from 0 to 255, one to three digits each, and nothing else.
bool isIpAddress(const QString& text);
// An e-mail address (case ignored) whose domain has at least two labels, the last without digits.
bool isEmail(const QString& text);

// The error text of a labelled text field (empty when the text passes). A required field refuses a
// blank text with the label and " không được để trống!"; a text that is there must also have the
// form its kind asks for (phone 8, e-mail 9, identity card 7, tax code 2), whether the field is
// required or not: a required phone field holding two digits is no phone number.
QString labelFieldError(const QString& text, const QString& label, bool isValidate, int kind);
// The error text of a number field: only a required field refuses a blank text; the label is shown
// as given.
QString numberFieldError(const QString& text, const QString& label, bool isValidate);

} // namespace kmt::validate

namespace kmt::StringUtils {

// True for a null text and one that is empty once blanks are trimmed.
inline bool isNullOrEmpty(const QString& text) {
    return text.trimmed().isEmpty();
}
inline bool isStringNotEmpty(const QString& text) {
    return !isNullOrEmpty(text);
}

} // namespace kmt::StringUtils

namespace kmt {

// The checks for QML: Validate.isEmail(text).
class ValidateQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Validate)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE bool isPhoneValidate(const QString& text) const { return validate::isPhoneValidate(text); }
    Q_INVOKABLE bool isIdentityCard(const QString& text) const { return validate::isIdentityCard(text); }
    Q_INVOKABLE bool isPasswordValidate(const QString& text) const {
        return validate::isPasswordValidate(text);
    }
    Q_INVOKABLE bool isIpAddress(const QString& text) const { return validate::isIpAddress(text); }
    Q_INVOKABLE bool isEmail(const QString& text) const { return validate::isEmail(text); }
    Q_INVOKABLE bool isStringNotEmpty(const QString& text) const {
        return StringUtils::isStringNotEmpty(text);
    }
    Q_INVOKABLE QString labelFieldError(const QString& text, const QString& label, bool isValidate,
                                        int kind) const {
        return validate::labelFieldError(text, label, isValidate, kind);
    }
    Q_INVOKABLE QString numberFieldError(const QString& text, const QString& label, bool isValidate) const {
        return validate::numberFieldError(text, label, isValidate);
    }
};

} // namespace kmt
