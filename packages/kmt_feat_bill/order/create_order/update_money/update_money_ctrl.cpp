/*
 * Runs a sheet where one amount is typed as money or as a percent and handed back in a model. The
 * model fills the two text fields on opening; from then on the amount lives in the text and is
 * parsed whenever it is needed. `result` merges text, name and mode into a copy of the model, and
 * `confirm` stores that copy and closes with it. The `refreshed` signal makes the views read the
 * computed values again, so a change that skips it stays unseen.
 */
#include "kmt_feat_bill/order/create_order/update_money/update_money_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <cmath>

namespace kmt::bill {

UpdateMoneytCtrl::UpdateMoneytCtrl(FeatureServices services, UpdateMoneyOrderModel m, QString title,
                                   QObject* parent)
    : BaseController(services.request, parent), model(std::move(m)), m_services(services),
      m_title(std::move(title)), m_money(new TextEditingController(this)),
      m_name(new TextEditingController(this)) {
    m_money->setText(QStringLiteral("0"));
    // Translated once, as the sheet opens.
    m_modeLabels = {{0, kmt::tr(QStringLiteral("order_value"))},
                    {1, kmt::tr(QStringLiteral("voucher_inputPercenVoucher"))}};
}

void UpdateMoneytCtrl::onInit() {
    getArgument();
    BaseController::onInit();
}

void UpdateMoneytCtrl::getArgument() {
    // A percent that is present, even 0, wins over the amount. The sign is dropped for display:
    // -50000 is shown as 50000.
    if (!model.discountPercent)
        m_money->setText(
            CurrencyUtils::formatCurrencyForeign(std::abs(model.discountAmountOrder.value_or(0))));
    else
        m_money->setText(CurrencyUtils::formatCurrencyForeign(std::abs(*model.discountPercent)));
    m_name->setText(model.productName.value_or(QString()));
    if (model.discountPercent)
        setInputMode(1);
    setInput();
}

void UpdateMoneytCtrl::setInput() {
    const int end = int(m_money->text().size());
    m_money->setSelection(end, end);
    Q_EMIT refreshed();
}

void UpdateMoneytCtrl::switchItem(int mode) {
    // An unknown mode is ignored and the typed text is kept.
    if (!m_modeLabels.contains(mode))
        return;
    setInputMode(mode);
    m_money->setText(QStringLiteral("0"));
    setInput();
}

void UpdateMoneytCtrl::setVatRate(int rate) {
    model.discountVatRateOrder = rate;
    Q_EMIT refreshed();
}

double UpdateMoneytCtrl::typedAmount() const {
    const double value = CurrencyUtils::formatNumberCurrency(m_money->text());
    // NaN or infinity must not get further: `result` casts the amount to int, which is undefined
    // for such values.
    return std::isfinite(value) ? value : 0;
}

UpdateMoneyOrderModel UpdateMoneytCtrl::result() const {
    UpdateMoneyOrderModel out = model;
    double amount = typedAmount();
    // The keypad holds the cap while typing; a text that got past it (a pasted or system-keyboard
    // text) is held to it here.
    if (model.isDiscount) {
        if (inputMode() == 1)
            amount = std::clamp(amount, 0.0, 100.0);
        else if (model.maxAmount)
            amount = std::clamp(amount, 0.0, std::max(*model.maxAmount, 0.0));
    }
    out.discountAmountOrder = amount;
    out.productName = m_name->text().trimmed();
    // In percent mode 12.5 leaves 12.5 in `discountAmountOrder` and 12 in `discountPercent`. In
    // money mode the percent is cleared, since `getArgument` picks the mode by its presence.
    if (inputMode() == 1)
        out.discountPercent = int(std::trunc(amount));
    else
        out.discountPercent.reset();
    return out;
}

void UpdateMoneytCtrl::confirm() {
    model = result();
    close(QVariant::fromValue(model));
}

void UpdateMoneytCtrl::dismiss() {
    close(QVariant());
}

void UpdateMoneytCtrl::close(const QVariant& value) {
    // Listeners get the value before the sheet is asked to close.
    Q_EMIT finished(value);
    closeEditorLater(m_services.navigator, value);
}

QVariantList UpdateMoneytCtrl::inputModeLabels() const {
    QVariantList out;
    for (auto it = m_modeLabels.cbegin(); it != m_modeLabels.cend(); ++it)
        out.append(QVariantMap{{QStringLiteral("key"), it.key()}, {QStringLiteral("label"), it.value()}});
    return out;
}

int UpdateMoneytCtrl::lastDecimal() const {
    if (!m_services.appInfor)
        return 6;
    // Falls back to 6 places when the company sets none, and a negative setting becomes 0.
    return std::max(m_services.appInfor->lastCompany.roundScaleUnitPrice.value_or(6), 0);
}

// An empty value means the keypad has no cap.
QVariant UpdateMoneytCtrl::customMaxValue() const {
    if (!model.isDiscount)
        return {};
    if (inputMode() == 1)
        return QStringLiteral("100");
    if (!model.maxAmount)
        return {};
    return CurrencyUtils::formatCurrencyForeign(*model.maxAmount);
}

QString UpdateMoneytCtrl::inputLabel() const {
    return kmt::tr(QStringLiteral("home_stockIW")) + QLatin1Char(' ') +
           m_modeLabels.value(inputMode()).toLower();
}

bool UpdateMoneytCtrl::showName() const {
    const bool dynamicName =
        m_services.appInfor && m_services.appInfor->lastCompany.invDynamicDiscountName.value_or(0) == 1;
    return dynamicName && !model.productName.value_or(QString()).isEmpty();
}

QString UpdateMoneytCtrl::vatDetail() const {
    if (!model.discountVatRateOrder)
        return {};
    const int rate = *model.discountVatRateOrder;
    // A rate without an entry in the collection is written as a number, such as 8%.
    if (const auto choice = AppCollection::findVATRate(rate))
        return choice->label;
    return QString::number(rate) + QLatin1Char('%');
}

double UpdateMoneytCtrl::vatShare() const {
    const int r = model.discountVatRateOrder.value_or(0);
    const double typed = typedAmount();
    if (inputMode() == 1) {
        // With a `maxAmount` of 200000, a rate of 10 and 10 typed, the VAT on the maximum is 20000
        // and the share 2000. The typed percent is truncated as in `result`, so 10.9 counts as 10.
        // Rates of 0 or below give no VAT in either mode.
        const double vatOfMax = r > 0 ? exactPercent(model.maxAmount.value_or(0), r) : 0;
        const double p = typed > 0 ? std::trunc(typed) : 0;
        return exactPercent(vatOfMax, p);
    }
    return r > 0 ? exactPercent(typed, r) : 0;
}

} // namespace kmt::bill

#include "moc_update_money_ctrl.cpp"
