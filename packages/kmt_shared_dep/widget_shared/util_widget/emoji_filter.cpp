#include "kmt_shared_dep/widget_shared/util_widget/emoji_filter.h"

namespace kmt {

namespace {

// Pictographs: the Extended_Pictographic property of the Unicode data PCRE2 carries.
// Regional indicators, skin-tone modifiers, tags and the joiners are named on their own.
const QString kPict = QStringLiteral("\\p{Extended_Pictographic}");
const QString kModifier = QStringLiteral("[\\x{1F3FB}-\\x{1F3FF}]");
const QString kVs16 = QStringLiteral("\\x{FE0F}");

QString emojiPattern() {
    const QString element = QStringLiteral("(?:%1(?:%2|%3)?)").arg(kPict, kModifier, kVs16);
    const QStringList alternatives = {
        // Subdivision flags: black flag, tag letters, cancel tag.
        QStringLiteral("\\x{1F3F4}[\\x{E0020}-\\x{E007E}]+\\x{E007F}"),
        // Flag pairs.
        QStringLiteral("[\\x{1F1E6}-\\x{1F1FF}]{2}"),
        // Keycaps: digit, # or * with the enclosing keycap.
        QStringLiteral("[0-9#*]\\x{FE0F}?\\x{20E3}"),
        // Pictographs, alone or joined.
        QStringLiteral("%1(?:\\x{200D}%1)*").arg(element),
        // Leftovers of broken sequences: a lone modifier, regional indicator, tag, joiner or selector.
        QStringLiteral("[\\x{1F3FB}-\\x{1F3FF}\\x{1F1E6}-\\x{1F1FF}\\x{E0020}-\\x{E007F}\\x{FE0F}\\x{20E3}]"),
    };
    return alternatives.join(QLatin1Char('|'));
}

} // namespace

const QRegularExpression& EmojiFilter::emojiRegExp() {
    static const QRegularExpression expression(emojiPattern(),
                                               QRegularExpression::UseUnicodePropertiesOption);
    Q_ASSERT(expression.isValid());
    return expression;
}

QString EmojiFilter::removeEmoji(const QString& text) {
    QString result = text;
    result.remove(emojiRegExp());
    return result;
}

bool EmojiFilter::containsEmoji(const QString& text) {
    return emojiRegExp().match(text).hasMatch();
}

} // namespace kmt

#include "moc_emoji_filter.cpp"
