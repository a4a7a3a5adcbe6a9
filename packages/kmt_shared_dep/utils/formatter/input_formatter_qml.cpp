/*
 * Carries one QML text field edit to the C++ input rules and returns the resulting text and caret
 * as a map. Nothing is kept between calls, so the field has to supply its previous text each time.
 */
#include "kmt_shared_dep/utils/formatter/input_formatter_qml.h"

#include "kmt_shared_dep/utils/formatter/input_formatters.h"

namespace kmt {

QVariantMap FormatterEnumQml::format(int kind, int maxLength, const QString& oldText, const QString& newText,
                                     int cursor) const {
    const std::optional<int> limit = maxLength > 0 ? std::optional<int>(maxLength) : std::nullopt;
    // The old caret is not passed in, so it is taken to be at the end; when a rule refuses the
    // edit, the caret lands there.
    const TextFieldValue result = FormatterEnum::format(kind, limit, TextFieldValue::withCaretAtEnd(oldText),
                                                        TextFieldValue{newText, cursor, cursor});
    return {{QStringLiteral("text"), result.text}, {QStringLiteral("cursor"), result.selectionExtent}};
}

QVariantMap FormatterEnumQml::comma(const QString& oldText, const QString& newText, int cursor) const {
    const TextFieldValue result = CommaFormatter::format(TextFieldValue::withCaretAtEnd(oldText),
                                                         TextFieldValue{newText, cursor, cursor});
    return {{QStringLiteral("text"), result.text}, {QStringLiteral("cursor"), result.selectionExtent}};
}

} // namespace kmt

#include "moc_input_formatter_qml.cpp"
