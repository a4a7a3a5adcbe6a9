/*
 * Maps a list row to a header, item, divider or footer, with dividers counted as rows themselves.
 */
#include "kmt_core/utils/widgets/fluxa_list_layout.h"

namespace kmt {

int FluxaListLayout::dataRows() const {
    if (!m_divider)
        return m_itemCount;
    // Dividers stand only between items: 3 items make 5 rows, none make 0.
    return m_itemCount >= 1 ? 2 * m_itemCount - 1 : 0;
}

int FluxaListLayout::rowCount() const {
    return (m_header ? 1 : 0) + dataRows() + (m_footer ? 1 : 0);
}

FluxaListLayout::Row FluxaListLayout::rowAt(int row) const {
    if (m_header && row == 0)
        return {ItemType::Header, 0};
    if (m_footer && row == rowCount() - 1)
        return {ItemType::Footer, 0};
    const int p = row - (m_header ? 1 : 0);
    if (!m_divider)
        return {ItemType::Data, p};
    // With p = 3, this is the divider after item 1.
    return p % 2 == 0 ? Row{ItemType::Data, p / 2} : Row{ItemType::DividerData, (p - 1) / 2};
}

} // namespace kmt

#include "moc_fluxa_list_layout.cpp"
