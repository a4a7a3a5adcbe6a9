/*
 * Keeps each grid row either as a built line or as a bare product unit that `m_make` can turn into
 * one. Reads go through row(), which builds on first use and keeps `m_madeCount` in step, while
 * the unit lookups go around it.
 */
#include "kmt_feat_bill/order/calc/grid_rows.h"

namespace kmt::bill {

GridRows::GridRows(QList<OrderProductMB> rows) {
    m_rows.reserve(size_t(rows.size()));
    for (OrderProductMB& line : rows)
        m_rows.push_back({0, std::make_unique<OrderProductMB>(std::move(line))});
    m_madeCount = size();
}

GridRows::GridRows(std::initializer_list<OrderProductMB> rows) : GridRows(QList<OrderProductMB>(rows)) {}

GridRows::GridRows(const GridRows& other) : m_make(other.m_make), m_madeCount(other.m_madeCount) {
    m_rows.reserve(other.m_rows.size());
    // Built lines are cloned, so the copies can be edited apart; rows not yet made stay unmade and
    // use the shared `m_make`.
    for (const Row& r : other.m_rows)
        m_rows.push_back({r.unit, r.made ? std::make_unique<OrderProductMB>(*r.made) : nullptr});
}

GridRows& GridRows::operator=(const GridRows& other) {
    if (this != &other)
        *this = GridRows(other);
    return *this;
}

GridRows GridRows::makeLater(QList<qint64> units, MakeRow make) {
    GridRows grid;
    grid.m_rows.resize(size_t(units.size()));
    for (qsizetype i = 0; i < units.size(); ++i)
        grid.m_rows[size_t(i)].unit = units.at(i);
    grid.m_make = std::make_shared<const MakeRow>(std::move(make));
    return grid;
}

OrderProductMB& GridRows::row(qsizetype i) const {
    Row& r = m_rows.at(size_t(i));
    if (!r.made) {
        // `make` gets the row's position, which still matches its unit because rows are only
        // removed from the end. If it throws, the row stays unmade and uncounted.
        r.made = std::make_unique<OrderProductMB>((*m_make)(i));
        ++m_madeCount;
    }
    return *r.made;
}

qint64 GridRows::unitAt(qsizetype i) const {
    const Row& r = m_rows.at(size_t(i));
    // A made row answers from its line, whose unit may have been edited since.
    return r.made ? r.made->productProductUnitId : r.unit;
}

qsizetype GridRows::indexOfUnit(qint64 unit) const {
    for (qsizetype i = 0; i < size(); ++i)
        if (unitAt(i) == unit)
            return i;
    return -1;
}

void GridRows::append(OrderProductMB row) {
    m_rows.push_back({0, std::make_unique<OrderProductMB>(std::move(row))});
    ++m_madeCount;
}

void GridRows::clear() {
    m_rows.clear();
    m_make.reset();
    m_madeCount = 0;
}

void GridRows::resize(qsizetype count) {
    while (size() > count) {
        m_madeCount -= m_rows.back().made ? 1 : 0;
        m_rows.pop_back();
    }
    while (size() < count)
        append(OrderProductMB());
}

QList<OrderProductMB> GridRows::mid(qsizetype pos) const {
    QList<OrderProductMB> out;
    out.reserve(std::max<qsizetype>(size() - pos, 0));
    // Makes every unmade row from `pos` on, so toList() builds the whole catalogue.
    for (qsizetype i = pos; i < size(); ++i)
        out.append(row(i));
    return out;
}

} // namespace kmt::bill
