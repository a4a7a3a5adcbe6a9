#include "kmt_core/base_repository/base_box_repository.h"

namespace kmt {

QString BaseBoxRepository::foldForSort(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // "đ" has no decomposition: it is a letter of its own, sorted as "d".
        if (c == QChar(0x0111) || c == QChar(0x0110))
            out.append(u'd');
        else
            out.append(c.toLower());
    }
    return out;
}

} // namespace kmt
