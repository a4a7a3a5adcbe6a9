#include "kmt_feat_voucher/voucher/apply_voucher/apply_voucher_models.h"

namespace kmt::voucher {

QString ApplyItem::toString() const {
    return QStringLiteral("ApplyItem(id: %1, applyId: %2)")
        .arg(id ? QString::number(*id) : QStringLiteral("null"), QString::number(applyId));
}

ApplyVoucherModel ApplyVoucherModel::fromJson(const QJsonObject& json) {
    ApplyVoucherModel m = json::readModel<ApplyVoucherModel>(json);
    // A row the server lists with its own id already holds the code.
    m.isSelected = m.id.has_value();
    return m;
}

} // namespace kmt::voucher

#include "moc_apply_voucher_models.cpp"
