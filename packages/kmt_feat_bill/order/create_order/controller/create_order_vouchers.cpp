/*
 * Describes the voucher block of the order page as a map for the view, and opens the voucher
 * choice for the whole order or for one cart line. The map is built afresh from the order
 * calculation, the app info and the display settings at each call, and changes nothing. Both
 * openers first ask refusesChange(), so vouchers stay as they are while a save runs or waits for
 * its answer.
 */
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/create_order/sub_controller/promotion_ctrls.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

// The order page's voucher block and the lines' gift buttons.

namespace kmt::bill {

QVariantMap CreateOrderCtrlImp::voucherInfo() const {
    const AppInfor* info = services.features.appInfor;
    // Missing app info or an unset voucherApply counts as 0 and hides the block.
    const bool applies = info && info->lastCompany.voucherApply.value_or(0) == 1;
    // The order's own lines count, its discount and VAT-note lines included: a bill left with
    // only those still carries its voucher, and the block is where it shows and is taken off.
    const bool visible =
        displayActive(QStringLiteral("KM/BH")) && applies && !calc.listProductOrder.isEmpty();
    const QString name = displayName(QStringLiteral("KM/BH"));
    QString state = QStringLiteral("none");
    QStringList names;
    if (!calc.listVoucher.isEmpty()) {
        // The first voucher alone decides the state, while the names of all are listed.
        state =
            calc.listVoucher.first().conditions.isEmpty() ? QStringLiteral("error") : QStringLiteral("chip");
        for (const Voucher& v : calc.listVoucher)
            names.append(v.name);
    }
    // The sign is dropped for display: -5000 shows as 5000. An unset amount becomes 0, which turns
    // showAmount off.
    const double amount = std::abs(calc.orderModel.voucherAmount.value_or(0));
    QString detail;
    const std::optional<int> rate = calc.orderModel.vatRateVoucher;
    if (invoiceType() == VatMode::perLine && rate && *rate != 0) {
        const std::optional<VatModel> choice = AppCollection::findVATRate(*rate);
        // A rate without an entry in the collection is written as its number with a percent sign.
        detail = QStringLiteral(" (") +
                 (choice ? kmt::tr(choice->label) : CurrencyUtils::formatCurrency(*rate) + u'%') + u')';
    }
    return {
        {QStringLiteral("visible"), visible},
        {QStringLiteral("title"), name.isEmpty() ? kmt::tr(QStringLiteral("order_promotion")) : name},
        {QStringLiteral("state"), state},
        {QStringLiteral("names"), names.join(QStringLiteral(", "))},
        {QStringLiteral("showAmount"), amount != 0},
        {QStringLiteral("amount"), amount},
        {QStringLiteral("amountDetail"), detail},
    };
}

void CreateOrderCtrlImp::openVoucherPage() {
    if (refusesChange())
        return;
    GetVoucherCtrl().getVoucher(*this, *helperLinks);
}

void CreateOrderCtrlImp::openCartLineGift(int cartRow) {
    if (refusesChange())
        return;
    // The row comes from the view, so it is checked against the current cart: with three rows, 0
    // to 2 pass.
    if (cartRow < 0 || cartRow >= cartModel()->rows().size())
        return;
    promotionHanlingCtrl->gotoVoucherPage(cartModel()->at(cartRow), true);
}

} // namespace kmt::bill
