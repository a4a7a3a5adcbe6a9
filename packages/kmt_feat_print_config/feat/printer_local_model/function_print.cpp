#include "kmt_feat_print_config/feat/printer_local_model/function_print.h"

#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"

namespace kmt::print {

FunctionPrint::FunctionPrint(const PrintSetting* printSetting) : m_printSetting(printSetting) {
    initData();
}

void FunctionPrint::initData() {
    const auto answer = SettingPrintDBRepository(m_printSetting).getSettingPrint();
    if (!answer.isSuccess() || !answer.data || answer.data->isEmpty())
        return;
    for (PrinterLocalBase* base : {&printerLocalTemporary, &printerLocalPayment, &printerLocalProcessing,
                                   &printerLocalCancel, &printerLocalServe})
        base->setupModel(*answer.data);
}

void FunctionPrint::resetSetting(int type) {
    typePrint = type;
    PrinterLocalBase& base = printerLocalBasecurrent();
    base.resetSetting();
    const auto answer = SettingPrintDBRepository(m_printSetting).getSettingPrint(type);
    if (answer.isSuccess() && answer.data && !answer.data->isEmpty())
        base.setupModel(*answer.data);
}

void FunctionPrint::reSetupData(const std::function<void(const QList<LastPrintConfig>&)>& callback) const {
    const auto answer = SettingPrintDBRepository(m_printSetting).getSettingPrint(typePrint);
    if (answer.isSuccess() && answer.data && !answer.data->isEmpty())
        callback(*answer.data);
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
