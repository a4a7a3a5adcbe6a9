/*
 * Strips accents by splitting letters into base and marks and dropping the marks.
 */
#include "kmt_shared_dep/utils/formatter/diacritics.h"

namespace kmt {

namespace {

// Pure ASCII text has nothing to strip and skips the normalization.
bool isPlain(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

QString removeDiacritics(const QString& text) {
    if (isPlain(text))
        return text;
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        // "ế" splits into "e" and two marks, both dropped here. What remains is not composed
        // again.
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QChar(0x0111))
            out.append(u'd');
        else if (c == QChar(0x0110))
            out.append(u'D');
        else
            out.append(c);
    }
    return out;
}

QString foldedKey(const QString& text) {
    return removeDiacritics(text.toLower());
}

} // namespace kmt
