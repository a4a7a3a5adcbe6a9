/*
 * Builds the key map of the product query and the one-line text shown for a supplier.
 */
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/model/import_warehouse_models.h"

namespace kmt::rs_inoutward {

// A keyword of blanks alone goes out as an empty string; page and size go as they stand, with no
// range check here.
RequestMap ProductRequestList::toJson() const {
    return RequestMap{
        {QStringLiteral("page"), page},
        {QStringLiteral("size"), size},
        {QStringLiteral("groupId"), groupId ? QJsonValue(*groupId) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("sort"), sort},
        {QStringLiteral("keyword"), keyword.trimmed()}};
}

QString supplierShownText(const CustomerResponse& supplier) {
    return supplier.phoneNumber.isEmpty() ? supplier.name
                                          : supplier.name + QStringLiteral(" - ") + supplier.phoneNumber;
}

} // namespace kmt::rs_inoutward

#include "moc_import_warehouse_models.cpp"
