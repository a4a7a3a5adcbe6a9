/*
 * Serves rows to views without knowing their C++ type: the derived template supplies size(),
 * rowAt() and variantAt(), and the meta-object given to the constructor describes the properties.
 * roleNames() numbers those properties as roles, and data() turns a role back into a property.
 */
#include "kmt_core/utils/gadget_list_model.h"

namespace kmt {

GadgetListModelBase::GadgetListModelBase(const QMetaObject* rowType, QObject* parent)
    : QAbstractListModel(parent), m_rowType(rowType) {}

int GadgetListModelBase::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(size());
}

QVariant GadgetListModelBase::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == ModelDataRole)
        return variantAt(index.row());
    // Must mirror the numbering in roleNames(): ModelDataRole + 1 is property 0. Qt's own roles,
    // such as DisplayRole, come out negative and give no value.
    const int property = role - ModelDataRole - 1;
    if (property < 0 || property >= m_rowType->propertyCount())
        return {};
    return m_rowType->property(property).readOnGadget(rowAt(index.row()));
}

QHash<int, QByteArray> GadgetListModelBase::roleNames() const {
    QHash<int, QByteArray> roles{{ModelDataRole, QByteArrayLiteral("modelData")}};
    for (int i = 0; i < m_rowType->propertyCount(); ++i)
        roles.insert(ModelDataRole + 1 + i, m_rowType->property(i).name());
    return roles;
}

QVariant GadgetListModelBase::get(int row) const {
    return row >= 0 && row < size() ? variantAt(row) : QVariant();
}

} // namespace kmt

#include "moc_gadget_list_model.cpp"
