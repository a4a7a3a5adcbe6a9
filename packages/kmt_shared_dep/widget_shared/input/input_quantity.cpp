/*
 * Computes the next text of a quantity box and offers the same arithmetic to QML as maps. A text
 * is parsed to a number, stepped or capped, and formatted back through CurrencyUtils with the
 * decimals asked for. Nothing is kept between calls; only quantityScale() depends on the login
 * state.
 */
#include "kmt_shared_dep/widget_shared/input/input_quantity.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/wiring/qml_setup.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QQmlEngine>

namespace kmt::quantity {

namespace {

QString shown(double value, int lastDecimal) {
    return CurrencyUtils::formatCurrencyForeign(value, std::nullopt, lastDecimal);
}

QVariantMap toMap(const Change& change) {
    return {{QStringLiteral("text"), change.text}, {QStringLiteral("runOnChange"), change.runOnChange}};
}

} // namespace

Change minus(const QString& text, double step, int lastDecimal) {
    const double value = CurrencyUtils::formatNumberCurrency(text);
    // With step 2, 5 becomes 3, while 1 becomes 0 rather than -1.
    return {shown(value >= step ? value - step : 0, lastDecimal), true};
}

Change plus(const QString& text, double step, double maxValue, int lastDecimal) {
    const double value = CurrencyUtils::formatNumberCurrency(text);
    // With step 2 and maximum 10, 9 becomes 10; a value already above the maximum, such as 12,
    // comes down to 10.
    const double next = value >= maxValue ? maxValue : std::min(value + step, maxValue);
    return {shown(next, lastDecimal), true};
}

Change typed(const QString& text, double maxValue, int lastDecimal) {
    if (text.isEmpty())
        return {text, true};
    const double value = CurrencyUtils::formatNumberCurrency(text);
    // For a zero, and for an amount within the cap, the typed text itself goes to the formatter,
    // not the parsed number; only an amount over the cap is replaced.
    if (value == 0)
        return {CurrencyUtils::formatCurrencyForeign(text, std::nullopt, lastDecimal), false};
    if (value > maxValue)
        return {shown(maxValue, lastDecimal), true};
    return {CurrencyUtils::formatCurrencyForeign(text, std::nullopt, lastDecimal), true};
}

} // namespace kmt::quantity

namespace kmt {

InputQuantityQml* InputQuantityQml::create(QQmlEngine* engine, QJSEngine*) {
    // Without the login state (a page shown on its own) quantities keep the default scale.
    const Registry* registry = registryOf(engine);
    return new InputQuantityQml(registry ? registry->find<AppInfor>() : nullptr);
}

int InputQuantityQml::quantityScaleOf(const AppInfor* appInfor) {
    if (!appInfor)
        return 6;
    // The fallback covers only an absent scale: a company scale of 0 stays 0.
    return appInfor->lastCompany.roundScaleQuantity.value_or(6);
}

int InputQuantityQml::quantityScale() const {
    // m_appInfor is a QPointer, so once the login state is destroyed it reads as null and the
    // scale falls back to 6.
    return quantityScaleOf(m_appInfor);
}

QVariantMap InputQuantityQml::minus(const QString& text, double step, int lastDecimal) const {
    return quantity::toMap(quantity::minus(text, step, lastDecimal));
}

QVariantMap InputQuantityQml::plus(const QString& text, double step, double maxValue, int lastDecimal) const {
    return quantity::toMap(quantity::plus(text, step, maxValue, lastDecimal));
}

QVariantMap InputQuantityQml::typed(const QString& text, double maxValue, int lastDecimal) const {
    return quantity::toMap(quantity::typed(text, maxValue, lastDecimal));
}

} // namespace kmt

#include "moc_input_quantity.cpp"
