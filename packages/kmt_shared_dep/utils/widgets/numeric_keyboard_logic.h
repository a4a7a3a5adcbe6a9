#pragma once

#include "kmt_shared_dep/utils/formatter/input_formatters.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt {

// What the on-screen numeric keypad does to the text it edits: the keys, the format check after
// each of them and the quick amounts. The panel in QML (NumericKeyboard.qml) only draws the keys and
// hands each press here.
struct NumericKeypad {
    // 0: whole money amounts; anything else, and none: decimal numbers.
    std::optional<int> typeFormatInput;
    // Most digits after the point; 3 when none.
    std::optional<int> lastDecimal;
    // The largest value, handed to the decimal formatter.
    std::optional<QString> customMaxValue;
    // Nothing the keypad does changes the text (clearing a selection included).
    bool isReadOnly = false;

    struct Result {
        TextFieldValue value;
        // The screen's change callback runs after this key.
        bool callOnChange = false;
        bool operator==(const Result&) const = default;
    };

    // The format check of one key: the text to show instead of `newText`, or `oldText` when the
    // key is refused.
    QString formatCheck(const QString& oldText, const QString& newText) const;

    // A text key ("0" to "9", "000", ".", or "" for a blank key) replaces the selection.
    Result pressText(const TextFieldValue& current, const QString& key) const;
    Result backspace(const TextFieldValue& current) const;
    // "CE": the empty text, through the format check's update step.
    Result clear(const TextFieldValue& current) const;
    // A quick amount replaces the text from its start up to the caret.
    Result pickAmount(const TextFieldValue& current, const QString& amount) const;

    // Up to three suggested amounts for the text, as shown.
    static QStringList quickAmounts(const QString& text);

private:
    Result update(const TextFieldValue& current, const QString& text) const;
};

// The keypad's logic for QML: set the options, hand it each press with the controller's text and
// selection; each call returns { text, cursor, callOnChange }.
class NumericKeypadQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NumericKeypad)
    Q_PROPERTY(QVariant typeFormatInput MEMBER m_typeFormatInput)
    Q_PROPERTY(QVariant lastDecimal MEMBER m_lastDecimal)
    Q_PROPERTY(QVariant customMaxValue MEMBER m_customMaxValue)
    Q_PROPERTY(bool isReadOnly MEMBER m_isReadOnly)
    // The height the system keyboard covers at the bottom; the panel keeps above it.
    Q_PROPERTY(double systemInset READ systemInset NOTIFY systemInsetChanged)
public:
    explicit NumericKeypadQml(QObject* parent = nullptr);

    double systemInset() const;

    Q_INVOKABLE QVariantMap pressText(const QString& text, int selectionStart, int selectionEnd,
                                      const QString& key) const;
    Q_INVOKABLE QVariantMap backspace(const QString& text, int selectionStart, int selectionEnd) const;
    Q_INVOKABLE QVariantMap clear(const QString& text, int selectionStart, int selectionEnd) const;
    Q_INVOKABLE QVariantMap pickAmount(const QString& text, int selectionStart, int selectionEnd,
                                       const QString& amount) const;
    Q_INVOKABLE QStringList quickAmounts(const QString& text) const {
        return NumericKeypad::quickAmounts(text);
    }

Q_SIGNALS:
    void systemInsetChanged();

private:
    NumericKeypad keypad() const;

    QVariant m_typeFormatInput;
    QVariant m_lastDecimal;
    QVariant m_customMaxValue;
    bool m_isReadOnly = false;
};

} // namespace kmt
