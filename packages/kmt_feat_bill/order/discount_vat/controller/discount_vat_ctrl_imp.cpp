/*
 * Runs the VAT-reduction page from the model it is opened with to the model it hands back. onInit
 * reads the company's settings and then fills the fields from the argument; afterwards the switch
 * and the rate chips change the rate and recompute the amount from totalPreTax. The amount lives
 * as text in its field, and result() parses that text, so a figure typed by the cashier replaces
 * the computed one. Accepting and dismissing both end in close().
 */
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/values/app_collection.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/order_calc_state.h"
#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"
#include "kmt_feat_bill/order/discount_vat/controller/discount_vat_ctrl.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <cmath>

namespace kmt::bill {

DiscountVatCtrl::DiscountVatCtrl(FeatureServices services, DiscountVatModel model, QObject* parent)
    : BaseController(services.request, parent), discountVatModel(std::move(model)), m_services(services),
      m_taxRateText(new TextEditingController(this)), m_vatAmountText(new TextEditingController(this)) {
    // Both text controllers are children of this object, which deletes them.
    m_taxRateText->setText(QStringLiteral("0"));
    m_vatAmountText->setText(QStringLiteral("0"));
    // -1 means no chip chosen yet, the state switchTaxDeduction looks for; 0 is taken for a rate
    // without a chip.
    m_taxRateSelected = -1;
    m_taxRate = -1;
}

QVariantList DiscountVatCtrl::listTaxDeduction() const {
    QVariantList out;
    // The pairs become maps so that QML can read them by name.
    for (const auto& [key, name] : AppCollection::listTaxDeduction())
        out.append(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("name"), name}});
    return out;
}

int DiscountVatCtrl::amountDecimals() const {
    if (!m_services.appInfor)
        return 0;
    // A missing or negative scale counts as 0 decimals.
    return std::max(m_services.appInfor->lastCompany.roundScaleAmount.value_or(0), 0);
}

void DiscountVatCtrlImp::onInit() {
    getTaxReductionType();
    getArguments();
    BaseController::onInit();
}

void DiscountVatCtrlImp::getTaxReductionType() {
    if (!m_services.appInfor)
        return;
    const LastCompany& company = m_services.appInfor->lastCompany;
    m_companyReductionType = company.taxReductionType.value_or(0);
    // Per-line mode needs all three settings. The reduction type alone already locks the chips in
    // selectRate, so with type 1 and another invoice type the switch still works while the chips
    // do not.
    setIsTaxReductionLine(company.discountVat.value_or(0) == 1 && m_companyReductionType == 1 &&
                          company.invoiceType.value_or(0) == 0);
}

void DiscountVatCtrlImp::getArguments() {
    const DiscountVatModel& a = discountVatModel;
    setIsTaxDeduction(a.haveDiscountVat.value_or(false));
    // The amount is shown as handed in, not recomputed, so an earlier override survives reopening
    // the page.
    m_vatAmountText->setText(CurrencyUtils::formatCurrencyForeign(a.discountVatAmount));
    setTaxRate(a.discountVatRate.value_or(0));
    // Without a rate the chip stays at -1, which lets the first switch-on pick one; a rate outside
    // the list gives 0.
    if (a.discountVatRate) {
        int chip = 0;
        for (const auto& entry : AppCollection::listTaxDeduction())
            if (entry.first == *a.discountVatRate)
                chip = entry.first;
        setTaxRateSelected(chip);
    }
    m_taxRateText->setText(a.discountVatRate ? QString::number(*a.discountVatRate) : QStringLiteral("0"));
    totalPreTax = a.totalPreTax;
}

void DiscountVatCtrlImp::calDiscount(int rate) {
    const OrderCompany company =
        m_services.appInfor ? OrderCompany::of(m_services.appInfor->lastCompany) : OrderCompany();
    m_vatAmountText->setText(
        CurrencyUtils::formatCurrencyForeign(std::abs(caculatorVatAmount(rate, totalPreTax, company))));
    // Puts the cursor behind the new text with nothing selected.
    const int end = int(m_vatAmountText->text().size());
    m_vatAmountText->setSelection(end, end);
}

void DiscountVatCtrlImp::switchTaxDeduction(bool on) {
    if (isTaxReductionLine())
        return;
    // Switching off clears only the flag. Rate and amount stay, so switching on again brings back
    // what was there.
    setIsTaxDeduction(on);
    // The first switch-on without a chosen chip takes the first rate; a rate that matched no chip
    // (0) stays unchosen.
    if (on && taxRateSelected() == -1) {
        const int first = AppCollection::listTaxDeduction().first().first;
        setTaxRateSelected(first);
        setTaxRate(first);
        calDiscount(first);
    }
}

void DiscountVatCtrlImp::selectRate(int key, bool selected) {
    if (!selected || m_companyReductionType == 1)
        return;
    setTaxRateSelected(key);
    // Key 0 marks the choice but leaves the rate and the amount as they are.
    if (key != 0) {
        setTaxRate(key);
        calDiscount(key);
    }
}

QString DiscountVatCtrlImp::resultNote() const {
    // Computed from the text at each call; it is not a property, so QML gets no change signal for
    // it.
    return convertTaxReduction(CurrencyUtils::formatNumberCurrency(m_vatAmountText->text()));
}

DiscountVatModel DiscountVatCtrlImp::result() const {
    DiscountVatModel out;
    // The base is not handed back; the caller has to keep its own pre-tax total.
    out.totalPreTax = 0;
    const double amount = CurrencyUtils::formatNumberCurrency(m_vatAmountText->text());
    // Text that parses to NaN or infinity becomes 0, so it cannot spread into the order's sums.
    out.discountVatAmount = std::isfinite(amount) ? amount : 0;
    out.discountVatRate = taxRate();
    out.haveDiscountVat = isTaxDeduction();
    return out;
}

void DiscountVatCtrlImp::confirmDiscount() {
    close(QVariant::fromValue(result()));
}

void DiscountVatCtrlImp::dismiss() {
    // The invalid value is how a listener tells a dismissal from a result.
    close(QVariant());
}

void DiscountVatCtrlImp::close(const QVariant& value) {
    // Listeners are told before the closing is requested from the navigator.
    Q_EMIT finished(value);
    closeEditorLater(m_services.navigator, value);
}

} // namespace kmt::bill
