#pragma once

// The one list model of the program: rows of a Q_GADGET type. Its roles are the gadget's
// properties, by name, plus `modelData` for the whole row, so a delegate reads
// `required property string productName` or `required property var modelData` alike.
//
//   GadgetListModel<OrderProductMB> lines;
//   lines.replace(reply.data);   // a refresh: the view rebuilds
//   lines.append(nextPage);      // load-more: rows inserted at the end
//   lines.update(2, line);       // one row changed: its roles are refreshed in place
//   lines.remove(0);

#include <QAbstractListModel>
#include <QList>
#include <QMetaProperty>
#include <QtQml/qqmlregistration.h>

namespace kmt {

class GadgetListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(GadgetListModel)
    QML_UNCREATABLE("Made by the controller that holds the rows")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // The role of the whole row.
    static constexpr int ModelDataRole = Qt::UserRole;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(size()); }
    // The whole row, or undefined outside the list.
    Q_INVOKABLE QVariant get(int row) const;

Q_SIGNALS:
    void countChanged();

protected:
    GadgetListModelBase(const QMetaObject* rowType, QObject* parent);

    virtual qsizetype size() const = 0;
    virtual const void* rowAt(qsizetype row) const = 0;
    virtual QVariant variantAt(qsizetype row) const = 0;

private:
    const QMetaObject* m_rowType;
};

template <typename T>
class GadgetListModel final : public GadgetListModelBase {
public:
    explicit GadgetListModel(QObject* parent = nullptr) : GadgetListModelBase(&T::staticMetaObject, parent) {}

    const QList<T>& rows() const { return m_rows; }
    const T& at(qsizetype row) const { return m_rows.at(row); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // Every row replaced at once (a refresh or a new search).
    void replace(QList<T> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        Q_EMIT countChanged();
    }

    void append(const QList<T>& rows) {
        if (rows.isEmpty())
            return;
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
        m_rows.append(rows);
        endInsertRows();
        Q_EMIT countChanged();
    }
    void append(const T& row) { append(QList<T>{row}); }

    void insert(qsizetype at, const T& row) {
        Q_ASSERT(at >= 0 && at <= m_rows.size());
        beginInsertRows({}, int(at), int(at));
        m_rows.insert(at, row);
        endInsertRows();
        Q_EMIT countChanged();
    }

    // One row changed; the view keeps its place and its other rows.
    void update(qsizetype row, T value) {
        Q_ASSERT(row >= 0 && row < m_rows.size());
        m_rows[row] = std::move(value);
        const QModelIndex i = index(int(row));
        Q_EMIT dataChanged(i, i);
    }

    void remove(qsizetype row, qsizetype n = 1) {
        Q_ASSERT(row >= 0 && n >= 0 && row + n <= m_rows.size());
        if (n == 0)
            return;
        beginRemoveRows({}, int(row), int(row + n - 1));
        m_rows.remove(row, n);
        endRemoveRows();
        Q_EMIT countChanged();
    }

    void clear() { replace({}); }

protected:
    qsizetype size() const override { return m_rows.size(); }
    const void* rowAt(qsizetype row) const override { return &m_rows.at(row); }
    QVariant variantAt(qsizetype row) const override { return QVariant::fromValue(m_rows.at(row)); }

private:
    QList<T> m_rows;
};

} // namespace kmt
