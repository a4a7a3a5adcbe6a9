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
//   lines.mirror(n, rowOf);      // n rows of a long list, each copied from rowOf(i) when read

#include <QAbstractListModel>
#include <QList>
#include <QMetaProperty>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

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

    // Every row; a mirrored model copies the rows it had not read and holds them from then on.
    const QList<T>& rows() const {
        if (m_rowOf) {
            QList<T> all;
            all.reserve(qsizetype(m_mirror.size()));
            for (qsizetype row = 0; row < qsizetype(m_mirror.size()); ++row)
                all.append(at(row));
            m_mirror.clear();
            m_rowOf = nullptr;
            m_rows = std::move(all);
        }
        return m_rows;
    }
    const T& at(qsizetype row) const {
        if (!m_rowOf)
            return m_rows.at(row);
        std::unique_ptr<T>& slot = m_mirror.at(size_t(row));
        if (!slot)
            slot = std::make_unique<T>(m_rowOf(row));
        return *slot;
    }
    bool isEmpty() const { return size() == 0; }

    // Every row replaced at once (a refresh or a new search).
    void replace(QList<T> rows) {
        beginResetModel();
        m_mirror.clear();
        m_rowOf = nullptr;
        m_rows = std::move(rows);
        endResetModel();
        Q_EMIT countChanged();
    }

    // Every row replaced by `count` rows of a list held elsewhere (a reset, as replace): row i is
    // copied from `rowOf(i)` when it is first read, by the view (which reads the rows it shows) or
    // by a caller. A list of tens of thousands of rows costs the rows read. Row i of the other list
    // must stay row i: a row it changes, adds or removes is told as with the other calls
    // (update(), mirrorAppended(), remove()).
    void mirror(qsizetype count, std::function<T(qsizetype)> rowOf) {
        beginResetModel();
        m_rows.clear();
        m_mirror.clear();
        m_mirror.resize(size_t(count));
        m_rowOf = std::move(rowOf);
        endResetModel();
        Q_EMIT countChanged();
    }
    // `count` rows appended to the mirrored list (copied when read, as the others); only while
    // the model mirrors one (isMirror()).
    void mirrorAppended(qsizetype count) {
        Q_ASSERT(m_rowOf);
        if (count <= 0 || !m_rowOf)
            return;
        beginInsertRows({}, int(size()), int(size() + count - 1));
        m_mirror.resize(m_mirror.size() + size_t(count));
        endInsertRows();
        Q_EMIT countChanged();
    }
    // Whether row `row` is held: always, unless the model mirrors a list and has not read it.
    bool isRead(qsizetype row) const { return !m_rowOf || m_mirror.at(size_t(row)) != nullptr; }
    bool isMirror() const { return bool(m_rowOf); }

    void append(const QList<T>& rows) {
        if (rows.isEmpty())
            return;
        beginInsertRows({}, int(size()), int(size() + rows.size() - 1));
        if (m_rowOf)
            for (const T& row : rows)
                m_mirror.push_back(std::make_unique<T>(row));
        else
            m_rows.append(rows);
        endInsertRows();
        Q_EMIT countChanged();
    }
    void append(const T& row) { append(QList<T>{row}); }

    void insert(qsizetype at, const T& row) {
        Q_ASSERT(at >= 0 && at <= size());
        beginInsertRows({}, int(at), int(at));
        if (m_rowOf)
            m_mirror.insert(m_mirror.begin() + at, std::make_unique<T>(row));
        else
            m_rows.insert(at, row);
        endInsertRows();
        Q_EMIT countChanged();
    }

    // One row changed; the view keeps its place and its other rows.
    void update(qsizetype row, T value) {
        Q_ASSERT(row >= 0 && row < size());
        if (m_rowOf && m_mirror[size_t(row)])
            *m_mirror[size_t(row)] = std::move(value);
        else if (m_rowOf)
            m_mirror[size_t(row)] = std::make_unique<T>(std::move(value));
        else
            m_rows[row] = std::move(value);
        const QModelIndex i = index(int(row));
        Q_EMIT dataChanged(i, i);
    }

    void remove(qsizetype row, qsizetype n = 1) {
        Q_ASSERT(row >= 0 && n >= 0 && row + n <= size());
        if (n == 0)
            return;
        beginRemoveRows({}, int(row), int(row + n - 1));
        if (m_rowOf)
            m_mirror.erase(m_mirror.begin() + row, m_mirror.begin() + row + n);
        else
            m_rows.remove(row, n);
        endRemoveRows();
        Q_EMIT countChanged();
    }

    void clear() { replace({}); }

protected:
    qsizetype size() const override { return m_rowOf ? qsizetype(m_mirror.size()) : m_rows.size(); }
    const void* rowAt(qsizetype row) const override { return &at(row); }
    QVariant variantAt(qsizetype row) const override { return QVariant::fromValue(at(row)); }

private:
    mutable QList<T> m_rows;
    // While mirroring: the rows read so far (none for a row not read yet), and where the others
    // are read from.
    mutable std::vector<std::unique_ptr<T>> m_mirror;
    mutable std::function<T(qsizetype)> m_rowOf;
};

} // namespace kmt
