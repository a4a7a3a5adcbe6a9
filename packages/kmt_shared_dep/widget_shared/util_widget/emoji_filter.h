#pragma once

#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// Takes emoji out of what the user types into names and codes (product, customer). The
// expression matches whole emoji sequences of the Unicode emoji set: flag pairs, the subdivision
// flags (black flag and tag characters), keycaps, sequences joined with the zero-width joiner,
// pictographs with skin-tone modifiers and the emoji variation selector. Letters, digits and
// their combining marks (Vietnamese tones) never match.
class EmojiFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Made once, at first use.
    static const QRegularExpression& emojiRegExp();
    static QString removeEmoji(const QString& text);
    static bool containsEmoji(const QString& text);

    // For QML: the text without emoji (a field then puts its caret at the end).
    Q_INVOKABLE QString without(const QString& text) const { return removeEmoji(text); }
};

} // namespace kmt
