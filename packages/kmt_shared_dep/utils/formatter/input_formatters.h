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

// A comma typed as the last character becomes a point (decimal fields on keyboards that offer
// only ","); the selection stays.
struct CommaFormatter {
    static TextFieldValue format(const TextFieldValue& oldValue, const TextFieldValue& newValue);
};

// Keeps only the characters `allowed` accepts; the caret moves back by the characters removed
// before it.
TextFieldValue keepOnly(const TextFieldValue& value, bool (*allowed)(QChar));

// A mask: "#" any one character, "0" one digit, every other mask character a separator that is
// inserted as the user reaches it. Typed separators are ignored (the mask puts them back), input
// beyond the mask is dropped, and the caret moves past inserted separators.
struct MaskTextInputFormatter {
    QString mask;

    TextFieldValue format(const TextFieldValue& oldValue, const TextFieldValue& newValue) const;
};

// The input rule of a text field, chosen by a small integer kind; unknown kinds are plain text.
namespace FormatterEnum {

enum Kind {
    Text = 0,
    Digits = 1,
    TaxCode = 2,
    Code = 3,
    Money = 4,
    DigitsAndDash = 5,
    Decimal = 6,
    IdentityCard = 7,
    Phone = 8,
    Email = 9,
    Password = 10,
};

// Runs the kind's formatters, in order, over one edit.
TextFieldValue format(int kind, std::optional<int> maxLength, const TextFieldValue& oldValue,
                      const TextFieldValue& newValue);

} // namespace FormatterEnum

} // namespace kmt
