#pragma once

#include <QString>

#include <optional>

namespace kmt {

// What a text field holds: its text and its selection (base == extent is the caret), in UTF-16
// positions.
struct TextFieldValue {
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;

    static TextFieldValue withCaretAtEnd(const QString& text) {
        return {text, int(text.size()), int(text.size())};
    }
    bool operator==(const TextFieldValue&) const = default;
};

// Money fields: whatever is typed is shown grouped as a whole amount, caret at the end; a
// keystroke that brings any character but digits, "-", "." and "," is refused.
struct NumericTextFormatter {
    static TextFieldValue format(const TextFieldValue& oldValue, const TextFieldValue& newValue);
};

// A length limit counted in user-perceived characters: a letter with its marks or a joined emoji
// sequence counts as one. None or -1 means no limit.
struct LengthLimitingTextFieldFormatterFixed {
    std::optional<int> maxLength;

    TextFieldValue format(const TextFieldValue& oldValue, const TextFieldValue& newValue) const;
    // The number of user-perceived characters of a text.
    static int characterCount(const QString& text);
};

} // namespace kmt
