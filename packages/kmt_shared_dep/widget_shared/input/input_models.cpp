/*
 * Keeps a field's text and its selection consistent: whichever is set, both selection ends finish
 * ordered and within the text.
 */
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <algorithm>

namespace kmt {

void TextEditingController::setText(const QString& text) {
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    const int size = int(m_text.size());
    // A selection of 5..5 on a text cut to 3 characters becomes 3..3, with selectionChanged
    // following textChanged.
    if (m_start > size || m_end > size)
        setSelection(std::min(m_start, size), std::min(m_end, size));
}

void TextEditingController::setSelection(int start, int end) {
    const int size = int(m_text.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    if (start > end)
        std::swap(start, end);
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    Q_EMIT selectionChanged();
}

} // namespace kmt

#include "moc_input_models.cpp"
