#include "kmt_shared_dep/widget_shared/util_widget/util_widget.h"

#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

namespace kmt {

void UtilWidget::buildInputDefault(TextEditingController* controller, const QVariant& value,
                                   std::optional<double> customMaxValue, int lastDecimal) {
    if (!controller)
        return;
    QVariant shown = value;
    if (value.typeId() == QMetaType::QString) {
        // A second point typed into a decimal input is dropped: the formatter would take the text
        // before the last point as the whole part and lose a digit typed earlier ("1.2." became
        // "1.").
        QString text = value.toString();
        const qsizetype first = text.indexOf(u'.');
        if (first >= 0)
            text = text.left(first + 1) + text.mid(first + 1).remove(u'.');
        shown = text;
    }
    controller->setText(CurrencyUtils::formatCurrencyForeign(shown, customMaxValue, lastDecimal));
    setPointerAfterText(controller);
}

void UtilWidget::setPointerAfterText(TextEditingController* controller) {
    if (!controller)
        return;
    const int end = int(controller->text().size());
    controller->setSelection(end, end);
}

void UtilWidget::inputDefault(TextEditingController* controller, const QVariant& value,
                              const QVariant& customMaxValue, const QVariant& lastDecimal) const {
    const auto given = [](const QVariant& v) { return v.isValid() && !v.isNull(); };
    // A cap comes as a number or written as the field writes an amount ("45,000"), which a plain
    // number reading takes for no number at all.
    std::optional<double> cap;
    if (given(customMaxValue))
        cap = customMaxValue.typeId() == QMetaType::QString
                  ? CurrencyUtils::formatNumberCurrency(customMaxValue.toString())
                  : customMaxValue.toDouble();
    buildInputDefault(controller, value, cap, given(lastDecimal) ? lastDecimal.toInt() : 6);
}

} // namespace kmt

#include "moc_util_widget.cpp"
