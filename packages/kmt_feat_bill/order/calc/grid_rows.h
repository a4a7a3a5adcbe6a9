#pragma once

#include "kmt_shared_dep/model/order_model_mb.h"

#include <QList>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace kmt::bill {

// The order page's product grid: its rows in the grid's order, each an order line. Rows handed
// over as lines stay as they are. Rows handed over by makeLater() (the offline catalogue, tens of
// thousands of stored products) are only their product units until one is read: the row is then
// made, once, by the function given with them. The grid's view reads the rows it shows and a tap
// the row tapped, so a catalogue costs the lines shown and picked, not a line per product.
//
// Reading a row may make it, through a const reference too. A reference to a row stays valid
// until the row is removed (each row is made where it stays).
class GridRows {
public:
    // Row `i` of rows handed over by makeLater().
    using MakeRow = std::function<OrderProductMB(qsizetype i)>;

    GridRows() = default;
    // The grid where a list of lines was: `grid = lines`.
    GridRows(QList<OrderProductMB> rows); // NOLINT(google-explicit-constructor)
    GridRows(std::initializer_list<OrderProductMB> rows);
    GridRows(const GridRows& other);
    GridRows& operator=(const GridRows& other);
    GridRows(GridRows&&) noexcept = default;
    GridRows& operator=(GridRows&&) noexcept = default;
    ~GridRows() = default;

    // Rows made when first read: row i of product unit `units[i]`, made by `make(i)`. Copies of
    // the grid share `make`.
    static GridRows makeLater(QList<qint64> units, MakeRow make);

    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const OrderProductMB& at(qsizetype i) const { return row(i); }
    OrderProductMB& operator[](qsizetype i) { return row(i); }
    const OrderProductMB& first() const { return row(0); }
    OrderProductMB& first() { return row(0); }
    const OrderProductMB& last() const { return row(size() - 1); }
    OrderProductMB& last() { return row(size() - 1); }

    // Row `i`'s product unit; the row is not made for it.
    qint64 unitAt(qsizetype i) const;
    // The first row of product unit `unit`, or -1; no row is made for it.
    qsizetype indexOfUnit(qint64 unit) const;
    bool isMade(qsizetype i) const { return m_rows.at(size_t(i)).made != nullptr; }
    // The rows made so far (every row handed over as a line counts).
    qsizetype madeCount() const { return m_madeCount; }

    void append(OrderProductMB row);
    void clear();
    // Rows past `count` removed; new rows are empty lines.
    void resize(qsizetype count);
    // Copies of the rows from `pos` on, or of all of them.
    QList<OrderProductMB> mid(qsizetype pos) const;
    QList<OrderProductMB> toList() const { return mid(0); }

    template <typename Grid, typename Row>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderProductMB;
        using difference_type = qsizetype;
        using pointer = Row*;
        using reference = Row&;

        Iterator() = default;
        Iterator(Grid* grid, qsizetype i) : m_grid(grid), m_i(i) {}
        Row& operator*() const { return m_grid->row(m_i); }
        Row* operator->() const { return &m_grid->row(m_i); }
        Iterator& operator++() {
            ++m_i;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++m_i;
            return was;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_i == b.m_i; }

    private:
        Grid* m_grid = nullptr;
        qsizetype m_i = 0;
    };
    using iterator = Iterator<GridRows, OrderProductMB>;
    using const_iterator = Iterator<const GridRows, const OrderProductMB>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    struct Row {
        qint64 unit = 0; // of a row not made yet
        std::unique_ptr<OrderProductMB> made;
    };

    OrderProductMB& row(qsizetype i) const;

    mutable std::vector<Row> m_rows;
    std::shared_ptr<const MakeRow> m_make;
    mutable qsizetype m_madeCount = 0;
};

} // namespace kmt::bill
