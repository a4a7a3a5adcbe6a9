/*
 * Converts vouchers, their nested records and promotion product groups to and from JSON, and
 * compares them. Each type hands its own fields() list to the same helpers, so the keys are set in
 * the header alone.
 */
#include "kmt_shared_dep/model/voucher.h"

namespace kmt {

ExtTimeConditions ExtTimeConditions::fromJson(const QJsonObject& json) {
    return json::readModel<ExtTimeConditions>(json);
}

QJsonObject ExtTimeConditions::toJson() const {
    return json::writeModel(*this);
}

bool ExtTimeConditions::operator==(const ExtTimeConditions& other) const {
    return fields::equal(*this, other);
}

HistoryUsage HistoryUsage::fromJson(const QJsonObject& json) {
    return json::readModel<HistoryUsage>(json);
}

QJsonObject HistoryUsage::toJson() const {
    return json::writeModel(*this);
}

bool HistoryUsage::operator==(const HistoryUsage& other) const {
    return fields::equal(*this, other);
}

DifferentExtConditions DifferentExtConditions::fromJson(const QJsonObject& json) {
    return json::readModel<DifferentExtConditions>(json);
}

QJsonObject DifferentExtConditions::toJson() const {
    return json::writeModel(*this);
}

bool DifferentExtConditions::operator==(const DifferentExtConditions& other) const {
    return fields::equal(*this, other);
}

Voucher Voucher::fromJson(const QJsonObject& json) {
    return json::readModel<Voucher>(json);
}

// Writing a voucher and reading it back does not give an exact copy: a selected one comes back
// unselected, and isProductPromotion has to be set again.
QJsonObject Voucher::toJson() const {
    return json::writeModel(*this);
}

bool Voucher::operator==(const Voucher& other) const {
    return fields::equal(*this, other);
}

// The products are read as full OrderProductMB lines, not as the slim gift records.
VoucherProdGroup VoucherProdGroup::fromJson(const QJsonObject& json) {
    return json::readModel<VoucherProdGroup>(json);
}

QJsonObject VoucherProdGroup::toJson() const {
    return json::writeModel(*this);
}

bool VoucherProdGroup::operator==(const VoucherProdGroup& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt
