/*
 * Suspends the caller until the printer list sheet closes, then unwraps the value it closed with.
 */
#include "kmt_feat_print_config/feat/list_printer/navigator_printer_picker.h"

#include "kmt_core/route/navigator.h"
#include "kmt_feat_print_config/routes/route_page_print.h"

namespace kmt::print {

NavigatorPrinterPicker::NavigatorPrinterPicker(Navigator* navigator, QObject* parent)
    : QObject(parent), m_navigator(navigator) {}

QCoro::Task<std::optional<PickedPrinter>> NavigatorPrinterPicker::pick() {
    if (!m_navigator)
        co_return std::nullopt;
    const QVariant result = co_await m_navigator->toNamed(RoutePagePrint::listPrinterSheet);
    // The type must match exactly: value() on another type could yield a default PickedPrinter
    // that passes for a choice.
    if (result.metaType() != QMetaType::fromType<PickedPrinter>())
        co_return std::nullopt;
    co_return result.value<PickedPrinter>();
}

} // namespace kmt::print

#include "moc_navigator_printer_picker.cpp"
