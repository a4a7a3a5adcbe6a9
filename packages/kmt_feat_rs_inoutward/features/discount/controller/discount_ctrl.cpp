#include "kmt_feat_rs_inoutward/features/discount/controller/discount_ctrl.h"

#include "kmt_core/route/navigator.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QPointer>

#include <utility>

namespace kmt::rs_inoutward {

DiscountCtrl::DiscountCtrl(RsInOutWardServices services, DiscountModel argument, QObject* parent)
    : BaseController(services.request, parent), m_services(services), m_argument(argument) {
    m_model.currentPercent = 0;
    setInputText(QStringLiteral("0"));
    connect(this, &DiscountCtrl::isPercentChanged, this, &DiscountCtrl::limitsChanged);
}

QString DiscountCtrl::maxValueText() const {
    return isPercent() ? QStringLiteral("100")
                       : CurrencyUtils::convertDoubleToStringSmart(m_model.customMaxValue);
}

int DiscountCtrl::decimals() const {
    return isPercent() ? 0 : m_services.unitPriceScale();
}

QString DiscountCtrl::taxLabel() const {
    const int rate = taxSelected();
    if (rate == VatModel::notSet)
        return {};
    if (const std::optional<VatModel> listed = AppCollection::findVATRate(rate))
        return listed->label;
    return QString::number(rate) + u'%';
}

void DiscountCtrlImp::onInit() {
    getArguments();
    DiscountCtrl::onInit();
}

void DiscountCtrlImp::getArguments() {
    m_model = m_argument;
    // The page may be bound before the argument arrives: in value mode no mode change would
    // tell its keypad that the limit is now the goods amount, and a limit of 0 keeps every
    // amount at 0.
    Q_EMIT limitsChanged();
    // An absent percent counts as one entered.
    setIsPercent(m_model.currentPercent.value_or(1) != 0);
    const std::optional<double> shown = isPercent() ? m_model.currentPercent : m_model.currentDiscount;
    setInputText(CurrencyUtils::formatCurrencyForeign(shown ? QVariant(*shown) : QVariant()));
    if (m_argument.taxCurrent) {
        setIsShowVat(m_model.currentDiscount.value_or(1) != 0);
        setTaxSelected(*m_argument.taxCurrent);
    }
}

void DiscountCtrlImp::resetKeyboard() {
    // The keypad follows the mode's limit and decimals; the typing starts again from 0.
    setInputText(QStringLiteral("0"));
}

void DiscountCtrlImp::typeText(const QString& text) {
    const double max = isPercent() ? 100.0 : m_model.customMaxValue;
    setInputText(
        CurrencyUtils::formatCurrencyForeign(text.isEmpty() ? QVariant() : QVariant(text), max, decimals()));
    if (hasTaxChoice())
        setIsShowVat(inputText() != QLatin1String("0"));
}

void DiscountCtrlImp::setMode(bool percent) {
    setIsPercent(percent);
    resetKeyboard();
}

void DiscountCtrlImp::selectTax(int rate) {
    setTaxSelected(rate);
}

DiscountModel DiscountCtrlImp::answer() const {
    const double typed = CurrencyUtils::formatNumberCurrency(inputText());
    DiscountModel out;
    out.customMaxValue = 0;
    if (isPercent())
        out.currentPercent = typed;
    else
        out.currentDiscount = typed;
    out.taxCurrent = taxSelected();
    return out;
}

void DiscountCtrlImp::confirmDiscount() {
    // One answer: each takes the page on top back, and a second would take the form with it.
    if (std::exchange(m_answered, true))
        return;
    const QVariant result = QVariant::fromValue(answer());
    Q_EMIT finished(result);
    // The sheet must not be destroyed inside its own key handler.
    QPointer<Navigator> navigator(m_services.navigator);
    if (navigator)
        QMetaObject::invokeMethod(
            navigator,
            [navigator, result] {
                if (navigator)
                    navigator->back(result);
            },
            Qt::QueuedConnection);
}

} // namespace kmt::rs_inoutward

#include "moc_discount_ctrl.cpp"
