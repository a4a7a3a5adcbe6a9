#pragma once

#include "kmt_feat_print_config/feat/printer/printer_connection.h"

#include <QCoroTask>
#include <QMetaType>

#include <optional>

namespace kmt::print {

// A printer the user chose: how to reach it. A printer of the list without an address comes
// with its name and no address: the print flow says it cannot be reached.
struct PickedPrinter {
    PrinterConnectionKind kind = PrinterConnectionKind::network;
    PrinterConnectionInput input;

    bool hasAddress() const { return !input.address.trimmed().isEmpty(); }
};

// Asks the user for a printer (the printer list in a bottom sheet); none when dismissed.
class PrinterPicker {
public:
    virtual ~PrinterPicker() = default;
    virtual QCoro::Task<std::optional<PickedPrinter>> pick() = 0;
};

} // namespace kmt::print

Q_DECLARE_METATYPE(kmt::print::PickedPrinter)
