#pragma once

// A list model over rows kept in one place and shown in one of several orders: the model holds
// the order (positions into the rows) and makes a shown row only when the view asks for it, so a
// new order or a new answer of 50,000 lines costs the GUI thread a swap, not a copy.
//
//   OrderedRowsModel<ProfitItemRow> lines;
//   lines.replace(order, [rows](qsizetype shownAt, qsizetype index) { return item(rows.at(index)); });

#include "kmt_core/utils/gadget_list_model.h"

#include <QHash>
#include <QList>

#include <functional>

namespace kmt::report {

template <typename T>
class OrderedRowsModel final : public GadgetListModelBase {
public:
    // A shown row from its place in the list and its position among the rows.
    using Make = std::function<T(qsizetype shownAt, qsizetype index)>;

    explicit OrderedRowsModel(QObject* parent = nullptr)
        : GadgetListModelBase(&T::staticMetaObject, parent) {}

    // A new order (or new rows behind `make`): the view rebuilds.
    void replace(QList<qsizetype> order, Make make) {
        beginResetModel();
        m_order = std::move(order);
        m_make = std::move(make);
        m_made.clear();
        endResetModel();
        Q_EMIT countChanged();
    }
    void clear() { replace({}, {}); }

    const QList<qsizetype>& order() const { return m_order; }
    // The row shown at `shownAt`.
    const T& at(qsizetype shownAt) const {
        auto found = m_made.constFind(shownAt);
        if (found == m_made.constEnd())
            found = m_made.insert(shownAt, m_make(shownAt, m_order.at(shownAt)));
        return *found;
    }

protected:
    qsizetype size() const override { return m_order.size(); }
    // Read at once by the caller: a later row made may move the ones made before.
    const void* rowAt(qsizetype row) const override { return &at(row); }
    QVariant variantAt(qsizetype row) const override { return QVariant::fromValue(at(row)); }

private:
    QList<qsizetype> m_order;
    Make m_make;
    // The rows made so far, by their place in the list.
    mutable QHash<qsizetype, T> m_made;
};

} // namespace kmt::report
