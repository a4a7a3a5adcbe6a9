#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// The row arithmetic of FluxaListView: an optional fixed first row, an optional fixed last row,
// and the data rows between them, with separators between the items when a divider is given.
class FluxaListLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int itemCount READ itemCount WRITE setItemCount NOTIFY layoutChanged)
    Q_PROPERTY(bool hasHeader READ hasHeader WRITE setHasHeader NOTIFY layoutChanged)
    Q_PROPERTY(bool hasFooter READ hasFooter WRITE setHasFooter NOTIFY layoutChanged)
    Q_PROPERTY(bool hasDivider READ hasDivider WRITE setHasDivider NOTIFY layoutChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY layoutChanged)
public:
    // QML needs enumerators that start with a capital letter.
    enum class ItemType { Header, Footer, Data, DividerData };
    Q_ENUM(ItemType)

    // What a row shows: a kind and, for items and separators, the index passed to the builder.
    // `DividerData` rows are the separators between items.
    struct Row {
        ItemType type;
        int index;
        bool operator==(const Row&) const = default;
    };

    explicit FluxaListLayout(QObject* parent = nullptr) : QObject(parent) {}

    int itemCount() const { return m_itemCount; }
    void setItemCount(int n) { set(m_itemCount, qMax(0, n)); }
    bool hasHeader() const { return m_header; }
    void setHasHeader(bool v) { set(m_header, v); }
    bool hasFooter() const { return m_footer; }
    void setHasFooter(bool v) { set(m_footer, v); }
    bool hasDivider() const { return m_divider; }
    void setHasDivider(bool v) { set(m_divider, v); }

    int rowCount() const;
    Row rowAt(int row) const;
    Q_INVOKABLE int typeAt(int row) const { return int(rowAt(row).type); }
    Q_INVOKABLE int indexAt(int row) const { return rowAt(row).index; }

Q_SIGNALS:
    void layoutChanged();

private:
    template <typename T>
    void set(T& field, T value) {
        if (field == value)
            return;
        field = value;
        Q_EMIT layoutChanged();
    }
    int dataRows() const;

    int m_itemCount = 0;
    bool m_header = false;
    bool m_footer = false;
    bool m_divider = false;
};

} // namespace kmt
