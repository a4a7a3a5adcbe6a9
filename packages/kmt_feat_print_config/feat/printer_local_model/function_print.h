#pragma once

#include "kmt_feat_print_config/feat/printer_local_model/printer_local_base.h"

#include <functional>

namespace kmt::print {

class PrintSetting;

// The printable rows of each print type, one instance for the run (PrintSetting::functionPrint).
// Made from the template box when first used; afterwards a type's sets change only when the
// template editor saved that type (resetSetting), not when the box is loaded again.
class FunctionPrint {
public:
    explicit FunctionPrint(const PrintSetting* printSetting);

    // Fills the five sets from every row of the box; a box that does not read, or is empty,
    // leaves them empty.
    void initData();
    // Rebuilds the sets of the print type `type` from the box.
    void resetSetting(int type);
    // Reads the rows of `typePrint` and passes them on when the read succeeded and found rows.
    void reSetupData(const std::function<void(const QList<LastPrintConfig>&)>& callback) const;

    // The sets of `typePrint`: types 0, 2, 3 and 4 their own, 1 and any other value type 1's.
    PrinterLocalBase& printerLocalBasecurrent();
    const PrinterLocalBase& printerLocalBase(int type) const;

    int typePrint = 0;
    PrinterLocalBase printerLocalTemporary{0};
    PrinterLocalBase printerLocalPayment{1};
    PrinterLocalBase printerLocalProcessing{2};
    PrinterLocalBase printerLocalCancel{3};
    PrinterLocalBase printerLocalServe{4};

private:
    const PrintSetting* m_printSetting;
};

} // namespace kmt::print
