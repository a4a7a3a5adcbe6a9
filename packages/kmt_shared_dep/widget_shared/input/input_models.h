#pragma once

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The option records of the shared inputs: plain bundles of settings that a form fills and hands to
// a control. A record belongs to its form; the control reads it and, for the labelled field, writes
// its default validator into it when it has none.
#define KMT_OPTION(Type, name, ...)                                                                          \
    Q_PROPERTY(Type name MEMBER name NOTIFY optionsChanged)                                                  \
public:                                                                                                      \
    Type name{__VA_ARGS__};

// A callback option: a JS function (QJSValue has no equality, so every write notifies).
#define KMT_CALLBACK(name, Setter)                                                                           \
    Q_PROPERTY(QJSValue name READ name WRITE Setter NOTIFY optionsChanged)                                   \
public:                                                                                                      \
    QJSValue name() const {                                                                                  \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Setter(const QJSValue& value) {                                                                     \
        m_##name = value;                                                                                    \
        Q_EMIT optionsChanged();                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    QJSValue m_##name;

namespace kmt {

// The text of one field and its selection (start == end is the caret): the field, the numeric
// keypad and the form share it; the control never owns it.
class TextEditingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)
public:
    using QObject::QObject;

    QString text() const { return m_text; }
    // Sets the text; the selection is kept inside it.
    void setText(const QString& text);
    int selectionStart() const { return m_start; }
    int selectionEnd() const { return m_end; }
    Q_INVOKABLE void setSelection(int start, int end);
    // Empties the text.
    Q_INVOKABLE void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged();
    void selectionChanged();

private:
    QString m_text;
    int m_start = 0;
    int m_end = 0;
};

// KMTInputText's options.
class KMTInputTextModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    // What the keyboard's action key does.
    enum InputAction { Next = 0, Done = 1 };
    Q_ENUM(InputAction)

    using QObject::QObject;

    KMT_OPTION(QUrl, icon)
    // An icon-font glyph in front of the text, when `icon` is empty.
    KMT_OPTION(QString, iconName)
    KMT_OPTION(QString, hintText)
    KMT_OPTION(kmt::TextEditingController*, textController, nullptr)
    KMT_OPTION(QQuickItem*, nextNode, nullptr)
    KMT_OPTION(bool, isPassword, false)
    KMT_OPTION(int, iconNextInputAction, Next)
    KMT_CALLBACK(submitFunc, setSubmitFunc)
    KMT_CALLBACK(nextCallback, setNextCallback)
    // Given the text, returns the error text, or "" when the text passes.
    KMT_CALLBACK(validator, setValidator)
    // The input rule: a kind of FormatterEnum (0 to 10).
    KMT_OPTION(int, inputFormatters, 0)
    // Qt.inputMethodHints of the system keyboard.
    KMT_OPTION(int, textInputType, Qt::ImhNone)
    // -1: no limit.
    KMT_OPTION(int, maxLength, -1)
    KMT_OPTION(bool, readOnly, false)
    KMT_OPTION(bool, autoFocus, false)
    KMT_OPTION(QColor, fillColor, Qt::transparent)
    KMT_OPTION(QColor, textColor, Qt::black)
    // Light grey hint, dark grey icons.
    KMT_OPTION(QColor, hintColor, 0xBD, 0xBD, 0xBD)
    KMT_OPTION(QColor, iconColor, 0x61, 0x61, 0x61)
    // 0: the theme's small size (the hint follows the text's size).
    KMT_OPTION(double, fontSize, 0)
    KMT_CALLBACK(changedCallback, setChangedCallback)
    KMT_OPTION(int, maxLines, 1)
    // Shown at the end instead of the clear and eye buttons.
    KMT_OPTION(QQmlComponent*, trailing, nullptr)
    // Qt.AlignLeft, Qt.AlignHCenter, ...
    KMT_OPTION(int, textAlign, Qt::AlignLeft)
    KMT_OPTION(bool, enable, true)
    KMT_CALLBACK(tapCallback, setTapCallback)
    // -1: the field's own spacing.
    KMT_OPTION(double, contentPadding, -1)
    // No underline: the caller draws its own border.
    KMT_OPTION(bool, borderless, false)
    KMT_OPTION(bool, showCursor, true)
    KMT_OPTION(bool, isShowSuffix, true)
    // -1: 8 logical pixels left and right.
    KMT_OPTION(double, padding, -1)

Q_SIGNALS:
    void optionsChanged();
};

// KMTInputWithLabel's label line.
class KMTInputLabelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    // A translation key; a text that is no key shows unchanged.
    KMT_OPTION(QString, label)
    // The field is required: a red " *" follows the label.
    KMT_OPTION(bool, isValidate, false)
    KMT_OPTION(double, paddingLabel, 0)

Q_SIGNALS:
    void optionsChanged();
};

// KMTInputNumber's options.
class KMTInputNumberModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    // Shown as given (no translation), also in the empty-field error.
    KMT_OPTION(QString, label)
    // The text the numeric keypad and the field edit.
    KMT_OPTION(kmt::TextEditingController*, notifier, nullptr)
    KMT_OPTION(kmt::KMTInputTextModel*, textModel, nullptr)
    KMT_OPTION(bool, isValidate, false)
    KMT_OPTION(QString, hintText)
    KMT_OPTION(bool, autoFocus, false)
    // The largest amount accepted; undefined: no maximum of its own.
    KMT_OPTION(QVariant, customMaxValue)
    // Decimals kept: 0 makes it a whole-number field.
    KMT_OPTION(int, lastDecimal, 0)

Q_SIGNALS:
    void optionsChanged();
};

} // namespace kmt
