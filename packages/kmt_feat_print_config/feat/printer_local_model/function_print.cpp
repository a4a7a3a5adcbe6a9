/*
 * Reads the stored template rows and spreads them over five sets, one per print type, from which
 * callers pick by type number. Construction fills all the sets from a single read; later one type
 * at a time is rebuilt, or its rows are handed to a callback. `typePrint` is shared state:
 * rebuilding a type also selects it, and the current-set lookup and the callback read then follow
 * that selection.
 */
#include "kmt_feat_print_config/feat/printer_local_model/function_print.h"

#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"

namespace kmt::print {

namespace {

// The stored template rows of `type` (every type without one); none when the store cannot give
// them, and the prints keep the built-in layout.
QList<LastPrintConfig> storedRows(const PrintSetting* printSetting, std::optional<int> type = std::nullopt) {
    // Only ResponseRefused turns into an empty list, so callers cannot tell a refused read from an
    // empty box. Any other exception passes on to the caller, the constructor included.
    try {
        return SettingPrintDBRepository(printSetting).getSettingPrint(type).dataOrThrow();
    } catch (const ResponseRefused&) {
        return {};
    }
}

} // namespace

FunctionPrint::FunctionPrint(const PrintSetting* printSetting) : m_printSetting(printSetting) {
    initData();
}

void FunctionPrint::initData() {
    const QList<LastPrintConfig> rows = storedRows(m_printSetting);
    if (rows.isEmpty())
        return;
    // Each set gets all the rows and keeps its own type. The sets append, so a second call without
    // a reset would list each row twice.
    for (PrinterLocalBase* base : {&printerLocalTemporary, &printerLocalPayment, &printerLocalProcessing,
                                   &printerLocalCancel, &printerLocalServe})
        base->setupModel(rows);
}

void FunctionPrint::resetSetting(int type) {
    // Must come first, since printerLocalBasecurrent() picks the set by this member; it stays
    // changed after the call.
    typePrint = type;
    PrinterLocalBase& base = printerLocalBasecurrent();
    // Cleared because setupModel() appends. When the read then yields no rows, the set stays empty
    // and the former rows are gone.
    base.resetSetting();
    if (const QList<LastPrintConfig> rows = storedRows(m_printSetting, type); !rows.isEmpty())
        base.setupModel(rows);
}

void FunctionPrint::reSetupData(const std::function<void(const QList<LastPrintConfig>&)>& callback) const {
    if (const QList<LastPrintConfig> rows = storedRows(m_printSetting, typePrint); !rows.isEmpty())
        callback(rows);
}

PrinterLocalBase& FunctionPrint::printerLocalBasecurrent() {
    switch (typePrint) {
    case 0:
        return printerLocalTemporary;
    case 2:
        return printerLocalProcessing;
    case 3:
        return printerLocalCancel;
    case 4:
        return printerLocalServe;
    default:
        return printerLocalPayment;
    }
}

// Picks by the argument and leaves `typePrint` alone; 7, for example, gives the payment set.
const PrinterLocalBase& FunctionPrint::printerLocalBase(int type) const {
    switch (type) {
    case 0:
        return printerLocalTemporary;
    case 2:
        return printerLocalProcessing;
    case 3:
        return printerLocalCancel;
    case 4:
        return printerLocalServe;
    default:
        return printerLocalPayment;
    }
}

} // namespace kmt::print
