#pragma once

#include "kmt_feat_print_config/feat/preview/printer_picker.h"

#include <QObject>
#include <QPointer>

namespace kmt {
class Navigator;
}

namespace kmt::print {

// The program's printer picker: the printer list as a sheet (RoutePagePrint::listPrinterSheet)
// over the preview; none when it is dismissed or closes with anything but a printer.
class NavigatorPrinterPicker final : public QObject, public PrinterPicker {
    Q_OBJECT
public:
    explicit NavigatorPrinterPicker(Navigator* navigator, QObject* parent = nullptr);
    QCoro::Task<std::optional<PickedPrinter>> pick() override;

private:
    QPointer<Navigator> m_navigator;
};

} // namespace kmt::print
